// The release of a route by hand, and what holds it: a route's points are
// never freed while a movement is inside the route, nor while a train on
// its approach can no longer stop at the signal, nor while a train stands
// in front of it about to start. Then the release waits: until the train
// has stopped in front of the signal, or for the timed release to run out.
// The signal itself drops at once, with the first stage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/Srk.h"
#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/MiejsceNaTorach.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

// Braking assumed for a train that has seen the signal clear: a heavy
// train's service braking, the driver's reaction and a margin.
constexpr float OpoznienieHamowania = 0.3f;  // m/s^2
constexpr float CzasReakcji = 5.0f;          // s
constexpr float ZapasDobiegu = 50.0f;        // m
// A train's axle points lie this far apart, metres.
constexpr float RozstawOsi = 5.0f;
// Below this a train counts as standing, km/h.
constexpr float PredkoscPostoju = 0.5f;
// A train reaching for a point in its stroke: the acceleration it may
// gain meanwhile, m/s^2, and the margin for the overhang ahead of its
// leading axle and the detection's delay, m.
constexpr float PrzyspieszenieDobiegu = 1.0f;
constexpr float ZapasDosiegu = 20.0f;
// A walk ahead of a train that has met this many elements stops.
constexpr int NajwiecejElementowDobiegu = 200;

float DrogaHamowania(float kmh) {
    const float v = kmh / 3.6f;
    return v * v / (2.0f * OpoznienieHamowania) + v * CzasReakcji + ZapasDobiegu;
}

// The speed a train runs at, signed along its points; or, while it stands,
// the speed its driver has set or is about to set: a driver who has seen
// a proceed aspect starts once his reaction time is up, and a signal
// falling to stop meanwhile does not hold the train back at once. Zero for
// a train that stands and means to stay.
float JazdaPociagu(const TTrain& t) {
    if (std::fabs(t.Predkosc) >= PredkoscPostoju) return t.Predkosc;
    if (t.PredkoscZadana != 0.0f) return t.PredkoscZadana;
    if (t.OpoznienieReakcji >= 0) return t.PredkoscDocelowa;
    return 0.0f;
}

// The step over an element's end onto the next, over facing points by the
// branch the blades lie for; false where the track ends.
bool KrokDobiegu(const TSRK& c, const TIndeksDrogi::TSasiad& n, TMiejsceNaTorach& m) {
    if (n.wejscie != TIndeksDrogi::Wejscie::ZwrotnicyP0) return Wejdz(n, m);
    const bool prosto = c.Zwrotnice[n.element].Polozenie < 0.5f;
    m = {prosto ? OsNaZwrotnicyProsto : OsNaZwrotnicyBocznie, n.element, 0.0f, false};
    return true;
}

}  // namespace

// ---- What holds a release ----

std::vector<int> Zaleznosci::AlternatywyGrupyWUzyciu(bool manewrowa, int g) const {
    std::vector<int> wynik;
    if (Drogi.Puste()) return wynik;
    const warunki::TZakres& r = manewrowa ? WarunkiPrzebiegow.Manewrowe[static_cast<std::size_t>(g)]
                                          : WarunkiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)];
    for (int a = r.Od; a < r.Od + r.Ile; ++a)
        if (AlternatywaWUzyciu(a)) wynik.push_back(a);
    return wynik;
}

bool Zaleznosci::RuchWDrodze(bool manewrowa, int g) const {
    for (int a : AlternatywyGrupyWUzyciu(manewrowa, g)) {
        const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
        const int b = GalazDrogi(a);
        for (std::size_t i = 0; i < d.Galezie.size(); ++i) {
            if (b >= 0 && static_cast<int>(i) != b) continue;
            for (int c : d.Galezie[i].Strefa)
                if (!SRK1.ItWolny(c)) return true;
        }
    }
    return false;
}

bool Zaleznosci::PociagNaDobiegu(int sygnal) const { return PociagKuSygnalowi(sygnal, -1.0f); }

namespace {

// Walks ahead of every moving train over the points as they lie, from its
// leading axle (`odCzola`) or its last, as far as `zasieg(train, speed)`
// metres; true once `trafia(place, section, metres walked, reach)` is.
template <class FZasieg, class FTrafia>
bool PrzedPociagami(const TSRK& c, TIndeksDrogi& indeks, bool odCzola, FZasieg zasieg, FTrafia trafia) {
    indeks.Aktualizuj(c);
    for (const TTrain& t : c.Pociagi) {
        const float v = JazdaPociagu(t);
        if (v == 0.0f || t.Osie.empty()) continue;
        const TAxle& os = (v > 0.0f) == odCzola ? t.Osie.front() : t.Osie.back();
        if (os.PozaTorem()) continue;
        TMiejsceNaTorach m{static_cast<TRodzajOsi>(os.Rodzaj), os.Element, os.T, (v > 0.0f) == os.Odwrotnie};
        const float doKad = zasieg(t, v);
        float przed = 0.0f;  // metres walked
        for (int krok = 0; krok < NajwiecejElementowDobiegu && przed <= doKad; ++krok) {
            const TIndeksDrogi::TOdcinek* o = indeks.Odcinek(m.rodzaj, m.element);
            if (!o) break;
            if (trafia(m, *o, przed, doKad)) return true;
            przed += o->dlugosc * (m.wstecz ? m.t : 1.0f - m.t);
            if (!KrokDobiegu(c, indeks.Sasiad(m.rodzaj, *o, m.wstecz), m)) break;
        }
    }
    return false;
}

}  // namespace

bool Zaleznosci::PociagKuSygnalowi(int sygnal, float dalej) const {
    if (sygnal < 0 || sygnal >= static_cast<int>(SRK1.SygnalyL.size())) return false;
    const TSignalL& s = SRK1.SygnalyL[static_cast<std::size_t>(sygnal)];
    if (!indeksDobiegu_) indeksDobiegu_ = std::make_unique<TIndeksDrogi>();
    // From the train's last axle: a train whose head has passed the signal
    // but which has not yet reached the route's circuits is still coming.
    const auto zasieg = [&](const TTrain& t, float v) {
        return (dalej < 0.0f ? DrogaHamowania(std::fabs(v)) : dalej) + RozstawOsi * static_cast<float>(t.Osie.size() - 1);
    };
    return PrzedPociagami(SRK1, *indeksDobiegu_, false, zasieg,
                          [&](const TMiejsceNaTorach& m, const TIndeksDrogi::TOdcinek& o, float przed, float doKad) {
                              return m.rodzaj == OsNaTorze && m.element == s.Tor && s.Zwrot == m.wstecz &&
                                     (m.wstecz ? s.T <= m.t : s.T >= m.t) &&
                                     przed + std::fabs(s.T - m.t) * o.dlugosc <= doKad;
                          });
}

bool Zaleznosci::PociagDosiegnie(int j) const {
    // The unit's track sections, as its button's row lists them.
    const TZwrotnicaPulpitu* z = ZwrotnicaPulpitu(Jednostki[static_cast<std::size_t>(j)].Przycisk);
    if (!z) return false;
    // The stroke, with the pause of a unit still commanded the other way.
    const float t = static_cast<float>(TRzutyJednostek::CzasPrzelozenia(SRK1, j) + 600) / 1000.0f;
    if (!indeksDobiegu_) indeksDobiegu_ = std::make_unique<TIndeksDrogi>();
    // From the leading axle: as far as the train runs in that time at the
    // speed it has or means to have, gaining speed besides, and a margin for
    // the overhang ahead of the axle and the detection.
    const auto zasieg = [&](const TTrain&, float v) {
        return std::fabs(v) / 3.6f * t + 0.5f * PrzyspieszenieDobiegu * t * t + ZapasDosiegu;
    };
    return PrzedPociagami(SRK1, *indeksDobiegu_, true, zasieg,
                          [&](const TMiejsceNaTorach& m, const TIndeksDrogi::TOdcinek&, float, float) {
                              const int obwod = m.rodzaj == OsNaTorze ? SRK1.Tory[m.element].Obwod
                                                                      : SRK1.Zwrotnice[m.element].Obwod;
                              return std::find(z->Odcinki.begin(), z->Odcinki.end(), obwod) != z->Odcinki.end();
                          });
}

bool Zaleznosci::ZwolnienieWstrzymane(bool manewrowa, int g) const {
    const int sygnal = manewrowa ? GrupyManewrowe[static_cast<std::size_t>(g)].Sygnal
                                 : GrupyPociagowe[static_cast<std::size_t>(g)].Sygnal;
    return PociagNaDobiegu(sygnal);
}

// ---- The release ----

void Zaleznosci::ZwolnijRecznie(const TZwolnienieRecznie& r) {
    const TFlaga zamkniety = r.Pociagowy ? FlagaZamknietyP(r.Grupa) : FlagaZamknietyM(r.Grupa);
    // Released already: what is left of it is the overlap kept behind its train.
    if (r.Pociagowy) kresy_.ZwolnijRecznie(*this, r.Grupa);
    // A movement inside the route: it releases the route behind itself.
    if (RuchWDrodze(!r.Pociagowy, r.Grupa)) return;
    const bool dobieg = ZwolnienieWstrzymane(!r.Pociagowy, r.Grupa);
    KasujFlagePoZwloce(zamkniety, dobieg ? (r.Pociagowy ? ZwolnienieCzasowePociagowe : ZwolnienieCzasoweManewrowe)
                                         : ZwlokaZwolnienia,
                       false);
    if (r.Pociagowy) {
        TPrzebiegPociagowy& p = FlagiPrzebiegow.Pociagowe[r.Grupa];
        p.PociagWPrzebiegu = 0;
        p.Wykorzystany = 0;
    } else {
        FlagiPrzebiegow.Manewrowe[r.Grupa].Zajety = 0;
        FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[r.Grupa].Przejechanie] = 0;
    }
}

void Zaleznosci::PilnujZwolnienCzasowych() {
    for (int i = static_cast<int>(FlagiDoWyzerowania.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(FlagiDoWyzerowania.size())) continue;
        TZwlokaFlagi& w = FlagiDoWyzerowania[static_cast<std::size_t>(i)];
        // Only a timed release waits longer than a release by hand.
        if (w.Czas <= ZwlokaZwolnienia) continue;
        bool manewrowa = false;
        int g = -1;
        for (int k = 0; k < LiczbaGrupPociagowych && g < 0; ++k)
            if (w.Flaga == FlagaZamknietyP(k)) g = k;
        for (int k = 0; k < LiczbaGrupManewrowych && g < 0; ++k)
            if (w.Flaga == FlagaZamknietyM(k)) g = k, manewrowa = true;
        if (g < 0) continue;
        if (RuchWDrodze(manewrowa, g)) {
            // The train did not stop: it is in the route and releases it behind itself.
            w = FlagiDoWyzerowania.back();
            FlagiDoWyzerowania.pop_back();
        } else if (!ZwolnienieWstrzymane(manewrowa, g)) {
            w.Czas = ZwlokaZwolnienia;  // it has stopped in front of the signal, or gone
        }
    }
}

}  // namespace nemb
