// Start-up attempts: each time a manned train begins to apply traction the
// host is asked whether the start goes wrong. A failed start marks one
// powered vehicle as defective; an electric start may disturb the track
// circuit next to the locomotive for a moment.
#include "engine/Srk.h"
#include "engine/Traction.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

constexpr int MaksSkokow = 3;  // tracks passed over to reach another circuit

bool TenSamPunkt(const TPunkt& a, const TPunkt& b) { return a.x == b.x && a.y == b.y; }

bool MaSprawnyNaped(const TTrain& p) {
    for (std::size_t k = 0; k < p.NazwyPojazdow.size(); ++k)
        if (JestLokomotywa(p.RodzajPojazdu[k]) && !Zdefektowany(p.NazwyPojazdow[k])) return true;
    return false;
}

}  // namespace

void TSRK::ProbaRozruchu(int n, bool e, float f, float m) {
    if (!PociagIstnieje(n)) return;
    bool wygas = false;
    bool defekt = false;
    if (OnRozruch && !PociagPozaStrefa(n)) {
        OnRozruch(n, e, f, m, wygas, defekt);
        if (!PociagIstnieje(n)) return;
    }

    if (defekt) {
        TTrain& p = Pociagi[n];
        int napedowe = 0;
        for (std::uint8_t r : p.RodzajPojazdu)
            if (JestLokomotywa(r)) ++napedowe;
        const int wylosowany = los_.next(napedowe);
        int licznik = 0;
        for (std::size_t k = 0; k < p.NazwyPojazdow.size(); ++k) {
            if (!JestLokomotywa(p.RodzajPojazdu[k])) continue;
            if (licznik++ != wylosowany) continue;
            std::string& nazwa = p.NazwyPojazdow[k];
            // A vehicle already marked loses nothing more: no timer, no stop.
            if (Zdefektowany(nazwa)) break;
            const std::size_t i = std::min(nazwa.find_first_of("[|"), nazwa.size());
            nazwa = NazwaWPolu(nazwa.substr(0, i) + std::string(WstawkaDefektu) + nazwa.substr(i));
            // Without a working drive left the driver stops the train.
            if (!MaSprawnyNaped(p)) StojD2(n, false);
            p.TimerDefekt = static_cast<std::uint16_t>(10000 + los_.next(10000));
            break;
        }
    }

    if (wygas && e) ZaklocenieRozruchu(n);
}

// The half of a track that holds most points of the electric vehicles;
// from its free end the tracks are followed (up to three of them, switches
// not) to the first one of another circuit, which flickers once.
void TSRK::ZaklocenieRozruchu(int n) {
    const TTrain& p = Pociagi[n];
    // Points per half track, keyed 2 * track + (0 start half, 1 end half).
    std::vector<std::pair<int, int>> polowy;
    std::size_t pierwszy = 0;
    for (std::size_t k = 0; k < p.PunktyPojazdu.size(); ++k) {
        const std::size_t koniec = std::min(p.Osie.size(), pierwszy + p.PunktyPojazdu[k]);
        if (p.RodzajPojazdu[k] == RodzajElektryczny) {
            for (std::size_t i = pierwszy; i < koniec; ++i) {
                const TAxle& os = p.Osie[i];
                if (!os.NaTorze() || os.Element >= Tory.size()) continue;
                const int klucz = 2 * os.Element + (os.T < 0.5f ? 0 : 1);
                auto it = std::find_if(polowy.begin(), polowy.end(),
                                       [&](const auto& h) { return h.first == klucz; });
                if (it == polowy.end()) polowy.emplace_back(klucz, 1);
                else ++it->second;
            }
        }
        pierwszy = koniec;
    }
    // With every electric point on a switch no track half is chosen.
    if (polowy.empty()) return;
    std::pair<int, int> wybrana = polowy.front();
    for (const auto& h : polowy)
        if (h.second > wybrana.second || (h.second == wybrana.second && h.first < wybrana.first))
            wybrana = h;

    int tor = wybrana.first / 2;
    const int c0 = Tory[tor].Obwod;
    TPunkt P = wybrana.first % 2 == 0 ? Tory[tor].P0 : Tory[tor].P3;
    int c = c0;
    for (int skok = 0; skok < MaksSkokow && c == c0; ++skok) {
        int nastepny = -1;
        for (int i = 0; i < static_cast<int>(Tory.size()) && nastepny < 0; ++i) {
            if (i == tor) continue;
            if (TenSamPunkt(Tory[i].P0, P)) {
                nastepny = i;
                P = Tory[i].P3;
            } else if (TenSamPunkt(Tory[i].P3, P)) {
                nastepny = i;
                P = Tory[i].P0;
            }
        }
        if (nastepny < 0) break;
        tor = nastepny;
        c = Tory[tor].Obwod;
    }
    if (c == c0 || c < 0 || c >= static_cast<int>(Obwody.size())) return;
    TTrackCircuit& obwod = Obwody[c];
    if (obwod.Migotanie != 0) return;
    obwod.Migotanie = static_cast<std::uint16_t>(1000 + los_.next(4000));
    obwod.Jednorazowe = true;
}

}  // namespace nemb
