// The interlocking's state: what start-up leaves, the route query, and the
// state-file sections written and read back.
#include <functional>
#include <map>

#include "Fixture.h"

using namespace nemb;
using namespace nemb::test;

namespace {

// Runs one section writer on a fresh ByteWriter, so a test sees that section's bytes from offset 0
// and can check its size and single bytes without the other sections around them.
std::vector<std::uint8_t> Zapis(const std::function<void(ByteWriter&)>& pisz) {
    ByteWriter w;
    pisz(w);
    return w.take();
}

// An odd state counts as lit, and blinking is not looked at. The index goes through at(), so a
// number outside the lamps throws instead of reading past them.
bool LampaZapalonaStan(const TPulpit& p, int n) { return p.LampyS().at(n).state % 2 != 0; }

}  // namespace

TEST_F(StacjaTest, StartUpLeavesRoutesFreeDrivesOnAndTheAutomationReady) {
    const auto usrk = Zapis([&](ByteWriter& w) { z.ZapiszUSRK(w); });
    // The size comes first because the count below means "all zero" just when it equals the size.
    // Zeros throughout stand for no route set or locked and no Sz timer running.
    ASSERT_EQ(usrk.size(), 296u);
    EXPECT_EQ(std::count(usrk.begin(), usrk.end(), 0), 296);
    EXPECT_TRUE(st.SRK1.GrupyNapedow.at(1).Wlaczona);
    EXPECT_TRUE(st.SRK1.GrupyNapedow.at(2).Wlaczona);
    EXPECT_TRUE(LampaZapalonaStan(st.Pulpit, LampaS("pn_wl")));
    EXPECT_TRUE(LampaZapalonaStan(st.Pulpit, LampaS("pn_wol")));
    EXPECT_EQ(z.TrybPN, 1);

    // These counts are asserted, not merely expected: the checks below index up to route 61, pair
    // 23 and triple 5, and would read past the end of a shorter list.
    ASSERT_EQ(z.PrzebiegiPN.size(), 62u);
    ASSERT_EQ(z.PrzebiegiZlozonePN.size(), 24u);
    ASSERT_EQ(z.PrzebiegiZlozonePN3.size(), 6u);
    const TPrzebieg& p0 = z.PrzebiegiPN[0];
    EXPECT_EQ(p0.Start, Przycisk("A"));
    EXPECT_EQ(p0.Koniec, Przycisk("3_p"));
    // Its own points, and then the one its overlap trails: its row guards
    // its flanks (3_wk1- or 11_wk2+; 23cd+ against O and P locked), and its
    // overlap ends at facing points held as they lie, beyond which a train
    // running past N3 trails 23c/d whichever way they lie.
    EXPECT_EQ(p0.Zwrotnice, (std::vector<std::string>{"11/Wk2+", "51-", "6/7-", "8/9cd+", "4/5+", "1/2-", "23cd-"}));
    // Wlasne is the number of leading entries that are the route's own. Of the seven above,
    // indices 0 to 5 are its own and "23cd-" at index 6 was added for the overlap. A later test
    // starts from this index to pick out the additions.
    EXPECT_EQ(p0.Wlasne, 6u);
    // A route of no point commands of its own, but a flank point.
    EXPECT_EQ(z.PrzebiegiPN[36].Wlasne, 0u);
    // Two routes from 'P' to '6_p', the first one chosen by a selection.
    EXPECT_EQ(z.PrzebiegiPN[42].Start, z.PrzebiegiPN[43].Start);
    EXPECT_EQ(z.PrzebiegiPN[42].Koniec, z.PrzebiegiPN[43].Koniec);
    EXPECT_EQ(z.PrzebiegiPN[42].Zwrotnice.front(), "22cd-");
    // Counted back from the end, so the check holds the order of the last three entries without
    // fixing how many come before them. The list must have at least three.
    EXPECT_EQ(z.PrzebiegiPN[61].Zwrotnice.end()[-3], "21/wk11+");
    EXPECT_EQ(z.PrzebiegiPN[61].Zwrotnice.end()[-2], "22ab/26cd-");
    EXPECT_EQ(z.PrzebiegiPN[61].Zwrotnice.back(), "26ab/27cd-");

    // Flattening a pair into a vector compares its four button numbers at once, and a failure
    // prints the whole row. Each leg is a start and an end: {21, 202, 33, 213} runs from 21 to 202
    // and then from 33 to 213.
    auto dwie = [](const TPrzebiegZlozony& r) { return std::vector<int>{r.Start1, r.Koniec1, r.Start2, r.Koniec2}; };
    EXPECT_EQ(dwie(z.PrzebiegiZlozonePN[0]), (std::vector<int>{21, 202, 33, 213}));
    EXPECT_EQ(dwie(z.PrzebiegiZlozonePN[1]), (std::vector<int>{21, 203, 34, 214}));
    EXPECT_EQ(dwie(z.PrzebiegiZlozonePN[2]), (std::vector<int>{22, 202, 33, 213}));
    EXPECT_EQ(dwie(z.PrzebiegiZlozonePN[6]), (std::vector<int>{35, 213, 38, 206}));
    EXPECT_EQ(dwie(z.PrzebiegiZlozonePN[17]), (std::vector<int>{30, 214, 39, 217}));
    EXPECT_EQ(dwie(z.PrzebiegiZlozonePN[19]), (std::vector<int>{36, 202, 26, 198}));
    EXPECT_EQ(dwie(z.PrzebiegiZlozonePN[23]), (std::vector<int>{37, 203, 25, 197}));
    // This triple chains two of the pairs above: pair 1 gives 21 to 203 and 34 to 214, and pair 17
    // shares that leg's end 214 and goes on from 39 to 217.
    const TPrzebiegZlozony3& t1 = z.PrzebiegiZlozonePN3[1];
    EXPECT_EQ((std::vector<int>{t1.Start1, t1.Koniec1, t1.Start2, t1.Koniec2, t1.Start3, t1.Koniec3}),
              (std::vector<int>{21, 203, 34, 214, 39, 217}));
    EXPECT_EQ(z.PrzebiegiZlozonePN3[5].Start1, 23);
}

TEST_F(StacjaTest, StartUpRegistersTheStationsEquipmentInOrder) {
    const auto& u = st.Usterki.Elementy;
    // Asserted because the table below reads up to index 181.
    ASSERT_EQ(u.size(), 182u);
    struct Wiersz {
        std::size_t i;
        int rodzaj;
        const char* nazwa;
        int element, partner, flaga;
    };
    // Many of the rows sit where one kind of equipment gives way to the next, so an entry added or
    // lost earlier shifts them. Signals, for instance, run from 35 to 82, which makes 48, and
    // circuits from 83 to 127, which makes 45; the list sizes below agree.
    for (const Wiersz& w : std::vector<Wiersz>{{0, 5, "pulpit", 0, -1, 0},
                                               {1, 1, "1", 0, 1, 0},
                                               {13, 1, "11", 14, 1, 1},
                                               {30, 1, "101", 49, 2, 0},
                                               {31, 2, "wk2", 1, 14, 0},
                                               {35, 4, "A", 0, -1, 0},
                                               {82, 4, "Tm26", 45, -1, 0},
                                               {83, 3, "Iz1", 0, -1, 0},
                                               {127, 3, "ItY", 6, -1, 0},
                                               {128, 0, "Testowo W.", 0, -1, 0},
                                               {129, 7, "C tor 1W", 0, -1, 0},
                                               {143, 0, "Tęcza ods.", 0, -1, 0},
                                               {181, 13, "ToP 720n", 66, -1, 0}}) {
        SCOPED_TRACE(w.i);
        EXPECT_EQ(u[w.i].Rodzaj, w.rodzaj);
        EXPECT_EQ(u[w.i].Nazwa, w.nazwa);
        EXPECT_EQ(u[w.i].Element, w.element);
        EXPECT_EQ(u[w.i].Partner, w.partner);
        EXPECT_EQ(u[w.i].Flaga, w.flaga);
    }
    // The four lists and the sensors account for the whole register: 34 + 45 + 48 + 41 + 14 = 182.
    // A new piece of equipment therefore changes both its list's size and the total.
    EXPECT_EQ(st.Usterki.Zwrotnice.size(), 34u);
    EXPECT_EQ(st.Usterki.Obwody.size(), 45u);
    EXPECT_EQ(st.Usterki.Sygnaly.size(), 48u);
    EXPECT_EQ(st.Usterki.Inne.size(), 41u);  // the 14 track sensors are in no list
    EXPECT_EQ(st.Usterki.Inne[1], "Testowo W.:");
}

TEST_F(StacjaTest, SetUpAgainClearsTheBlockAndRegistersOnce) {
    // One value of each sort is dirtied first: a route byte, a timer and an enable flag from the
    // stored block, then state kept outside it. Without this the zero count below would hold even
    // if set-up cleared nothing.
    z.FlagiPrzebiegow.Pociagowe[gp::K].Zamkniety = 1;
    z.FlagiPrzebiegow.CzasySz[gp::W] = 500;
    z.FlagiPrzebiegow.NoBLC1Z = 1;
    z.RogatkiZamkniete = 1;
    z.TrybPN = 0;
    z.ZatrzaskPN[21] = 1;
    // The fixture has already set the station up, so this is a second run on filled lists.
    // Appending instead of rebuilding would show below as 124 routes in place of 62.
    z.InicjujZaleznosci();
    const auto usrk = Zapis([&](ByteWriter& w) { z.ZapiszUSRK(w); });
    EXPECT_EQ(std::count(usrk.begin(), usrk.end(), 0), 296);
    EXPECT_EQ(z.RogatkiZamkniete, 1);  // not the set-up's to clear
    EXPECT_EQ(z.TrybPN, 1);
    EXPECT_EQ(z.ZatrzaskPN[21], 0);
    EXPECT_EQ(z.PrzebiegiPN.size(), 62u);
    EXPECT_EQ(z.PrzebiegiZlozonePN.size(), 24u);
    EXPECT_EQ(st.Usterki.Elementy.size(), 182u);
    EXPECT_EQ(st.Usterki.Zwrotnice.size(), 34u);
}

TEST_F(StacjaTest, RouteQueryAnswersTheTrainRouteOfAStartButton) {
    auto& g = z.FlagiPrzebiegow.Pociagowe;
    // Two flags are set while 'P' and 'Y' stay clear, so an answer taken from a neighbouring group
    // would show.
    g[gp::O].Ustawiony = 1;
    g[gp::D3].Ustawiony = 1;
    EXPECT_EQ(z.FlagaPrzebiegu(37), 1);  // 'O', stored before 'P'
    EXPECT_EQ(z.FlagaPrzebiegu(36), 0);  // 'P'
    EXPECT_EQ(z.FlagaPrzebiegu(24), 1);  // 'D3'
    EXPECT_EQ(z.FlagaPrzebiegu(192), 0); // 'Y'
    // With every train and shunting flag set, a 0 below can no longer mean "route not set"; it has
    // to mean that the number starts no train route. The list includes -1 and 300, which lie off
    // the desk and must be answered without indexing anything.
    for (auto& p : g) p.Ustawiony = 1;
    for (auto& m : z.FlagiPrzebiegow.Manewrowe) m.Ustawiony = 1;
    EXPECT_EQ(z.FlagaPrzebiegu(36), 1);
    EXPECT_EQ(z.FlagaPrzebiegu(192), 1);
    for (int n : {0, 113, 136, 204, -1, 300}) EXPECT_EQ(z.FlagaPrzebiegu(n), 0) << n;
}

namespace {

// A state in which every stored field holds something other than its default.
void Zapelnij(Zaleznosci& z) {
    auto& f = z.FlagiPrzebiegow;
    f.Pociagowe[gp::O] = {1, 1, 1, 0};
    f.Manewrowe[gm::Tm26] = {1, 0, 1};
    // 1234 does not fit in one byte, so the byte order shows in the stored block: 210 first, then
    // 4, since 4 x 256 + 210 = 1234.
    f.CzasySz[gp::D3] = 1234;
    // The longest time the reader accepts; 90001 is refused in the damage test. The round trip
    // thus covers the upper limit itself.
    f.CzasySz[gp::Y] = 90000;
    f.NiePrzejechane[5] = 1;
    f.NpBLC2Z = 1;
    f.NoBLC1Z = 1;
    z.RogatkiZamkniete = 1;
    for (int i = 0; i < 28; ++i) z.StanERP5[i] = static_cast<std::uint8_t>(200 + i);
    // Also a limit: a countdown of 6 is refused on reading.
    z.OdliczanieRozprucia = 5;
    z.AlarmyDzwonka[2] = 1;
    z.FlagiPrzetw1[1] = 1;
    z.StanPrzetw1 = 1;
    // An entry is button, time, pull byte and done byte. The negative time checks that the sign
    // survives, and the entries differ in their last two bytes so that swapping those would be
    // noticed. The damage test's offsets rely on there being three entries here.
    z.TrzymanePrzyciski = {{136, -120, 0, 0}, {17, 350, 0, 1}, {21, 40, 1, 0}};
    z.ZwolnionePrzyciski = {{60, 580, 0, 0}};
    // A delayed change names its flag by the byte offset in the 296-byte route block, followed by
    // the time left.
    z.FlagiDoWyzerowania = {{FlagaZamknietyP(gp::A), 300}};
    z.FlagiDoUstawienia = {{FlagaZamknietyM(gm::Tm26), 480}, {OffsetFlag::NoBLC1Z, 1}};
}

// Every stored section of the interlocking, in the order written.
std::vector<std::uint8_t> Sekcje(const Zaleznosci& z) {
    // Comparing two results of this function compares the whole stored state. The sections follow
    // one another with nothing to tell them apart, so a reader has to take them in this same
    // order.
    ByteWriter w;
    z.ZapiszOdliczanie(w);
    z.ZapiszPrzyciski(w);
    z.ZapiszUSRK(w);
    z.ZapiszIndywidualne(w);
    return w.take();
}

}  // namespace

TEST_F(StacjaTest, SectionsReadBackByteForByte) {
    Zapelnij(z);
    const auto usrk = Zapis([&](ByteWriter& w) { z.ZapiszUSRK(w); });
    ASSERT_EQ(usrk.size(), 296u);
    EXPECT_EQ(usrk[FlagaZamknietyP(gp::O)], 1);
    EXPECT_EQ(usrk[61], 1);  // group O, 'Zamkniety', at 4 x 15 + 1
    // The timers start at byte 175 and take four bytes each, low byte first.
    EXPECT_EQ(usrk[175 + 4 * gp::D3], 1234 & 0xff);
    EXPECT_EQ(usrk[175 + 4 * gp::D3 + 1], 1234 >> 8);
    EXPECT_EQ(usrk[263 + 5], 1);
    EXPECT_EQ(usrk[292], 1);
    EXPECT_EQ(usrk[295], 1);
    EXPECT_EQ(Zapis([&](ByteWriter& w) { z.ZapiszIndywidualne(w); }).size(), 30u);
    EXPECT_EQ(Zapis([&](ByteWriter& w) { z.ZapiszOdliczanie(w); }).size(), 1u);
    const auto przyciski = Zapis([&](ByteWriter& w) { z.ZapiszPrzyciski(w); });
    // Eighteen flag bytes, then four queues, each a 4-byte count and its entries: 12 bytes for a
    // held or released button, 8 for a delayed flag. With 3, 1, 1 and 2 entries that makes 106
    // bytes.
    EXPECT_EQ(przyciski.size(), 18u + 4 + 3 * 12 + 4 + 12 + 4 + 8 + 4 + 2 * 8);
    // The second held entry's pull and done bytes, after its button and time.
    EXPECT_EQ(przyciski[18 + 4 + 12 + 8], 0);
    EXPECT_EQ(przyciski[18 + 4 + 12 + 9], 1);

    const auto zapis = Sekcje(z);
    // Set-up clears the route block but not the rest of the stored state, so the other fields are
    // wiped by hand below.
    z.InicjujZaleznosci();
    z.RogatkiZamkniete = 0;
    z.StanERP5.fill(0);
    z.OdliczanieRozprucia = 0;
    z.AlarmyDzwonka.fill(0);
    z.FlagiPrzetw1.fill(0);
    z.StanPrzetw1 = 0;
    z.TrzymanePrzyciski.clear();
    z.ZwolnionePrzyciski.clear();
    z.FlagiDoWyzerowania.clear();
    z.FlagiDoUstawienia.clear();
    // Proves that the wipe changed the state. Otherwise the final comparison could pass without
    // the readers having restored anything.
    ASSERT_NE(Sekcje(z), zapis);

    ByteReader r(zapis);
    std::string powod;
    // Asserted one by one, since a refused section leaves the reader where it stood and the next
    // one would then be read from the wrong bytes.
    ASSERT_TRUE(z.WczytajOdliczanie(r, &powod)) << powod;
    ASSERT_TRUE(z.WczytajPrzyciski(r, &powod)) << powod;
    ASSERT_TRUE(z.WczytajUSRK(r, &powod)) << powod;
    ASSERT_TRUE(z.WczytajIndywidualne(r, &powod)) << powod;
    // The readers together took exactly as many bytes as the writers produced.
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(Sekcje(z), zapis);
    EXPECT_EQ(z.FlagiDoUstawienia[1].Flaga, OffsetFlag::NoBLC1Z);
}

TEST_F(StacjaTest, ADamagedSectionIsRefusedWithNothingChanged) {
    Zapelnij(z);
    const auto przed = Sekcje(z);
    const auto usrk = Zapis([&](ByteWriter& w) { z.ZapiszUSRK(w); });
    const auto indyw = Zapis([&](ByteWriter& w) { z.ZapiszIndywidualne(w); });
    // The offsets below follow from the queue lengths set in Zapelnij: held at 18, released at 58,
    // delayed clears at 74, delayed sets at 86. Changing the number of entries there moves them.
    const auto przyciski = Zapis([&](ByteWriter& w) { z.ZapiszPrzyciski(w); });
    // Offsets in the buttons section: 18 bytes of flags, then the held queue.
    constexpr std::size_t Trzymane = 18, Zwolnione = Trzymane + 4 + 3 * 12, Wyzeruj = Zwolnione + 4 + 12,
                          Ustaw = Wyzeruj + 4 + 8;
    // Takes the bytes by value, so the good section stays intact for the other cases. The value is
    // written low byte first, and made unsigned before shifting so that a negative one splits
    // plainly: -8 becomes f8 ff ff ff.
    auto i32 = [](std::vector<std::uint8_t> b, std::size_t o, std::int32_t v) {
        for (int k = 0; k < 4; ++k) b[o + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k));
        return b;
    };
    auto bajt = [](std::vector<std::uint8_t> b, std::size_t o, std::uint8_t v) {
        b[o] = v;
        return b;
    };
    auto krotszy = [](std::vector<std::uint8_t> b) {
        b.pop_back();
        return b;
    };
    using Czytaj = bool (Zaleznosci::*)(ByteReader&, std::string*);
    // The reader is a member pointer because the cases go to different section readers through one
    // loop.
    struct Przypadek {
        const char* co;
        Czytaj czytaj;
        std::vector<std::uint8_t> dane;
    };
    // Each case spoils one thing in an otherwise good section, often just past a limit. A delayed
    // flag must name a flag byte: 180 falls within the timers at 175 to 262, and 296 is one past
    // the last byte, 295.
    const Przypadek przypadki[] = {
        {"a route byte of 2", &Zaleznosci::WczytajUSRK, bajt(usrk, 1, 2)},
        {"a passed byte of 255", &Zaleznosci::WczytajUSRK, bajt(usrk, 263, 255)},
        {"an enable flag of 2", &Zaleznosci::WczytajUSRK, bajt(usrk, 295, 2)},
        {"a negative Sz timer", &Zaleznosci::WczytajUSRK, i32(usrk, 175, -1)},
        {"an Sz timer beyond 90 s", &Zaleznosci::WczytajUSRK, i32(usrk, 175, 90001)},
        {"a short route block", &Zaleznosci::WczytajUSRK, krotszy(usrk)},
        {"a barrier byte of 3", &Zaleznosci::WczytajIndywidualne, bajt(indyw, 0, 3)},
        {"a short ERP5 record", &Zaleznosci::WczytajIndywidualne, krotszy(indyw)},
        {"a countdown of 6", &Zaleznosci::WczytajOdliczanie, {6}},
        {"no countdown", &Zaleznosci::WczytajOdliczanie, {}},
        {"a bell alarm of 2", &Zaleznosci::WczytajPrzyciski, bajt(przyciski, 0, 2)},
        {"a held count beyond the bytes", &Zaleznosci::WczytajPrzyciski, i32(przyciski, Trzymane, 1000)},
        {"a negative held count", &Zaleznosci::WczytajPrzyciski, i32(przyciski, Trzymane, -1)},
        {"a held button off the desk", &Zaleznosci::WczytajPrzyciski, i32(przyciski, Trzymane + 4, 221)},
        {"a negative held button", &Zaleznosci::WczytajPrzyciski, i32(przyciski, Trzymane + 4, -1)},
        {"a pull byte of 2", &Zaleznosci::WczytajPrzyciski, bajt(przyciski, Trzymane + 4 + 8, 2)},
        {"a released button off the desk", &Zaleznosci::WczytajPrzyciski, i32(przyciski, Zwolnione + 4, 5000)},
        {"a delayed clear in the Sz timers", &Zaleznosci::WczytajPrzyciski, i32(przyciski, Wyzeruj + 4, 180)},
        {"a delayed set past the block", &Zaleznosci::WczytajPrzyciski, i32(przyciski, Ustaw + 4, 296)},
        {"a delayed set before the block", &Zaleznosci::WczytajPrzyciski, i32(przyciski, Ustaw + 4, -8)},
        {"a short delay list", &Zaleznosci::WczytajPrzyciski, krotszy(przyciski)},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        ByteReader r(p.dane);
        std::string powod;
        // Inside the loop this name hides the byte vector above and means the interlocking itself,
        // the object the member pointer is called on.
        Zaleznosci& usrk = st.USRK;
        EXPECT_FALSE(std::invoke(p.czytaj, usrk, r, &powod));
        EXPECT_FALSE(powod.empty());
        // A refusal must also put the reader back at the start, even where the fault is found
        // late, as in a section short by its last byte. The state must equal the first snapshot,
        // so one case cannot leave anything behind for the next.
        EXPECT_EQ(r.offset(), 0u);
        EXPECT_EQ(Sekcje(z), przed);
    }
}

TEST_F(StacjaTest, AfterALoadTheAutomationForgetsWhatItHadLatched) {
    TPrzebieg& p = z.PrzebiegiPN[3];
    p.Wybrany = p.Aktywny = p.StartPodany = 1;
    // A second route with just one mark set, so that clearing must reach beyond the chosen route.
    z.PrzebiegiPN[40].StartPodany = 1;
    z.ZatrzaskPN[21] = 1;
    z.ZajetoscPN = 1;
    z.PauzaPN = 200;
    const int pnWl = LampaS("pn_wl");

    // The mode after a load follows the desk's lamp, not the value held before: it was 1 from
    // start-up, becomes 0 with the lamp out, and returns to 1 once the lamp is lit again.
    st.Pulpit.ZgasS(pnWl);
    z.PoWczytaniuStanu();
    for (const TPrzebieg& q : z.PrzebiegiPN) EXPECT_EQ(q.Wybrany + q.Aktywny + q.StartPodany, 0);
    EXPECT_EQ(std::count(z.ZatrzaskPN.begin(), z.ZatrzaskPN.end(), 0), 300);
    EXPECT_EQ(z.ZajetoscPN, 0);
    EXPECT_EQ(z.PauzaPN, 0);
    EXPECT_EQ(z.TrybPN, 0);
    // The marks are cleared in place; the route table itself stays.
    EXPECT_EQ(z.PrzebiegiPN.size(), 62u);

    st.Pulpit.ZapalS(pnWl);
    z.PoWczytaniuStanu();
    EXPECT_EQ(z.TrybPN, 1);
}

// At rest (every point plus) the automatic setting of a route from A, D3, E
// or F sends the commands of its table's list that are not yet fulfilled,
// and beyond them only the slip its overlap trails whichever way the facing
// points there lie (A into 3 trails 23c/d, A into 6 22c/d, both in minus):
// the rows of these routes guard every leg into their paths themselves
// ("3_wk1- or 11_wk2+", "O locked → 26ab_27cd- or 23cd-"), so no flank point
// of the layout's is added.
TEST_F(StacjaTest, AtRestTheAutomaticSettingOfARouteFromAD3EOrFSendsOnlyItsTablesCommands) {
    // The expected extra commands, keyed by the route's end button. They apply to routes from A
    // alone.
    const std::map<int, std::vector<std::string>> wleczone{{Przycisk("3_p"), {"23cd-"}}, {Przycisk("6_p"), {"22cd-"}}};
    int sprawdzone = 0;
    for (const TPrzebieg& p : z.PrzebiegiPN) {
        if (p.Start != Przycisk("A") && p.Start != Przycisk("D3") && p.Start != Przycisk("E") && p.Start != Przycisk("F"))
            continue;
        SCOPED_TRACE("from button " + std::to_string(p.Start) + " to " + std::to_string(p.Koniec));
        ++sprawdzone;
        // Were Wlasne larger than the list, the loop below would run no times and the route would
        // pass unchecked.
        ASSERT_LE(p.Wlasne, p.Zwrotnice.size());
        std::vector<std::string> wyslane;
        // Starts past the own commands and keeps those not yet fulfilled. For A to 3 that leaves
        // index 6 alone, "23cd-", which is sent because the points lie in plus.
        for (std::size_t k = p.Wlasne; k < p.Zwrotnice.size(); ++k)
            if (!z.ZwrotnicaWPolozeniu(p.Zwrotnice[k])) wyslane.push_back(p.Zwrotnice[k]);
        // A route from D3, E or F expects an empty list even if it ends at a button found in the
        // map.
        const auto it = p.Start == Przycisk("A") ? wleczone.find(p.Koniec) : wleczone.end();
        EXPECT_EQ(wyslane, it == wleczone.end() ? std::vector<std::string>{} : it->second);
    }
    // Guards against the filter matching few routes or none, in which case the loop would prove
    // nothing.
    EXPECT_GT(sprawdzone, 10);
}
