#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

// ---- Point conditions written by engine index: "0+ 1- 49+ Wk1+" ---------------
// A number is a switch, "Wk" and a number a derailer; + or - the detected end.

struct TPolozenieSygnalu {
    TElementPola Element;
    bool Plus;
};
using TPolozeniaSygnalu = std::vector<TPolozenieSygnalu>;

TPolozeniaSygnalu PunktySygnalu(std::string_view tekst) {
    TPolozeniaSygnalu out;
    std::size_t i = 0;
    while (i < tekst.size()) {
        if (tekst[i] == ' ' || tekst[i] == ',') {
            ++i;
            continue;
        }
        const std::size_t koniec = tekst.find_first_of(" ,", i);
        std::string_view t = tekst.substr(i, koniec == std::string_view::npos ? std::string_view::npos : koniec - i);
        i += t.size();
        const auto zly = [&] { return std::logic_error("signal table: bad point condition '" + std::string(t) + "'"); };
        if (t.size() < 2 || (t.back() != '+' && t.back() != '-')) throw zly();
        const bool plus = t.back() == '+';
        t.remove_suffix(1);
        const bool wk = t.substr(0, 2) == "Wk";
        if (wk) t.remove_prefix(2);
        int n = -1;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
        if (r.ec != std::errc{} || r.ptr != t.data() + t.size()) throw zly();
        out.push_back({wk ? Wk(n) : Zw(n), plus});
    }
    return out;
}

// ---- Train signals ---------------------------------------------------------------

// One entry of a first-match list: the value when every point condition holds.
struct TPrzypadekSygnalu {
    int Wartosc;
    TPolozeniaSygnalu Warunek;
    TPrzypadekSygnalu(int wartosc, std::string_view punkty) : Wartosc(wartosc), Warunek(PunktySygnalu(punkty)) {}
};

struct TSygnalPociagowy {
    int Sygnal;
    int Grupa;      // train-route group
    int Manewrowa;  // shunting-route group, -1 none
    // Own speed class b: -1 vmax, 10, 6, 4.
    std::vector<TPrzypadekSygnalu> Klasa;
    int KlasaInaczej;
    // The signals whose KodSygnalu is announced; when none holds, the class given.
    std::vector<TPrzypadekSygnalu> Nastepny;
    int NastepnyInaczej;
    // The W lamp: lit while these points hold; none: never.
    std::optional<TPolozeniaSygnalu> W;
    // T and W run at vmax only while this signal shows the 100 indication.
    int VmaxPrzy100 = -1;
};

std::optional<TPolozeniaSygnalu> WPrzy(std::string_view punkty) { return PunktySygnalu(punkty); }
const std::optional<TPolozeniaSygnalu> WNigdy;

// In the order in which the signals are commanded.
const std::vector<TSygnalPociagowy>& SygnalyPociagowe() {
    static const std::vector<TSygnalPociagowy> t{
        {0, gp::A, -1,
         {{-1, "0+ 1+ 2+ 49+ 7+ 9+ 8+"}, {6, "0- 1- 4+ 3+ 7+ 9+ 12+"}}, 4,
         {{37, "0- 1- 4+ 3+ 5- 6- 7+ 9+ 12-"},
          {36, "0- 1- 4+ 3+ 5- 6- 7+ 9+ 12+"},
          {35, "0- 1- 4+ 3+ 5+ 6+ 7+ 9+"},
          {34, "0+ 1+ 2+ 49+ 7+ 9+ 8+"},
          {34, "0- 1- 2+ 49+ 4+ 3+ 5+ 6+ 7- 9- 8+ 14+ Wk1+"},
          {33, "0+ 1+ 2+ 49+ 7+ 9+ 8- 13+"},
          {33, "0- 1- 2+ 49+ 4+ 3+ 5+ 6+ 7- 9- 8+ 13+ 14+ Wk1+"},
          {32, "0+ 1+ 2+ 49+ 7+ 9+ 8- 13-"},
          {32, "0- 1- 2+ 49+ 4+ 3+ 5+ 6+ 7- 9- 8+ 13- 14+ Wk1+"}}, 0,
         WNigdy},
        {22, gp::B, -1,
         {{-1, "5+ 6+ 7+ 9+"}, {6, "5- 6- 12+"}}, 4,
         {{37, "0+ 1+ 4+ 3+ 5- 6- 7+ 9+ 12-"},
          {36, "0+ 1+ 4+ 3+ 5- 6- 7+ 9+ 12+"},
          {35, "0+ 1+ 4+ 3+ 5+ 6+ 7+ 9+"},
          {34, "0+ 1+ 4+ 3+ 5+ 6+ 7- 9- 8+"},
          {33, "0+ 1+ 4+ 3+ 5+ 6+ 7- 9- 8- 13+"},
          {32, "0+ 1+ 4+ 3+ 5+ 6+ 7- 9- 8- 13-"}}, 0,
         WNigdy},
        {23, gp::C, -1,
         {{-1, "4+ 3+ 12+"}}, 4,
         {{37, "4+ 3+ 5+ 6+ 12-"},
          {36, "4+ 3+ 5+ 6+ 12+"},
          {35, "0+ 1+ 4- 3- 5+ 6+ 7+ 9+"},
          {34, "0+ 1+ 4- 3- 5+ 6+ 7- 9- 8+"},
          {33, "0+ 1+ 4- 3- 5+ 6+ 7- 9- 8- 13+"},
          {32, "0+ 1+ 4- 3- 5+ 6+ 7- 9- 8- 13-"}}, 0,
         WNigdy},
        {3, gp::D3, gm::D3m, {}, 4, {}, -1, WPrzy("5+ 6+")},
        {4, gp::E, gm::Em, {{6, "5- 6-"}, {-1, "5+ 6+"}}, 4, {}, -1, WPrzy("5+ 6+")},
        {5, gp::F, gm::Fm, {{6, "0- 1-"}, {-1, "4+ 3+ 0+ 1+"}}, 4, {}, -1, WPrzy("4- 3-")},
        {6, gp::G, gm::Gm, {{-1, "0+ 1+ 2+ 49+ 7+ 9+ 8+"}}, 4, {}, -1, WPrzy("4- 3- 7- 9-")},
        {7, gp::H6, gm::H6m, {}, 4, {}, -1, WPrzy("4- 3- 7- 9-")},
        {8, gp::H8, gm::H8m, {}, 4, {}, -1, WPrzy("4- 3- 7- 9-")},
        {32, gp::J8, gm::J8m, {}, 4, {{40, "43+ Wk2+"}}, 0, WNigdy},
        {33, gp::J6, gm::J6m, {}, 4, {{40, "24+ 34+"}, {41, "24- 34- 20- 25-"}}, 0, WNigdy},
        {34, gp::K, gm::Km, {}, 4, {{40, "24+ 34+"}, {41, "24- 34- 20- 25-"}}, 0, WNigdy},
        {35, gp::L, gm::Lm, {{10, "24+ 34+"}}, 4, {{40, "24+ 34+"}, {41, "24- 34-"}}, 0, WNigdy},
        {36, gp::M, gm::Mm, {{10, "29+ 28+"}}, 4, {{41, "29+ 28+"}, {40, "29- 28-"}}, 0, WNigdy},
        {37, gp::N3, gm::N3m, {}, 4, {{41, "29+ 28+"}, {40, "29- 28-"}}, 0, WNigdy},
        {38, gp::O, gm::Om, {{10, "24+ 34+ 30+"}}, 4,
         {{4, "24+ 34+ 30+"},
          {3, "24+ 34+ 30-"},
          {5, "24- 34- 20+ 25+"},
          {6, "24- 34- 20- 25- 21+"},
          {7, "24- 34- 20- 25- 21-"}}, 0,
         WNigdy},
        {39, gp::P, gm::Pm, {{10, "38+ 37+ 20+ 25+ 29+ 28+"}}, 4,
         {{7, "38+ 37+ 20- 25- 21-"},
          {7, "38- 37- 39+ 21-"},
          {8, "38- 37- 39-"},
          {5, "38+ 37+ 20+ 25+ 29+ 28+"},
          {6, "38- 37- 39+ 21+"},
          {6, "38+ 37+ 20- 25- 21+"}}, 0,
         WNigdy},
        {40, gp::R, -1, {}, -1, {}, -1, WPrzy("")},
        {41, gp::S, -1, {}, -1, {}, -1, WNigdy},
        {42, gp::T, -1, {}, 10, {{38, ""}}, 0, WNigdy, 38},
        {43, gp::W, -1, {}, 10, {{39, ""}}, 0, WNigdy, 39},
        {64, gp::Y, -1, {}, 4, {}, 0, WNigdy},
    };
    return t;
}

// ---- Distant and repeater signals: they copy their main signal's class ------------

struct TPowtarzacz {
    int Sygnal;
    int Glowny;
    int Zwloka;  // ms
};

inline constexpr TPowtarzacz Powtarzacze[] = {
    {2, 0, 600},    // ToA
    {30, 22, 600},  // ToB
    {25, 23, 600},  // ToC
    {9, 0, 400},    // ISpA
    {24, 22, 400},  // ISpB
    {27, 23, 400},  // ISpC
    {26, 22, 440},  // IISpB
    {28, 23, 440},  // IISpC
    {29, 23, 480},  // IIISpC
    {52, 42, 600},  // ToT
    {53, 43, 600},  // ToW
};
// ToA..IIISpC are commanded right after C, ToT and ToW right after W.
inline constexpr int PowtarzaczeABC = 9;
inline constexpr int SygnalC = 23;
inline constexpr int SygnalW = 43;

// ---- Shunting signals --------------------------------------------------------------

struct TSygnalManewrowy {
    int Sygnal;
    int Grupa;
};

inline constexpr TSygnalManewrowy SygnalyManewrowe[] = {
    {12, gm::Tm2},  {13, gm::Tm3},  {20, gm::Tm4},  {15, gm::Tm5},  {16, gm::Tm6},
    {17, gm::Tm7},  {18, gm::Tm8},  {19, gm::Tm9},  {14, gm::Tm11}, {44, gm::Tm21},
    {49, gm::Tm22}, {48, gm::Tm23}, {47, gm::Tm24}, {46, gm::Tm25}, {45, gm::Tm26},
};

// ---- Command delays (ms) -----------------------------------------------------------------

inline constexpr int ZwlokaStop = 100;
inline constexpr int ZwlokaJazda = 1200;
inline constexpr int ZwlokaManewrowa = 300;
inline constexpr std::int16_t BezKodu = -1;

// ---- The desk's lamps of each signal -------------------------------------------------------

enum class TLampy : std::uint8_t {
    Glowny,         // lamp 3 blinks with Sz, else dark
    GlownyZBialym,  // lamp 3 blinks with Sz, else follows the white lamp
    Powtarzacz,     // lamp 1 follows the distant orange
    Manewrowy,      // lamp 1 follows the red (blue), lamp 3 the white
};

struct TLampySygnalu {
    int Sygnal;
    int Lampa1, Lampa2, Lampa3;  // small lamps, -1 none
    int Faza;                    // blink phase of lamp 3 (ms, -1 now)
    TLampy Rodzaj;
};

inline constexpr TLampySygnalu LampySygnalow[] = {
    {0, 1, 34, 74, 814, TLampy::Glowny},    // A: Ac Az Ab
    {22, 2, 35, 75, 814, TLampy::Glowny},   // B: Bc Bz Bb
    {23, 3, 36, 76, 814, TLampy::Glowny},   // C: Cc Cz Cb
    {3, 4, 37, 80, 814, TLampy::GlownyZBialym},  // D3: D3c D3z D3b
    {4, 5, 38, 81, 814, TLampy::GlownyZBialym},  // E
    {5, 6, 39, 82, 814, TLampy::GlownyZBialym},  // F
    {6, 7, 40, 83, 814, TLampy::GlownyZBialym},  // G
    {7, 8, 41, 84, 814, TLampy::GlownyZBialym},  // H6
    {8, 9, 42, 85, 814, TLampy::GlownyZBialym},  // H8
    {32, 11, 43, 87, 800, TLampy::GlownyZBialym},  // J8: J8c J8z J8b
    {33, 12, 44, 88, 800, TLampy::GlownyZBialym},  // J6
    {34, 13, 45, 89, 800, TLampy::GlownyZBialym},  // K
    {35, 14, 46, 90, 800, TLampy::GlownyZBialym},  // L
    {36, 15, 47, 91, 800, TLampy::GlownyZBialym},  // M
    {37, 16, 48, 92, 800, TLampy::GlownyZBialym},  // N3
    {38, 18, 49, 99, 800, TLampy::GlownyZBialym},  // O: Oc Oz Ob
    {39, 17, 50, 98, 800, TLampy::GlownyZBialym},  // P: Pc Pz Pb
    {40, 19, 51, 100, 800, TLampy::Glowny},  // R: Rc Rz Rb
    {41, 20, 52, 101, 800, TLampy::Glowny},  // S
    {42, 21, 53, 102, 800, TLampy::Glowny},  // T
    {43, 22, 54, 103, 800, TLampy::Glowny},  // W
    {64, 197, 198, 199, -1, TLampy::Glowny},  // Y: yc yz yb
    {2, 23, 56, -1, -1, TLampy::Powtarzacz},   // ToA: ToAp ToAz
    {30, 25, 59, -1, -1, TLampy::Powtarzacz},  // ToB: ToBp ToBz
    {25, 28, 63, -1, -1, TLampy::Powtarzacz},  // ToC: ToCp ToCz
    {9, 24, 55, -1, -1, TLampy::Powtarzacz},   // ISpA: ISpAp ISpAz
    {24, 26, 57, -1, -1, TLampy::Powtarzacz},  // ISpB: ISpBp ISpBz
    {27, 29, 60, -1, -1, TLampy::Powtarzacz},  // ISpC: ISpcp ISpCz
    {26, 27, 58, -1, -1, TLampy::Powtarzacz},  // IISpB: IISpBp IISpBz
    {28, 30, 61, -1, -1, TLampy::Powtarzacz},  // IISpC: IISpcp IISpCz
    {29, 31, 62, -1, -1, TLampy::Powtarzacz},  // IIISpC: IIISpcp IIISpCz
    {52, 33, 64, -1, -1, TLampy::Powtarzacz},  // ToT: ToTp ToTz
    {53, 32, 65, -1, -1, TLampy::Powtarzacz},  // ToW: ToWp ToWz
    {12, 158, -1, 149, -1, TLampy::Manewrowy},  // Tm2: Tm2n Tm2b
    {13, 159, -1, 150, -1, TLampy::Manewrowy},  // Tm3
    {20, 160, -1, 151, -1, TLampy::Manewrowy},  // Tm4
    {15, 66, -1, 78, -1, TLampy::Manewrowy},    // Tm5
    {16, 161, -1, 152, -1, TLampy::Manewrowy},  // Tm6
    {17, 132, -1, 153, -1, TLampy::Manewrowy},  // Tm7
    {18, 0, -1, 154, -1, TLampy::Manewrowy},    // Tm8
    {19, 148, -1, 155, -1, TLampy::Manewrowy},  // Tm9
    {14, 67, -1, 79, -1, TLampy::Manewrowy},    // Tm11
    {44, 68, -1, 86, -1, TLampy::Manewrowy},    // Tm21
    {49, 69, -1, 93, -1, TLampy::Manewrowy},    // Tm22
    {48, 70, -1, 97, -1, TLampy::Manewrowy},    // Tm23
    {47, 71, -1, 96, -1, TLampy::Manewrowy},    // Tm24
    {46, 72, -1, 95, -1, TLampy::Manewrowy},    // Tm25
    {45, 73, -1, 94, -1, TLampy::Manewrowy},    // Tm26
};

// Fault-registry kinds of the light signals a lamp may burn out in.
inline constexpr int UsterkaSygnalStacyjny = 4;
inline constexpr int UsterkaSygnalInny = 13;
inline constexpr float SzansaPrzepalenia = 0.000125f;

}  // namespace

int Zaleznosci::KodSygnalu(int s) const {
    if (SRK1.SprKc(s)) return 0;
    if (SRK1.SprKv60(s)) return 46;
    if (SRK1.SprKv100(s)) return 10;
    if (SRK1.SprKvm(s)) return -1;
    return 0;
}

void Zaleznosci::UstawSygnaly() {
    const auto spelnione = [this](const TPolozeniaSygnalu& p) {
        return std::all_of(p.begin(), p.end(), [this](const TPolozenieSygnalu& k) { return Wykryty(k.Element, k.Plus); });
    };
    const auto stop = [this](int n) {
        SRK1.UstawSterowanieSygnalu(n, true, false, false, false, false, false, false, false, false, false, ZwlokaStop,
                                    BezKodu);
    };
    const auto manewrowy = [this](int n) {
        SRK1.UstawSterowanieSygnalu(n, true, false, false, false, false, false, false, false, true, false,
                                    ZwlokaManewrowa, BezKodu);
    };
    const auto ustawiony = [](const auto& grupa) { return grupa.Ustawiony == 1 && grupa.Zamkniety == 1; };

    const auto pociagowy = [&](const TSygnalPociagowy& s) {
        if (ustawiony(FlagiPrzebiegow.Pociagowe[s.Grupa])) {
            int b = s.KlasaInaczej;
            if (s.VmaxPrzy100 >= 0 && SRK1.SprKv100(s.VmaxPrzy100)) b = -1;
            for (const auto& p : s.Klasa)
                if (spelnione(p.Warunek)) {
                    b = p.Wartosc;
                    break;
                }
            int x = s.NastepnyInaczej;
            for (const auto& p : s.Nastepny)
                if (spelnione(p.Warunek)) {
                    x = KodSygnalu(p.Wartosc);
                    break;
                }
            const bool w = s.W && spelnione(*s.W);
            SRK1.UstawSterowanieSygnalu(s.Sygnal, true, b == -1, b == 10, b == 6, b == 4, x == -1, x == 10, x == 46,
                                        false, w, ZwlokaJazda, BezKodu);
        } else if (s.Manewrowa >= 0 && ustawiony(FlagiPrzebiegow.Manewrowe[s.Manewrowa])) {
            manewrowy(s.Sygnal);
        } else {
            stop(s.Sygnal);
        }
    };
    const auto powtarzacze = [this](int od, int do_) {
        for (int i = od; i < do_; ++i) {
            const TPowtarzacz& p = Powtarzacze[i];
            // A main signal at stop announces nothing, whatever its indications still hold.
            const bool jedzie = !SRK1.SprKc(p.Glowny);
            SRK1.UstawSterowanieSygnalu(p.Sygnal, true, true, false, false, false, jedzie && SRK1.SprKvm(p.Glowny),
                                        jedzie && SRK1.SprKv100(p.Glowny), jedzie && SRK1.SprKv60(p.Glowny), false,
                                        false, p.Zwloka, BezKodu);
        }
    };

    for (const TSygnalPociagowy& s : SygnalyPociagowe()) {
        pociagowy(s);
        if (s.Sygnal == SygnalC) powtarzacze(0, PowtarzaczeABC);
        if (s.Sygnal == SygnalW) powtarzacze(PowtarzaczeABC, static_cast<int>(std::size(Powtarzacze)));
    }
    for (const TSygnalManewrowy& s : SygnalyManewrowe) {
        if (ustawiony(FlagiPrzebiegow.Manewrowe[s.Grupa])) manewrowy(s.Sygnal);
        else stop(s.Sygnal);
    }
}

void Zaleznosci::SRK1KnSygnSw(int n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb, bool ksz, bool kw24,
                              bool kwz, bool kvm, bool kv100, bool kv60, bool kv40) {
    for (const TLampySygnalu& l : LampySygnalow) {
        if (l.Sygnal != n) continue;
        switch (l.Rodzaj) {
            case TLampy::Glowny:
                Pulpit.PokazSygnal(l.Lampa1, l.Lampa2, l.Lampa3, l.Faza, kcn, kpz, false, ksz);
                break;
            case TLampy::GlownyZBialym:
                Pulpit.PokazSygnal(l.Lampa1, l.Lampa2, l.Lampa3, l.Faza, kcn, kpz, kb, ksz);
                break;
            case TLampy::Powtarzacz:
                Pulpit.PokazSygnal(l.Lampa1, l.Lampa2, l.Lampa3, l.Faza, ko, kpz, false, false);
                break;
            case TLampy::Manewrowy:
                Pulpit.PokazSygnal(l.Lampa1, l.Lampa2, l.Lampa3, l.Faza, kcn, false, kb, false);
                break;
        }
        break;
    }
    UstawSygnaly();
    if ((Uslugi.JestUsterka(UsterkaSygnalStacyjny, n) || Uslugi.JestUsterka(UsterkaSygnalInny, n)) &&
        Uslugi.LosujZdarzenie(SzansaPrzepalenia)) {
        SRK1.UszkodzZarowke(n, -1);
        Uslugi.OdswiezUsterki();
    }
}

}  // namespace nemb
