// What lies beside and beyond the way a proceed aspect opens, from the
// engine alone: the overlap behind its end signal, the switches whose leg
// leads into its flank, and whether anything protects that flank.
#include <algorithm>
#include <array>
#include <optional>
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
// Blades still without detection for longer than this have stalled or lost
// it; a drive's stroke moves them on within it, and detection follows an end
// reached within it. The interlocking is stricter: it puts the aspect to
// stop as soon as a drive stops short of its end.
constexpr double LaskaKontroli = CzasBezRuchuZwrotnicy / 86400000.0;
// Half a millisecond absorbs the rounding of the summed ticks.
constexpr double TolerancjaCzasu = 0.5 / 86400000.0;
// A clock that jumped further (a state loaded) breaks the comparison with the last tick.
constexpr double NajdluzszyTickBoku = 5.0 / 86400.0;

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

bool LezyNa(const TSwitch& z, bool bocznie) { return bocznie ? z.Polozenie > 0.0f : z.Polozenie < 1.0f; }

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

namespace {

// The centre lines of switch z's legs, straight then diverging, each with
// what follows its heel as far as facing points, up to 50 m; empty for a
// leg that leads up to the way's own signal: that is its approach, not its
// flank.
using TLinie = std::vector<std::vector<TPunkt>>;  // one per branch walked
// An element of the graph: a switch (either branch) or a track.
using TElement = std::pair<bool, std::uint16_t>;
TElement ElementKawalka(const TKawalek& k) { return {k.NaZwrotnicy(), k.element}; }
std::array<TLinie, 2> LinieNog(SciezkiPola& pole, int sygnal, int z,
                               std::array<std::vector<TElement>, 2>* elementy = nullptr) {
    std::array<TLinie, 2> linie;
    for (const bool b : {false, true}) {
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
        if (podejscie) continue;
        for (const TGalaz& g : galezie) {
            if (g.kawalki.empty()) continue;
            std::vector<TPunkt>& linia = linie[b].emplace_back();
            const float koniec = g.kawalki.front().dlugosc + ZaPietka;
            for (std::size_t i = 0; i < g.kawalki.size(); ++i) {
                const TKawalek& k = g.kawalki[i];
                if (i > 0 && (k.od >= koniec || (k.NaZwrotnicy() && k.t0 == 0.0f))) break;
                pole.Probki(Poczatek(k, koniec - k.od), KrokBoku, linia);
                if (elementy && i > 0) (*elementy)[b].push_back(ElementKawalka(k));
            }
        }
    }
    return linie;
}

template <class F>
bool WSkrajni(const TLinie& linie, F odleglosc) {
    return std::any_of(linie.begin(), linie.end(), [&](const std::vector<TPunkt>& l) { return odleglosc(l) < SkrajniaBoku; });
}

TPunkt Ostrze(SciezkiPola& pole, int z) {
    TAxle ostrze;
    ostrze.Rodzaj = OsNaZwrotnicyProsto, ostrze.Element = static_cast<std::uint16_t>(z), ostrze.T = 0.0f;
    return pole.Punkt(ostrze);
}

}  // namespace

std::optional<TBokDrogi> BokDrogi(SciezkiPola& pole, int sygnal, const TDrogaAspektu& d, int z) {
    if (std::binary_search(d.zwrotnice.begin(), d.zwrotnice.end(), z)) return std::nullopt;
    if (OdlegloscOdDrogi(d, std::vector<TPunkt>(2, Ostrze(pole, z))) < SkrajniaBoku) return std::nullopt;
    const auto linie = LinieNog(pole, sygnal, z);
    int wchodzi = 0;
    bool bocznie = false;
    for (const bool b : {false, true})
        if (WSkrajni(linie[b], [&](const std::vector<TPunkt>& l) { return OdlegloscOdDrogi(d, l); }))
            ++wchodzi, bocznie = b;
    if (wchodzi != 1) return std::nullopt;
    return TBokDrogi{z, bocznie};
}

void WyznaczBokiDrogi(const TSRK& c, SciezkiPola& pole, int sygnal, TDrogaAspektu& d, bool wszystkie) {
    // The overlap: on from where a branch meets its end signal, over the
    // rest of that circuit and over the next. The end: back from there
    // over the way's part on that circuit, and on over the overlap's part
    // on it. Beyond that circuit the overlap asks its points to stay, not a
    // flank: the way beside it there is other routes' own, as the tables
    // let them stand beside it.
    std::vector<TKawalek> koniec;
    std::vector<std::vector<TKawalek>> zakladki;  // each branch of the overlap
    std::vector<std::vector<TKawalek>> zakladkiWKoncu;  // the part of each on the end's circuit
    for (const TGalaz& g : d.galezie) {
        if (!g.koniec || g.koniec->rodzaj != TIndeksDrogi::Rodzaj::SygnalL || g.kawalki.empty()) continue;
        const TKawalek& k = g.kawalki.back();
        for (auto it = g.kawalki.rbegin(); it != g.kawalki.rend() && Obwod(c, *it) == Obwod(c, k); ++it)
            koniec.push_back(*it);
        if (k.t1 == k.t0) continue;
        for (const TGalaz& z : pole.Idz({k.rodzaj, k.element, k.t1}, k.t1 < k.t0, NajdluzszaZakladka, {}, true)) {
            int obwody = 0, obwod = -2;
            std::vector<TKawalek>& zakladka = zakladki.emplace_back();
            std::vector<TKawalek>& wKoncu = zakladkiWKoncu.emplace_back();
            for (const TKawalek& kz : z.kawalki) {
                if (Obwod(c, kz) != obwod && ++obwody > 2) break;
                obwod = Obwod(c, kz);
                zakladka.push_back(kz);
                d.zakladka.push_back(kz);
                if (obwod == Obwod(c, k)) wKoncu.push_back(kz);
            }
        }
    }
    d.galezieZakladki = zakladki;
    // The overlap ends at a plane across each branch's end: the points
    // facing it there lie beyond it.
    d.koniec = WyznaczSkrajnie(pole, koniec, false);
    for (const auto& z : zakladkiWKoncu) {
        if (z.empty()) continue;
        TSkrajnia s = WyznaczSkrajnie(pole, z, true);
        for (TOdcinekSkrajni& o : s.odcinki) d.koniec.odcinki.push_back(std::move(o));
        if (s.ramka.xmin == BrakRamki) continue;
        if (d.koniec.ramka.xmin == BrakRamki) d.koniec.ramka = s.ramka;
        d.koniec.ramka = {std::min(d.koniec.ramka.xmin, s.ramka.xmin), std::min(d.koniec.ramka.ymin, s.ramka.ymin),
                          std::max(d.koniec.ramka.xmax, s.ramka.xmax), std::max(d.koniec.ramka.ymax, s.ramka.ymax)};
    }

    std::vector<TElement> elementyKonca;
    for (const TOdcinekSkrajni& o : d.koniec.odcinki) elementyKonca.push_back(ElementKawalka(o.kawalek));
    std::sort(elementyKonca.begin(), elementyKonca.end());

    const std::vector<int> naDrodze = ZwrotniceDrogi(c, d);
    // Only switches whose legs can reach the end at all are looked at for it.
    const TRamka zasieg = {d.koniec.ramka.xmin - NajdluzszaNoga, d.koniec.ramka.ymin - NajdluzszaNoga,
                           d.koniec.ramka.xmax + NajdluzszaNoga, d.koniec.ramka.ymax + NajdluzszaNoga};
    std::vector<TPunkt> ostrze(2);
    for (std::size_t zi = 0; zi < c.Zwrotnice.size(); ++zi) {
        const int z = static_cast<int>(zi);
        if (std::binary_search(naDrodze.begin(), naDrodze.end(), z)) continue;
        ostrze.assign(2, Ostrze(pole, z));
        const bool blisko = d.koniec.ramka.xmin != BrakRamki && ostrze[0].x >= zasieg.xmin && ostrze[0].x <= zasieg.xmax &&
                            ostrze[0].y >= zasieg.ymin && ostrze[0].y <= zasieg.ymax;
        if (!blisko && !wszystkie) continue;
        const float odDrogi = OdlegloscOdDrogi(d, ostrze);
        if (odDrogi < SkrajniaBoku) continue;  // no position keeps the way clear
        // The flank at the end: exactly one leg leads onto the end or the
        // overlap (runs onto an element of theirs). A leg that only comes
        // close, where two tracks part, fouls them but leads elsewhere.
        const bool ostrzePrzyKoncu = blisko && OdlegloscOdSkrajni(d.koniec, ostrze) < SkrajniaBoku;
        std::array<std::vector<TElement>, 2> elementy;
        const auto linie = LinieNog(pole, sygnal, z, blisko ? &elementy : nullptr);
        int wchodzi = 0, naKoniec = 0;
        bool bocznie = false, bocznieNaKoniec = false;
        for (const bool b : {false, true}) {
            if (WSkrajni(linie[b], [&](const std::vector<TPunkt>& l) { return OdlegloscOdDrogi(d, l); }))
                ++wchodzi, bocznie = b;
            if (std::any_of(elementy[b].begin(), elementy[b].end(), [&](const TElement& e) {
                    return std::binary_search(elementyKonca.begin(), elementyKonca.end(), e);
                }))
                ++naKoniec, bocznieNaKoniec = b;
        }
        if (blisko && !ostrzePrzyKoncu && naKoniec == 1) d.bokiKonca.push_back({z, bocznieNaKoniec});
        if (!wszystkie || wchodzi != 1) continue;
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
    const bool ciagly = krok_ <= NajdluzszyTickBoku && polozeniaPola_.size() == c.Zwrotnice.size();
    BladyBezKontroli(ciagly);
    std::map<int, TRole> role;
    const std::set<int> pokazuja = RoleAspektow(role);
    RuszonePodAspektami(ciagly, pokazuja);
    role_.swap(role);
    NogiWSkoku(pokazuja);
    bool ruszyly = !ciagly || polozeniaWkPola_.size() != c.Wykolejnice.size();
    for (std::size_t i = 0; !ruszyly && i < c.Zwrotnice.size(); ++i)
        ruszyly = c.Zwrotnice[i].Polozenie != polozeniaPola_[i];
    for (std::size_t i = 0; !ruszyly && i < c.Wykolejnice.size(); ++i)
        ruszyly = c.Wykolejnice[i].Polozenie != polozeniaWkPola_[i];
    BokiKoncaDlaDrogiDalej(pokazuja, ruszyly);
    DrogiDalejPrzelozonych(pokazuja);
    ZapomnijPrzelozenia(ciagly, pokazuja);
}

void StraznikBezpieczenstwa::BladyBezKontroli(bool ciagly) {
    const TSRK& c = k_.st.SRK1;
    // Blades lying still without detection, since when; a drive moves them
    // in steps, so a moment's stillness within a stroke is not yet a stall.
    // Counted from the next tick: the interlocking reads the field at a
    // tick's start, as the last tick left it, so it finds them still a tick
    // after the watch does.
    bezKontroliOd_.resize(c.Zwrotnice.size(), -1.0);
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) {
        const int n = static_cast<int>(i);
        const bool wykryta = c.ZwKontrolaPlus(n) || c.ZwKontrolaMinus(n);
        if (wykryta || !ciagly || c.Zwrotnice[i].Polozenie != polozeniaPola_[i]) bezKontroliOd_[i] = -1.0;
        else if (bezKontroliOd_[i] < 0.0) bezKontroliOd_[i] = czas_ + krok_ - TolerancjaCzasu;
    }
}

std::set<int> StraznikBezpieczenstwa::RoleAspektow(std::map<int, TRole>& role) {
    const TSRK& c = k_.st.SRK1;
    std::set<int> pokazuja;
    std::set<std::string> otwarte;
    for (const auto [s, manewrowy, klucz] : PokazywaneAspekty(c)) {
        const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(s)];
        pokazuja.insert(klucz);
        const TDrogaAspektu& d = DrogaAspektu(s, manewrowy);
        TRole& r = role[klucz];
        r.droga = d.zwrotnice;
        if (!manewrowy) {
            r.zakladka = d.zwrotniceZakladki;
            r.bokiKonca = d.bokiKonca;
            // Where the overlap's points lay when the aspect was first seen:
            // going back there is no swing. One found showing (the watch
            // began, or a state was loaded, under it) did not come up under
            // the watch's eyes: its points count as they lay when its route
            // was set, which the state keeps, and one lying otherwise now
            // was swung under it, as the run before the load saw.
            const bool zastany = zastane_ && !wlasne_.count(klucz);
            std::map<int, bool>& wlasne = wlasne_[klucz];
            for (int z : r.zakladka) {
                const bool minus = c.Zwrotnice[static_cast<std::size_t>(z)].Polozenie > 0.5f;
                const std::optional<bool> lezala = zastany ? ZakladkaPrzyUstawieniu(s, z) : std::nullopt;
                wlasne.emplace(z, lezala.value_or(minus));
                if (lezala && *lezala != minus && CelZwrotnicy(z) == minus)
                    przelozone_.emplace(std::pair{s, z}, TPrzelozona{minus, std::nullopt});
            }
        }
        // Blades stalled or without detection under the aspect.
        // The aspect's own fields copied in: a lambda may not name a structured binding.
        auto bezKontroli = [&, klucz = klucz, manewrowy = manewrowy](int z) {
            const double od = bezKontroliOd_[static_cast<std::size_t>(z)];
            if (od < 0.0 || czas_ - od < LaskaKontroli) return;
            const std::string kto = std::to_string(klucz) + ":" + std::to_string(Wiodaca(c, z));
            ruszonePodSygnalem_.emplace(kto, klucz);
            Zglos(ZwrotnicaPodSygnalem, kto,
                  "zwrotnica " + c.Zwrotnice[static_cast<std::size_t>(z)].Nazwa + " bez kontroli pod sygnałem " +
                      sy.Nazwa + (manewrowy ? " Ms2" : " jazda"));
        };
        for (int z : r.droga) bezKontroli(z);
        for (int z : r.zakladka) bezKontroli(z);
        for (const TBokDrogi& b : r.bokiKonca) bezKontroli(b.zwrotnica);

        // One episode while some flank switch of the aspect lies open.
        if (!boki_ || d.otwarte.empty()) continue;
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
    std::erase_if(wlasne_, [&](const auto& w) { return !pokazuja.count(w.first); });
    zastane_ = false;
    return pokazuja;
}

std::optional<bool> StraznikBezpieczenstwa::ZakladkaPrzyUstawieniu(int s, int z) const {
    const Zaleznosci& zal = k_.st.USRK;
    const TSRK& c = k_.st.SRK1;
    const int a = DrogaSygnalu(s, false);
    const int b = a >= 0 ? zal.GalazDrogi(a) : -1;
    if (b < 0) return std::nullopt;
    const TGalazDrogi& g = zal.Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
    const auto wJednostce = [&](int j) {
        const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
        for (int e = 0; e < u.Liczba; ++e) {
            const TElementPola& el = u.Elementy[static_cast<std::size_t>(e)];
            if (el.rodzaj == TElementPola::Zwrotnica && (el.n == z || Wiodaca(c, el.n) == Wiodaca(c, z))) return true;
        }
        return false;
    };
    if (const nemb::TBokDrogi* bok = zal.BokUstalony(a))
        for (const TPunktDrogi& p : bok->ZakladkaJakLezala)
            if (wJednostce(p.Jednostka)) return !p.Plus;
    for (const TPunktDrogi& p : g.Zakladka)
        if (wJednostce(p.Jednostka) &&
            std::find(g.ZakladkaJakLeza.begin(), g.ZakladkaJakLeza.end(), p.Jednostka) == g.ZakladkaJakLeza.end())
            return !p.Plus;
    return std::nullopt;
}

void StraznikBezpieczenstwa::PoWczytaniu() {
    wlasne_.clear();
    przelozone_.clear();
    ruchyDalej_.clear();
    powroty_.clear();
    bezDrogiDalej_.clear();
    nogiAspektow_.clear();
    polozeniaNog_.clear();
    naNodzeOd_.clear();
    zastane_ = true;
}

void StraznikBezpieczenstwa::ZglosRuszona(int klucz, int z, const std::string& dlaczego) {
    const TSRK& c = k_.st.SRK1;
    const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(klucz / 2)];
    const std::string kto = std::to_string(klucz) + ":" + std::to_string(Wiodaca(c, z));
    ruszonePodSygnalem_.emplace(kto, klucz);
    Zglos(ZwrotnicaPodSygnalem, kto,
          "zwrotnica " + c.Zwrotnice[static_cast<std::size_t>(z)].Nazwa + " pod sygnałem " + sy.Nazwa +
              (klucz % 2 ? " Ms2" : " jazda") + dlaczego);
}

void StraznikBezpieczenstwa::RuszonePodAspektami(bool ciagly, const std::set<int>& pokazuja) {
    const TSRK& c = k_.st.SRK1;
    // Blades that moved since the last tick under an aspect that showed then
    // and shows still: the aspect did not drop the tick they left. One
    // episode while the aspect goes on showing, whatever the blades do
    // meanwhile (a drive moves them in steps), for both switches of a pair.
    std::erase_if(ruszonePodSygnalem_, [&](const auto& r) { return !pokazuja.count(r.second); });
    for (const auto& [kto, klucz] : ruszonePodSygnalem_) Zglos(ZwrotnicaPodSygnalem, kto, "");
    for (std::size_t i = 0; ciagly && i < c.Zwrotnice.size(); ++i) {
        if (c.Zwrotnice[i].Polozenie == polozeniaPola_[i]) continue;
        const int z = static_cast<int>(i);
        for (const auto& [klucz, r] : role_) {
            if (!pokazuja.count(klucz)) continue;
            if (std::binary_search(r.droga.begin(), r.droga.end(), z)) {
                ZglosRuszona(klucz, z, "");
                continue;
            }
            // On the way an overrun takes beyond a swung switch of the overlap,
            // whether in the overlap or past it.
            if (klucz % 2 == 0)
                if (const std::optional<std::string> za = RuchZaPrzelozona(klucz / 2, z)) {
                    if (!za->empty()) ZglosRuszona(klucz, z, ": " + *za);
                    continue;
                }
            const auto b = std::find_if(r.bokiKonca.begin(), r.bokiKonca.end(),
                                        [&](const TBokDrogi& x) { return x.zwrotnica == z; });
            const bool wZakladce = std::binary_search(r.zakladka.begin(), r.zakladka.end(), z);
            if (!wZakladce && b == r.bokiKonca.end()) continue;
            const std::string dlaczego =
                PrzelozenieNaKoncu(klucz, z, b != r.bokiKonca.end() ? std::optional<TBokDrogi>(*b) : std::nullopt);
            if (!dlaczego.empty()) ZglosRuszona(klucz, z, ": " + dlaczego);
        }
    }
}

void StraznikBezpieczenstwa::DrogiDalejPrzelozonych(const std::set<int>& pokazuja) {
    // A switch swung for a way onwards keeps that way part of the aspect's
    // protection while it shows: nothing may come onto it.
    std::set<int> przelozoneSygnaly;
    for (const auto& [kto, p] : przelozone_)
        if (pokazuja.count(kto.first * 2)) przelozoneSygnaly.insert(kto.first);
    for (int s : przelozoneSygnaly) {
        const std::string co = DrogaDalejZajeta(s, -1, false, std::nullopt);
        if (co.empty()) continue;
        for (const auto& [kto, p] : przelozone_)
            if (kto.first == s) ZglosRuszona(s * 2, kto.second, ": " + co);
    }
}

void StraznikBezpieczenstwa::ZapomnijPrzelozenia(bool ciagly, const std::set<int>& pokazuja) {
    const TSRK& c = k_.st.SRK1;
    // Swings of a signal not showing proceed matter only while they move;
    // a switch come to rest the other way is swung no more.
    std::erase_if(przelozone_, [&](const auto& p) {
        const auto z = static_cast<std::size_t>(p.first.second);
        const bool stoi = ciagly && c.Zwrotnice[z].Polozenie == polozeniaPola_[z];
        return stoi && (!pokazuja.count(p.first.first * 2) || (c.Zwrotnice[z].Polozenie > 0.5f) != p.second.minus);
    });
    // A way back, like a swing, holds while the switch moves, whatever the
    // aspect does meanwhile; so does a move beyond a swing.
    for (auto* ruchy : {&powroty_, &ruchyDalej_})
        std::erase_if(*ruchy, [&](const auto& p) {
            const auto z = static_cast<std::size_t>(p.first.second);
            return ciagly && c.Zwrotnice[z].Polozenie == polozeniaPola_[z];
        });
}

}  // namespace nemb::stationrun
