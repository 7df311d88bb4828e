// The train radio on its own: the log, the panel's lamps and tones, the
// alarm, a driver's ring, the drivers' words, the command buttons and the
// call points, with an engine without signals (every entry signal reads as
// at stop) and, but for the drivers' words, without trains.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "comms/HostRadia.h"
#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "posts/Rozklad.h"

namespace nemb::test {
namespace {

// Drives the radio without a window or real time. The services here keep the clock and record
// sounds, speed caps, notes and questions, and the fixture joins them to a panel, an engine and a
// one-train timetable. A case speaks, presses a key or reports a train on a section, may let time
// run in ticks of 10 ms, and then reads the log, lamps and records. Clock and radio move together
// in those ticks, since log lines carry the time. Draws come from one seeded generator, which the
// call point cases reseed.
class UslugiRadiaTestowe : public UslugiRadia {
public:
    double czas = (8 * 60 + 15) / 1440.0;  // Monday 08:15
    // Holds the latest state of each sound, while `zagrane` keeps the starts in order, so a sound
    // already stopped can still be found there.
    std::map<int, bool> grane;
    std::vector<int> zagrane;
    std::vector<std::string> komunikaty, pytania;
    int ograniczenia = 0;
    bool odpowiedz = true;
    // Empty means the question was cancelled, which differs from an answer with no text in it.
    std::optional<std::string> linia;

    double Czas() const override { return czas; }
    void GrajDzwiek(int i) override {
        grane[i] = true;
        zagrane.push_back(i);
    }
    void ZatrzymajDzwiek(int i) override { grane[i] = false; }
    void OgraniczPredkosc() override { ++ograniczenia; }
    void DodajKomunikat(const std::string& t, const std::string& x) override { komunikaty.push_back(t + ": " + x); }
    bool Potwierdz(const std::string& t, const std::string& x) override {
        pytania.push_back(t + ": " + x);
        return odpowiedz;
    }
    std::optional<std::string> ZapytajLinie(const std::string& p, const std::string& x) override {
        pytania.push_back(p + x);
        return linia;
    }
    // A sound that was never started has no entry in the map and counts as silent.
    bool gra(int i) const { return grane.contains(i) && grane.at(i); }
};

class Radio : public testing::Test {
protected:
    // Train 34101 goes into the timetable because call points react to timetable trains. The radio
    // page starts as shown, so incoming sentences add no notes unless a case turns it off. Presses
    // on the panel are passed to the radio through OnWcisn.
    Radio() {
        panel.WczytajUklad(resourceLines("RADIO"));
        rozklad.push_back({});
        rozklad.back().Numer = "34101";
        radio.UstawDomyslne();
        radio.StronaLacznosci = true;
        panel.OnWcisn = [this](TPulpit&, int n) { radio.PulpitRadioWcisn(n); };
    }
    void czekaj(int ms) {
        for (int t = 0; t < ms; t += 10) {
            // The clock counts days, and a day has 86,400,000 ms. It moves before the radio steps,
            // so a line logged within a tick carries the time at that tick's end.
            uslugi.czas += 10 / 86'400'000.0;
            radio.KrokRadia(10);
        }
    }
    // Ticks of 10 ms until `warunek` holds; the ms that took, or -1 after `najwyzej`.
    template <class F>
    int czekajNa(F warunek, int najwyzej) {
        // The condition is checked before each tick, so one that holds already gives 0. With a
        // limit of 20 it is checked at 0, 10 and 20 ms, and a failure has let 30 ms pass.
        for (int t = 0; t <= najwyzej; t += 10) {
            if (warunek()) return t;
            czekaj(10);
        }
        return -1;
    }
    int klatka(int n) const { return panel.Animacje()[static_cast<std::size_t>(n)].frame; }
    int tryb(int n) const { return panel.Animacje()[static_cast<std::size_t>(n)].mode; }
    std::vector<std::string> log() const {
        std::vector<std::string> w;
        for (const TLiniaRadia& l : radio.Log) w.push_back(l.Pogrubione + l.Zwykle);
        return w;
    }
    // The key pressed with the mouse and, unless `trzymany`, let go at once.
    void klawisz(int k, bool trzymany) {
        mysz(k, true);
        if (!trzymany) mysz(k, false);
    }
    void mysz(int k, bool wdol) {
        const TDeskButton& b = panel.Przyciski()[static_cast<std::size_t>(k)];
        // Press and release use the same point, worked out from the button's field, so the release
        // reaches the key that was pressed.
        const int x = TPulpit::PunktPola(b.x) - 1, y = TPulpit::PunktPola(b.y) - 1;
        if (wdol)
            panel.MouseDown(TMouseButton::mbLeft, x, y, {});
        else
            panel.MouseUp(TMouseButton::mbLeft, x, y, {});
    }

    ManualClock zegar;
    // The fixed seed makes the draws repeat from run to run. Engine, panel and radio share this
    // generator, so reseeding it in a case changes what the radio draws next.
    Random los{3};
    TSRK srk{zegar, los};
    TPulpit panel{los};
    UslugiRadiaTestowe uslugi;
    std::vector<TParamPoc> rozklad;
    // Members are built in the order they are declared, so the radio has to come after those it is
    // given. The timetable is filled later, in the constructor body, and the radio still sees the
    // train.
    HostRadia radio{srk, panel, uslugi, los, rozklad};
};

TEST_F(Radio, TheStationsSentenceLightsTransmittingForSixtyMsALetter) {
    // 30 letters at 60 ms each make 1800 ms of transmitting.
    const std::string zdanie(30, 'a');
    radio.MowRadio("TF", zdanie, false);
    EXPECT_EQ(log(), (std::vector<std::string>{"[08:15] TF: " + zdanie}));
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 2);
    EXPECT_EQ(klatka(HostRadia::LampaLED1), 2);
    czekaj(1000);
    // 6 letters need 360 ms, but 800 ms of the first talk are left, so the longer remainder stands
    // and the lamp goes out 790 + 10 ms later.
    radio.MowRadio("TF", "krótko", false);  // shorter: the talk does not end sooner
    czekaj(790);
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 2);
    czekaj(10);
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 0) << "1800 ms in all";

    // A longer one said meanwhile extends it; a driver's talk shows receiving.
    radio.MowRadio("TF", zdanie, false);
    czekaj(1000);
    // 40 letters need 2400 ms, more than the 800 ms left, so the end moves to 2400 ms from now.
    // The times are not added up.
    radio.MowRadio("TF", std::string(40, 'b'), false);
    czekaj(2390);
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 2);
    czekaj(10);
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 0);
    radio.MowRadio("34101", "Przyjąłem.", false);
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 1);
    // 10 letters at 60 ms give 600. The two Polish letters take two bytes each in UTF-8, so
    // counting bytes would give 12 and 720 ms.
    EXPECT_EQ(radio.OdbiorPociagu, 600) << "letters, not bytes";
    EXPECT_EQ(uslugi.ograniczenia, 0);
    EXPECT_TRUE(uslugi.komunikaty.empty());
}

TEST_F(Radio, IncomingSentencesCapTheSpeedAndNoteThemselvesOffThePage) {
    radio.StronaLacznosci = false;
    // The last argument marks a sentence that calls for attention: it caps the speed, and with the
    // radio page off it also leaves a note. The reply after it has the flag unset and does
    // neither.
    radio.MowRadio("34101", "Testowo Fabryczne, wjazd dla 34101.", true);
    radio.MowRadio("34101", "Przyjąłem.", false);
    EXPECT_EQ(uslugi.ograniczenia, 1);
    EXPECT_EQ(uslugi.komunikaty, (std::vector<std::string>{"Radiotelefon: 34101: Testowo Fabryczne, wjazd dla 34101."}));
    radio.StronaLacznosci = true;
    radio.MowRadio("34101", "Jeszcze raz.", true);
    EXPECT_EQ(uslugi.ograniczenia, 2);
    // With the page shown the speed is still capped, but the note count stays at the one from
    // before.
    EXPECT_EQ(uslugi.komunikaty.size(), 1u);

    // Five quiet minutes part the next conversation with an empty line.
    czekaj(HostRadia::CzasAktywnosci - 10);
    EXPECT_EQ(radio.Log.size(), 3u);
    czekaj(10);
    ASSERT_EQ(radio.Log.size(), 4u);
    EXPECT_EQ(radio.Log.back(), TLiniaRadia{});
    // A second full pause adds nothing, because an empty line already closes the log.
    czekaj(HostRadia::CzasAktywnosci);
    EXPECT_EQ(radio.Log.size(), 4u) << "one line per pause";
}

TEST_F(Radio, ACallToneLastsWhileItsKeyIsHeldAndTwoSecondsMore) {
    klawisz(HostRadia::KlawiszZew1, true);
    ASSERT_TRUE(panel.Wcisniety(HostRadia::KlawiszZew1));
    EXPECT_TRUE(uslugi.gra(HostRadia::DzwiekZew1));
    EXPECT_EQ(klatka(HostRadia::LampaZew), 2);
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 2);
    // Held well past the two seconds, the tone goes on, so that time cannot be running before the
    // release.
    czekaj(5000);
    EXPECT_TRUE(uslugi.gra(HostRadia::DzwiekZew1));
    // Calls the handler directly, without the mouse, so the first key stays held down while the
    // second is tried.
    radio.PulpitRadioWcisn(HostRadia::KlawiszZew3);  // a tone sounds already: nothing
    EXPECT_FALSE(uslugi.gra(HostRadia::DzwiekZew3));
    mysz(HostRadia::KlawiszZew1, false);
    // Counted from the release, the tone lasts 2000 ms however long the key was held before.
    EXPECT_EQ(czekajNa([&] { return !uslugi.gra(HostRadia::DzwiekZew1); }, 5000), 2000);
    EXPECT_EQ(klatka(HostRadia::LampaZew), 0);
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 0);

    klawisz(HostRadia::KlawiszZew3, false);
    // A negative value is the time left after the release. No tick has passed since the key was
    // let go, so the full 2000 ms remain.
    EXPECT_EQ(radio.Zew, -2000);
    EXPECT_EQ(klatka(HostRadia::LampaZew), 3);
}

TEST_F(Radio, TheAlarmLogsARedLineCutsAToneAndCountsDownToTheRadioStop) {
    // Tone and alarm are both asked for before a tick passes. The alarm sounds at once, and the
    // tone is stopped in the next step.
    radio.PulpitRadioWcisn(HostRadia::KlawiszZew1);
    radio.PulpitRadioWcisn(HostRadia::KlawiszAlarm);
    ASSERT_EQ(radio.Log.size(), 1u);
    EXPECT_EQ(radio.Log[0], (TLiniaRadia{"[08:15]", " ALARM", true}));
    EXPECT_TRUE(uslugi.gra(HostRadia::DzwiekAlarm));
    EXPECT_EQ(tryb(HostRadia::LampaAlarm), 1) << "blinking";
    czekaj(10);
    EXPECT_FALSE(uslugi.gra(HostRadia::DzwiekZew1)) << "the tone gave way";
    radio.PulpitRadioWcisn(HostRadia::KlawiszZew1);
    EXPECT_EQ(radio.Zew, 0) << "no tone under the alarm";
    // 10 + 1080 ms have passed since the press and 10 remain, so the countdown takes 1100 ms in
    // all.
    czekaj(1080);
    EXPECT_EQ(radio.Alarm, 10);
    // The last tick leaves 1 and not 0. The value 1 stands for an alarm that is on with its
    // countdown finished, and it no longer falls with time.
    czekaj(10);
    EXPECT_EQ(radio.Alarm, 1) << "the radio-stop is given and the alarm stays on";
    czekaj(5000);
    EXPECT_EQ(radio.Alarm, 1);
    EXPECT_TRUE(uslugi.gra(HostRadia::DzwiekAlarm));
    // The same key pressed again ends the alarm, stops its sound and turns the lamp from blinking
    // to steady.
    radio.PulpitRadioWcisn(HostRadia::KlawiszAlarm);
    EXPECT_EQ(radio.Alarm, 0);
    EXPECT_FALSE(uslugi.gra(HostRadia::DzwiekAlarm));
    EXPECT_EQ(klatka(HostRadia::LampaAlarm), 2);
    EXPECT_EQ(tryb(HostRadia::LampaAlarm), 0);
}

TEST_F(Radio, ADriversDoubleRingIsCutToOneWhenTheRadioIsBusyAtTheSecond) {
    // Point 3 (from Tęcza) rings twice: a tone, a click, 0.6 s and the
    // second tone, which a station talking meanwhile silences.
    TPunktWywolania& p = radio.PunktyWywolania[3];
    p.Pociag = "34101";
    // A negative time counts towards the ring, so -10 makes it start on the very next tick.
    p.Czas = -10;
    czekaj(10);
    // The sign tells the rings apart: negative for a double ring, positive for a single one.
    EXPECT_LT(radio.ZewPociagu, 0);
    EXPECT_TRUE(uslugi.gra(HostRadia::DzwiekZew3));
    EXPECT_EQ(tryb(HostRadia::LampaZew), 1);
    EXPECT_EQ(klatka(HostRadia::LampaNadOdb), 1);
    // The length of the first tone is drawn, so it is checked as a range. The awaited value marks
    // the start of the 0.6 s pause, when the tone has stopped and the click has been played.
    const int ton = czekajNa([&] { return radio.ZewPociagu == 10600; }, 2000);
    EXPECT_GE(ton, 790);
    EXPECT_LE(ton, 1100);
    EXPECT_FALSE(uslugi.gra(HostRadia::DzwiekZew3));
    EXPECT_EQ(uslugi.zagrane.back(), HostRadia::DzwiekTrzask);
    // 22 letters give 1320 ms of talk, longer than the 600 ms pause, so the radio is still busy
    // when the second tone is due.
    radio.MowRadio("TF", "Proszę czekać, zajęte.", false);  // 1.3 s of talk
    const int cisza = czekajNa([&] { return radio.ZewPociagu == 0; }, 5000);
    // Losing the second tone does not shorten the ring: the pause of 600 ms is followed by the
    // full 2400 ms before the count is back at 0.
    EXPECT_EQ(cisza, 600 + 2400);
    EXPECT_FALSE(uslugi.gra(HostRadia::DzwiekZew3));
    EXPECT_EQ(klatka(HostRadia::LampaZew), 0);
}

TEST_F(Radio, ASingleRingIsAToneAClickAndThreeSecondsOfQuiet) {
    TPunktWywolania& p = radio.PunktyWywolania[0];
    p.Pociag = "34101";
    p.Czas = -10;
    czekaj(10);
    ASSERT_GT(radio.ZewPociagu, 0);
    // Right after the start the count equals the drawn tone length, and the receiving time is set
    // to the same value, so that lamp lasts as long as the tone.
    const int ton = radio.ZewPociagu;
    EXPECT_GE(ton, 1000);
    EXPECT_LT(ton, 1300);
    EXPECT_EQ(radio.OdbiorPociagu, ton);
    // The tone length need not be a multiple of 10 while time moves in ticks of 10 ms, hence the
    // tolerance of one tick.
    EXPECT_NEAR(czekajNa([&] { return radio.ZewPociagu == 0; }, 10000), ton + 3000, 10);
}

TEST_F(Radio, CommandButtonsNeedANumberAndSayTheirSentence) {
    radio.Polecenie(TPolecenieRadiowe::Wywolaj);
    EXPECT_TRUE(radio.Log.empty()) << "empty number field";
    // Blanks and tabs around the number are dropped, as the sentences below show.
    radio.UstawNumer("  12345\t");
    const std::pair<TPolecenieRadiowe, const char*> tabela[] = {
        {TPolecenieRadiowe::Wywolaj, "12345 do Testowa Fabrycznego."},
        {TPolecenieRadiowe::SlychacDobrze, "12345 słychać dobrze."},
        {TPolecenieRadiowe::WjazdPodany, "12345 wjazd podany."},
        {TPolecenieRadiowe::Czekaj, "12345 narazie stoimy."},
        {TPolecenieRadiowe::JazdaNaSz, "12345 jazda odbędzie się na sygnał zastępczy."},
        {TPolecenieRadiowe::NakazJazdy, "12345 można jechać."},
        {TPolecenieRadiowe::ManewrZaW5, "12345 zezwalam na manewr za wskaźnik W5."},
        {TPolecenieRadiowe::DoMnie, "12345 jazda do mnie."},
        {TPolecenieRadiowe::OdeMnie, "12345 jazda ode mnie."},
        {TPolecenieRadiowe::Stoj, "12345 stój."},
        {TPolecenieRadiowe::OdwolajPolecenia, "12345 odwołuję polecenia."},
    };
    for (const auto& [p, zdanie] : tabela) {
        radio.Polecenie(p);
        EXPECT_EQ(log().back(), std::string("[08:15] TF: ") + zdanie);
    }
    EXPECT_TRUE(radio.KontaktyRadiowe.empty()) << "the engine knows no such train";

    // The signal's name is asked first; no name, no command.
    const std::size_t przed = radio.Log.size();
    // No answer has been set yet, so this stands for a cancelled question. The next call answers
    // with an empty name, and neither one adds to the log.
    radio.Polecenie(TPolecenieRadiowe::ManewrZaSygnal);
    uslugi.linia = "";
    radio.Polecenie(TPolecenieRadiowe::ManewrZaSygnal);
    EXPECT_EQ(radio.Log.size(), przed);
    uslugi.linia = "Tm12";
    radio.Polecenie(TPolecenieRadiowe::ManewrZaSygnal);
    EXPECT_EQ(log().back(), "[08:15] TF: 12345 zezwalam na manewr za sygnał zabraniający na sygnalizatorze Tm12.");
    // The prompt and the offered text are joined in the record, so this also shows that the field
    // was offered empty.
    EXPECT_EQ(uslugi.pytania.front(), "Nazwa sygnalizatora:");
}

TEST_F(Radio, ContactsAndAnnouncedOrdersAgeAndLeaveTheirLists) {
    // Each tick lowers every entry, and one that reaches 0 is removed. After 50 ms the 50 is gone,
    // 100 has become 50 and 300 has become 250. After 50 more, 200 is left alone in the list.
    radio.KontaktyRadiowe = {{"a", 100}, {"b", 50}, {"c", 300}};
    radio.ZapowiedzianeS = {{"d", 20}};
    czekaj(50);
    EXPECT_EQ(radio.KontaktyRadiowe, (std::vector<TStrInt>{{"a", 50}, {"c", 250}}));
    EXPECT_TRUE(radio.ZapowiedzianeS.empty());
    czekaj(50);
    EXPECT_EQ(radio.KontaktyRadiowe, (std::vector<TStrInt>{{"c", 200}}));
}

// The call points, one seed after another: the drivers' words follow the
// draws, so a few seeds cover the variants.
TEST_F(Radio, APointOnTheLineFromTheWestAnnouncesARadioCheckWithinThreeSeconds) {
    // Each seed gives other draws for the delay and the words, so the checks accept any of the
    // possible endings.
    for (std::uint64_t ziarno = 1; ziarno <= 20; ++ziarno) {
        los.setSeed(ziarno);
        radio.Log.clear();
        radio.SRK1Jazda(25, 10.0f, "34101");
        const TPunktWywolania& p = radio.PunktyWywolania[2];
        EXPECT_EQ(p.Pociag, "34101");
        const int t = czekajNa([&] { return !radio.Log.empty(); }, 4000);
        EXPECT_GT(t, 0);
        EXPECT_LE(t, 3000);
        ASSERT_EQ(radio.Log.size(), 1u);
        const std::string& z = radio.Log[0].Zwykle;
        EXPECT_TRUE(radio.Log[0].Pogrubione.ends_with("] 34101:"));
        EXPECT_EQ(z.rfind(" Testowo Fabryczne, 34101", 0), 0u) << z;
        // The signal at stop: the check ends with a request or with nothing.
        const bool koniec = z.ends_with("łączności.") || z.ends_with("radia.") || z.ends_with("słychać?") ||
                            z.ends_with(" Proszę o wjazd.") || z.ends_with(" Wjazdowy na stój.");
        EXPECT_TRUE(koniec) << z;
        // The calling train's number is put into the number field, where the command buttons would
        // take it from.
        EXPECT_EQ(radio.Edit5, "34101");
        // Once the driver has spoken, the train and the time are cleared, so the point can be
        // armed again by the next seed.
        EXPECT_EQ(p, (TPunktWywolania{25, 23, 0, "", "po jedynce z Zachodu", false, false, true}));
        czekaj(3000);
    }
}

TEST_F(Radio, OnlyATimetableTrainRunningTowardsTheStationOutOfContactArmsAPoint) {
    // Four trains that must not arm the point: one running away, one standing, one missing from
    // the timetable and one already in contact. A time of 0 at each point means that it is idle.
    radio.SRK1Jazda(25, -10.0f, "34101");
    radio.SRK1Jazda(25, 0.0f, "34101");
    radio.SRK1Jazda(25, 10.0f, "99999");
    radio.KontaktyRadiowe = {{"34101", 1000}};
    radio.SRK1Jazda(25, 10.0f, "34101");
    for (const TPunktWywolania& p : radio.PunktyWywolania) EXPECT_EQ(p.Czas, 0) << p.Nazwa;
    radio.KontaktyRadiowe.clear();
    radio.SRK1Jazda(25, 10.0f, "34101");
    EXPECT_NE(radio.PunktyWywolania[2].Czas, 0);
    radio.SRK1Jazda(25, 10.0f, "34101");  // an armed point takes no other train
}

TEST_F(Radio, AtTeczaTheDriverRingsTwiceAndAsksUnlessTheStationCalledHim) {
    // Armed in 7 cases of 10, ringing first in half of those.
    int dzwonki = 0, prosby = 0, przemilczane = 0;
    for (std::uint64_t ziarno = 1; ziarno <= 40; ++ziarno) {
        los.setSeed(ziarno);
        radio.Log.clear();
        // Puts the points back to their defaults, so nothing armed under the previous seed
        // remains.
        radio.UstawDomyslne();
        radio.SRK1Jazda(4, 10.0f, "34101");
        TPunktWywolania& p = radio.PunktyWywolania[3];
        // A negative time is the wait before a ring. Seeds that left the point idle, or armed it
        // for speech without a ring, are passed over.
        if (p.Czas >= 0) continue;
        const int ring = czekajNa([&] { return radio.ZewPociagu != 0; }, 3000);
        ASSERT_GE(ring, 0);
        EXPECT_LT(radio.ZewPociagu, 0) << "a double ring";
        if (p.Pociag.empty()) continue;  // he gave up
        ++dzwonki;
        // After the ring the time turns positive and becomes the wait before the spoken request,
        // 15 to 25 s.
        EXPECT_GE(p.Czas, 15000);
        EXPECT_LT(p.Czas, 25000);
        // Even seeds follow the case where the station called first, odd seeds the one where the
        // driver has to ask.
        if (ziarno % 2 == 0) {
            // The contact lasts 300 s, well beyond the wait of up to 25 s, so it is still valid
            // when the request falls due.
            radio.KontaktyRadiowe = {{"34101", 300000}};  // the station called him meanwhile
            czekaj(25000);
            EXPECT_TRUE(radio.Log.empty());
            ++przemilczane;
        } else {
            const int t = czekajNa([&] { return !radio.Log.empty(); }, 26000);
            EXPECT_GT(t, 0);
            ASSERT_EQ(radio.Log.size(), 1u);
            EXPECT_NE(radio.Log[0].Zwykle.find("Testowo Fabryczne, "), std::string::npos);
            ++prosby;
        }
        EXPECT_TRUE(p.Pociag.empty());
        czekaj(5000);
    }
    // Many seeds are skipped above, so these counts make sure that both branches were really
    // reached.
    EXPECT_GT(prosby, 0);
    EXPECT_GT(przemilczane, 0);
    EXPECT_GT(dzwonki, 0);
}

TEST_F(Radio, TrainsApproachingThePostsAreReportedByTheirSections) {
    // The four callbacks write into one list, so the order of reports is checked across them as
    // well as their contents.
    std::vector<std::string> zgloszone;
    radio.OnZblizaSiePociag = [&](int post, const std::string& nr, int tor) {
        zgloszone.push_back("R" + std::to_string(post) + " " + nr + " " + std::to_string(tor));
    };
    radio.OnZblizaSiePociagP = [&](const std::string& nr, int tor) { zgloszone.push_back("P " + nr + " " + std::to_string(tor)); };
    radio.OnZblizaSiePociagN = [&](const std::string& nr, int tor) { zgloszone.push_back("N " + nr + " " + std::to_string(tor)); };
    radio.OnKorektaToru = [&](const std::string& nr, int tor) { zgloszone.push_back("K " + nr + " " + std::to_string(tor)); };
    // Twelve sections give eleven reports, so one of them is silent. The run over section 1 with a
    // negative speed adds nothing either.
    for (int n : {1, 2, 27, 5, 6, 28, 29, 7, 8, 9, 10, 11}) radio.SRK1Jazda(n, 5.0f, "x");
    radio.SRK1Jazda(1, -5.0f, "x");
    EXPECT_EQ(zgloszone, (std::vector<std::string>{"R1 x 1", "R1 x 2", "R0 x 0", "P x 1", "P x 0", "N x 0", "N x 1",
                                                   "R2 x 4", "R2 x 3", "K x 0", "K x 1"}));
    // These sections count in one direction each: 15 and 17 with a positive speed, 16 and 18 with
    // a negative one. The last two pairs run the wrong way, which leaves four speed caps.
    for (auto [n, v] : {std::pair{15, 1.0f}, {17, 1.0f}, {16, -1.0f}, {18, -1.0f}, {16, 1.0f}, {15, -1.0f}})
        radio.SRK1Jazda(n, v, "x");
    EXPECT_EQ(uslugi.ograniczenia, 4);
}

// The drivers' words, on a one-track layout with one train: each event
// said often enough gives every variant and nothing else.
TEST_F(Radio, TheDriversWordsAndWhetherTheyCallForAttention) {
    srk.WczytajUklad({"track 0 0 33,3 0 66,7 0 99,98 0 0 -1 0 1"});
    // The result is the train's index, and the events below name the train by that 0.
    ASSERT_EQ(srk.DodajPociag("12345", "SM42,4,1", "", "", 0, 50.0f, false, false, false, 0, 0, -1.0f), 0);
    const std::string TFd = "Testowo Fabryczne do 12345";
    struct Przypadek {
        std::function<void()> zdarzenie;
        std::vector<std::string> warianty;
        bool przychodzace;
    };
    // The signal's name chooses the noun: ToB gives "tarcza", Sp1 gives "powtarzacz" and B gives
    // "semafor B". With false, SRK1Defekt adds that the train cannot go on.
    const Przypadek przypadki[] = {
        {[&] { radio.SRK1ZglosRadio(0); }, {"Zgłasza się 12345.", "12345 słucham."}, true},
        {[&] { radio.SRK1PotwRadio(0); }, {"Przyjąłem.", "Zrozumiałem."}, false},
        {[&] { radio.SRK1MoznaPodawacSz(0); }, {"Testowo Fabryczne można podawać sygnał zastępczy dla 12345."}, true},
        {[&] { radio.SRK1PowtorzRadio(0, "Rozkaz O numer 5."); }, {"Przyjąłem, Rozkaz O numer 5."}, true},
        {[&] { radio.SRK1KoniecSieci(0); }, {TFd + ", wpuściłeś mnie na tor bez sieci."}, true},
        {[&] { radio.SRK1ZglosWykol(0); },
         {TFd + ", doszło do wykolejenia.", TFd + ", mamy wykolejenie.", "12345 wykolejony."}, true},
        {[&] { radio.SRK1Ciemny(0, "ToB"); }, {TFd + ", tarcza ciemna."}, true},
        {[&] { radio.SRK1Ciemny(0, "Sp1"); }, {TFd + ", powtarzacz ciemny."}, true},
        {[&] { radio.SRK1Ciemny(0, "B"); }, {TFd + ", semafor B ciemny."}, true},
        {[&] { radio.SRK1Wygasl(0, "B"); },
         {TFd + ", semafor wygasł.", TFd + ", sygnał wygasł.", TFd + ", sygnał na semaforze wygasł."}, true},
        {[&] { radio.SRK1Gotow(0); }, {"12345 gotów do odjazdu."}, false},
        {[&] { radio.SRK1Defekt(0, true); },
         {TFd + ", mam problemy techniczne.", TFd + ", mam defekt pojazdu trakcyjnego."}, true},
        {[&] { radio.SRK1Defekt(0, false); },
         {TFd + ", mam problemy techniczne, nie mogę dalej jechać.", TFd + ", mam problemy techniczne, dalej nie pojadę.",
          TFd + ", mam defekt pojazdu trakcyjnego, nie mogę dalej jechać.",
          TFd + ", mam defekt pojazdu trakcyjnego, dalej nie pojadę."},
         true},
    };
    for (const Przypadek& p : przypadki) {
        std::set<std::string> slyszane;
        // The largest group has four variants, so 60 tries leave little chance of missing one, and
        // the fixture's seed keeps the outcome the same in every run.
        for (int i = 0; i < 60; ++i) {
            const int przed = uslugi.ograniczenia;
            p.zdarzenie();
            ASSERT_EQ(radio.Log.back().Pogrubione, "[08:15] 12345:");
            // The plain part begins with the space that follows the bold part, so it is cut off
            // before comparing.
            slyszane.insert(radio.Log.back().Zwykle.substr(1));
            EXPECT_EQ(uslugi.ograniczenia - przed, p.przychodzace ? 1 : 0) << p.warianty[0];
        }
        // Comparing whole sets catches a variant that never came up as well as a sentence that is
        // not in the list.
        EXPECT_EQ(slyszane, std::set<std::string>(p.warianty.begin(), p.warianty.end()));
    }

    // The radio-stop's report: two beginnings, six middles, three ends.
    std::set<std::string> raporty;
    for (int i = 0; i < 2000; ++i) {
        radio.SRK1ZglosRadioStop(0);
        raporty.insert(radio.Log.back().Zwykle);
    }
    EXPECT_EQ(raporty.size(), 2u * 5u * 3u) << "the two plain endings \".\" read alike";
    EXPECT_TRUE(raporty.contains(" " + TFd + ", skład zatrzymany z powodu zadziałania Radiostopu. Czekam na dyspozycje."));
    EXPECT_TRUE(raporty.contains(" 12345 zatrzymany."));
}

TEST_F(Radio, ClearingTheLogAsksFirst) {
    radio.MowRadio("TF", "Raz.", false);
    uslugi.odpowiedz = false;
    radio.Wyczyoknorozmowyradio1Click();
    EXPECT_EQ(radio.Log.size(), 1u);
    uslugi.odpowiedz = true;
    radio.Wyczyoknorozmowyradio1Click();
    EXPECT_TRUE(radio.Log.empty());
    EXPECT_EQ(uslugi.pytania.back(), "Potwierdzenie: Czy na pewno wyczyścić okno rozmowy radiotelefonu?");
}

}  // namespace
}  // namespace nemb::test
