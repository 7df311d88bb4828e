// Random operation of the desk, and the watch over what the interlocking
// must never allow.
#include "Bezpieczenstwo.h"

#include <algorithm>
#include <cmath>

#include "StationRun.h"
#include "common/TimeTexts.h"
#include "engine/LightSignalRules.h"
#include "interlocking/Grupy.h"

namespace nemb::stationrun {

namespace {

constexpr double SekundaDoby = 1.0 / 86400.0;

// Simulated days from `poprzedni` to now; the clock goes round a week.
double Uplyw(double poprzedni, double teraz) { return teraz >= poprzedni ? teraz - poprzedni : teraz + 7.0 - poprzedni; }

// The exits onto the lines. The hand asks for them and releases them only
// now and then, on purpose: a departure signal cleared with no train to go
// locks the line's block until the far post gives its end block for a
// train that never comes, and the line stands for the rest of the run.
bool WyjazdNaSzlak(std::string_view grupa) {
    for (std::string_view w : {"D3", "E", "F", "G", "H6", "H8", "R", "S"})
        if (grupa == w) return true;
    return false;
}

}  // namespace

// ---- The random hand ----

namespace {

// What the hand does, and how often: shares of its actions.
enum class TDzialanie {
    Przebieg,                 // a route by its start and end buttons
    Wyjazd,                   // an exit onto a line
    Zwrotnica,                // a point button
    Zwolnienie,               // the release of a set or locked group
    ZwolnieniePodPociagiem,   // the release of a route a train approaches or runs in
    ZwolnieniePrzyStojacym,   // the release of a route with a train standing at its signal
    ZwrotnicaPrzyDrodze,      // a point on, beside or beyond a set route
    Kasowanie,                // the automatic setting's cancel
    WylaczeniePN,             // the automatic setting off, and on again a while later
    Manewrowy,                // a shunting route where nothing stands at its signal
    ManewrowyPrzedPociagiem,  // a shunting route in front of a train standing at its signal
};
struct TUdzial {
    TDzialanie dzialanie;
    int waga;
    bool manewrowy;  // only when asked for shunting routes
};
// Releases as often as routes are asked for: routes asked for at random
// would otherwise pile up until no train could get a route.
constexpr TUdzial Udzialy[] = {
    {TDzialanie::Przebieg, 30, false},
    {TDzialanie::Wyjazd, 5, false},
    {TDzialanie::Zwrotnica, 20, false},
    {TDzialanie::Zwolnienie, 25, false},
    {TDzialanie::ZwolnieniePodPociagiem, 10, false},
    {TDzialanie::ZwolnieniePrzyStojacym, 10, false},
    {TDzialanie::ZwrotnicaPrzyDrodze, 15, false},
    {TDzialanie::Kasowanie, 5, false},
    {TDzialanie::WylaczeniePN, 5, false},
    {TDzialanie::Manewrowy, 20, true},
    {TDzialanie::ManewrowyPrzedPociagiem, 5, true},
};

// How far in front of a signal a train counts as standing at it, and as
// being about to take its shunting aspect.
constexpr float PrzedSygnalem = 50.0f;
constexpr float ZblizaSie = 150.0f;
// The approach of a route: a train this far behind its signal may no
// longer stop in front of it.
constexpr float Dobieg = 1000.0f;
// No way through the station is longer.
constexpr float NajdluzszaDroga = 5000.0f;
// How long the hand waits for a train approaching or running in a route it
// means to release, and how often it looks.
constexpr double CzekanieNaPociag = 600.0 * SekundaDoby;
constexpr double ProbaZwolnienia = 5.0 * SekundaDoby;
// A driver starts some seconds after he has seen the signal clear: the hand
// looks more often for a train standing at a cleared signal.
constexpr double ProbaZwolnieniaPrzyStojacym = 2.0 * SekundaDoby;

}  // namespace

LosowaReka::LosowaReka(Kontekst& k, std::uint32_t ziarno, bool manewrowe)
    : k_(&k), pole_(k.st.SRK1), los_(ziarno), manewrowe_(manewrowe), poprzedni_(k.st.SRK1.Czas()),
      przyciskPN_(k.Przycisk("pn_w")), kasowaniePN_(k.Przycisk("pn_pk")) {}

void LosowaReka::Przenies(Kontekst& k) {
    k_ = &k;
    pole_ = SciezkiPola(k.st.SRK1);
}

void LosowaReka::Pusc() {
    if (ruch_)
        for (auto it = ruch_->przyciski.rbegin(); it != ruch_->przyciski.rend(); ++it)
            k_->Mysz(*it, ruch_->lewy, false);
    ruch_.reset();
}

void LosowaReka::Trzymaj(std::vector<int> przyciski, bool lewy, TKlawisze klawisze) {
    // Held a second and a half of simulated time and two ticks at least, as the signaller holds them.
    for (int p : przyciski) k_->Mysz(p, lewy, true, klawisze);
    ruch_ = TRuch{std::move(przyciski), lewy, uplynelo_ + 1.5 * SekundaDoby, 0};
    ++ruchy_;
}

void LosowaReka::Krok() {
    const double teraz = k_->st.SRK1.Czas();
    uplynelo_ += Uplyw(poprzedni_, teraz);
    poprzedni_ = teraz;
    if (ruch_) {
        if (++ruch_->ticki < 2 || uplynelo_ < ruch_->puscPo) return;
        for (auto it = ruch_->przyciski.rbegin(); it != ruch_->przyciski.rend(); ++it)
            k_->Mysz(*it, ruch_->lewy, false);
        ruch_.reset();
        return;
    }
    if (wlaczPN_ && uplynelo_ >= *wlaczPN_) {
        wlaczPN_.reset();
        if (k_->st.USRK.TrybPN == 0) Trzymaj({przyciskPN_}, true);
        return;
    }
    if (czekajNaPociag_) {
        if (uplynelo_ >= *czekajNaPociag_) {
            czekajNaPociag_.reset();
        } else if (uplynelo_ >= nastepnaProba_) {
            nastepnaProba_ = uplynelo_ + (czekajNa_ == TKtoreZwolnienie::PrzyStojacym ? ProbaZwolnieniaPrzyStojacym
                                                                                      : ProbaZwolnienia);
            if (Zwolnij(czekajNa_)) czekajNaPociag_.reset();
        }
        return;
    }
    if (nastepny_ < 0.0) nastepny_ = uplynelo_ + std::uniform_real_distribution<double>(60.0, 120.0)(los_) * SekundaDoby;
    if (uplynelo_ < nastepny_) return;
    nastepny_ = -1.0;
    Dzialaj();
}

bool LosowaReka::StoiPrzed(int s) {
    const TSRK& c = k_->st.SRK1;
    const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(s)];
    const auto galezie = pole_.Idz({OsNaTorze, sy.Tor, sy.T}, !sy.Zwrot, PrzedSygnalem);
    for (const TTrain& p : c.Pociagi) {
        if (p.Predkosc != 0.0f || p.Wykolejony) continue;
        for (const TGalaz& g : galezie)
            for (const TKawalek& kw : g.kawalki)
                for (const TAxle& os : p.Osie)
                    if (kw.Zawiera(os)) return true;
    }
    return false;
}

bool LosowaReka::PociagNaDrodze(int s) {
    const TSRK& c = k_->st.SRK1;
    const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(s)];
    const TMiejsce start{OsNaTorze, sy.Tor, sy.T};
    const auto dobieg = pole_.Idz(start, !sy.Zwrot, Dobieg);
    const auto droga = pole_.Idz(start, sy.Zwrot, NajdluzszaDroga, [&](const TPrzedmiotDrogi& q) {
        return q.naprzeciw && q.rodzaj == TIndeksDrogi::Rodzaj::SygnalL &&
               RodzajSygnalu(c.SygnalyL[q.indeks].Typ) == TRodzajSygnalu::Glowny;
    });
    for (const TTrain& p : c.Pociagi) {
        if (p.Wykolejony) continue;
        for (const TAxle& os : p.Osie) {
            for (const TGalaz& g : droga)
                for (const TKawalek& kw : g.kawalki)
                    if (kw.Zawiera(os)) return true;
            // Behind the signal only what runs towards it: against the walk.
            if (p.Predkosc == 0.0f) continue;
            for (const TGalaz& g : dobieg)
                for (const TKawalek& kw : g.kawalki)
                    if (kw.Zawiera(os) && SciezkiPola::JedzieWstecz(os, p.Predkosc) != (kw.t1 < kw.t0)) return true;
        }
    }
    return false;
}

void LosowaReka::StartManewrowy(std::size_t grupa) {
    // The start button sets the route alone only while the automatic setting is off.
    if (k_->st.USRK.TrybPN == 1) {
        Trzymaj({przyciskPN_}, false);
        nastepny_ = uplynelo_ + 3.0 * SekundaDoby;  // the start button comes next, then the setting goes on again
        wlaczPN_ = uplynelo_ + 30.0 * SekundaDoby;
        manewrowyNastepny_ = grupa;
        return;
    }
    Trzymaj({GrupyManewrowe[grupa].Start}, true);
}

bool LosowaReka::Zwolnij(TKtoreZwolnienie ktore) {
    // A shunting route's release button is sealed: the hand breaks the
    // seal, as the signaller must for a route no movement has used. Under a
    // train the exits too: their lines are lost to the run.
    const TFlagiPrzebiegow& f = k_->st.USRK.FlagiPrzebiegow;
    std::vector<std::pair<int, bool>> zwolnienia;  // button, sealed
    auto pasuje = [&](int sygnal, bool wyjazd) {
        switch (ktore) {
            case TKtoreZwolnienie::Losowe: return !wyjazd;
            case TKtoreZwolnienie::PodPociagiem: return PociagNaDrodze(sygnal);
            case TKtoreZwolnienie::PrzyStojacym: return StoiPrzed(sygnal);
        }
        return false;
    };
    // Not in front of a train running in that could no longer stop there
    // (one standing at the signal may be pulled for): it would stand past
    // the signal, its route locked, and wait for a written order the
    // headless signaller does not give.
    const auto przedDobiegajacym = [&](int sygnal) {
        return ktore != TKtoreZwolnienie::PrzyStojacym && k_->st.USRK.PociagNaDobiegu(sygnal);
    };
    for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g)
        if ((f.Pociagowe[g].Ustawiony || f.Pociagowe[g].Zamkniety) && GrupyPociagowe[g].Zwolnienie >= 0 &&
            pasuje(GrupyPociagowe[g].Sygnal, WyjazdNaSzlak(GrupyPociagowe[g].Nazwa)) &&
            !przedDobiegajacym(GrupyPociagowe[g].Sygnal))
            zwolnienia.emplace_back(GrupyPociagowe[g].Zwolnienie, false);
    for (std::size_t g = 0; g < GrupyManewrowe.size(); ++g)
        if ((f.Manewrowe[g].Ustawiony || f.Manewrowe[g].Zamkniety) && pasuje(GrupyManewrowe[g].Sygnal, false))
            zwolnienia.emplace_back(GrupyManewrowe[g].Zwolnienie, true);
    if (zwolnienia.empty()) return false;
    const auto [przycisk, plomba] =
        zwolnienia[std::uniform_int_distribution<std::size_t>(0, zwolnienia.size() - 1)(los_)];
    Trzymaj({przycisk}, false, TKlawisze{.ctrl = plomba});
    return true;
}

bool LosowaReka::ZwrotnicaPrzyDrodze() {
    const TSRK& c = k_->st.SRK1;
    const TFlagiPrzebiegow& f = k_->st.USRK.FlagiPrzebiegow;
    struct TCel {
        int zwrotnica;
        bool minus;
    };
    std::vector<TCel> cele;
    auto droga = [&](int sygnal, bool manewrowy) {
        TDrogaAspektu d = WyznaczDrogeAspektu(c, pole_, sygnal, manewrowy, true);
        if (manewrowy) WyznaczBokiDrogi(c, pole_, sygnal, d, true);  // a train route's has them already
        for (int z : ZwrotniceDrogi(c, d)) cele.push_back({z, c.Zwrotnice[static_cast<std::size_t>(z)].Polozenie < 0.5f});
        for (const TBokDrogi& b : d.boki) cele.push_back({b.zwrotnica, b.bocznie});
    };
    for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g)
        if (f.Pociagowe[g].Ustawiony || f.Pociagowe[g].Zamkniety) droga(GrupyPociagowe[g].Sygnal, false);
    for (std::size_t g = 0; g < GrupyManewrowe.size(); ++g)
        if (f.Manewrowe[g].Ustawiony || f.Manewrowe[g].Zamkniety) droga(GrupyManewrowe[g].Sygnal, true);
    // The unit a switch belongs to, by itself or by its partner.
    auto jednostka = [&](int z) -> const TJednostka* {
        const int p = c.Zwrotnice[static_cast<std::size_t>(z)].Partner;
        for (const TJednostka& j : Jednostki)
            for (int e = 0; e < j.Liczba; ++e)
                if (const TElementPola& el = j.Elementy[static_cast<std::size_t>(e)];
                    el.rodzaj == TElementPola::Zwrotnica && (el.n == z || el.n == p))
                    return &j;
        return nullptr;
    };
    std::erase_if(cele, [&](const TCel& cel) { return !jednostka(cel.zwrotnica); });
    if (cele.empty()) return false;
    const TCel& cel = cele[std::uniform_int_distribution<std::size_t>(0, cele.size() - 1)(los_)];
    // Plus is each switch's straight branch.
    Trzymaj({jednostka(cel.zwrotnica)->Przycisk}, !cel.minus);
    return true;
}

void LosowaReka::Dzialaj() {
    const Zaleznosci& z = k_->st.USRK;
    const TSRK& c = k_->st.SRK1;
    auto wybierz = [this](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(los_); };
    if (manewrowyNastepny_) {
        const std::size_t g = *manewrowyNastepny_;
        manewrowyNastepny_.reset();
        Trzymaj({GrupyManewrowe[g].Start}, true);
        return;
    }
    int suma = 0;
    for (const TUdzial& u : Udzialy)
        if (manewrowe_ || !u.manewrowy) suma += u.waga;
    int los = std::uniform_int_distribution<int>(0, suma - 1)(los_);
    TDzialanie dzialanie = TDzialanie::Przebieg;
    for (const TUdzial& u : Udzialy) {
        if (!manewrowe_ && u.manewrowy) continue;
        if (los < u.waga) {
            dzialanie = u.dzialanie;
            break;
        }
        los -= u.waga;
    }
    switch (dzialanie) {
    case TDzialanie::Przebieg: {
        if (z.PrzebiegiPN.empty()) return;
        const TPrzebieg& p = z.PrzebiegiPN[wybierz(z.PrzebiegiPN.size())];
        if (WyjazdNaSzlak(k_->NazwaPrzycisku(static_cast<std::size_t>(p.Start)))) return;
        Trzymaj({p.Start, p.Koniec}, true);
        return;
    }
    case TDzialanie::Wyjazd: {
        // Most often where a train stands at the exit signal, which then
        // leaves whether its time has come or not.
        std::vector<std::size_t> wyjazdy, zPociagiem;
        for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g) {
            if (!WyjazdNaSzlak(GrupyPociagowe[g].Nazwa)) continue;
            wyjazdy.push_back(g);
            if (StoiPrzed(GrupyPociagowe[g].Sygnal)) zPociagiem.push_back(g);
        }
        const auto& z0 = !zPociagiem.empty() && los_() % 4 != 0 ? zPociagiem : wyjazdy;
        const TGrupaPociagowa& g = GrupyPociagowe[z0[wybierz(z0.size())]];
        std::vector<const TPrzebieg*> pary;
        for (const TPrzebieg& p : z.PrzebiegiPN)
            if (p.Start == g.Start) pary.push_back(&p);
        if (pary.empty()) return;
        const TPrzebieg& p = *pary[wybierz(pary.size())];
        Trzymaj({p.Start, p.Koniec}, true);
        return;
    }
    case TDzialanie::Zwrotnica: {  // pressed (plus) or pulled (minus)
        // Drawn one after the other: as two arguments of one call their
        // order would be the compiler's, and so would the day.
        const bool plus = los_() % 2 == 0;
        Trzymaj({Jednostki[wybierz(Jednostki.size())].Przycisk}, plus);
        return;
    }
    case TDzialanie::Zwolnienie:
        Zwolnij(TKtoreZwolnienie::Losowe);
        return;
    case TDzialanie::ZwolnieniePodPociagiem:
    case TDzialanie::ZwolnieniePrzyStojacym: {
        // Such a moment seldom comes at once: the hand waits for it a while.
        const bool stoi = dzialanie == TDzialanie::ZwolnieniePrzyStojacym;
        czekajNa_ = stoi ? TKtoreZwolnienie::PrzyStojacym : TKtoreZwolnienie::PodPociagiem;
        if (!Zwolnij(czekajNa_)) {
            czekajNaPociag_ = uplynelo_ + CzekanieNaPociag;
            nastepnaProba_ = uplynelo_ + (stoi ? ProbaZwolnieniaPrzyStojacym : ProbaZwolnienia);
        }
        return;
    }
    case TDzialanie::ZwrotnicaPrzyDrodze:
        ZwrotnicaPrzyDrodze();
        return;
    case TDzialanie::Kasowanie:
        Trzymaj({kasowaniePN_}, true);
        return;
    case TDzialanie::WylaczeniePN:
        if (z.TrybPN == 1) Trzymaj({przyciskPN_}, false);
        wlaczPN_ = uplynelo_ + std::uniform_real_distribution<double>(10.0, 60.0)(los_) * SekundaDoby;
        return;
    case TDzialanie::Manewrowy: {
        // Not where a train waits at the signal or runs up to it: it would
        // take the shunting aspect and go off as a shunting movement, away
        // from its timetable, and the day's traffic would stand behind the
        // trains so lost. That is left to the next action.
        const std::size_t g = wybierz(GrupyManewrowe.size());
        const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(GrupyManewrowe[g].Sygnal)];
        for (const TGalaz& gl : pole_.Idz({OsNaTorze, sy.Tor, sy.T}, !sy.Zwrot, ZblizaSie))
            for (const TKawalek& kw : gl.kawalki)
                for (const TTrain& p : c.Pociagi)
                    for (const TAxle& os : p.Osie)
                        if (kw.Zawiera(os)) return;
        StartManewrowy(g);
        return;
    }
    case TDzialanie::ManewrowyPrzedPociagiem: {
        std::vector<std::size_t> zPociagiem;
        for (std::size_t g = 0; g < GrupyManewrowe.size(); ++g)
            if (StoiPrzed(GrupyManewrowe[g].Sygnal)) zPociagiem.push_back(g);
        StartManewrowy(zPociagiem.empty() ? wybierz(GrupyManewrowe.size()) : zPociagiem[wybierz(zPociagiem.size())]);
        return;
    }
    }
}

// ---- The watch ----

namespace {

// Every element of unit u goes to plus (or minus): a switch's drive runs
// that way (a crank too), or it stands commanded so; and one at least is
// not there yet.
bool IdzieOdDrogi(const TSRK& c, const TJednostka& u, bool plus) {
    bool idzie = false;
    for (int i = 0; i < u.Liczba; ++i) {
        const TElementPola& e = u.Elementy[static_cast<std::size_t>(i)];
        const bool zw = e.rodzaj == TElementPola::Zwrotnica;
        std::uint8_t kierunek = 255;
        if (zw) {
            const int p = c.Zwrotnice[static_cast<std::size_t>(e.n)].Partner;
            kierunek = c.Zwrotnice[static_cast<std::size_t>(TSRK::ZwrotnicaWiodaca(
                                       e.n, p < static_cast<int>(c.Zwrotnice.size()) ? p : -1))]
                           .Kierunek;
        }
        const bool nastawiony = kierunek != 255 ? (kierunek == 0) == plus
                                : zw ? (plus ? c.ZwNastawionaPlus(e.n) : c.ZwNastawionaMinus(e.n))
                                     : (plus ? c.WkNastawionaPlus(e.n) : c.WkNastawionaMinus(e.n));
        if (!nastawiony) return false;
        idzie = idzie || !(zw ? (plus ? c.ZwKontrolaPlus(e.n) : c.ZwKontrolaMinus(e.n))
                              : (plus ? c.WkKontrolaPlus(e.n) : c.WkKontrolaMinus(e.n)));
    }
    return idzie;
}

// Every vehicle with an axle on circuit `obwod` stands.
bool StoiNa(const TSRK& c, int obwod) {
    for (const TTrain& p : c.Pociagi)
        if (p.Predkosc != 0.0f && std::any_of(p.Osie.begin(), p.Osie.end(),
                                               [&](const TAxle& o) { return c.ObwodOsi(o) == obwod; }))
            return false;
    return true;
}

}  // namespace

const std::array<const char*, StraznikBezpieczenstwa::LiczbaRodzajow> StraznikBezpieczenstwa::Nazwy{
    "derailment",           "point-moved-under-route", "aspect-without-route",      "conflicting-aspects",
    "vehicle-in-clearance", "point-run-through",       "point-moved-ahead-of-train", "point-moved-under-aspect",
    "flank-open",           "signal-passed-at-stop",   "vehicle-by-moving-point"};

StraznikBezpieczenstwa::StraznikBezpieczenstwa(Kontekst& k, bool boki)
    : k_(k), boki_(boki), pole_(k.st.SRK1), poprzedni_(k.st.SRK1.Czas()) {}

long StraznikBezpieczenstwa::Suma() const {
    long s = 0;
    for (long n : naruszenia_) s += n;
    return s;
}

void StraznikBezpieczenstwa::Zglos(Rodzaj r, const std::string& klucz, const std::string& opis) {
    const std::string k = std::string(Nazwy[r]) + ":" + klucz;
    if (!terazTrwaja_.insert(k).second || trwajace_.count(k)) return;
    ++naruszenia_[r];
    const double czas = k_.st.SRK1.Czas();
    k_.Wypisz("violation")
        .Arg("kind", std::string(Nazwy[r]))
        .Arg("at", DzienTygodnia(czas) + " " + CzasZSekundami(czas))
        .Arg("what", opis);
}

bool StraznikBezpieczenstwa::PunktyLeza(int a) const {
    const Zaleznosci& z = k_.st.USRK;
    for (const TPunktDrogi& p : z.Drogi.Drogi[static_cast<std::size_t>(a)].Punkty)
        if (!z.Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus)) return false;
    return true;
}

const TGalazDrogi* StraznikBezpieczenstwa::GalazLezaca(int a) const {
    const Zaleznosci& z = k_.st.USRK;
    for (const TGalazDrogi& g : z.Drogi.Drogi[static_cast<std::size_t>(a)].Galezie)
        if (std::all_of(g.Punkty.begin(), g.Punkty.end(), [&](const TPunktDrogi& p) {
                return z.Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus);
            }))
            return &g;
    return nullptr;
}

bool StraznikBezpieczenstwa::ObwodyWolne(int a) const {
    const Zaleznosci& z = k_.st.USRK;
    const TSRK& c = k_.st.SRK1;
    // What the branch its points give needs, or what every branch needs.
    const TGalazDrogi* b = GalazLezaca(a);
    for (int o : b ? b->Wolne : z.Drogi.Drogi[static_cast<std::size_t>(a)].Wolne)
        if (!c.ItWolny(o)) return false;
    const warunki::TAlternatywa& w = z.WarunkiPrzebiegow.Alternatywy[static_cast<std::size_t>(a)];
    for (int i = w.Obwody.Od; i < w.Obwody.Od + w.Obwody.Ile; ++i) {
        const warunki::TAtom& t = z.WarunkiPrzebiegow.Atomy[static_cast<std::size_t>(i)];
        if (t.Test == warunki::TTest::ItWolny && t.Wartosc && !c.ItWolny(t.n)) return false;
    }
    return true;
}

std::vector<int> StraznikBezpieczenstwa::AlternatywyWUzyciu(bool manewrowa, int g) const {
    const Zaleznosci& z = k_.st.USRK;
    const TFlagiPrzebiegow& f = z.FlagiPrzebiegow;
    const auto gi = static_cast<std::size_t>(g);
    const bool wUzyciu = manewrowa ? f.Manewrowe[gi].Ustawiony || f.Manewrowe[gi].Zamkniety
                                   : f.Pociagowe[gi].Ustawiony || f.Pociagowe[gi].Zamkniety;
    if (!wUzyciu) return {};
    const warunki::TZakres& r = manewrowa ? z.WarunkiPrzebiegow.Manewrowe[gi] : z.WarunkiPrzebiegow.Pociagowe[gi];
    std::vector<int> wszystkie;
    for (int a = r.Od; a < r.Od + r.Ile; ++a) {
        if (PunktyLeza(a)) return {a};
        wszystkie.push_back(a);
    }
    return wszystkie;
}

int StraznikBezpieczenstwa::DrogaSygnalu(int s, bool manewrowy) const {
    const Zaleznosci& z = k_.st.USRK;
    const TFlagiPrzebiegow& f = z.FlagiPrzebiegow;
    // Set and locked, its points lying as one alternative needs: that alternative.
    auto droga = [&](bool manewrowa, std::size_t g) {
        const bool stoi = manewrowa ? f.Manewrowe[g].Ustawiony && f.Manewrowe[g].Zamkniety
                                    : f.Pociagowe[g].Ustawiony && f.Pociagowe[g].Zamkniety;
        if (!stoi) return -1;
        const warunki::TZakres& r = manewrowa ? z.WarunkiPrzebiegow.Manewrowe[g] : z.WarunkiPrzebiegow.Pociagowe[g];
        for (int a = r.Od; a < r.Od + r.Ile; ++a)
            if (PunktyLeza(a)) return a;
        return -1;
    };
    if (manewrowy) {
        for (std::size_t g = 0; g < GrupyManewrowe.size(); ++g)
            if (GrupyManewrowe[g].Sygnal == s)
                if (const int a = droga(true, g); a >= 0) return a;
    } else {
        for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g)
            if (GrupyPociagowe[g].Sygnal == s)
                if (const int a = droga(false, g); a >= 0) return a;
    }
    return -1;
}

void StraznikBezpieczenstwa::Krok() {
    ++ticki_;
    const double teraz = k_.st.SRK1.Czas();
    krok_ = Uplyw(poprzedni_, teraz);
    czas_ += krok_;
    poprzedni_ = teraz;
    terazTrwaja_.clear();
    SprawdzPole();
    if (!k_.st.USRK.Drogi.Puste()) SprawdzPrzebiegi();
    trwajace_.swap(terazTrwaja_);
}

void StraznikBezpieczenstwa::SprawdzPrzebiegi() {
    const TSRK& c = k_.st.SRK1;
    const Zaleznosci& z = k_.st.USRK;

    // (a) Derailments: a collision derails too.
    for (const TTrain& p : c.Pociagi)
        if (p.Wykolejony && wykolejone_.insert(p.Numer).second) Zglos(Wykolejenie, p.Numer, "pociąg " + p.Numer);

    // (b) Points moving while a route or a train held them, at the last tick
    // and still now: a route released on this tick frees its points on it,
    // and the automatic setting may throw one at once.
    std::vector<char> trzymane(c.Zwrotnice.size(), 0), trzymaneWk(c.Wykolejnice.size(), 0);
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i)
        if (c.Zwrotnice[i].Obwod >= 0 && !c.ItWolny(c.Zwrotnice[i].Obwod)) trzymane[i] = 2;
    auto trzymaj = [&](int j) {
        const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
        for (int e = 0; e < u.Liczba; ++e) {
            const TElementPola& el = u.Elementy[static_cast<std::size_t>(e)];
            auto& t = el.rodzaj == TElementPola::Zwrotnica ? trzymane : trzymaneWk;
            if (el.n >= 0 && static_cast<std::size_t>(el.n) < t.size() && !t[static_cast<std::size_t>(el.n)])
                t[static_cast<std::size_t>(el.n)] = 1;
        }
    };
    auto trzymajGrupe = [&](bool manewrowa, int g) {
        for (int a : AlternatywyWUzyciu(manewrowa, g)) {
            const TDrogaPrzebiegu& d = z.Drogi.Drogi[static_cast<std::size_t>(a)];
            for (const TPunktDrogi& p : d.Punkty) trzymaj(p.Jednostka);
            // The branch its points give, with its flank; with none lying,
            // every unit of every branch, as it lies.
            if (const TGalazDrogi* b = GalazLezaca(a)) {
                for (const TPunktDrogi& p : b->Punkty) trzymaj(p.Jednostka);
                // A train standing in its end circuit behind a signal at stop
                // may give its flank back to a following route; one still
                // moving there may not.
                bool wjechal = true;  // a train has passed the signal
                if (!manewrowa) {
                    const TPrzebiegPociagowy& f = z.FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)];
                    if (!f.Ustawiony && f.Wykorzystany && b->Cel >= 0 && !c.ItWolny(b->Cel) && StoiNa(c, b->Cel))
                        continue;
                    wjechal = f.PociagWPrzebiegu || f.Wykorzystany || (b->Cel >= 0 && !c.ItWolny(b->Cel)) ||
                              std::any_of(b->Strefa.begin(), b->Strefa.end(), [&](int o) { return !c.ItWolny(o); });
                }
                for (const TPunktDrogi& p : b->Boczne) {
                    // A flank point guards the way while it lies away from
                    // it: one lying towards it (given up to another route)
                    // may be thrown away, and moves harmlessly while it
                    // goes so. One guarding the end of a train route may be
                    // swung for a way onwards while no train has passed the
                    // signal, as the field shows it (the same judgement as
                    // for an aspect's end): none can reach it while it moves.
                    const TJednostka& u = Jednostki[static_cast<std::size_t>(p.Jednostka)];
                    if (z.Wykryta(u, !p.Plus) || IdzieOdDrogi(c, u, p.Plus)) continue;
                    if (!wjechal && b->NaKoncu(p.Jednostka) &&
                        JednostkaPrzelozonaDalej(GrupyPociagowe[static_cast<std::size_t>(g)].Sygnal, p.Jednostka))
                        continue;
                    trzymaj(p.Jednostka);
                }
            } else {
                for (const TGalazDrogi& b : d.Galezie) {
                    for (const TPunktDrogi& p : b.Punkty) trzymaj(p.Jednostka);
                    for (const TPunktDrogi& p : b.Boczne) trzymaj(p.Jednostka);
                }
            }
        }
    };
    for (int g = 0; g < static_cast<int>(GrupyPociagowe.size()); ++g) trzymajGrupe(false, g);
    for (int g = 0; g < static_cast<int>(GrupyManewrowe.size()); ++g) trzymajGrupe(true, g);
    if (polozenia_.size() == c.Zwrotnice.size() && polozeniaWk_.size() == c.Wykolejnice.size()) {
        for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i)
            if (c.Zwrotnice[i].Polozenie != polozenia_[i] && trzymane_[i] && trzymane[i])
                Zglos(ZwrotnicaPodPrzebiegiem, "zw" + std::to_string(i),
                      "zwrotnica " + c.Zwrotnice[i].Nazwa + (trzymane[i] == 2 ? " pod pociągiem" : " pod przebiegiem"));
        for (std::size_t i = 0; i < c.Wykolejnice.size(); ++i)
            if (c.Wykolejnice[i].Polozenie != polozeniaWk_[i] && trzymaneWk_[i] && trzymaneWk[i])
                Zglos(ZwrotnicaPodPrzebiegiem, "wk" + std::to_string(i), "wykolejnica " + c.Wykolejnice[i].Nazwa);
    }
    polozenia_.resize(c.Zwrotnice.size());
    polozeniaWk_.resize(c.Wykolejnice.size());
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) polozenia_[i] = c.Zwrotnice[i].Polozenie;
    for (std::size_t i = 0; i < c.Wykolejnice.size(); ++i) polozeniaWk_[i] = c.Wykolejnice[i].Polozenie;
    trzymane_.swap(trzymane);
    trzymaneWk_.swap(trzymaneWk);

    // (c) Proceed and shunting aspects: their route stands whole; a circuit
    // just taken by a train gets two seconds for the signal to drop.
    std::vector<std::pair<int, int>> stojace;  // signal, alternative
    for (std::size_t s = 0; s < c.SygnalyL.size(); ++s) {
        const TSignalL& sy = c.SygnalyL[s];
        const bool jazda = sy.DrogaVmax || sy.Droga100 || sy.Droga60 || sy.Droga40;
        for (const bool manewrowy : {false, true}) {
            if (!(manewrowy ? sy.Manewrowy : jazda)) continue;
            const int a = DrogaSygnalu(static_cast<int>(s), manewrowy);
            bool dobrze = a >= 0 && ObwodyWolne(a);
            if (a >= 0) stojace.emplace_back(static_cast<int>(s), a);
            bool jestGrupa = false;
            for (const TGrupaPociagowa& g : GrupyPociagowe) jestGrupa = jestGrupa || (!manewrowy && g.Sygnal == static_cast<int>(s));
            for (const TGrupaManewrowa& g : GrupyManewrowe) jestGrupa = jestGrupa || (manewrowy && g.Sygnal == static_cast<int>(s));
            if (!jestGrupa) continue;  // signals of the line, not of the station's routes
            const int klucz = static_cast<int>(s) * 2 + manewrowy;
            if (dobrze) {
                bezDrogiOd_.erase(klucz);
                continue;
            }
            const double od = bezDrogiOd_.emplace(klucz, czas_).first->second;
            if (a >= 0 && czas_ - od < 2.0 * SekundaDoby) continue;
            std::string opis = "sygnał " + sy.Nazwa + (manewrowy ? " Ms2" : " jazda");
            if (a >= 0) {
                opis.append(" ").append(TDrogi::Nazwa(z.Drogi.Drogi[static_cast<std::size_t>(a)])).append(" zajęte:");
                for (int o : z.Drogi.Drogi[static_cast<std::size_t>(a)].Wolne)
                    if (!c.ItWolny(o)) opis.append(" ").append(std::to_string(o));
                const warunki::TAlternatywa& w = z.WarunkiPrzebiegow.Alternatywy[static_cast<std::size_t>(a)];
                for (int i = w.Obwody.Od; i < w.Obwody.Od + w.Obwody.Ile; ++i)
                    if (const auto& t = z.WarunkiPrzebiegow.Atomy[static_cast<std::size_t>(i)];
                        t.Test == warunki::TTest::ItWolny && t.Wartosc && !c.ItWolny(t.n))
                        opis.append(" ").append(std::to_string(t.n));
            } else {
                opis += " bez nastawionej drogi";
            }
            Zglos(SygnalBezDrogi, std::to_string(klucz), opis);
        }
    }
    for (auto it = bezDrogiOd_.begin(); it != bezDrogiOd_.end();) {
        const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(it->first / 2)];
        const bool pokazuje = it->first % 2 ? sy.Manewrowy : (sy.DrogaVmax || sy.Droga100 || sy.Droga60 || sy.Droga40);
        it = pokazuje ? std::next(it) : bezDrogiOd_.erase(it);
    }

    // (d) Two aspects at once on routes that meet.
    for (std::size_t i = 0; i < stojace.size(); ++i)
        for (std::size_t j = i + 1; j < stojace.size(); ++j)
            if (stojace[i].second != stojace[j].second && z.Drogi.Konflikt(stojace[i].second, stojace[j].second)) {
                const std::string a = TDrogi::Nazwa(z.Drogi.Drogi[static_cast<std::size_t>(stojace[i].second)]);
                const std::string b = TDrogi::Nazwa(z.Drogi.Drogi[static_cast<std::size_t>(stojace[j].second)]);
                Zglos(SygnalyWKonflikcie, a + "|" + b, a + " i " + b);
            }
}

}  // namespace nemb::stationrun
