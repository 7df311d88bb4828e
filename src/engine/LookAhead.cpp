// The walk over the track graph that fills a driver's look-ahead.
#include "engine/LookAhead.h"

#include <cmath>

#include "engine/SpeedCodes.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

bool TenSamPunkt(const TPunkt& a, const TPunkt& b) { return a.x == b.x && a.y == b.y; }

// Signals of types 10 to 17 are automatic block signals.
bool SygnalSBL(const TSignalL& s) { return s.Typ >= 10 && s.Typ <= 17; }

// Crossing warning discs that carry their crossing's number.
bool TarczaZNumeremPrzejazdu(const TSignalL& s) {
    return s.Typ == 61 || s.Typ == 62 || s.Typ == 71 || s.Typ == 72;
}

bool KodTarczy(int c) { return c >= KodTarczaStoj && c <= KodTarcza15; }

// A 16-bit code as the look-ahead keeps it: 65535 reads as -1.
int KodWpisu(std::uint16_t kod) { return static_cast<std::int16_t>(kod); }

}  // namespace

void TSRK::SkanujDroge(TSigRec& rec, std::uint8_t rodzaj, float odl, float limit, float t,
                       std::uint16_t element, bool wstecz, bool zablokowana, bool przeciwne,
                       bool tylkoToP) const {
    const std::size_t granicaZerowych = Tory.size() + Zwrotnice.size();
    // Depth first, in the order a recursive walk would take: the last pushed
    // continuation is walked whole before the one pushed before it.
    std::vector<TOdcinekDrogi>& stos = stosDrogi_;
    stos.assign(1, {rodzaj, element, t, odl, wstecz, zablokowana, 0});
    // The ends of the trains, front and back of each in table order, taken
    // once here rather than from every train record on every element.
    std::vector<TKoniecSkladu>& konce = konceSkladow_;
    konce.clear();
    if (!tylkoToP) {
        for (const TTrain& p : Pociagi) {
            if (p.Osie.empty()) continue;
            for (const TAxle* os : {&p.Osie.front(), &p.Osie.back()})
                konce.push_back({os->Rodzaj, os->Element, os->T, os->Odwrotnie,
                                 p.Stan >= StanZMaszynista, p.Predkosc});
        }
    }
    while (!stos.empty()) {
        const TOdcinekDrogi o = stos.back();
        stos.pop_back();

        const bool naTorze = o.rodzaj == OsNaTorze;
        const bool naZwrotnicy = RodzajNaZwrotnicy(o.rodzaj);
        // A derailed position lies on no element: nothing to see from it.
        if (naTorze ? o.element >= Tory.size() : !naZwrotnicy || o.element >= Zwrotnice.size())
            continue;
        const double L = naTorze ? Tory[o.element].Dlugosc : Zwrotnice[o.element].Dlugosc;
        const double ot = o.t;
        auto przed = [&](double x) { return o.wstecz ? x <= ot : x >= ot; };
        auto odleglosc = [&](double x) {
            return static_cast<float>((o.wstecz ? ot - x : x - ot) * L + o.odl);
        };
        // Direction flag 0 faces movements towards increasing t.
        auto dotyczy = [&](bool zwrot) { return (zwrot != o.wstecz) == przeciwne; };

        if (naTorze) {
            if (!tylkoToP) {
                for (const TSign& z : Wskazniki) {
                    if (z.Tor != o.element || !przed(z.T)) continue;
                    const bool obustronny =
                        z.Kod == KodPrzejazd || z.Kod == KodKilometr || z.Typ == TypZnakuD1;
                    if (!dotyczy(z.Zwrot) && !obustronny) continue;
                    const float d = odleglosc(z.T);
                    if (o.zablokowana && z.Kod != KodKilometr && z.Kod != KodW5) {
                        rec.Dodaj("", KodStoj, d, 0.0f, 0.0f);
                        continue;
                    }
                    const float w2 = z.Kod == KodKilometr ? (z.Zwrot == o.wstecz ? 1.0f : -1.0f)
                                                          : z.Wartosc2;
                    rec.Dodaj(z.Nazwa, KodWpisu(z.Kod), d, z.Wartosc1, w2);
                }
            }
            for (const TSignalM& s : SygnalyM) {
                if (s.Tor != o.element || !przed(s.T) || !dotyczy(s.Zwrot)) continue;
                if (tylkoToP && !KodTarczy(s.Wskazanie)) continue;
                const float d = odleglosc(s.T);
                if (o.zablokowana)
                    rec.Dodaj("", KodStoj, d, 0.0f, 0.0f);
                else
                    rec.Dodaj(s.Nazwa, KodWpisu(s.Wskazanie), d, s.SzWidoczny ? 1.0f : 0.0f,
                              std::fabs(s.Wartosc2));
            }
            for (const TSignalL& s : SygnalyL) {
                if (s.Tor != o.element || !przed(s.T) || !dotyczy(s.Zwrot)) continue;
                if (tylkoToP && !KodTarczy(s.Wskazanie)) continue;
                // A signal of its own named like the block signals must not
                // pass for one of them.
                std::string nazwa = s.Nazwa == NazwaSBL ? "?" : s.Nazwa;
                if (SygnalSBL(s)) nazwa = NazwaSBL;
                const float d = odleglosc(s.T);
                if (o.zablokowana) {
                    rec.Dodaj(SygnalSBL(s) ? NazwaSBL : "", KodStoj, d, 0.0f, 0.0f);
                    continue;
                }
                const float w1 = s.SzWidoczny                ? 1.0f
                                 : TarczaZNumeremPrzejazdu(s) ? s.UkladKomor
                                                              : 0.0f;
                rec.Dodaj(std::move(nazwa), KodWpisu(s.Wskazanie), d, w1, std::fabs(s.Vmax));
            }
            if (!tylkoToP) {
                for (const TDerailer& w : Wykolejnice) {
                    if (w.Tor == o.element && w.Polozenie < 0.9f && przed(w.T))
                        rec.Dodaj(ZnacznikWykolejnicy, KodStoj, odleglosc(w.T), 0.0f, 0.0f);
                }
            }
        }

        for (const TKoniecSkladu& os : konce) {
            const bool tuLezy = naTorze ? os.rodzaj == OsNaTorze && os.element == o.element
                                        : RodzajNaZwrotnicy(os.rodzaj) && os.element == o.element;
            if (!tuLezy || !przed(os.t)) continue;
            // The point the walk starts from is never reported.
            const double x = os.t;
            if ((o.wstecz ? ot - x : x - ot) + o.odl == 0.0) continue;
            const bool zgodnie = os.odwrotnie == o.wstecz;
            rec.Dodaj(os.maszynista ? ZnacznikPociagu : ZnacznikWagonow, KodStoj, odleglosc(x),
                      zgodnie ? os.predkosc : -os.predkosc, 0.0f);
        }

        // The exit in the walking direction.
        const float d = static_cast<float>((o.wstecz ? ot : 1.0 - ot) * L + o.odl);
        if (d >= limit) continue;
        const std::size_t zerowe = L == 0.0 ? o.zerowe + 1 : 0;
        if (zerowe > granicaZerowych) continue;

        TPunkt wyjscie;
        bool siecOpuszczona;
        if (naTorze) {
            const TTrack& tor = Tory[o.element];
            wyjscie = o.wstecz ? tor.P0 : tor.P3;
            siecOpuszczona = tor.Siec;
        } else {
            const TSwitch& zw = Zwrotnice[o.element];
            wyjscie = o.wstecz ? zw.P0 : o.rodzaj == OsNaZwrotnicyProsto ? zw.P3 : zw.P3b;
            siecOpuszczona = zw.Siec;
        }
        auto koniecSieci = [&](bool siecWejscia) {
            if (siecOpuszczona && !siecWejscia && !tylkoToP)
                rec.Dodaj(ZnacznikKoncaSieci, KodStoj, d, 0.0f, 0.0f);
        };

        bool znaleziony = false;
        for (std::size_t i = 0; i < Tory.size() && !znaleziony; ++i) {
            if (naTorze && i == o.element) continue;
            const TTrack& tor = Tory[i];
            const auto n = static_cast<std::uint16_t>(i);
            if (TenSamPunkt(tor.P0, wyjscie)) {
                koniecSieci(tor.Siec);
                stos.push_back({OsNaTorze, n, 0.0f, d, false, o.zablokowana, zerowe});
                znaleziony = true;
            } else if (TenSamPunkt(tor.P3, wyjscie)) {
                koniecSieci(tor.Siec);
                stos.push_back({OsNaTorze, n, 1.0f, d, true, o.zablokowana, zerowe});
                znaleziony = true;
            }
        }
        for (std::size_t i = 0; i < Zwrotnice.size() && !znaleziony; ++i) {
            if (naZwrotnicy && i == o.element) continue;
            const TSwitch& zw = Zwrotnice[i];
            const auto n = static_cast<std::uint16_t>(i);
            if (TenSamPunkt(zw.P0, wyjscie)) {
                rec.Dodaj(ZnacznikRozjazdu, KodBrak, d, 0.0f, 0.0f);
                koniecSieci(zw.Siec);
                // A blade between its ends leads down both branches, the
                // straight one first; pushed in reverse to be walked so.
                if (zw.Polozenie > 0.0f)
                    stos.push_back({OsNaZwrotnicyBocznie, n, 0.0f, d, false, o.zablokowana, zerowe});
                if (zw.Polozenie < 1.0f)
                    stos.push_back({OsNaZwrotnicyProsto, n, 0.0f, d, false, o.zablokowana, zerowe});
                znaleziony = true;
            } else if (TenSamPunkt(zw.P3, wyjscie)) {
                rec.Dodaj(ZnacznikRozjazdu, KodBrak, d, 0.0f, 0.0f);
                koniecSieci(zw.Siec);
                stos.push_back({OsNaZwrotnicyProsto, n, 1.0f, d, true,
                                o.zablokowana || zw.Polozenie != 0.0f, zerowe});
                znaleziony = true;
            } else if (TenSamPunkt(zw.P3b, wyjscie)) {
                rec.Dodaj(ZnacznikRozjazdu, KodBrak, d, 0.0f, 0.0f);
                koniecSieci(zw.Siec);
                stos.push_back({OsNaZwrotnicyBocznie, n, 1.0f, d, true,
                                o.zablokowana || zw.Polozenie != 1.0f, zerowe});
                znaleziony = true;
            }
        }
        if (znaleziony) continue;
        // Past a boundary the line goes on outside the area.
        if (naTorze && Tory[o.element].Wyposazenie == WyposazenieGranica) continue;
        if (!tylkoToP) rec.Dodaj(ZnacznikKoncaToru, KodStoj, d, 0.0f, 0.0f);
    }
}

}  // namespace nemb
