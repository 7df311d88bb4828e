// The built-in weekly timetable against the rules a timetable of this
// station must keep: the form of every field, the neighbouring stations'
// tracks and signals, the station's tracks, stops and signals, compositions
// the engine takes, running times, linked numbers, and the use of the lines
// and tracks over the week. Each test lists every line that breaks its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/CodePage.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"
#include "engine/TrainComposition.h"
#include "interlocking/DaneZaleznosci.h"
#include "posts/KonfiguracjaPosterunkow.h"
#include "posts/PostR.h"
#include "posts/Przewoznicy.h"
#include "posts/Rozklad.h"

namespace nemb {
namespace {

constexpr int Doba = 1440;
constexpr int Tydzien = 7 * Doba;

// Field numbers.
enum : std::size_t {
    TorPost = 0, Dni = 2, CzasPost = 3, Predkosc = 4, Szansa = 5, Numer = 10, Priorytet = 11, Czeka = 12,
    Zwrot = 13, Sklad = 15, Postoje = 16, CzekajNa = 17, Odjazd = 18, Skad = 24, Dokad = 25, Powiazany = 26,
    KodSygnalu = 27, Kategoria = 29, OdjazdPoprz = 30, Przyjazd = 31, TorStacji = 32, Nastepna = 33, Uwagi2 = 41
};

// Minutes of the day of an "hh:mm" field; nothing for "none" or any other text.
std::optional<int> Minuty(const std::string& s) {
    static const std::regex wzor("([01][0-9]|2[0-3]):([0-5][0-9])");
    std::smatch m;
    if (!std::regex_match(s, m, wzor)) return std::nullopt;
    return std::stoi(m[1]) * 60 + std::stoi(m[2]);
}
// Minutes from `a` to the next `b` (0 .. 1439).
int Po(int a, int b) { return ((b - a) % Doba + Doba) % Doba; }

// A minute of the week as "day hh:mm", day 1 Monday.
std::string Chwila(int t) {
    char s[16];
    std::snprintf(s, sizeof s, "%d %02d:%02d", t / Doba % 7 + 1, t % Doba / 60, t % 60);
    return s;
}

bool Liczba(const std::string& s, int od, int doo) {
    static const std::regex wzor("-?[0-9]+");
    return std::regex_match(s, wzor) && std::stoi(s) >= od && std::stoi(s) <= doo;
}

// The neighbouring stations as the timetable uses them: their codes, their
// track names (field 0, in order of preference), the aspects their entry
// signals show for trains towards them (field 27) and the shortest running
// times, in minutes, from them to the station's entry signal and from the
// station's exit signal to them (a TestowoZ train runs the line at 60 km/h).
struct TPost {
    const char* kod;
    const char* tory;
    const char* aspekty;  // "" when the post's signal shows no aspect from the timetable
    int doStacji, zeStacji;
};
constexpr std::array<TPost, 4> Posty = {{
    {"tw", "1", "S3,S4,S5,S10,S11,S12,S13,S10a,S11a,S12a,S13a", 4, 4},
    {"tz", "1,2", "", 5, 3},
    {"wi", "2,1", "S2,S3,S4,S5,S10,S11,S12,S13", 3, 3},
    {"tm", "1", "", 4, 4},
}};
const TPost* Post(const std::string& kod) {
    for (const TPost& p : Posty)
        if (kod == p.kod) return &p;
    return nullptr;
}

struct TLinia {
    int nr;  // from 1
    std::vector<std::string> p;
    const std::string& operator[](std::size_t i) const { return p[i]; }
    bool ZPosterunku() const { return p[Skad] != "none"; }
    bool Kontynuacja() const { return p[Skad] == "none"; }
    std::string Opis() const { return "line " + std::to_string(nr) + " (" + p[Numer] + ")"; }
};

// One vehicle list as the engine reads it, the train's speed and state.
struct TSkladSilnika {
    std::vector<TPojazdSkladu> pojazdy;
    float vmax = 0;
    int punkty = 0;
    bool elektryczny = false;  // only electric traction: needs the catenary
};

ManualClock zegar_{0};
Random los_{1};

class RozkladWbudowany : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tekst_ = new std::string(resourceText("ROZKLAD"));
        for (const std::string& l : splitLines(*tekst_)) {
            TLinia x{static_cast<int>(linie_.size()) + 1, {}};
            std::istringstream s(l);
            for (std::string f; std::getline(s, f, ' ');) x.p.push_back(f);
            linie_.push_back(x);
        }
        srk_ = new TSRK(zegar_, los_);
        srk_->WczytajUklad(resourceLines("UTR"));
    }
    static void TearDownTestSuite() {
        delete tekst_;
        delete srk_;
        linie_.clear();
    }

    // Every line has its fields (checked by the format test); the rules
    // below look only at lines that have them.
    static std::vector<const TLinia*> Linie() {
        std::vector<const TLinia*> w;
        for (const TLinia& l : linie_)
            if (l.p.size() == PolaRozkladu) w.push_back(&l);
        return w;
    }
    static const TLinia* PoNumerze(const std::string& n) {
        for (const TLinia* l : Linie())
            if (l->p[Numer] == n) return l;
        return nullptr;
    }
    static const TLinia* Dowozacy(const TLinia& k) {  // the feeder of a continuation
        for (const TLinia* l : Linie())
            if (l->p[Powiazany] == "-" + k[Numer]) return l;
        return nullptr;
    }

    // The circuit of a station track by its name ("1b"), -1 when none.
    static int ObwodToru(const std::string& nazwa) {
        static const std::set<std::string> tory{"1a", "1b", "2a", "2b", "3", "4b", "6", "8", "22"};
        if (!tory.count(nazwa)) return -1;
        for (const TUrzadzenieStacji& u : UrzadzeniaStacji)
            if (u.Rodzaj == 3 && u.Nazwa == "It" + nazwa) return u.Element;
        return -1;
    }
    static float DlugoscToru(int obwod) {
        float d = 0;
        for (const TTrack& t : srk_->Tory)
            if (t.Obwod == obwod) d += t.Dlugosc;
        return d;
    }
    static bool ToryZSiecia(int obwod) {
        for (const TTrack& t : srk_->Tory)
            if (t.Obwod == obwod && !t.Siec) return false;
        return true;
    }
    // A train standing on the track, or running onto it, comes into the
    // platform area (the circle where arrivals are confirmed and trains take
    // their next number): some end of its pieces lies inside the circle.
    static bool WObszarzePeronow(int obwod) {
        auto wewnatrz = [](const TPunkt& p) {
            const float dx = p.x - 350.0f, dy = p.y + 10.0f;
            return dx * dx + dy * dy < 250.0f * 250.0f;
        };
        for (const TTrack& t : srk_->Tory)
            if (t.Obwod == obwod && (wewnatrz(t.P0) || wewnatrz(t.P3))) return true;
        return false;
    }
    // W4 stop signs by stop number: placing (m), circuit, and whether it
    // stops trains towards Wilamowice (end L) or the other way: it faces as
    // the exit signal of its track piece towards that end does.
    struct TW4 {
        int miejsce, obwod;
        std::optional<bool> kuL;
    };
    static std::multimap<int, TW4> Wskazniki4() {
        static const std::set<std::string> wyjazdyL{"S", "R", "N3", "M", "L", "K", "J6", "J8"};
        static const std::set<std::string> wyjazdyX{"O", "P", "D3", "E", "F", "G", "H6", "H8"};
        std::multimap<int, TW4> w;
        for (const TSign& z : srk_->Wskazniki)
            if (z.Kod == 400) {
                const int v = static_cast<int>(z.Wartosc1);
                TW4 x{v / 100, srk_->Tory.at(z.Tor).Obwod, std::nullopt};
                for (const TSignalL& s : srk_->SygnalyL)
                    if (s.Tor == z.Tor && (wyjazdyL.count(s.Nazwa) || wyjazdyX.count(s.Nazwa)))
                        x.kuL = (s.Zwrot == z.Zwrot) == (wyjazdyL.count(s.Nazwa) > 0);
                w.insert({v % 100, x});
            }
        return w;
    }
    static int ObwodSygnalu(const std::string& nazwa) {
        for (const TSignalL& s : srk_->SygnalyL)
            if (s.Nazwa == nazwa) return srk_->Tory.at(s.Tor).Obwod;
        return -2;
    }
    // The composition as the engine takes it over at a boundary; throws
    // when the engine refuses it.
    static const TSkladSilnika& SkladSilnika(const std::string& pole) {
        static std::map<std::string, TSkladSilnika> znane;
        if (auto it = znane.find(pole); it != znane.end()) return it->second;
        TSkladSilnika s;
        s.pojazdy = CzytajSklad(PoleRozkladu(pole));
        ManualClock zegar;
        Random los;
        TSRK srk(zegar, los);
        srk.WczytajUklad(resourceLines("UTR"));
        const int n = srk.WjazdPociagu("1", PoleRozkladu(pole), "", "", "", false, false, false, false, 2, 20, 20,
                                       -1.0f);
        if (n >= 0) s.vmax = srk.Pociagi[static_cast<std::size_t>(n)].Vmax;
        bool spalinowy = false;
        for (const TPojazdSkladu& p : s.pojazdy) {
            s.punkty += p.punkty;
            spalinowy |= p.rodzaj == RodzajSpalinowy;
            s.elektryczny |= p.rodzaj == RodzajElektryczny;
        }
        s.elektryczny &= !spalinowy;
        return znane[pole] = s;
    }

    // The days a line runs at the station (0 Monday): a post's days moved on
    // when its arrival falls after midnight.
    static std::vector<int> DniNaStacji(const TLinia& l) {
        std::vector<int> dni;
        for (std::uint8_t d : DniKursowania(l[Dni]).value_or(std::vector<std::uint8_t>{})) dni.push_back(d);
        const auto t3 = Minuty(l[CzasPost]), t31 = Minuty(l[Przyjazd]);
        if (t3 && t31 && *t31 < *t3)
            for (int& d : dni) d = (d + 1) % 7;
        return dni;
    }
    // A line's times in minutes of the week, for each of its days: the post's
    // time (post lines), the arrival, the departure, the boundary.
    struct TPrzejazd {
        std::optional<int> post, przyjazd, odjazd, granica;
    };
    static std::vector<TPrzejazd> Przejazdy(const TLinia& l) {
        std::vector<TPrzejazd> w;
        for (std::uint8_t d : DniKursowania(l[Dni]).value_or(std::vector<std::uint8_t>{})) {
            TPrzejazd p;
            int t = d * Doba;
            auto dalej = [&t](const std::string& pole) -> std::optional<int> {
                const auto m = Minuty(pole);
                if (!m) return std::nullopt;
                t += Po(t % Doba, *m);
                return t;
            };
            if (l.ZPosterunku()) p.post = dalej(l[CzasPost]);
            else t += Minuty(l[Odjazd]).value_or(0);
            p.przyjazd = dalej(l[Przyjazd]);
            p.odjazd = dalej(l[Odjazd]);
            p.granica = dalej(l[Nastepna]);
            w.push_back(p);
        }
        return w;
    }

    static std::string Bledy(const std::vector<std::string>& b) {
        std::string s;
        for (const std::string& x : b) s += "\n  " + x;
        return s;
    }

    static inline TSRK* srk_ = nullptr;
    static inline std::string* tekst_ = nullptr;
    static inline std::vector<TLinia> linie_;
};

TEST_F(RozkladWbudowany, TextForm) {
    std::vector<std::string> b;
    // Lines end in CR LF, with nothing after the last one.
    for (std::size_t i = 0; i < tekst_->size(); ++i) {
        const char c = (*tekst_)[i];
        if (c == '\r' && (i + 1 >= tekst_->size() || (*tekst_)[i + 1] != '\n')) b.push_back("a lone CR");
        if (c == '\n' && (i == 0 || (*tekst_)[i - 1] != '\r')) b.push_back("a lone LF");
    }
    EXPECT_EQ(tekst_->substr(tekst_->size() - 2), "\r\n");
    EXPECT_EQ(linie_.size(), 228u) << "the built-in timetable has 228 lines";
    for (const TLinia& l : linie_) {
        std::string tekst;
        for (const std::string& f : l.p) tekst += (tekst.empty() ? "" : " ") + f;
        if (cp1250ToUtf8(utf8ToCp1250(tekst)) != tekst) b.push_back(l.Opis() + ": not in code page 1250");
        if (tekst.find_first_of("\t'\"") != std::string::npos) b.push_back(l.Opis() + ": tab or quote");
        if (l.p.size() != PolaRozkladu) b.push_back(l.Opis() + ": " + std::to_string(l.p.size()) + " fields");
        for (const std::string& f : l.p)
            if (f.empty()) b.push_back(l.Opis() + ": an empty field (two blanks, or one at an end)");
    }
    EXPECT_TRUE(b.empty()) << Bledy(b);
    // The station's own reading takes every line.
    const TRozkladStacji r = CzytajRozklad(resourceLines("ROZKLAD"));
    EXPECT_EQ(r.ParametryPociagow.size(), 228u);
}

TEST_F(RozkladWbudowany, FieldForms) {
    std::vector<std::string> b;
    const std::regex dni("[1-7](-[1-7])?(,[1-7](-[1-7])?)*");
    const std::regex cyfry("[1-9][0-9]{0,5}");
    const std::regex klamry("[^{}]*(\\{[^{}]*\\}[^{}]*)*");
    const std::set<std::string> rodzaje42{"Stałego_kursowania", "Pociąg_katalogowy", "Pociąg_dodatkowy"};
    const std::set<std::string> rodzaje43{"Roczny", "Katalogowy", "Dodatkowy", "Indywidualny"};
    const std::set<std::string> kolory{"0", "255", "32768", "16711680"};
    const std::set<std::string> kody{"tw", "tz", "wi", "tm", "none"};
    for (const TLinia* x : Linie()) {
        const TLinia& l = *x;
        auto zle = [&](std::size_t pole, const std::string& co) {
            b.push_back(l.Opis() + " field " + std::to_string(pole) + " \"" + l[pole] + "\": " + co);
        };
        if (l[1] != "0") zle(1, "not 0");
        if (!std::regex_match(l[Dni], dni)) zle(Dni, "not a days list");
        else {
            const auto d = DniKursowania(l[Dni]);
            const std::string r = RozwinDniKursowania(l[Dni]);
            if (!d) zle(Dni, "a range backwards");
            else if (std::set<std::uint8_t>(d->begin(), d->end()).size() != d->size()) zle(Dni, "a day twice");
            if (r.size() > 15) zle(Dni, "longer than the post keeps");
        }
        for (std::size_t t : {CzasPost, Odjazd, OdjazdPoprz, Przyjazd, Nastepna})
            if (l[t] != "none" && !Minuty(l[t])) zle(t, "not hh:mm");
        if (l[Predkosc] != "none" && !Liczba(l[Predkosc], 1, 200)) zle(Predkosc, "no speed");
        if (!Liczba(l[Szansa], 1, 100)) zle(Szansa, "not 1..100");
        if (!Liczba(l[6], 0, 100) || !Liczba(l[7], 0, 100)) zle(6, "chances 6, 7 not 0..100");
        if (!Liczba(l[8], -720, 0)) zle(8, "earliness not -720..0");
        if (!Liczba(l[9], 0, 720)) zle(9, "lateness not 0..720");
        if (!std::regex_match(l[Numer], cyfry)) zle(Numer, "not a number of 1-6 digits");
        else if (const int n = std::stoi(l[Numer]); (n >= 993011 && n <= 993999) || (n >= 602511 && n <= 602999))
            zle(Numer, "in the range of extra trains");
        if (!Liczba(l[Priorytet], 1, 5)) zle(Priorytet, "not 1..5");
        if (l[Czeka] != "none" && !std::regex_match(l[Czeka], cyfry)) zle(Czeka, "not a number");
        if (l[Zwrot] != "none" && !Liczba(l[Zwrot], 0, 720)) zle(Zwrot, "not minutes");
        if ((l[Czeka] == "none") != (l[Zwrot] == "none")) zle(Zwrot, "a turn-round needs both 12 and 13");
        if (l[14] != "0") zle(14, "not 0");
        for (std::size_t i = 19; i <= 22; ++i)
            if (l[i] != "none") zle(i, "not none");
        if (!kody.count(l[Skad])) zle(Skad, "no post code");
        if (!kody.count(l[Dokad])) zle(Dokad, "no post code");
        if (l[Powiazany] != "none" && !std::regex_match(l[Powiazany].substr(1), cyfry))
            zle(Powiazany, "not -number");
        if (l[Powiazany] != "none" && l[Powiazany][0] != '-') zle(Powiazany, "not -number");
        if (!kolory.count(l[28])) zle(28, "not a colour of the timetable");
        for (std::size_t i : {38, 39, 46})
            if (l[i] != "0" && l[i] != "1") zle(i, "not 0 or 1");
        if (!rodzaje42.count(l[42])) zle(42, "unknown kind");
        if (!rodzaje43.count(l[43])) zle(43, "unknown kind");
        for (std::size_t i : {44, 45})
            if (!Liczba(l[i], 0, 100)) zle(i, "not 0..100");
        for (std::size_t i : {37, 40, 41})
            if (!std::regex_match(l[i], klamry)) zle(i, "braces do not pair");
        for (std::size_t i = 0; i < PolaRozkladu; ++i)
            if (l[i] != "none" && l[i].find("none") != std::string::npos) zle(i, "\"none\" inside a text");
        // What the post keeps of fields 16 and 17.
        if (l[Postoje].size() > 16) zle(Postoje, "longer than 16");
        if (l[CzekajNa].size() > 16) zle(CzekajNa, "longer than 16");
        if (l[Postoje] != "none" && !std::regex_match(l[Postoje], std::regex("[0-9]{1,2}(,[0-9]{1,2})*")))
            zle(Postoje, "not stop numbers");
        if (l[Numer].size() > 16) zle(Numer, "longer than 16");
    }
    EXPECT_TRUE(b.empty()) << Bledy(b);
}

// Which lines start, end or run through, and the fields each kind needs.
TEST_F(RozkladWbudowany, KindsOfLine) {
    std::vector<std::string> b;
    for (const TLinia* x : Linie()) {
        const TLinia& l = *x;
        auto zle = [&](const std::string& co) { b.push_back(l.Opis() + ": " + co); };
        if (l.ZPosterunku()) {
            const TPost* p = Post(l[Skad]);
            if (!Minuty(l[CzasPost])) zle("a post's train needs its time (3)");
            if (p && l[TorPost] != p->tory && l[TorPost] != std::string(p->tory).substr(0, 1))
                zle("field 0 is not the post's track order " + std::string(p->tory));
            if (l[OdjazdPoprz] != l[CzasPost]) zle("field 30 is not the post's time");
            if (!Minuty(l[Przyjazd])) zle("a post's train needs its arrival (31)");
        } else {
            for (std::size_t i : {TorPost, CzasPost, Czeka, Przyjazd, OdjazdPoprz})
                if (l[i] != "none") zle("a train starting here has field " + std::to_string(i));
            if (!Minuty(l[Odjazd])) zle("a train starting here needs its departure (18)");
        }
        if (Minuty(l[Odjazd])) {
            if (l[Dokad] == "none" || !Minuty(l[Nastepna])) zle("a departure needs 25 and 33");
            if (l[Powiazany] != "none") zle("a train that leaves takes no other number");
        } else {
            if (l[Dokad] != "none" || l[Nastepna] != "none") zle("a train that ends here has 25 or 33");
            if (l[Powiazany] == "none") zle("a train that ends here must go on under another number");
        }
        const auto t31 = Minuty(l[Przyjazd]), t18 = Minuty(l[Odjazd]);
        if (t31 && t18) {
            const int postoj = Po(*t31, *t18);
            if (postoj >= 60) zle("stops an hour or more");
            const char kat = l[Kategoria][0];
            if (postoj == 0 && (kat == 'M' || kat == 'R')) zle("a passenger train that does not stop");
        }
        if (l[38] != "1" || l[39] != "1") zle("every train is on the sheet and in the register");
    }
    EXPECT_TRUE(b.empty()) << Bledy(b);
}

// Each neighbouring station takes every one of its lines: its reading of the
// text, with its tracks as the station configures them.
TEST_F(RozkladWbudowany, EveryPostReadsItsLines) {
    const TRozkladStacji r = CzytajRozklad(resourceLines("ROZKLAD"));
    std::size_t razem = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        Random los;
        TPostR p(los);
        Konfiguruj(p, KonfiguracjePosterunkow[i]);
        std::vector<std::string> log;
        p.OnLog = [&log](const std::string& m) { log.push_back(m); };
        std::vector<TPoc> pociagi;
        ASSERT_NO_THROW(pociagi = p.CzytajRozklad(r.Posterunki[i].Linie)) << KodyPosterunkow[i];
        EXPECT_EQ(pociagi.size(), r.Posterunki[i].Linie.size()) << KodyPosterunkow[i];
        EXPECT_TRUE(log.empty()) << KodyPosterunkow[i] << ": " << (log.empty() ? "" : log[0]);
        razem += pociagi.size();
        // A post sends as many trains as it receives.
        std::size_t doPostu = 0;
        for (const TLinia* l : Linie()) doPostu += (*l)[Dokad] == KodyPosterunkow[i];
        EXPECT_EQ(doPostu, r.Posterunki[i].Linie.size()) << KodyPosterunkow[i];
    }
    std::size_t startujace = 0;
    for (const TLinia* l : Linie()) startujace += l->Kontynuacja();
    EXPECT_EQ(razem + startujace, Linie().size());
}

TEST_F(RozkladWbudowany, StationTracksStopsAndSignals) {
    std::vector<std::string> b;
    const auto w4 = Wskazniki4();
    for (const TLinia* x : Linie()) {
        const TLinia& l = *x;
        auto zle = [&](const std::string& co) { b.push_back(l.Opis() + ": " + co); };
        const int obwod = ObwodToru(l[TorStacji]);
        if (obwod < 0) {
            zle("no station track " + l[TorStacji]);
            continue;
        }
        const TSkladSilnika* sk = nullptr;
        try {
            sk = &SkladSilnika(l[Sklad]);
        } catch (const std::exception&) {
            continue;  // the composition test tells
        }
        const TSkladSilnika& s = *sk;
        if (5.0f * static_cast<float>(s.punkty) > DlugoscToru(obwod))
            zle("the train is longer than track " + l[TorStacji]);
        if (s.elektryczny && !ToryZSiecia(obwod)) zle("an electric train on track " + l[TorStacji] + " without wires");
        if (l[Postoje] != "none") {
            bool naTorze = false;
            std::istringstream st(l[Postoje]);
            for (std::string n; std::getline(st, n, ',');) {
                const auto [od, doo] = w4.equal_range(std::stoi(n));
                if (od == doo) zle("no W4 sign with stop " + n);
                if (std::stoi(n) >= 7) zle("stop " + n + " gives no departure call");
                // A train from end X (TestowoZ, TestowoW, the factory) comes in towards end L.
                const bool kuL = l[Skad] != "wi";
                for (auto it = od; it != doo; ++it) {
                    if (it->second.obwod != obwod || it->second.kuL != kuL) continue;
                    naTorze = true;
                    if (5 * s.punkty > it->second.miejsce - 10) zle("the train does not fit before W4 " + n);
                }
            }
            if (!naTorze) zle("none of its stops is on track " + l[TorStacji] + " in its direction");
        }
        if (l[CzekajNa] != "none") {
            bool naTorze = false;
            std::istringstream st(l[CzekajNa]);
            for (std::string n; std::getline(st, n, ',');) {
                const int o = ObwodSygnalu(n);
                if (o == -2) zle("no signal " + n);
                naTorze |= o == obwod;
            }
            if (!naTorze) zle("no signal of " + l[CzekajNa] + " stands on track " + l[TorStacji]);
        }
        if (l[Postoje] == "none" && (l[Kategoria][0] == 'M' || l[Kategoria][0] == 'R') && l.ZPosterunku())
            zle("a passenger train without stops");
        // Trains between end X (TestowoZ, TestowoW, the factory) and end L
        // (Wilamowice) cross the platforms; the others must stand there to
        // have their arrival confirmed or take their next number.
        if (l.ZPosterunku() && !WObszarzePeronow(obwod) && (l[Dokad] == "none" || (l[Skad] == "wi") == (l[Dokad] == "wi")))
            zle("never comes into the platform area on track " + l[TorStacji]);
    }
    EXPECT_TRUE(b.empty()) << Bledy(b);
}

TEST_F(RozkladWbudowany, CompositionsCategoriesAndAspects) {
    std::vector<std::string> b;
    for (const TLinia* x : Linie()) {
        const TLinia& l = *x;
        auto zle = [&](const std::string& co) { b.push_back(l.Opis() + ": " + co); };
        // The composition: whole vehicles, names the engine keeps whole.
        const std::string tekst = PoleRozkladu(l[Sklad]);
        std::vector<std::string> pozycje;
        std::istringstream st(tekst);
        for (std::string p; std::getline(st, p, ',');) pozycje.push_back(p);
        if (tekst.find(",,") != std::string::npos || tekst.back() == ',') zle("an empty item in the composition");
        if (pozycje.size() % 3 != 0) zle("the composition has no whole vehicles");
        const TSkladSilnika* sk = nullptr;
        try {
            sk = &SkladSilnika(l[Sklad]);
        } catch (const std::exception& e) {
            zle(std::string("the engine refuses the composition: ") + e.what());
            continue;
        }
        const TSkladSilnika& s = *sk;
        std::string kategoria, przewoznik;
        NazwaPrzewoznika(l[Kategoria], kategoria, przewoznik);
        const bool zespol = kategoria.size() == 3 && kategoria[2] == 'J';  // a multiple unit
        bool wagony = false, naped = false, spalinowy = false;
        for (std::size_t i = 0; i + 2 < pozycje.size(); i += 3) {
            const std::string& nazwa = pozycje[i];
            if (nazwa.empty() || nazwa.size() > 64 || nazwa.find('|') != std::string::npos ||
                nazwa.find(ZnakDefektu) != std::string::npos)
                zle("vehicle name \"" + nazwa + "\"");
        }
        for (const TPojazdSkladu& p : s.pojazdy) {
            wagony |= p.rodzaj == RodzajWagon;
            naped |= p.rodzaj != RodzajWagon;
            spalinowy |= p.rodzaj == RodzajSpalinowy;
            if (p.rodzaj != RodzajWagon && (p.punkty < 3 || (p.punkty > 6 && !zespol)))
                zle("a powered vehicle of " + std::to_string(p.punkty) + " points");
        }
        if (!naped) zle("nothing drives the train");
        // The category and its carrier.
        if (przewoznik.empty() || kategoria.size() != 3 ||
            std::any_of(kategoria.begin(), kategoria.end(), [](char c) { return !std::isupper(c); }))
            zle("category " + l[Kategoria] + " does not split into three capitals and a carrier");
        else {
            const char r = kategoria[0], t = kategoria[2];
            if ((r == 'M' || r == 'R') && wagony && s.pojazdy.front().rodzaj == RodzajWagon)
                zle("a passenger train led by a wagon");
            if (r == 'T' && !wagony) zle("a freight train without wagons");
            if (r == 'L' && wagony) zle("a light engine with wagons");
            if (r == 'Z' && l[Priorytet] != "3") zle("a service train not of priority 3");
            if ((t == 'E' || t == 'J') && !s.elektryczny) zle("an electric category, not an electric train");
            if (t == 'S' && !spalinowy) zle("a diesel category without a diesel vehicle");
            // Speeds: the engine's top speed of the train fits its kind.
            const float najmniej = r == 'M' ? 120 : r == 'R' ? 100 : r == 'L' ? 80 : 60;
            if (s.vmax < najmniej) zle("top speed " + std::to_string(static_cast<int>(s.vmax)) + " for " + kategoria);
        }
        if (l[Predkosc] != "none" && (l[Skad] == "tw" || l[Skad] == "tz") && std::stof(l[Predkosc]) > s.vmax)
            zle("enters faster than it can run");
        // Traction where there are no wires.
        if (s.elektryczny && (l[Skad] == "tm" || l[Dokad] == "tm")) zle("an electric train to the factory");
        // The aspect asked of a post's entry signal.
        const std::string& a = l[KodSygnalu];
        const TPost* p = Post(l[Dokad]);
        if (a != "none") {
            if (!p || std::string(p->aspekty).empty()) zle("an aspect for a post whose signal shows none");
            else if (("," + std::string(p->aspekty) + ",").find("," + a + ",") == std::string::npos)
                zle("aspect " + a + " not in the list of " + p->kod);
        }
    }
    EXPECT_TRUE(b.empty()) << Bledy(b);
}

TEST_F(RozkladWbudowany, NumbersAndLinks) {
    std::vector<std::string> b;
    std::map<std::string, int> numery;
    for (const TLinia* l : Linie()) ++numery[(*l)[Numer]];
    for (const auto& [n, k] : numery)
        if (k > 1) b.push_back("number " + n + " on " + std::to_string(k) + " lines");
    for (const TLinia* x : Linie()) {
        const TLinia& l = *x;
        auto zle = [&](const std::string& co) { b.push_back(l.Opis() + ": " + co); };
        const int numer = std::stoi(l[Numer]);
        const bool zmianaCzola = l[Uwagi2] == "zmiana_czoła";
        // Odd numbers run towards Wilamowice, even ones from there.
        if (!zmianaCzola && l.ZPosterunku() && (numer % 2 == 0) != (l[Skad] == "wi"))
            zle("number parity against its direction");
        if (l[Powiazany] != "none") {
            const TLinia* k = PoNumerze(l[Powiazany].substr(1));
            if (!k || !k->Kontynuacja()) {
                zle("the number it takes is no train starting here");
                continue;
            }
            if (Dowozacy(*k) != &l) zle("its next number is named by another train too");
            if ((*k)[TorStacji] != l[TorStacji]) zle("goes on from another track");
            if ((*k)[Sklad] != l[Sklad]) zle("goes on with another composition");
            if ((*k)[Szansa] != l[Szansa]) zle("goes on with another chance of running");
            if (!zmianaCzola && std::stoi(l[Powiazany].substr(1)) != numer + 1) zle("goes on not as number + 1");
            // The continuation runs on the days the feeder stands here.
            const int postoj = Po(*Minuty(l[Przyjazd]), *Minuty((*k)[Odjazd]));
            std::vector<int> dni = DniNaStacji(l);
            const int arr = *Minuty(l[Przyjazd]);
            for (int& d : dni)
                if (arr + postoj >= Doba) d = (d + 1) % 7;
            std::vector<int> dk;
            for (std::uint8_t d : DniKursowania((*k)[Dni]).value_or(std::vector<std::uint8_t>{})) dk.push_back(d);
            std::sort(dni.begin(), dni.end());
            std::sort(dk.begin(), dk.end());
            if (dni != dk) zle("its continuation runs on other days");
            const bool lok = l[Kategoria][0] == 'L';
            if (postoj < (lok ? 10 : 6) || postoj > 360) zle("turns in " + std::to_string(postoj) + " min");
        }
        if (l.Kontynuacja() && !Dowozacy(l)) zle("starts here but no train ends here to become it");
        // A post's train that waits for another one's consist.
        if (l[Czeka] != "none") {
            const TLinia* n = PoNumerze(l[Czeka]);
            if (!n) {
                zle("waits for a train not in the timetable");
                continue;
            }
            if ((*n)[Dokad] != l[Skad]) zle("waits for a train that does not go to its post");
            const int przerwa = Po(*Minuty((*n)[Nastepna]), *Minuty(l[CzasPost]));
            if (przerwa < std::stoi(l[Zwrot]) || przerwa >= 12 * 60)
                zle("leaves " + std::to_string(przerwa) + " min after the train it waits for");
            // Every day it runs, the other one has come.
            std::set<int> przybycia;
            for (const TPrzejazd& p : Przejazdy(*n)) przybycia.insert((*p.granica / Doba) % 7);
            for (std::uint8_t d : DniKursowania(l[Dni]).value_or(std::vector<std::uint8_t>{}))
                if (!przybycia.count(d)) zle("waits on a day the other one does not come");
            try {
                if (CzytajSklad(PoleRozkladu((*n)[Sklad])).front().nazwa != CzytajSklad(PoleRozkladu(l[Sklad])).front().nazwa)
                    zle("takes over another locomotive");
            } catch (const std::exception&) {
                // the composition test tells
            }
        }
    }
    for (const TLinia* x : Linie())
        for (const TLinia* y : Linie())
            if ((*y)[Czeka] == (*x)[Numer] && (*y)[Skad] != (*x)[Dokad])
                b.push_back(x->Opis() + ": waited for where it never goes");
    EXPECT_TRUE(b.empty()) << Bledy(b);
}

// Running times: the same between a post and a station track on every line,
// and not shorter than the line allows.
TEST_F(RozkladWbudowany, RunningTimes) {
    std::vector<std::string> b;
    std::map<std::string, std::pair<int, const TLinia*>> czasy;
    auto zgodny = [&](const std::string& klucz, int m, const TLinia& l, int najkrotszy) {
        if (m < najkrotszy || m > najkrotszy + 4)
            b.push_back(l.Opis() + ": " + klucz + " takes " + std::to_string(m) + " min");
        auto [it, nowy] = czasy.insert({klucz, {m, &l}});
        if (!nowy && std::abs(it->second.first - m) > 1)
            b.push_back(l.Opis() + ": " + klucz + " takes " + std::to_string(m) + " min, " +
                        it->second.second->Opis() + " " + std::to_string(it->second.first));
    };
    for (const TLinia* x : Linie()) {
        const TLinia& l = *x;
        if (const TPost* p = Post(l[Skad]))
            zgodny(l[Skad] + " to " + l[TorStacji], Po(*Minuty(l[CzasPost]), *Minuty(l[Przyjazd])), l, p->doStacji);
        if (const TPost* p = Post(l[Dokad]))
            zgodny(l[TorStacji] + " to " + l[Dokad], Po(*Minuty(l[Odjazd]), *Minuty(l[Nastepna])), l, p->zeStacji);
    }
    EXPECT_TRUE(b.empty()) << Bledy(b);
}

// The use of the lines, the station's tracks and the posts' queues over the
// week: no two trains at once where one fits.
TEST_F(RozkladWbudowany, OccupancyOverTheWeek) {
    struct TZajecie {
        int od, doo;
        const TLinia* l;
    };
    std::map<std::string, std::vector<TZajecie>> zajecia;
    auto dodaj = [&](const std::string& gdzie, int od, int doo, const TLinia* l) {
        zajecia[gdzie].push_back({od % Tydzien, od % Tydzien + (doo - od), l});
    };
    for (const TLinia* x : Linie()) {
        const TLinia& l = *x;
        for (const TPrzejazd& p : Przejazdy(l)) {
            // Lines: W single track both ways, Z one track each way, L (with
            // the block post Tęcza) counted per track below.
            if (p.post) dodaj("line from " + l[Skad], *p.post, *p.przyjazd, &l);
            if (p.granica) dodaj("line to " + l[Dokad], *p.odjazd, *p.granica, &l);
            // Station track: from the arrival to the departure, a feeder
            // together with its continuation.
            if (!p.przyjazd) continue;
            int koniec = p.odjazd.value_or(0);
            if (!p.odjazd) {
                const TLinia* k = PoNumerze(l[Powiazany].substr(1));
                if (!k) continue;
                koniec = *p.przyjazd + Po(*Minuty(l[Przyjazd]), *Minuty((*k)[Odjazd]));
            }
            dodaj("track " + l[TorStacji], *p.przyjazd - 1, koniec + 2, &l);
        }
    }
    // Line W is one track worked both ways; the others one way per track.
    for (auto& z : {"line from tw", "line to tw"})
        for (const TZajecie& x : zajecia[z]) zajecia["line W"].push_back(x);
    zajecia.erase("line from tw");
    zajecia.erase("line to tw");
    std::vector<std::string> b;
    for (auto& [gdzie, lista] : zajecia) {
        const bool l = gdzie == "line from wi" || gdzie == "line to wi";
        const int odstep = gdzie.rfind("line", 0) == 0 ? 2 : 0;
        std::sort(lista.begin(), lista.end(), [](const TZajecie& a, const TZajecie& c) { return a.od < c.od; });
        for (std::size_t i = 0; i < lista.size(); ++i)
            for (std::size_t j = 0; j < lista.size(); ++j) {
                if (i == j) continue;
                const TZajecie& a = lista[i];
                TZajecie c = lista[j];
                if (c.od < a.od) c.od += Tydzien, c.doo += Tydzien;
                if (c.od < a.od || (c.od == a.od && j < i)) continue;
                // Line L carries two trains one behind the other (the block post halves it).
                const bool zaBlisko = l ? c.od < a.od + 2 : c.od < a.doo + odstep;
                if (zaBlisko && !(gdzie.rfind("track", 0) == 0 && a.l == c.l))
                    b.push_back(gdzie + ": " + a.l->Opis() + " and " + c.l->Opis() + " on day " + Chwila(a.od));
            }
    }
    // The posts' queues: the trains that wait at once fit.
    for (std::size_t i = 0; i < 4; ++i) {
        const TKonfiguracjaPosterunku& k = KonfiguracjePosterunkow[i];
        std::vector<std::pair<int, const TLinia*>> czasy;
        for (const TLinia* l : Linie())
            if ((*l)[Skad] == KodyPosterunkow[i])
                for (const TPrzejazd& p : Przejazdy(*l)) czasy.push_back({*p.post, l});
        for (const auto& [t, l] : czasy) {
            int naraz = 0;
            for (const auto& [u, m] : czasy)
                if (u <= t && t < u + k.WyprzZPoz + 1 + 1) ++naraz;
            if (naraz > std::max(1, k.Pojemnosc))
                b.push_back(std::string(KodyPosterunkow[i]) + ": " + std::to_string(naraz) + " trains queue with " +
                            l->Opis());
            // A less important train due just before a more important one is held every day.
            for (const auto& [u, m] : czasy) {
                const int p1 = std::stoi((*l)[Priorytet]), p2 = std::stoi((*m)[Priorytet]);
                if (p1 < 4 && p2 > 2 && p2 > p1 && u > t && u <= t + k.CzasPrzej + 1)
                    b.push_back(l->Opis() + " is held for " + m->Opis());
            }
        }
    }
    EXPECT_TRUE(b.empty()) << Bledy(b);
}

}  // namespace
}  // namespace nemb
