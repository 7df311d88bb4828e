// The walk over the track graph that fills a driver's look-ahead.
#include "engine/LookAhead.h"

#include <cmath>

#include "engine/SpeedCodes.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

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
    TIndeksDrogi& indeks = indeksDrogi_;
    // While pinned (the drivers' pass, which changes no layout and moves no
    // train but through handlers, which mark the indexes stale), the layout
    // is checked and the ends filed once for all walks.
    if (!indeks.przypiete || indeks.konceStale) {
        indeks.Aktualizuj(*this);
        if (!tylkoToP) {
            indeks.IndeksujKonce(Pociagi);
            indeks.konceStale = false;
        }
    }
    const std::size_t granicaZerowych = Tory.size() + Zwrotnice.size();
    // Depth first, in the order a recursive walk would take: the last pushed
    // continuation is walked whole before the one pushed before it.
    // The continuation walked next stays in `o`, out of the stack: most
    // elements have just one, and a push read straight back stalls the load
    // on the store. Its fields are set one by one for the same reason.
    std::vector<TOdcinekDrogi>& stos = stosDrogi_;
    stos.clear();
    TOdcinekDrogi o{rodzaj, element, t, odl, wstecz, zablokowana, 0};
    bool nastepny = true;
    auto idz = [&](std::uint8_t r, std::uint16_t e, float tt, float d, bool w, bool z,
                   std::size_t zer) {
        o.rodzaj = r;
        o.element = e;
        o.t = tt;
        o.odl = d;
        o.wstecz = w;
        o.zablokowana = z;
        o.zerowe = zer;
        nastepny = true;
    };
    for (;;) {
        if (!nastepny) {
            if (stos.empty()) break;
            o = stos.back();
            stos.pop_back();
        }
        nastepny = false;

        // A derailed position lies on no element: nothing to see from it.
        const TIndeksDrogi::TOdcinek* odcinek = indeks.Odcinek(o.rodzaj, o.element);
        if (!odcinek) continue;
        const double L = odcinek->dlugosc;
        const double ot = o.t;
        auto przed = [&](double x) { return o.wstecz ? x <= ot : x >= ot; };
        auto odleglosc = [&](double x) {
            return static_cast<float>((o.wstecz ? ot - x : x - ot) * L + o.odl);
        };
        // Direction flag 0 faces movements towards increasing t.
        auto dotyczy = [&](bool zwrot) { return (zwrot != o.wstecz) == przeciwne; };

        // What stands on a track (a switch has nothing of its own).
        for (std::uint32_t iq = odcinek->przedmiotyOd; iq < odcinek->przedmiotyDo; ++iq) {
            const TIndeksDrogi::TPrzedmiot& q = indeks.Przedmiot(iq);
            // What lies behind is never seen; a signal facing away neither.
            if (!przed(q.t)) continue;
            switch (q.rodzaj) {
            case TIndeksDrogi::Rodzaj::Wskaznik: {
                if (tylkoToP) break;
                const TSign& z = Wskazniki[q.indeks];
                const bool obustronny =
                    z.Kod == KodPrzejazd || z.Kod == KodKilometr || z.Typ == TypZnakuD1;
                if (!dotyczy(q.zwrot) && !obustronny) break;
                const float d = odleglosc(q.t);
                if (o.zablokowana && z.Kod != KodKilometr && z.Kod != KodW5) {
                    rec.Dodaj(TRodzajNazwy::Pusta, KodStoj, d, 0.0f, 0.0f);
                    break;
                }
                const float w2 = z.Kod == KodKilometr ? (z.Zwrot == o.wstecz ? 1.0f : -1.0f)
                                                      : z.Wartosc2;
                rec.Dodaj(z.Nazwa, KodWpisu(z.Kod), d, z.Wartosc1, w2);
                break;
            }
            case TIndeksDrogi::Rodzaj::SygnalM: {
                if (!dotyczy(q.zwrot)) break;
                const TSignalM& s = SygnalyM[q.indeks];
                if (tylkoToP && !KodTarczy(s.Wskazanie)) break;
                const float d = odleglosc(q.t);
                if (o.zablokowana)
                    rec.Dodaj(TRodzajNazwy::Pusta, KodStoj, d, 0.0f, 0.0f);
                else
                    rec.Dodaj(s.Nazwa, KodWpisu(s.Wskazanie), d, s.SzWidoczny ? 1.0f : 0.0f,
                              std::fabs(s.Wartosc2));
                break;
            }
            case TIndeksDrogi::Rodzaj::SygnalL: {
                if (!dotyczy(q.zwrot)) break;
                const TSignalL& s = SygnalyL[q.indeks];
                if (tylkoToP && !KodTarczy(s.Wskazanie)) break;
                const float d = odleglosc(q.t);
                if (o.zablokowana) {
                    const TRodzajNazwy r = SygnalSBL(s) ? TRodzajNazwy::SBL : TRodzajNazwy::Pusta;
                    rec.Dodaj(r, KodStoj, d, 0.0f, 0.0f);
                    break;
                }
                const float w1 = s.SzWidoczny                ? 1.0f
                                 : TarczaZNumeremPrzejazdu(s) ? s.UkladKomor
                                                              : 0.0f;
                // A signal of its own named like the block signals must
                // not pass for one of them.
                if (SygnalSBL(s))
                    rec.Dodaj(TRodzajNazwy::SBL, KodWpisu(s.Wskazanie), d, w1, std::fabs(s.Vmax));
                else
                    rec.Dodaj(s.Nazwa == NazwaSBL ? std::string_view("?") : s.Nazwa,
                              KodWpisu(s.Wskazanie), d, w1, std::fabs(s.Vmax));
                break;
            }
            case TIndeksDrogi::Rodzaj::Wykolejnica: {
                if (tylkoToP) break;
                const TDerailer& w = Wykolejnice[q.indeks];
                if (w.Polozenie < 0.9f)
                    rec.Dodaj(TRodzajNazwy::Wykolejnica, KodStoj, odleglosc(q.t), 0.0f, 0.0f);
                break;
            }
            }
        }

        if (!tylkoToP) {
            for (std::int32_t i = odcinek->pierwszyKoniec; i >= 0;) {
                const TIndeksDrogi::TKoniec& os = indeks.Koniec(i);
                i = os.nastepny;
                if (!przed(os.t)) continue;
                // The point the walk starts from is never reported.
                const double x = os.t;
                if ((o.wstecz ? ot - x : x - ot) + o.odl == 0.0) continue;
                const bool zgodnie = os.odwrotnie == o.wstecz;
                rec.Dodaj(os.maszynista ? TRodzajNazwy::Pociag : TRodzajNazwy::Wagony, KodStoj,
                          odleglosc(x), zgodnie ? os.predkosc : -os.predkosc, 0.0f);
            }
        }

        // The exit in the walking direction.
        const float d = static_cast<float>((o.wstecz ? ot : 1.0 - ot) * L + o.odl);
        if (d >= limit) continue;
        const std::size_t zerowe = L == 0.0 ? o.zerowe + 1 : 0;
        if (zerowe > granicaZerowych) continue;

        const TIndeksDrogi::TSasiad s = indeks.Sasiad(o.rodzaj, *odcinek, o.wstecz);
        const std::uint16_t n = s.element;
        auto koniecSieci = [&] {
            if (s.koniecSieci && !tylkoToP)
                rec.Dodaj(TRodzajNazwy::KoniecSieci, KodStoj, d, 0.0f, 0.0f);
        };
        switch (s.wejscie) {
        case TIndeksDrogi::Wejscie::ToruP0:
            koniecSieci();
            idz(OsNaTorze, n, 0.0f, d, false, o.zablokowana, zerowe);
            break;
        case TIndeksDrogi::Wejscie::ToruP3:
            koniecSieci();
            idz(OsNaTorze, n, 1.0f, d, true, o.zablokowana, zerowe);
            break;
        case TIndeksDrogi::Wejscie::ZwrotnicyP0: {
            const TSwitch& zw = Zwrotnice[n];
            rec.Dodaj(TRodzajNazwy::Rozjazd, KodBrak, d, 0.0f, 0.0f);
            koniecSieci();
            // A blade between its ends leads down both branches, the
            // straight one first; the side one waits on the stack.
            const bool bocznie = zw.Polozenie > 0.0f;
            const bool prosto = zw.Polozenie < 1.0f;
            if (bocznie && prosto)
                stos.push_back({OsNaZwrotnicyBocznie, n, 0.0f, d, false, o.zablokowana, zerowe});
            if (prosto)
                idz(OsNaZwrotnicyProsto, n, 0.0f, d, false, o.zablokowana, zerowe);
            else if (bocznie)
                idz(OsNaZwrotnicyBocznie, n, 0.0f, d, false, o.zablokowana, zerowe);
            break;
        }
        case TIndeksDrogi::Wejscie::ZwrotnicyP3:
        case TIndeksDrogi::Wejscie::ZwrotnicyP3b: {
            // Trailing: a blade not at this branch's end sets the route
            // against the walk.
            const TSwitch& zw = Zwrotnice[n];
            const bool prosty = s.wejscie == TIndeksDrogi::Wejscie::ZwrotnicyP3;
            rec.Dodaj(TRodzajNazwy::Rozjazd, KodBrak, d, 0.0f, 0.0f);
            koniecSieci();
            idz(prosty ? OsNaZwrotnicyProsto : OsNaZwrotnicyBocznie, n, 1.0f, d, true,
                o.zablokowana || zw.Polozenie != (prosty ? 0.0f : 1.0f), zerowe);
            break;
        }
        case TIndeksDrogi::Wejscie::Brak:
            // Past a boundary the line goes on outside the area.
            if (s.granica) break;
            if (!tylkoToP) rec.Dodaj(TRodzajNazwy::KoniecToru, KodStoj, d, 0.0f, 0.0f);
            break;
        }
    }
}

}  // namespace nemb
