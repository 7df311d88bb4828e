// The train records of the engine's state block.
#include <cmath>

#include "engine/Srk.h"
#include "engine/StateBlockIO.h"

namespace nemb {

namespace {

// Writes and reads one train record through field lists templated on the codec, so both directions
// share one order. Bloki calls ZapiszPociag or CzytajPociag for each train; both run PolaPociagu
// first, then handle the vehicles separately because their data lies in parallel vectors. The
// reader checks points, state and boundary against the layout once the fields are in, and Blad's
// exception makes czytajStan refuse the block before the engine's tables change. A field added or
// resized here also changes these minimum sizes or NajkrotszyPociag.
constexpr std::size_t RozmiarOsi = 32;
constexpr std::size_t RozmiarOgraniczenia = 16;
constexpr std::size_t RozmiarPunktuZatrzymania = 12;
// A name takes 65 bytes with its length byte, so the first vehicle needs 65 + 1 + 1 = 67; each
// later one adds a two-byte timer and takes 69.
constexpr std::size_t NajkrotszyPojazd = 67;  // name, points, kind

// The zeros keep the reals at multiples of four within the record, T at 4 and X at 12, and round
// its 29 bytes up to RozmiarOsi.
template <class A, class O>
void PolaOsi(A& a, O& os) {
    a.u16(os.Element);
    a.zera(2);
    a.f32(os.T);
    a.u8(os.Odwrotnie);
    a.u8(os.Rodzaj);
    a.zera(2);
    a.f32(os.X);
    a.f32(os.Y);
    a.f32(os.Kierunek);
    a.f32(os.KatRysunku);
    a.i8(os.Warstwa);
    a.zera(3);
}

template <class A, class O>
void PolaOgraniczenia(A& a, O& o) {
    a.f32(o.KmOd);
    a.f32(o.KmDo);
    a.f32(o.Predkosc);
    a.u8(o.Flaga);
    a.u8(o.Stan1);
    a.u8(o.Stan2);
    a.zera(1);
}

template <class A, class P>
void PolaPunktuZatrzymania(A& a, P& p) {
    a.f32(p.Km);
    a.f32(p.Postoj);
    a.f32(p.Predkosc);
}

// When reading, licznik resizes the list to the stored count before the loop, so one loop serves
// both directions.
template <class A, class T, class F>
void Lista(A& a, T& lista, std::size_t minRozmiar, F pola) {
    a.licznik(lista, minRozmiar);
    for (auto& e : lista) pola(a, e);
}

// Every field of a train up to its vehicles, in block order.
template <class A, class P>
void PolaPociagu(A& a, P& p) {
    a.u8(p.Kierunek);
    a.s64(p.Numer);
    a.s64(p.Postoje);
    a.s64(p.CzekajNa);
    a.s64(p.SygnalWygasly);
    a.s64(p.SygnalCiemny);
    a.u16(p.TimerWygasl);

    a.licznik(p.Osie, RozmiarOsi);
    for (auto& os : p.Osie) PolaOsi(a, os);

    a.f32(p.Predkosc);
    a.f32(p.PredkoscZadana);
    a.f32(p.PredkoscDocelowa);
    a.f32(p.KodPredkosci1);
    a.f32(p.KodPredkosci2);
    a.f32(p.OgraniczenieManewru);
    a.f32(p.Vmax);
    a.f32(p.Odjazd);
    a.f32(p.Kilometr);
    a.f32(p.DrogaDodatkowa);
    a.f32(p.PrzyspieszenieSpadku);
    a.f32(p.OpoznienieHamulca);

    a.u8(p.Wykolejony);
    a.u8(p.Manewr);
    a.u8(p.Dojechal);
    a.u8(p.Docisnij);
    a.u8(p.Odrzuc);
    a.s64(p.ManewrZa);
    a.u8(p.MinalManewrPrzod);
    a.u8(p.MinalManewrTyl);
    a.u8(p.MinalW40);
    a.u8(p.DojazdDoW4);
    a.u8(p.Odjechal);
    a.u8(p.TrakcjaWlaczona);
    a.u8(p.ManewrZaW5);
    a.u8(p.KierunekOdMnie);
    a.u8(p.NakazRd1);
    a.u8(p.ZgodaSBL);
    a.u8(p.PoRozkazieS);
    a.u8(p.PoNakazieJazdy);
    a.u8(p.MinalSBL);
    a.u8(p.DoMnie);
    a.u8(p.ZgodaSygnal);
    a.u8(p.KilometrMalejaco);
    a.u8(p.Stan);
    a.u8(p.LicznikKrokow);

    a.i16(p.GranicaWyjazdu);
    a.f32(p.PozycjaWyjazdu);
    a.u16(p.TimerPostoju);
    a.u16(p.TimerPoZmianieNumeru);
    a.u16(p.TimerOgrSygnalu1);
    a.u16(p.TimerOgrSygnalu2);
    a.u16(p.TimerZglosRadio);
    a.u16(p.TimerPotwRadio);
    a.u16(p.TimerPowtorz);

    // The text varies in length, so the fields after it have no fixed offset in the record.
    a.tekst(p.TekstRozkazu);

    a.u16(p.TimerKoniecSieci);
    a.u16(p.TimerZglosWykol);
    a.u16(p.TimerDefekt);
    a.u16(p.TimerZglosRadioStop);
    a.i32(p.BlokadaRuszenia);
    a.u16(p.CzasPostoju);
    a.i32(p.OpoznienieReakcji);
    a.u32(p.ZnacznikiTrasy);
    a.s64(p.SygnalyDozwolone);
    a.s64(p.SygnalyRozkazu);
    a.i32(p.TimerRozkazuS);
    a.i32(p.TimerStartu);
    a.i32(p.TimerWjazdu);
    a.i32(p.TimerZapowiedzi);
    a.u16(p.TimerSz);
    a.i32(p.OpoznienieReakcji2);
    a.f32(p.PredkoscPo2);
    a.f32(p.PredkoscWarunek);

    a.u8(p.RozkazO);
    a.u8(p.RozkazS);
    a.u8(p.RozkazSPrzejechal);
    a.u8(p.Wjechal);
    a.i16(p.RampaManewru);
    a.i16(p.RampaKierunku);
    a.i32(p.CzasTrybuPociagu);

    Lista(a, p.Ograniczenia, RozmiarOgraniczenia, [](A& a, auto& o) { PolaOgraniczenia(a, o); });
    Lista(a, p.PunktyZatrzymania, RozmiarPunktuZatrzymania,
          [](A& a, auto& z) { PolaPunktuZatrzymania(a, z); });
}

// A point on an element must name one that exists and lie on it; only a
// boundary track lets points run on past its far end, until the train is
// handed over.
void SprawdzOs(CzytnikStanu& a, const TAxle& os, std::size_t i, std::size_t gdzie) {
    const TModelStacji& u = a.Uklad();
    const std::string co = "punkt osi " + std::to_string(i);
    // The kind comes first because it decides which table, if any, Element refers to.
    if (os.Rodzaj > OsNaZwrotnicyBocznie) a.Blad(co + " ma rodzaj " + std::to_string(os.Rodzaj), gdzie);
    if (os.PozaTorem()) return;
    const bool tor = os.NaTorze();
    const std::size_t rozmiar = tor ? u.Tory.size() : u.Zwrotnice.size();
    // Must precede the Tory lookup below, which would otherwise index past the table; with 40
    // tracks, 39 passes and 40 is refused.
    if (os.Element >= rozmiar)
        a.Blad(co + " leży na " + (tor ? "torze " : "zwrotnicy ") + std::to_string(os.Element) +
                   ", której nie ma",
               gdzie);
    const bool granica = tor && u.Tory[os.Element].Wyposazenie == WyposazenieGranica;
    constexpr float Luz = 0.001f;
    // The slack admits rounding: -0.0005 passes and 1.002 is refused, except on a boundary track.
    // The lower limit holds there too.
    if (os.T < -Luz || (os.T > 1.0f + Luz && !granica))
        a.Blad(co + " leży poza swoim elementem (t = " + std::to_string(os.T) + ")", gdzie);
}

}  // namespace

// The names decide the number of vehicles; shorter companion vectors are filled up with zeros, so
// the record layout stays whole.
void ZapiszPociag(PisarzStanu& a, const TTrain& p) {
    PolaPociagu(a, p);
    const std::size_t v = p.NazwyPojazdow.size();
    a.w().i32(static_cast<std::int32_t>(v));
    for (std::size_t k = 0; k < v; ++k) {
        a.s64(p.NazwyPojazdow[k]);
        a.u8(k < p.PunktyPojazdu.size() ? p.PunktyPojazdu[k] : std::uint8_t{0});
        a.u8(k < p.RodzajPojazdu.size() ? p.RodzajPojazdu[k] : std::uint8_t{0});
        // Timers belong to the gaps between vehicles: three vehicles have two, written with
        // vehicles 1 and 2.
        if (k >= 1) a.i16(k - 1 < p.TimeryRozprzegu.size() ? p.TimeryRozprzegu[k - 1] : std::int16_t{0});
    }
}

void CzytajPociag(CzytnikStanu& a, TTrain& p) {
    const std::size_t poczatek = a.Pozycja();
    PolaPociagu(a, p);
    for (std::size_t i = 0; i < p.Osie.size(); ++i) SprawdzOs(a, p.Osie[i], i, poczatek);
    if (p.Stan > StanElektryczny) a.Blad("stan " + std::to_string(p.Stan), poczatek);
    // -1 means no boundary; with four boundaries, only -1 and 0 to 3 pass.
    if (p.GranicaWyjazdu != -1 &&
        (p.GranicaWyjazdu < 0 || static_cast<std::size_t>(p.GranicaWyjazdu) >= a.Uklad().Granice.size()))
        a.Blad("granica " + std::to_string(p.GranicaWyjazdu) + " nie istnieje", poczatek);

    const std::size_t gdzie = a.Pozycja();
    const std::size_t v = a.Licznik(NajkrotszyPojazd);
    // Has to stop an empty train before v - 1 below, which is unsigned and would wrap round.
    if (v == 0) a.Blad("pociąg bez pojazdów", gdzie);
    p.NazwyPojazdow.resize(v);
    p.PunktyPojazdu.resize(v);
    p.RodzajPojazdu.resize(v);
    p.TimeryRozprzegu.assign(v - 1, 0);
    std::size_t punkty = 0;
    for (std::size_t k = 0; k < v; ++k) {
        const std::size_t pojazd = a.Pozycja();
        a.s64(p.NazwyPojazdow[k]);
        a.u8(p.PunktyPojazdu[k]);
        a.u8(p.RodzajPojazdu[k]);
        if (k >= 1) a.i16(p.TimeryRozprzegu[k - 1]);
        // The sum below can't catch this: counts of 6 and 0 still add up to six points.
        if (p.PunktyPojazdu[k] == 0) a.Blad("pojazd " + std::to_string(k) + " nie ma punktów osi", pojazd);
        if (p.RodzajPojazdu[k] > RodzajElektryczny)
            a.Blad("pojazd " + std::to_string(k) + " ma rodzaj " + std::to_string(p.RodzajPojazdu[k]),
                   pojazd);
        punkty += p.PunktyPojazdu[k];
    }
    // The vehicles share out the train's points completely: counts of 4 and 2 need exactly six
    // entries in Osie.
    if (punkty != p.Osie.size())
        a.Blad("pojazdy mają punktów osi: " + std::to_string(punkty) + ", pociąg: " +
                   std::to_string(p.Osie.size()),
               gdzie);
}

}  // namespace nemb
