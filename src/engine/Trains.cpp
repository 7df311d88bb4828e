// The train table: creating, removing and looking up trains, and the small
// accessors the rest of the program asks.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/LayoutText.h"
#include "engine/Srk.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

constexpr float OdstepOsi = 5.0f;  // m between neighbouring axle points


// Parameter of a place `m` metres from a track's start; a track without
// length puts every place at its end nearest to it.
float ParametrNaTorze(float m, float dlugosc) {
    // The quotient is not clamped: on a 100 m track 120 m gives 1.2 and -5 m gives -0.05, so
    // callers must cope with a parameter beyond either end.
    if (dlugosc > 0.0f) return m / dlugosc;
    return m > 0.0f ? 1.0f : 0.0f;
}

bool ZawieraNiepusty(std::string_view tekst, std::string_view szukany) {
    // An empty text counts as contained in any string, so without this test a blank search would
    // match trains in the partial stages of the lookup.
    return !szukany.empty() && Zawiera(tekst, szukany);
}

}  // namespace

// Called first by both functions that add or remove a train, before they touch anything. Growing
// or shrinking the vector would invalidate references to trains and axles held further up the call
// chain, so a change during a lock throws instead.
void TSRK::SprawdzZmianeTabeli(const char* operacja) const {
    if (blokadaTabeli_ > 0)
        throw std::logic_error(std::string(operacja) +
                               ": tabela pociągów zmieniana w trakcie ruchu lub usuwania pociągu");
}

// Gives -1 for an axle on neither a track nor a switch, and for an element index beyond its table.
// DodajOs and OdejmijOs accept that -1 and hand it back, so callers can pass the result on
// unchecked.
int TSRK::ObwodOsi(const TAxle& os) const {
    if (os.NaTorze()) return os.Element < Tory.size() ? Tory[os.Element].Obwod : -1;
    if (os.NaZwrotnicy())
        return os.Element < Zwrotnice.size() ? Zwrotnice[os.Element].Obwod : -1;
    return -1;
}

// Returns the new axle count, or -1 when there is no such section. The count stops at 65535,
// because wrapping to 0 would show a full section as free.
int TSRK::DodajOs(int obwod) {
    if (obwod < 0 || obwod >= static_cast<int>(Obwody.size())) return -1;
    std::uint16_t& l = Obwody[obwod].LicznikOsi;
    if (l < 0xFFFF) ++l;
    return l;
}

// A result of 0 tells the caller that the section now holds no axles, while -1 means there was no
// section to count in. The two must stay distinct, as UsunPociag updates a section on 0 alone.
int TSRK::OdejmijOs(int obwod) {
    if (obwod < 0 || obwod >= static_cast<int>(Obwody.size())) return -1;
    std::uint16_t& l = Obwody[obwod].LicznikOsi;
    // A count already at 0 stays there rather than wrap to "occupied".
    if (l > 0) --l;
    return l;
}

// Returns the new train's index, or -1 for a bad track. The train is built completely while the
// table is locked; updates of newly occupied sections and derailment handlers come after the lock
// is released, so they meet a finished train.
int TSRK::DodajPociag(const std::string& numer, const std::string& sklad,
                      const std::string& postoje, const std::string& czekajNa, int tor,
                      float pozycja, bool odwrotnie, bool zahamowany, bool manewr,
                      float predkosc, float predkoscZadana, float odjazd) {
    SprawdzZmianeTabeli("DodajPociag");
    if (tor < 0 || tor >= static_cast<int>(Tory.size())) return -1;
    // The whole composition is read before the table changes.
    const std::vector<TPojazdSkladu> pojazdy = CzytajSklad(sklad);

    // Remembers which sections were free beforehand, so that eight axles entering one free section
    // lead to a single update at the end instead of eight.
    std::vector<bool> wolne(Obwody.size());
    for (std::size_t i = 0; i < Obwody.size(); ++i) wolne[i] = Obwody[i].LicznikOsi == 0;

    const int n = static_cast<int>(Pociagi.size());
    Pociagi.emplace_back();
    {
        // The reference p below stays valid because adding or removing a train throws while this
        // lock lives. The enclosing block ends it before the handlers run.
        TBlokadaTabeli blokada(blokadaTabeli_);
        TTrain& p = Pociagi[n];
        std::size_t osie = 0;
        for (const TPojazdSkladu& v : pojazdy) {
            std::string nazwa = v.nazwa;
            if (JestLokomotywa(v.rodzaj)) nazwa = DaneMaszynisty(nazwa, -1).nowaNazwa;
            p.NazwyPojazdow.push_back(std::move(nazwa));
            p.PunktyPojazdu.push_back(v.punkty);
            p.RodzajPojazdu.push_back(v.rodzaj);
            osie += v.punkty;
        }
        // One timer for each gap between neighbouring vehicles: three vehicles give two. The
        // subtraction is unsigned, so it relies on at least one vehicle in the composition.
        p.TimeryRozprzegu.assign(pojazdy.size() - 1, 0);

        p.Numer = PolePociagu(numer);
        p.Postoje = PolePociagu(postoje);
        p.CzekajNa = czekajNa.empty() ? "none" : PolePociagu(czekajNa);
        p.Predkosc = predkosc;
        p.PredkoscZadana = predkoscZadana;
        p.Odjazd = odjazd;
        p.Manewr = manewr;
        // Both starting values lie beyond the limits of 1000 and -1000 tested by PociagManewrowy
        // and PociagZSygnalemKonca, so a new train does not begin in the undecided band between
        // them.
        p.RampaManewru = manewr ? 3000 : -3000;
        // A train created in motion starts far above the 9000 that PociagZSygnalemKonca asks for;
        // a standing one has to count up from 0.
        p.CzasTrybuPociagu = predkosc != 0.0f ? 1815000 : 0;

        // Later assignments win, so the order matters: an electric vehicle overrides the brake
        // choice, and a diesel anywhere in the train overrides both.
        p.Stan = zahamowany ? StanZahamowany : StanLuzny;
        for (std::uint8_t r : p.RodzajPojazdu)
            if (r == RodzajElektryczny) p.Stan = StanElektryczny;
        for (std::uint8_t r : p.RodzajPojazdu)
            if (r == RodzajSpalinowy) p.Stan = StanZMaszynista;

        const float dlugosc = Tory[tor].Dlugosc;
        const int obwod = Tory[tor].Obwod;
        p.Osie.resize(osie);
        for (std::size_t i = 0; i < osie; ++i) {
            TAxle& os = p.Osie[i];
            // Further axles trail behind the first: from position 100 the third stands at 90, or
            // at 110 when reversed.
            const float m = odwrotnie ? pozycja + OdstepOsi * i : pozycja - OdstepOsi * i;
            os.Element = static_cast<std::uint16_t>(tor);
            os.T = ParametrNaTorze(m, dlugosc);
            os.Odwrotnie = odwrotnie;
            os.Rodzaj = OsNaTorze;
            DodajOs(obwod);
            Przesun(os, n, static_cast<int>(i), 0, 0.0f, false);
        }
        // In the first pass the axles after i were still unplaced; this repeat runs when each of
        // them has an element and a parameter.
        for (std::size_t i = 0; i < osie; ++i) Przesun(p.Osie[i], n, static_cast<int>(i), 0, 0.0f, false);
        // Known before any handler below can ask for it.
        ObliczVmax(n);
    }

    for (std::size_t i = 0; i < wolne.size(); ++i)
        if (wolne[i] && Obwody[i].LicznikOsi > 0) AktualizujIt(static_cast<int>(i));
    // Handlers may change the table; the train is looked up afresh each time.
    for (std::size_t i = 0; PociagIstnieje(n) && i < Pociagi[n].Osie.size(); ++i) {
        // The handler is called for each axle off the track, not once per train.
        if (!Pociagi[n].Osie[i].PozaTorem()) continue;
        Pociagi[n].Wykolejony = true;
        if (OnWykolejenie) OnWykolejenie(n);
    }
    return n;
}

// The last train fills the gap, so its index changes. Removing 2 from a table of five reports (2,
// -1) and then (4, 2). The lock covers the handlers too: one that adds or removes a train gets the
// exception.
void TSRK::UsunPociag(int n) {
    SprawdzZmianeTabeli("UsunPociag");
    if (!PociagIstnieje(n)) return;
    TBlokadaTabeli blokada(blokadaTabeli_);
    for (const TAxle& os : Pociagi[n].Osie) {
        const int obwod = ObwodOsi(os);
        if (OdejmijOs(obwod) == 0) AktualizujIt(obwod);
    }
    const int ostatni = LiczbaPociagow() - 1;
    // Both renumberings are announced before any row moves, so handlers still find the trains
    // under their old indices.
    if (OnZmianaNrSk) OnZmianaNrSk(n, -1);
    if (n != ostatni) {
        if (OnZmianaNrSk) OnZmianaNrSk(ostatni, n);
        Pociagi[n] = std::move(Pociagi[ostatni]);
    }
    Pociagi.pop_back();
}

bool TSRK::PociagZMaszynista(int n) const {
    return PociagIstnieje(n) && Pociagi[n].Stan >= StanZMaszynista;
}

bool TSRK::PociagMaWagony(int n) const {
    if (!PociagIstnieje(n)) return false;
    const auto& r = Pociagi[n].RodzajPojazdu;
    return std::find(r.begin(), r.end(), RodzajWagon) != r.end();
}

bool TSRK::PociagZSygnalemKonca(int n) const {
    if (!PociagZMaszynista(n)) return false;
    const TTrain& p = Pociagi[n];
    // The shunting ramp must be below -1000 here and above 1000 in PociagManewrowy, so the two
    // never hold together, and in between neither does.
    return p.CzasTrybuPociagu > 9000 && p.RampaManewru < -1000 && std::abs(p.RampaKierunku) > 1000;
}

bool TSRK::PociagManewrowy(int n) const {
    return PociagZMaszynista(n) && Pociagi[n].RampaManewru > 1000;
}

std::string TSRK::NumerPociagu(int n) const { return PociagIstnieje(n) ? Pociagi[n].Numer : std::string(); }

namespace {

// The four stages of a lookup, each over the whole table; within a stage
// the last match wins.
int Szukaj(const std::vector<TTrain>& pociagi, const std::string& tekst, bool zMaszynista) {
    const std::string t = WielkieAscii(tekst);
    auto pojazdy = [&](auto zgodny) {
        int wynik = -1;
        for (std::size_t i = 0; i < pociagi.size(); ++i) {
            const TTrain& p = pociagi[i];
            if (zMaszynista && p.Stan < StanZMaszynista) continue;
            for (std::size_t k = 0; k < p.NazwyPojazdow.size(); ++k) {
                // A search limited to trains with a driver also ignores the names of their wagons.
                if (zMaszynista && !JestLokomotywa(p.RodzajPojazdu[k])) continue;
                if (zgodny(WielkieAscii(TSRK::NazwaPojazdu(p.NazwyPojazdow[k]))))
                    wynik = static_cast<int>(i);
            }
        }
        return wynik;
    };
    auto numery = [&](auto zgodny) {
        int wynik = -1;
        for (std::size_t i = 0; i < pociagi.size(); ++i) {
            if (zMaszynista && pociagi[i].Stan < StanZMaszynista) continue;
            if (zgodny(WielkieAscii(pociagi[i].Numer))) wynik = static_cast<int>(i);
        }
        return wynik;
    };
    auto rowny = [&](const std::string& s) { return s == t; };
    auto zawiera = [&](const std::string& s) { return ZawieraNiepusty(s, t); };
    // Exact matches go before partial ones, and numbers before vehicle names. Searching "12" finds
    // train 12 even if a later one is numbered 4512. The result is -1 when no stage matches.
    int w = numery(rowny);
    if (w < 0) w = pojazdy(rowny);
    if (w < 0) w = numery(zawiera);
    if (w < 0) w = pojazdy(zawiera);
    return w;
}

}  // namespace

int TSRK::ZnajdzPociag(const std::string& tekst) const { return Szukaj(Pociagi, tekst, false); }

int TSRK::ZnajdzPociagZMaszynista(const std::string& tekst) const {
    return Szukaj(Pociagi, tekst, true);
}

bool TSRK::IstniejePociag(const std::string& numer) const {
    return std::any_of(Pociagi.begin(), Pociagi.end(),
                       [&](const TTrain& p) { return RowneBezWielkosci(p.Numer, numer); });
}

// For a missing train, one without axles or an unknown mode, x and y keep the caller's values.
void TSRK::PozycjaPociagu(float& x, float& y, int n, int tryb) const {
    if (!PociagIstnieje(n) || Pociagi[n].Osie.empty()) return;
    const TTrain& p = Pociagi[n];
    const std::size_t h = p.Osie.size() - 1;
    const bool glowaZPrzodu = p.RampaKierunku >= 0;
    auto punkt = [&](std::size_t i) {
        x = p.Osie[i].X;
        y = p.Osie[i].Y;
    };
    switch (tryb) {
        case 0: punkt(0); break;
        case 1: punkt(h); break;
        case 2: punkt(glowaZPrzodu ? 0 : h); break;
        case 3: punkt(glowaZPrzodu ? h : 0); break;
        case 4:
            // With four axles h is 3 and the middle lies between axles 1 and 2; with five, both
            // indices are 2 and the point is that axle itself.
            x = (p.Osie[h / 2].X + p.Osie[(h + 1) / 2].X) / 2.0f;
            y = (p.Osie[h / 2].Y + p.Osie[(h + 1) / 2].Y) / 2.0f;
            break;
        default: break;
    }
}

bool TSRK::PociagPozaStrefa(int n) const {
    if (!PociagIstnieje(n)) return true;
    int warstwa = -1;
    // One axle on layer 0 or higher is enough to bring the whole train into the zone.
    for (const TAxle& os : Pociagi[n].Osie) warstwa = std::max<int>(warstwa, os.Warstwa);
    return warstwa == -1;
}

bool TSRK::TorPozaStrefa(int tor) const {
    return tor < 0 || tor >= static_cast<int>(Tory.size()) || Tory[tor].Warstwa < 0;
}

float TSRK::DlugoscToru(int tor) const {
    return (tor >= 0 && tor < static_cast<int>(Tory.size())) ? Tory[tor].Dlugosc : 0.0f;
}

float TSRK::PredkoscPociagu(int n) const {
    return PociagIstnieje(n) ? std::fabs(Pociagi[n].Predkosc) : 0.0f;
}

void TSRK::ZmienNumerPociagu(int n, const std::string& numer) {
    if (!PociagIstnieje(n)) return;
    TTrain& p = Pociagi[n];
    p.Numer = PolePociagu(numer);
    // A train flagged as shunting keeps whatever the timer held.
    if (!p.Manewr) p.TimerPoZmianieNumeru = static_cast<std::uint16_t>(8000 + los_.next(7000));
}

void TSRK::UstawDanePociagu(int n, const std::string& postoje, const std::string& czekajNa,
                            float odjazd) {
    if (!PociagIstnieje(n)) return;
    TTrain& p = Pociagi[n];
    p.Postoje = PolePociagu(postoje);
    p.CzekajNa = PolePociagu(czekajNa);
    p.Odjazd = odjazd;
    p.Odjechal = false;
}

bool TSRK::PociagLuzny(int n) const { return PociagIstnieje(n) && Pociagi[n].Stan == StanLuzny; }

void TSRK::ZahamujOdprzeg(int n) {
    // Other states are left alone, so a train with a powered vehicle is not turned into a braked
    // set of wagons.
    if (PociagIstnieje(n) && Pociagi[n].Stan == StanLuzny) Pociagi[n].Stan = StanZahamowany;
}

}  // namespace nemb
