// What the head of a manned train passes: signs, semaphores and light
// signals crossed in one move, and the driver's reaction to each.
#include <cmath>

#include "common/Rounding.h"
#include "engine/Srk.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

// Copies rather than references, because the OnCiemny handler may replace the tables before the
// reactions run. The code is a sign's Kod or a signal's Wskazanie, and the two values depend on
// the kind of item.
struct TMijany {
    std::string nazwa;
    std::int16_t kod;
    float wartosc1;
    float wartosc2;
};

bool Przecina(float t, float t0, float t1) { return (t >= t0 && t1 > t) || (t < t0 && t1 <= t); }


bool Blokowy(std::uint8_t typ) { return typ >= 10 && typ <= 17; }

// Deletes the first ",name," entry of a permission list, keeping it tidy.
void UsunZListy(std::string& lista, const std::string& nazwa) {
    const std::size_t i = lista.find(WpisListy(nazwa));
    if (i == std::string::npos) return;
    // Removes the name and its trailing comma and keeps the leading one: taking A out of ",A,B,"
    // leaves ",B,".
    lista.erase(i + 1, nazwa.size() + 1);
    for (std::size_t j = lista.find(",,"); j != std::string::npos; j = lista.find(",,", j + 1))
        lista.erase(j, 1);  // ",," becomes ","
    if (lista == ",") lista.clear();
}

// A speed of zero counts as forward, so the value stays positive.
float ZeZnakiem(float v, float predkosc) { return predkosc < 0.0f ? -v : v; }

}  // namespace

// Works in two passes: the first collects what lies between t0 and t1, the second lets the driver
// react. Only the sign of d matters, and zero counts as forward.
void TSRK::PrzejechaneElementy(int n, int tor, float t0, float t1, float d) {
    const bool wstecz = d < 0.0f;
    std::vector<TMijany> mijane;
    // What stands on the track, from the look-ahead's index: signs, then
    // semaphores, then light signals, each kind in table order.
    indeksDrogi_.Aktualizuj(*this);
    // Stays an empty range when the track is unknown or the index has no section for it, so
    // nothing is passed.
    std::uint32_t od = 0, doo = 0;
    if (tor >= 0 && tor < static_cast<int>(Tory.size())) {
        if (const auto* odcinek = indeksDrogi_.Odcinek(OsNaTorze, static_cast<std::uint16_t>(tor))) {
            od = odcinek->przedmiotyOd;
            doo = odcinek->przedmiotyDo;
        }
    }
    for (std::uint32_t iq = od; iq < doo; ++iq) {
        // The light signals' handler may replace the tables: each entry is
        // checked against the table it names.
        if (iq >= indeksDrogi_.LiczbaPrzedmiotow()) break;
        const TIndeksDrogi::TPrzedmiot q = indeksDrogi_.Przedmiot(iq);
        if (q.rodzaj == TIndeksDrogi::Rodzaj::Wskaznik) {
            if (q.indeks >= Wskazniki.size()) continue;
            const TSign& z = Wskazniki[q.indeks];
            if (z.Tor != tor || !Przecina(z.T, t0, t1)) continue;
            // A sign facing the other way is ignored, with two exceptions: code 370 works from
            // both sides, and a wW5 met from behind is recorded as "owW5". Its code -1 falls
            // outside every code test below, so only the test on the name reacts to it.
            if (z.Zwrot == wstecz)
                mijane.push_back({z.Nazwa, static_cast<std::int16_t>(z.Kod), z.Wartosc1, z.Wartosc2});
            else if (z.Kod == 370)
                mijane.push_back({z.Nazwa, 370, z.Wartosc1, z.Wartosc2});
            else if (z.Nazwa == "wW5")
                mijane.push_back({"owW5", -1, -1.0f, -1.0f});
            continue;
        }
        if (q.rodzaj == TIndeksDrogi::Rodzaj::SygnalM) {
            if (q.indeks >= SygnalyM.size()) continue;
            const TSignalM& s = SygnalyM[q.indeks];
            if (s.Tor != tor || s.Zwrot != wstecz || !Przecina(s.T, t0, t1)) continue;
            mijane.push_back({s.Nazwa, static_cast<std::int16_t>(s.Wskazanie), s.SzWidoczny ? 1.0f : 0.0f,
                              std::fabs(s.Wartosc2)});
            continue;
        }
        if (q.rodzaj != TIndeksDrogi::Rodzaj::SygnalL || q.indeks >= SygnalyL.size()) continue;
        const TSignalL& s = SygnalyL[q.indeks];
        if (s.Tor != tor || s.Zwrot != wstecz || !Przecina(s.T, t0, t1)) continue;
        const bool top = s.Typ == 61 || s.Typ == 62 || s.Typ == 71 || s.Typ == 72;
        const float w1 = s.SzWidoczny ? 1.0f : top ? s.UkladKomor : 0.0f;
        // Block signals all go under the common name "SBL", which the permission checks in the
        // second pass look for.
        mijane.push_back({Blokowy(s.Typ) ? std::string("SBL") : s.Nazwa,
                          static_cast<std::int16_t>(s.Wskazanie), w1, std::fabs(s.Vmax)});

        // A dark signal with a burnt-out lamp is reported once.
        const TTrain& p = Pociagi[n];
        const std::string zgody = p.WszystkieZgody();
        bool ciemny = true, przepalony = false;
        for (int k = 0; k < 9; ++k) {
            ciemny = ciemny && s.KomoryWidoczne[k] == 0;
            przepalony = przepalony || s.Przepalone[k] != 0;
        }
        const bool rodzaj = Blokowy(s.Typ) || (s.Typ >= 30 && s.Typ <= 37) || (s.Typ >= 40 && s.Typ <= 47);
        if (OnCiemny && !p.Manewr && s.Nazwa != p.SygnalCiemny && !Zawiera(zgody, WpisListy(s.Nazwa)) &&
            !(Zawiera(zgody, ",SBL,") && Blokowy(s.Typ)) && ciemny && przepalony && rodzaj) {
            // Stored before the call, so a handler that leads back here already finds the signal
            // marked as reported. Only the last name is remembered.
            Pociagi[n].SygnalCiemny = s.Nazwa;
            OnCiemny(n, s.Nazwa);
        }
    }

    // Items are handled in the order collected, not by their place along the track. When a speed
    // sign and a light signal are crossed in one move, the signal is applied last.
    for (const TMijany& m : mijane) {
        TTrain& p = Pociagi[n];
        const int kod = m.kod;
        const int N = static_cast<int>(p.Osie.size());
        auto zatrzymaj = [&] {
            p.OpoznienieReakcji = -1;
            p.PredkoscDocelowa = 0.0f;
            p.PredkoscZadana = 0.0f;
        };
        if (kod == 0 || kod == 400) p.PoRozkazieS = false;
        if (kod == 390) p.PoNakazieJazdy = false;

        // In this range the code itself is the speed shown, with 0 meaning stop.
        if (kod >= 0 && kod <= 360) {
            p.TimerWjazdu = 1000 + los_.next(7000);
            if (!p.ZgodaSygnal && p.OgraniczenieManewru != 0.0f) {
                p.OgraniczenieManewru = 0.0f;
                // Lifting the shunting limit doubles a set speed of exactly 20 to 40, in either
                // direction.
                if (std::fabs(p.PredkoscZadana) == 20.0f) p.PredkoscZadana *= 2.0f;
            }
            if (m.nazwa != "SBL") p.TimerSz = 0;
            // Three things let the train pass without reacting: a stop at the signal its shunting
            // leads to (except wD1), a stop it has a permission for, or a set speed that is
            // already zero.
            const bool zwolniony =
                (kod == 0 && !p.ManewrZa.empty() && RowneBezWielkosci(m.nazwa, p.ManewrZa) &&
                 m.nazwa != "wD1") ||
                (kod == 0 && Zawiera(p.SygnalyDozwolone, WpisListy(m.nazwa))) ||
                p.PredkoscZadana == 0.0f;
            if (!zwolniony) {
                p.Manewr = false;
                p.OpoznienieReakcji = -1;
                p.PredkoscDocelowa = 0.0f;
                if (kod == 0) {
                    p.TimerPostoju = 60000;
                    p.BlokadaRuszenia = 10000;
                }
                // A standing train keeps its set speed. Code 60 passed while running backwards
                // gives -60.
                if (p.Predkosc != 0.0f) p.PredkoscZadana = ZeZnakiem(static_cast<float>(kod), p.Predkosc);
                p.DojazdDoW4 = false;
                p.ZgodaSygnal = false;
                if (p.RozkazSPrzejechal) {
                    p.RozkazS = false;
                    p.RozkazSPrzejechal = false;
                }
            }
        } else {
            // A block signal with code 400 stops the train unless it holds the single consent
            // ZgodaSBL or a ",SBL," entry in its permission list.
            if (kod == 400 && m.nazwa == "SBL" && !p.ZgodaSBL &&
                !Zawiera(p.SygnalyDozwolone, ",SBL,")) {
                p.TimerPostoju = 60000;
                p.BlokadaRuszenia = 10000;
                zatrzymaj();
            }
            // These codes carry a speed raised by 400: 450 sets 50, or 20 while shunting. A train
            // whose set speed is zero is not started by them.
            if (kod >= 401 && kod <= 760 && p.PredkoscZadana != 0.0f) {
                p.OpoznienieReakcji = -1;
                p.PredkoscDocelowa = 0.0f;
                float v = static_cast<float>(kod - 400);
                if (p.Manewr) v = std::min(v, 20.0f);
                p.PredkoscZadana = ZeZnakiem(v, p.Predkosc);
            }
            if (kod == 800 && p.Manewr && !(m.nazwa == "wW5" && p.ManewrZaW5) &&
                (p.ManewrZa.empty() || !RowneBezWielkosci(m.nazwa, p.ManewrZa)))
                zatrzymaj();
            // Code 380 sets a route marker numbered by the sign's first value; code 370 below acts
            // only if that marker is set. It clears the marker as it does so, so a second 370 with
            // the same number has no effect until another 380 is passed.
            if (kod == 380)
                UstawBit(p.ZnacznikiTrasy, static_cast<std::uint8_t>(roundEven(m.wartosc1)));
        }
        if (kod == 370) {
            const auto bit = static_cast<std::uint8_t>(roundEven(m.wartosc1));
            if (BitUstawiony(p.ZnacznikiTrasy, bit)) {
                ZerujBit(p.ZnacznikiTrasy, bit);
                p.PredkoscZadana = p.Predkosc > 0.0f ? m.wartosc2 : -m.wartosc2;
            }
        }
        // Cleared only after the tests above, which still need the name to let the train by.
        if ((kod == 0 || (kod == 800 && m.nazwa != "wW5")) && !p.ManewrZa.empty() &&
            RowneBezWielkosci(m.nazwa, p.ManewrZa))
            p.ManewrZa.clear();
        if (kod == 800 && m.nazwa == "wW5") p.ManewrZaW5 = false;
        if (m.nazwa == "owW5") {
            if (p.Wjechal) p.TimerWjazdu = -1000 - los_.next(7000);
            if (p.RozkazSPrzejechal) {
                p.RozkazS = false;
                p.RozkazSPrzejechal = false;
            }
        }
        // The single consent is spent by the first block signal passed, whatever it showed.
        if (m.nazwa == "SBL") p.ZgodaSBL = false;
        if (kod == 400 && m.nazwa == "wW4") p.DojazdDoW4 = false;

        // Permissions to pass signals at stop are used up as they are passed.
        if (m.nazwa != "SBL" && Zawiera(p.SygnalyDozwolone, WpisListy(m.nazwa))) {
            UsunZListy(p.SygnalyDozwolone, m.nazwa);
        } else if (Zawiera(p.SygnalyDozwolone, ",SBL,")) {
            // An "SBL" permission covers a whole run of block signals. It is only marked as used
            // here, and is removed at the first item with another name and a code from 1 to 359.
            if (m.nazwa == "SBL") {
                p.MinalSBL = true;
            } else if (kod >= 1 && kod <= 359 && p.MinalSBL) {
                UsunZListy(p.SygnalyDozwolone, "SBL");
                p.MinalSBL = false;
            }
        }

        if (kod == 800 && m.nazwa == "wW5" && !p.Manewr && m.wartosc1 != 0.0f &&
            p.PredkoscZadana != 0.0f) {
            p.PredkoscWarunek = p.PredkoscZadana;
            p.PredkoscPo2 = ZeZnakiem(m.wartosc1, p.Predkosc);
            // The delay grows with the train's length, counted as 5 per axle point less 150. With
            // 40 points at speed 60 it is 50 * 3600 / 60 = 3000; up to 30 points it is 0.
            p.OpoznienieReakcji2 = static_cast<std::int32_t>(
                roundEven(std::max(0, 5 * N - 150) * 3600.0 / std::fabs(p.Predkosc)));
        }
    }
}

}  // namespace nemb
