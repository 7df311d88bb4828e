// Train modes of a manned train: the direction it wants to run, and the two
// ramps through which it changes its running direction and turns from a
// shunting movement into a train and back. A train may not move while a
// ramp stands between its ends.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/TrainComposition.h"
#include "engine/LookAhead.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

constexpr int KoniecRampy = 3000;
constexpr int SrodekRampy = 1000;       // inside (-1000, 1000) the reversal is slow
constexpr double BliskoOdjazdu = 0.003; // days (259.2 s)
constexpr float ZasiegOdjazdu = 1000.0f;

int Znak(float v) { return v > 0.0f ? 1 : v < 0.0f ? -1 : 0; }

// The signals the train stands at: the first scan (over the train's own
// body) counts only within its reach and never other trains, track ends
// and derailers; the names are compared whole with the comma list.
bool CzekaPrzy(const TSigRec& r, std::size_t poczatekDrugiego, float zasieg,
               const std::string& czekajNa) {
    const std::string lista = WpisListy(czekajNa);
    for (std::size_t i = 0; i < r.Rozmiar(); ++i) {
        const std::string& nazwa = r.Nazwa(i);
        // An empty name (a sign, a blanked entry) is no signal to wait at.
        if (nazwa.empty()) continue;
        if (i < poczatekDrugiego &&
            (r[i].Odleglosc > zasieg || nazwa == ZnacznikWagonow || nazwa == ZnacznikPociagu ||
             nazwa == ZnacznikKoncaToru || nazwa == ZnacznikWykolejnicy))
            continue;
        if (Zawiera(lista, WpisListy(nazwa))) return true;
    }
    return false;
}

}  // namespace

// Near the departure time a standing train without a wanted direction looks
// for the signal it waits at: ahead of its first point, then behind its last.
void TSRK::KierunekOdjazdu(int n, float& w, bool& odjazd) {
    const TTrain& p = Pociagi[n];
    w = p.PredkoscDocelowa != 0.0f ? p.PredkoscDocelowa : p.PredkoscZadana;
    odjazd = false;
    if (w == 0.0f && p.Predkosc == 0.0f && p.Odjazd >= 0.0f && !p.Osie.empty() &&
        OdjazdBliski(p.Odjazd, BliskoOdjazdu)) {
        const float zasieg = std::min(30.0f, 5.0f * static_cast<float>(p.Osie.size()));
        TSigRec r;
        for (int strona : {1, -1}) {
            const TAxle& os = strona == 1 ? p.Osie.front() : p.Osie.back();
            // Away from the train: ahead of the first point, behind the last;
            // the first scan runs over the train's own body.
            const bool wsteczNaZewnatrz = strona == 1 ? os.Odwrotnie : !os.Odwrotnie;
            r.Wyczysc();
            SkanujDroge(r, os.Rodzaj, 0.0f, zasieg, os.T, os.Element, !wsteczNaZewnatrz, false, true,
                        false);
            const std::size_t pierwszy = r.Rozmiar();
            SkanujDroge(r, os.Rodzaj, 0.0f, ZasiegOdjazdu, os.T, os.Element, wsteczNaZewnatrz, false,
                        false,
                        false);
            if (CzekaPrzy(r, pierwszy, zasieg, p.CzekajNa)) {
                w = static_cast<float>(strona);
                odjazd = true;
                break;
            }
        }
    }
    if (p.TimerRozkazuS != 0 || p.TimerStartu != 0) odjazd = true;
}

void TSRK::RampyTrybu(int n, int dt, float w, bool odjazd) {
    TTrain& p = Pociagi[n];

    // Direction: slow through the middle for a locomotive without a cab at
    // the end it turns to, by its length.
    const int rk = p.RampaKierunku;
    int krok = dt;
    if (std::abs(rk) < SrodekRampy) {
        int m = 1;
        for (std::size_t k = 0; k < p.NazwyPojazdow.size(); ++k) {
            if (!JestLokomotywa(p.RodzajPojazdu[k])) continue;
            const std::string& nazwa = p.NazwyPojazdow[k];
            if (Zawiera(nazwa, "[1k]") || Zawiera(nazwa, "[-1k]")) continue;
            m = std::max<int>(m, p.PunktyPojazdu[k]);
        }
        if (m != 1) krok = std::max(1, dt / (m / 2 + 5));
    }
    if (rk < KoniecRampy && w > 0.0f && p.Predkosc >= 0.0f)
        p.RampaKierunku = static_cast<std::int16_t>(std::min(KoniecRampy, rk + krok));
    else if (rk > -KoniecRampy && w < 0.0f && p.Predkosc <= 0.0f)
        p.RampaKierunku = static_cast<std::int16_t>(std::max(-KoniecRampy, rk - krok));

    // Shunting: up while shunting, down to a train when departing or not
    // shunting; never while running against the wanted direction.
    const int rm = p.RampaManewru;
    const bool zgodnie = p.Predkosc == 0.0f || Znak(p.Predkosc) == Znak(w);
    if (p.Manewr && !odjazd && rm < KoniecRampy && zgodnie)
        p.RampaManewru = static_cast<std::int16_t>(std::min(KoniecRampy, rm + dt));
    else if (!p.Manewr)
        p.RampaManewru = static_cast<std::int16_t>(std::max(-KoniecRampy, rm - dt));
    else if (odjazd && rm > -KoniecRampy && zgodnie)
        p.RampaManewru = static_cast<std::int16_t>(std::max(-KoniecRampy, rm - dt));
}

}  // namespace nemb
