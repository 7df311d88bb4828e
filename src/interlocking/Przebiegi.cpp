// Route evaluation: the latch of every group's set byte over the route
// tables, the lock 500 ms after setting, the set-time actions, the exit
// routes reported to the line blocks, and the two delay lists.
#include "interlocking/Warunki.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

// clang-format off
constinit const std::array<TWierszWyjazdu, 17> TablicaWyjazdow{{
    {TBlokada::BLC2Z, "D3", "1_2+, 6_7-"},
    {TBlokada::BLC2Z, "E",  "1_2+, 6_7-"},
    {TBlokada::BLC2Z, "F",  "1_2+, 4_5+"},
    {TBlokada::BLC2Z, "G",  "1_2+, 4_5+, 8_9cd-"},
    {TBlokada::BLC2Z, "H6", "1_2+, 4_5+, 8_9cd-, 9ab-, 10+"},
    {TBlokada::BLC2Z, "H8", "1_2+, 4_5+, 8_9cd-, 9ab-, 10-"},
    {TBlokada::BLC1W, "D3", "1_2-, 6_7-"},
    {TBlokada::BLC1W, "E",  "1_2-, 6_7-"},
    {TBlokada::BLC1W, "F",  "1_2-, 4_5+"},
    {TBlokada::BLC1W, "G",  "8_9cd+"},
    {TBlokada::BLC1W, "G",  "1_2-, 8_9cd-"},
    {TBlokada::BLC1W, "H6", "1_2+, 8_9cd+, 9ab-, 10+"},
    {TBlokada::BLC1W, "H8", "1_2+, 8_9cd+, 9ab-, 10-"},
    {TBlokada::BLC1W, "H6", "1_2-, 6_7+, 8_9cd-, 9ab-, 10+"},
    {TBlokada::BLC1W, "H8", "1_2-, 6_7+, 8_9cd-, 9ab-, 10-"},
    {TBlokada::BLC1L, "S",  "-"},
    {TBlokada::EAP2L, "R",  "-"},
}};

// The exits towards BLC1Z (alternative 1 of each of these routes).
constinit const std::array<TWierszZuzycia, 6> TablicaZuzyciaNoBLC1Z{{
    {"D3", "6_7+"},
    {"E",  "6_7+"},
    {"F",  "4_5-"},
    {"G",  "4_5-, 6_7+, 8_9cd-, 9ab+"},
    {"H6", "4_5-, 6_7+, 8_9cd-, 9ab-, 10+"},
    {"H8", "4_5-, 6_7+, 8_9cd-, 9ab-, 10-"},
}};
// clang-format on

namespace warunki {

namespace {

constexpr int LampaNoBLC1Z = 114, LicznikNoBLC1Z = 24;
constexpr int LampaNoEAPO2L = 136, LicznikNoEAPO2L = 27;

struct TKolejnaGrupa {
    bool Manewrowa;
    int Grupa;
};

// The order of evaluation: a later group reads the new bytes of an earlier one.
// Group Y has no setting condition and is left out.
constexpr std::array<TKolejnaGrupa, 50> Kolejnosc{{
    {false, gp::A},   {false, gp::B},   {false, gp::C},
    {false, gp::D3},  {true, gm::D3m},  {false, gp::E},   {true, gm::Em},
    {false, gp::F},   {true, gm::Fm},   {false, gp::G},   {true, gm::Gm},
    {false, gp::H6},  {true, gm::H6m},  {false, gp::H8},  {true, gm::H8m},
    {false, gp::J8},  {true, gm::J8m},  {false, gp::J6},  {true, gm::J6m},
    {false, gp::K},   {true, gm::Km},   {false, gp::L},   {true, gm::Lm},
    {false, gp::M},   {true, gm::Mm},   {false, gp::N3},  {true, gm::N3m},
    {false, gp::O},   {true, gm::Om},   {false, gp::P},   {true, gm::Pm},
    {false, gp::R},   {false, gp::S},   {false, gp::T},   {false, gp::W},
    {true, gm::Tm2},  {true, gm::Tm3},  {true, gm::Tm4},  {true, gm::Tm5},  {true, gm::Tm6},
    {true, gm::Tm7},  {true, gm::Tm8},  {true, gm::Tm9},  {true, gm::Tm11}, {true, gm::Tm21},
    {true, gm::Tm22}, {true, gm::Tm23}, {true, gm::Tm24}, {true, gm::Tm26}, {true, gm::Tm25},
}};

void ZuzyjNoBLC1Z(Zaleznosci& z) {
    z.FlagiPrzebiegow.NoBLC1Z = 0;
    z.Pulpit.ZgasS(LampaNoBLC1Z);
    z.Pulpit.LicznikKrok(LicznikNoBLC1Z);
}

void AkcjeUstawieniaPociagowego(Zaleznosci& z, int g) {
    const TWarunki& w = z.WarunkiPrzebiegow;
    for (const TZuzycieNoBLC1Z& u : w.ZuzyciaNoBLC1Z)
        if (u.Grupa == g && Wszystkie(z, w, u.Zwrotnice)) ZuzyjNoBLC1Z(z);
    if (g == gp::R) {
        z.FlagiPrzebiegow.NoEAPO2L = 0;
        z.Pulpit.ZgasS(LampaNoEAPO2L);
        z.Pulpit.LicznikKrok(LicznikNoEAPO2L);
    }
}

// Some alternative of the group holds: its row, and what its path asks
// beyond the row (tried in table order).
bool KtorasStoi(const Zaleznosci& z, TZakres alternatywy) {
    const TWarunki& w = z.WarunkiPrzebiegow;
    for (int i = alternatywy.Od, e = alternatywy.Od + alternatywy.Ile; i < e; ++i)
        if (Spelniona(z, w, w.Alternatywy[i]) && z.DrogaDozwolona(i)) return true;
    return false;
}

// Group g (a shunting group when `manewrowa`) may be set without taking a
// route already set: no row that holds for one asks, once g is locked, for
// what does not hold now (P into track 3 with 51 in minus, A locked: 1/2 or
// 6/7 in minus).
bool NieZrzucaInnych(const Zaleznosci& z, bool manewrowa, int g) {
    const TWarunki& w = z.WarunkiPrzebiegow;
    const auto stoi = [&](TZakres r, bool gdyby) {
        for (int i = r.Od, e = r.Od + r.Ile; i < e; ++i) {
            const TAlternatywa& a = w.Alternatywy[static_cast<std::size_t>(i)];
            if (gdyby ? SpelnionaGdyby(z, w, a, manewrowa, g) : Spelniona(z, w, a)) return true;
        }
        return false;
    };
    const auto zostaje = [&](TZakres r) { return !stoi(r, false) || stoi(r, true); };
    for (int y = 0; y < LiczbaGrupPociagowych; ++y)
        if ((manewrowa || y != g) && z.FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(y)].Ustawiony != 0 &&
            !zostaje(w.Pociagowe[static_cast<std::size_t>(y)]))
            return false;
    for (int y = 0; y < LiczbaGrupManewrowych; ++y)
        if ((!manewrowa || y != g) && z.FlagiPrzebiegow.Manewrowe[static_cast<std::size_t>(y)].Ustawiony != 0 &&
            !zostaje(w.Manewrowe[static_cast<std::size_t>(y)]))
            return false;
    return true;
}

// Removes every entry for the byte, walking from the last entry; a match
// takes the last entry's place.
void Usun(std::vector<TZwlokaFlagi>& lista, TFlaga f) {
    for (int i = static_cast<int>(lista.size()) - 1; i >= 0; --i)
        if (lista[i].Flaga == f) {
            lista[i] = lista.back();
            lista.pop_back();
        }
}

}  // namespace

bool OcenGrupePociagowa(Zaleznosci& z, int g, TPrzyciskiGrupy p) {
    TPrzebiegPociagowy& b = z.FlagiPrzebiegow.Pociagowe[g];
    const bool stary = b.Ustawiony != 0;
    const bool nowy = (stary || p.StartWcisniety) && !p.StartWyciagniety && !p.ZwolnienieWyciagniete &&
                      b.PociagWPrzebiegu == 0 && b.Wykorzystany == 0 &&
                      KtorasStoi(z, z.WarunkiPrzebiegow.Pociagowe[g]) && (stary || NieZrzucaInnych(z, false, g));
    b.Ustawiony = nowy ? 1 : 0;
    if (nowy && !stary) {
        z.UstawFlagePoZwloce(FlagaZamknietyP(g));
        AkcjeUstawieniaPociagowego(z, g);
    }
    return nowy != stary;
}

bool OcenGrupeManewrowa(Zaleznosci& z, int g, TPrzyciskiGrupy p) {
    TPrzebiegManewrowy& b = z.FlagiPrzebiegow.Manewrowe[g];
    const int sz = GrupyManewrowe[g].GrupaSz;
    const bool stary = b.Ustawiony != 0;
    const bool nowy = (stary || p.StartWcisniety) && !p.StartWyciagniety && !p.ZwolnienieWyciagniete &&
                      (sz < 0 || z.FlagiPrzebiegow.CzasySz[sz] == 0) &&
                      KtorasStoi(z, z.WarunkiPrzebiegow.Manewrowe[g]) && (stary || NieZrzucaInnych(z, true, g));
    b.Ustawiony = nowy ? 1 : 0;
    if (nowy && !stary) {
        z.UstawFlagePoZwloce(FlagaZamknietyM(g));
        // The route's points lie in one of its paths now, so its movement is still to pass.
        z.FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[g].Przejechanie] = 1;
        z.OdswiezWskazania(true);
    }
    return nowy != stary;
}

void ZglosWyjazdy(Zaleznosci& z) {
    const TWarunki& w = z.WarunkiPrzebiegow;
    static constexpr std::array<TBlokada, 4> KolejnoscZgloszen{TBlokada::BLC2Z, TBlokada::BLC1W,
                                                               TBlokada::BLC1L, TBlokada::EAP2L};
    for (TBlokada bl : KolejnoscZgloszen) {
        bool jest = false;
        for (const TWyjazd& r : w.Wyjazdy)
            if (r.Blokada == bl && z.FlagiPrzebiegow.Pociagowe[r.Grupa].Ustawiony != 0 &&
                Wszystkie(z, w, r.Zwrotnice))
                jest = true;
        z.Blokady.UstawSem1(bl, jest);
    }
}

void SprawdzPrzebiegi(Zaleznosci& z, const TPrzyciskiPrzebiegow& p, bool tylkoUstawione) {
    bool zmiana = false;
    for (const TKolejnaGrupa k : Kolejnosc) {
        if (tylkoUstawione && (k.Manewrowa ? z.FlagiPrzebiegow.Manewrowe[k.Grupa].Ustawiony
                                           : z.FlagiPrzebiegow.Pociagowe[k.Grupa].Ustawiony) == 0)
            continue;
        const int start = k.Manewrowa ? GrupyManewrowe[k.Grupa].Start : GrupyPociagowe[k.Grupa].Start;
        const int zwolnienie = k.Manewrowa ? GrupyManewrowe[k.Grupa].Zwolnienie : GrupyPociagowe[k.Grupa].Zwolnienie;
        const TPrzyciskiGrupy przyciski{p.Wcisniety(start), p.Wyciagniety(start), p.Wyciagniety(zwolnienie)};
        if (k.Manewrowa ? OcenGrupeManewrowa(z, k.Grupa, przyciski) : OcenGrupePociagowa(z, k.Grupa, przyciski)) {
            zmiana = true;
            z.ZmianaZastrzezen();
        }
    }
    if (!zmiana) return;
    z.UstalBokiWUzyciu();
    z.UstawSygnaly();
    ZglosWyjazdy(z);
}

}  // namespace warunki

namespace {
struct Pulpitu final : warunki::TPrzyciskiPrzebiegow {
    const Zaleznosci& z;
    explicit Pulpitu(const Zaleznosci& z) : z(z) {}
    bool Wcisniety(int n) const override { return z.PrzyciskWcisniety(n); }
    bool Wyciagniety(int n) const override { return z.PrzyciskWyciagniety(n); }
};
}  // namespace

void Zaleznosci::SprawdzPrzebiegi() {
    ZmianaZastrzezen();
    warunki::SprawdzPrzebiegi(*this, Pulpitu(*this));
}

void Zaleznosci::OsadzUstawionePrzebiegi() {
    ZmianaZastrzezen();
    // Each group set, with the route it stood on.
    struct TStal {
        bool manewrowa;
        int grupa, a;
    };
    std::vector<TStal> staly;
    const auto ustawiona = [&](bool manewrowa, int g) {
        return (manewrowa ? FlagiPrzebiegow.Manewrowe[static_cast<std::size_t>(g)].Ustawiony
                          : FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)].Ustawiony) != 0;
    };
    for (const bool manewrowa : {false, true})
        for (int g = 0; g < (manewrowa ? LiczbaGrupManewrowych : LiczbaGrupPociagowych); ++g)
            if (ustawiona(manewrowa, g)) {
                const std::vector<int> a = AlternatywyGrupyWUzyciu(manewrowa, g);
                staly.push_back({manewrowa, g, a.empty() ? -1 : a.front()});
            }
    warunki::SprawdzPrzebiegi(*this, Pulpitu(*this), true);
    // The signaller is told of every aspect the load took away, and why.
    for (const TStal& s : staly) {
        if (ustawiona(s.manewrowa, s.grupa)) continue;
        std::string linia = "przebieg ";
        if (s.a < 0) {
            linia += s.manewrowa ? GrupyManewrowe[static_cast<std::size_t>(s.grupa)].Nazwa
                                 : GrupyPociagowe[static_cast<std::size_t>(s.grupa)].Nazwa;
            liniePoWczytaniu_.push_back(linia + ": po wczytaniu sygnał na stój");
            continue;
        }
        const bool wiersz = warunki::Spelniona(*this, WarunkiPrzebiegow, WarunkiPrzebiegow.Alternatywy[static_cast<std::size_t>(s.a)]);
        const std::string powod = TekstPowodu(wiersz ? PowodDrogi(s.a) : TPowodDrogi{TPowodDrogi::TPowod::Tablica});
        linia += NazwaPrzebiegu(s.a) + ": po wczytaniu sygnał na stój";
        liniePoWczytaniu_.push_back(powod.empty() ? linia : linia + ", bo " + powod);
    }
}

void Zaleznosci::ZglosPoWczytaniu() {
    for (const std::string& l : liniePoWczytaniu_) Uslugi.Loguj("PN", l);
    liniePoWczytaniu_.clear();
}

void Zaleznosci::UstawFlagePoZwloce(TFlaga flaga) {
    warunki::Usun(FlagiDoWyzerowania, flaga);
    FlagiDoUstawienia.push_back({flaga, 500});
}

void Zaleznosci::KasujFlagePoZwloce(TFlaga flaga, std::int32_t czas, bool losowo) {
    // A release failure: the byte simply stays as it is.
    if (losowo && Uslugi.LosujZdarzenie(1.0f / 1500)) return;
    warunki::Usun(FlagiDoUstawienia, flaga);
    FlagiDoWyzerowania.push_back({flaga, czas});
}

}  // namespace nemb
