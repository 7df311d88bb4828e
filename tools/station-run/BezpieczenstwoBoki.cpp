// What lies beside and beyond the way a proceed aspect opens, from the
// engine alone: the overlap behind its end signal, the switches whose leg
// leads into its flank, and whether anything protects that flank.
#include <algorithm>
#include <set>

#include "Bezpieczenstwo.h"
#include "StationRun.h"
#include "engine/LightSignalRules.h"
#include "engine/Srk.h"

namespace nemb::stationrun {

namespace {

// Clearance, and how finely a line is sampled, as for the vehicles.
constexpr float SkrajniaBoku = 3.2f;
constexpr float KrokBoku = 0.5f;
// How far beyond a switch's heel its leg is followed.
constexpr float ZaPietka = 50.0f;
// How far out from a flank switch's toe a protecting element is looked for.
constexpr float OchronaDalej = 100.0f;
// No overlap is longer than its two circuits, and no circuit this long.
constexpr float NajdluzszaZakladka = 1500.0f;
// No switch's leg is longer than this, with what follows its heel.
constexpr float NajdluzszaNoga = 200.0f;
constexpr float NajdluzszaSamaNoga = NajdluzszaNoga - ZaPietka;
// The relays take a moment to drop a signal whose flank is lost.
constexpr double LaskaBoku = 2.0 / 86400.0;
// A clock that jumped further (a state loaded) breaks the comparison with the last tick.
constexpr double NajdluzszyTickBoku = 5.0 / 86400.0;

bool LezyNa(const TSwitch& z, bool bocznie) { return bocznie ? z.Polozenie > 0.0f : z.Polozenie < 1.0f; }

// The switch that leads a pair thrown together, for one episode per pair.
int Wiodaca(const TSRK& c, int z) {
    const int p = c.Zwrotnice[static_cast<std::size_t>(z)].Partner;
    return TSRK::ZwrotnicaWiodaca(z, p < static_cast<int>(c.Zwrotnice.size()) ? p : -1);
}

int Obwod(const TSRK& c, const TKawalek& k) {
    return k.NaZwrotnicy() ? c.Zwrotnice[k.element].Obwod : c.Tory[k.element].Obwod;
}

// The part k cut to its first `metry` metres.
TKawalek Poczatek(TKawalek k, float metry) {
    if (k.dlugosc > metry && k.dlugosc > 0.0f) {
        k.t1 = k.t0 + (k.t1 - k.t0) * metry / k.dlugosc;
        k.dlugosc = metry;
    }
    return k;
}

}  // namespace

bool PociagNaDrodze(const TSRK& c, const TDrogaAspektu& d) {
    const auto na = [&](const TAxle& os) {
        for (const TKawalek& k : d.przed)
            if (k.Zawiera(os)) return true;
        for (const TGalaz& g : d.galezie)
            for (const TKawalek& k : g.kawalki)
                if (k.Zawiera(os)) return true;
        return false;
    };
    for (const TTrain& p : c.Pociagi)
        if (std::any_of(p.Osie.begin(), p.Osie.end(), na)) return true;
    return false;
}

std::vector<int> ZwrotniceDrogi(const TSRK& c, const TDrogaAspektu& d, bool zZakladka) {
    std::set<int> z;
    auto dodaj = [&](const TKawalek& k) {
        if (!k.NaZwrotnicy()) return;
        z.insert(k.element);
        const int p = c.Zwrotnice[k.element].Partner;
        if (p >= 0 && p < static_cast<int>(c.Zwrotnice.size())) z.insert(p);
    };
    for (const TGalaz& g : d.galezie)
        for (const TKawalek& k : g.kawalki) dodaj(k);
    if (zZakladka)
        for (const TKawalek& k : d.zakladka) dodaj(k);
    // A slip's fourth record names its partner the other way round.
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i)
        if (z.count(c.Zwrotnice[i].Partner)) z.insert(static_cast<int>(i));
    return {z.begin(), z.end()};
}

void WyznaczBokiDrogi(const TSRK& c, SciezkiPola& pole, int sygnal, TDrogaAspektu& d) {
    // The overlap: on from where a branch meets its end signal, over the
    // rest of that circuit and over the next.
    for (const TGalaz& g : d.galezie) {
        if (!g.koniec || g.koniec->rodzaj != TIndeksDrogi::Rodzaj::SygnalL || g.kawalki.empty()) continue;
        const TKawalek& k = g.kawalki.back();
        if (k.t1 == k.t0) continue;
        for (const TGalaz& z : pole.Idz({k.rodzaj, k.element, k.t1}, k.t1 < k.t0, NajdluzszaZakladka, {}, true)) {
            int obwody = 0, obwod = -2;
            for (const TKawalek& kz : z.kawalki) {
                if (Obwod(c, kz) != obwod && ++obwody > 2) break;
                obwod = Obwod(c, kz);
                d.zakladka.push_back(kz);
            }
        }
    }

    const std::vector<int> naDrodze = ZwrotniceDrogi(c, d);
    std::vector<TPunkt> linia;
    for (std::size_t zi = 0; zi < c.Zwrotnice.size(); ++zi) {
        const int z = static_cast<int>(zi);
        if (std::binary_search(naDrodze.begin(), naDrodze.end(), z)) continue;
        TAxle ostrze;
        ostrze.Rodzaj = OsNaZwrotnicyProsto, ostrze.Element = static_cast<std::uint16_t>(z), ostrze.T = 0.0f;
        linia.assign(2, pole.Punkt(ostrze));
        if (OdlegloscOdDrogi(d, linia) < SkrajniaBoku) continue;  // no position keeps the way clear
        int wchodzi = 0;
        bool bocznie = false;
        for (const bool b : {false, true}) {
            // The leg and what follows its heel, as far as facing points,
            // or up to the way's own signal: that is its approach, not its flank.
            bool podejscie = false;
            const auto galezie =
                pole.Idz({b ? OsNaZwrotnicyBocznie : OsNaZwrotnicyProsto, static_cast<std::uint16_t>(z), 0.0f}, false,
                         NajdluzszaNoga, [&](const TPrzedmiotDrogi& q) {
                             const bool swoj = q.rodzaj == TIndeksDrogi::Rodzaj::SygnalL &&
                                               static_cast<int>(q.indeks) == sygnal && q.naprzeciw &&
                                               q.odleglosc < NajdluzszaSamaNoga;
                             podejscie = podejscie || swoj;
                             return swoj;
                         });
            bool wDrodze = false;
            for (const TGalaz& g : galezie) {
                if (g.kawalki.empty()) continue;
                const float koniec = g.kawalki.front().dlugosc + ZaPietka;
                linia.clear();
                for (std::size_t i = 0; i < g.kawalki.size(); ++i) {
                    const TKawalek& k = g.kawalki[i];
                    if (i > 0 && (k.od >= koniec || (k.NaZwrotnicy() && k.t0 == 0.0f))) break;
                    pole.Probki(Poczatek(k, koniec - k.od), KrokBoku, linia);
                }
                wDrodze = wDrodze || OdlegloscOdDrogi(d, linia) < SkrajniaBoku;
            }
            if (wDrodze && !podejscie) ++wchodzi, bocznie = b;
        }
        if (wchodzi != 1) continue;
        d.boki.push_back({z, bocznie});
        if (BokOtwarty(c, pole, d.boki.back())) d.otwarte.push_back(d.boki.size() - 1);
    }
}

bool BokOtwarty(const TSRK& c, SciezkiPola& pole, const TBokDrogi& b) {
    if (!LezyNa(c.Zwrotnice[static_cast<std::size_t>(b.zwrotnica)], b.bocznie)) return false;
    const auto galezie = pole.Idz(
        {OsNaZwrotnicyProsto, static_cast<std::uint16_t>(b.zwrotnica), 0.0f}, true, OchronaDalej,
        [&](const TPrzedmiotDrogi& q) {
            return q.rodzaj == TIndeksDrogi::Rodzaj::Wykolejnica && c.Wykolejnice[q.indeks].Polozenie < 0.8f;
        });
    for (const TGalaz& g : galezie) {
        if (g.koniec) continue;  // a derailer on the rail
        bool chroniona = false;
        // Points met at a heel protect when they lie away from the walk.
        for (std::size_t i = 1; i < g.kawalki.size() && !chroniona; ++i) {
            const TKawalek& k = g.kawalki[i];
            chroniona = k.NaZwrotnicy() && k.t0 == 1.0f &&
                        !LezyNa(c.Zwrotnice[k.element], k.rodzaj == OsNaZwrotnicyBocznie);
        }
        if (!chroniona) return true;
    }
    return false;
}

void StraznikBezpieczenstwa::BokiIZakladki() {
    const TSRK& c = k_.st.SRK1;
    std::vector<int> podSygnalem(c.Zwrotnice.size(), -1);
    std::set<int> pokazuja;
    std::set<std::string> otwarte;
    for (const auto [s, manewrowy, klucz] : PokazywaneAspekty(c)) {
        const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(s)];
        pokazuja.insert(klucz);
        const TDrogaAspektu& d = DrogaAspektu(s, manewrowy);
        // The overlap's switches matter once a train has come up to the
        // signal or past it: before, a route onwards may take them over, and
        // a train still out there has the whole way to run before it could
        // reach them.
        for (int z : ZwrotniceDrogi(c, d, PociagNaDrodze(c, d))) podSygnalem[static_cast<std::size_t>(z)] = klucz;
        // One episode while some flank switch of the aspect lies open.
        if (d.otwarte.empty()) continue;
        const std::string kto = std::to_string(klucz);
        otwarte.insert(kto);
        const double od = otwartyOd_.emplace(kto, czas_).first->second;
        if (czas_ - od < LaskaBoku) continue;
        std::string opis = "sygnał " + sy.Nazwa + " jazda, w stronę drogi:";
        for (std::size_t i : d.otwarte)
            opis += " zwrotnica " + c.Zwrotnice[static_cast<std::size_t>(d.boki[i].zwrotnica)].Nazwa +
                    (d.boki[i].bocznie ? " bocznie" : " prosto");
        Zglos(OtwartyBok, kto, opis);
    }
    std::erase_if(otwartyOd_, [&](const auto& o) { return !otwarte.count(o.first); });

    // Blades that moved since the last tick under an aspect that showed then
    // and shows still: the aspect did not drop the tick they left.
    const bool ciagly = krok_ <= NajdluzszyTickBoku && podSygnalem_.size() == c.Zwrotnice.size() &&
                        polozeniaPola_.size() == c.Zwrotnice.size();
    // One episode while the aspect goes on showing, whatever the blades do
    // meanwhile (a drive moves them in steps), for both switches of a pair.
    std::erase_if(ruszonePodSygnalem_, [&](const auto& r) { return !pokazuja.count(r.second); });
    for (const auto& [kto, klucz] : ruszonePodSygnalem_) Zglos(ZwrotnicaPodSygnalem, kto, "");
    for (std::size_t i = 0; ciagly && i < c.Zwrotnice.size(); ++i) {
        const int klucz = podSygnalem_[i];
        if (klucz < 0 || !pokazuja.count(klucz) || c.Zwrotnice[i].Polozenie == polozeniaPola_[i]) continue;
        const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(klucz / 2)];
        const std::string kto = std::to_string(klucz) + ":" + std::to_string(Wiodaca(c, static_cast<int>(i)));
        ruszonePodSygnalem_.emplace(kto, klucz);
        Zglos(ZwrotnicaPodSygnalem, kto,
              "zwrotnica " + c.Zwrotnice[i].Nazwa + " pod sygnałem " + sy.Nazwa + (klucz % 2 ? " Ms2" : " jazda"));
    }
    podSygnalem_.swap(podSygnalem);
}

}  // namespace nemb::stationrun
