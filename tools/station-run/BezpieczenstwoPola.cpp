// The safety watch's checks that read the engine alone: the track graph,
// the points as they lie, the signals' aspects and the trains. They judge
// the interlocking without its own tables, so a fault in those tables
// cannot hide what it lets happen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "Bezpieczenstwo.h"
#include "StationRun.h"
#include "engine/LightSignalRules.h"
#include "engine/SpeedCodes.h"

namespace nemb::stationrun {

namespace {

constexpr double SekundaStrazy = 1.0 / 86400.0;

// A vehicle whose centre line comes closer than this to the centre line of
// a way fouls it.
constexpr float Skrajnia = 3.2f;
// The way's centre line is sampled this finely; the error of a chord of a
// curve of 150 m radius stays below a millimetre.
constexpr float KrokProbek = 0.5f;
// The way's last metres, where what lies beyond its end is cut off.
constexpr float UKonca = 20.0f;
// The chords are searched in runs of this many, each with its box.
constexpr std::size_t CieciwPaczki = 16;
// A train this close in front of a signal while it shows the aspect is the
// movement the aspect is for: it goes on to the way, and no relay sees it
// there before it reaches the next track circuit, which may lie well
// beyond the signal. A train at the top speed runs less than this in a tick.
constexpr float WlasnyRuch = 50.0f;
// The relays take a moment to drop a signal when a vehicle enters its way.
constexpr double Laska = 2.0 * SekundaStrazy;
// No way through the station and its lines is longer.
constexpr float NajdluzszaDrogaAspektu = 10000.0f;
// Braking ahead of a train: the deceleration every driver of the engine
// plans with (the service brake gives twice as much), and a margin for
// where the head stands within a tick.
constexpr float Opoznienie = 0.7f;  // m/s²
constexpr float ZapasHamowania = 3.0f;
// How long after wheels moved blades the interlocking's run-through mark
// is taken for the same run-through.
constexpr double ZnakPoKolach = 30.0 * SekundaStrazy;
// A clock that jumped further (a state loaded) breaks the comparison with
// the last tick.
constexpr double NajdluzszyTick = 5.0 * SekundaStrazy;

constexpr std::uint8_t NapedBezczynny = 255;

TRamka Pusta() { return {}; }
void Dodaj(TRamka& r, const TPunkt& p) {
    if (r.xmin == BrakRamki) {
        r = {p.x, p.y, p.x, p.y};
        return;
    }
    r.xmin = std::min(r.xmin, p.x), r.ymin = std::min(r.ymin, p.y);
    r.xmax = std::max(r.xmax, p.x), r.ymax = std::max(r.ymax, p.y);
}
void Dodaj(TRamka& r, const TRamka& q) {
    if (q.xmin == BrakRamki) return;
    Dodaj(r, TPunkt{q.xmin, q.ymin});
    Dodaj(r, TPunkt{q.xmax, q.ymax});
}
TRamka Poszerz(TRamka r, float o) {
    if (r.xmin == BrakRamki) return r;
    return {r.xmin - o, r.ymin - o, r.xmax + o, r.ymax + o};
}
bool Nachodza(const TRamka& a, const TRamka& b) {
    if (a.xmin == BrakRamki || b.xmin == BrakRamki) return false;
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

// The plane across a walk at the start or the end of part k, its normal pointing out of the walk.
std::optional<TOdcinekSkrajni::TCiecie> CiecieDrogi(SciezkiPola& pole, const TKawalek& k, bool naKoncu) {
    TAxle os;
    os.Rodzaj = k.rodzaj, os.Element = k.element;
    const float t = naKoncu ? k.t1 : k.t0;
    const float wstecz = (k.t1 >= k.t0) == naKoncu ? -0.01f : 0.01f;  // inwards
    os.T = t;
    const TPunkt brzeg = pole.Punkt(os);
    os.T = t + wstecz;
    const TPunkt wewnatrz = pole.Punkt(os);
    const float dx = brzeg.x - wewnatrz.x, dy = brzeg.y - wewnatrz.y, l = std::hypot(dx, dy);
    if (!(l > 0.0f)) return std::nullopt;
    return TOdcinekSkrajni::TCiecie{brzeg, {dx / l, dy / l}};
}

bool SemaforGlowny(int typ) { return (typ >= 100 ? typ - 100 : typ) <= 5; }

// Cuts the stretch a-b of a vehicle at the planes across the way's ends,
// keeping the part within; false when nothing is left. zaA and zaB tell
// which of its ends lay outside.
bool Przytnij(const TOdcinekSkrajni& o, TPunkt& a, TPunkt& b, bool& zaA, bool& zaB) {
    for (const TOdcinekSkrajni::TCiecie& c : o.ciecia) {
        const float sa = (a.x - c.punkt.x) * c.naZewnatrz.x + (a.y - c.punkt.y) * c.naZewnatrz.y;
        const float sb = (b.x - c.punkt.x) * c.naZewnatrz.x + (b.y - c.punkt.y) * c.naZewnatrz.y;
        if (sa > 0.0f && sb > 0.0f) return false;
        if (sa > 0.0f || sb > 0.0f) {
            const float u = sa / (sa - sb);
            (sa > 0.0f ? a : b) = TPunkt{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
            (sa > 0.0f ? zaA : zaB) = true;
        }
    }
    return true;
}

std::string Metry(float m) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f m", static_cast<double>(m));
    return t;
}

std::string Element(const TSRK& c, std::uint8_t rodzaj, std::uint16_t element) {
    if (RodzajNaZwrotnicy(rodzaj)) return "zwrotnica " + c.Zwrotnice[element].Nazwa;
    return "tor " + std::to_string(element);
}

// A stretch's centre line sampled, and the boxes of its runs of chords
// widened by the clearance, and of the whole.
void Obrysuj(SciezkiPola& pole, TOdcinekSkrajni& o) {
    pole.Probki(o.kawalek, KrokProbek, o.punkty);
    o.ramka = Pusta();
    for (std::size_t j = 0; j + 1 < o.punkty.size(); j += CieciwPaczki) {
        TRamka r = Pusta();
        for (std::size_t k = j; k <= std::min(j + CieciwPaczki, o.punkty.size() - 1); ++k) Dodaj(r, o.punkty[k]);
        o.ramkiPaczek.push_back(Poszerz(r, Skrajnia));
        Dodaj(o.ramka, o.ramkiPaczek.back());
    }
}

}  // namespace

void StraznikBezpieczenstwa::SprawdzPole() {
    const TSRK& c = k_.st.SRK1;
    ZbierzPojazdy();
    for (int n = 0; n < c.LiczbaPociagow(); ++n) {
        const TTrain& p = c.Pociagi[static_cast<std::size_t>(n)];
        if (p.Predkosc != 0.0f && !p.Wykolejony && !c.PociagPozaStrefa(n)) {
            czasRuchu_ += krok_;
            break;
        }
    }
    SkrajniaDrog();
    Rozprucia();
    ZwrotnicePrzedPociagami();
    BokiIZakladki();
    MijaniaSygnalow();

    polozeniaPola_.resize(c.Zwrotnice.size());
    kierunkiZw_.resize(c.Zwrotnice.size());
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) {
        polozeniaPola_[i] = c.Zwrotnice[i].Polozenie;
        kierunkiZw_[i] = c.Zwrotnice[i].Kierunek;
    }
    polozeniaWkPola_.resize(c.Wykolejnice.size());
    kierunkiWk_.resize(c.Wykolejnice.size());
    for (std::size_t i = 0; i < c.Wykolejnice.size(); ++i) {
        polozeniaWkPola_[i] = c.Wykolejnice[i].Polozenie;
        kierunkiWk_[i] = c.Wykolejnice[i].Kierunek;
    }
}

void StraznikBezpieczenstwa::ZbierzPojazdy() {
    const TSRK& c = k_.st.SRK1;
    pojazdy_.resize(c.Pociagi.size());
    std::size_t ile = 0;
    for (std::size_t n = 0; n < c.Pociagi.size(); ++n) {
        const TTrain& p = c.Pociagi[n];
        // A derailed train is counted already, and off the rails no
        // circuit sees it: it would foul every way near it for the rest of
        // the run.
        if (p.Wykolejony || p.Osie.empty()) continue;
        TPojazd& v = pojazdy_[ile++];
        v.n = static_cast<int>(n);
        v.punkty.clear();
        v.ramka = Pusta();
        for (const TAxle& os : p.Osie) {
            v.punkty.push_back(pole_.Punkt(os));
            Dodaj(v.ramka, v.punkty.back());
        }
    }
    pojazdy_.resize(ile);
}

std::vector<TGalaz> GalezieAspektu(const TSRK& c, SciezkiPola& pole, int s, bool manewrowy) {
    const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(s)];
    auto koniec = [&](const TPrzedmiotDrogi& q) {
        if (!q.naprzeciw) return false;
        switch (q.rodzaj) {
        case TIndeksDrogi::Rodzaj::SygnalL: {
            const TRodzajSygnalu r = RodzajSygnalu(c.SygnalyL[q.indeks].Typ);
            return r == TRodzajSygnalu::Glowny || (manewrowy && r == TRodzajSygnalu::Manewrowy);
        }
        case TIndeksDrogi::Rodzaj::SygnalM:
            return SemaforGlowny(c.SygnalyM[q.indeks].Typ);
        case TIndeksDrogi::Rodzaj::Wskaznik:
            return manewrowy && c.Wskazniki[q.indeks].Kod == KodW5;
        case TIndeksDrogi::Rodzaj::Wykolejnica:
            return false;
        }
        return false;
    };
    // Beyond the track circuits (the sidings worked by hand) no relay sees a
    // vehicle, and the interlocking answers for nothing there.
    return pole.Idz({OsNaTorze, sy.Tor, sy.T}, sy.Zwrot, NajdluzszaDrogaAspektu, koniec, true);
}

TDrogaAspektu WyznaczDrogeAspektu(const TSRK& c, SciezkiPola& pole, int s, bool manewrowy, bool zBokami) {
    TDrogaAspektu d;
    const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(s)];
    const TMiejsce start{OsNaTorze, sy.Tor, sy.T};
    d.galezie = GalezieAspektu(c, pole, s, manewrowy);
    for (const TGalaz& g : d.galezie) {
        if (g.kawalki.empty()) continue;
        // A shunting movement may be let onto a track where vehicles stand:
        // the plain track beyond the way's last points.
        std::size_t poPunktach = 0;
        for (std::size_t i = 0; i < g.kawalki.size(); ++i)
            if (g.kawalki[i].NaZwrotnicy()) poPunktach = i + 1;
        // The planes across the way at the signal and where it leaves its
        // last element.
        const auto poczatek = CiecieDrogi(pole, g.kawalki.front(), false);
        const auto koniecDrogi = CiecieDrogi(pole, g.kawalki.back(), true);
        const float dlugosc = g.kawalki.back().od + g.kawalki.back().dlugosc;
        for (std::size_t i = 0; i < g.kawalki.size(); ++i) {
            TOdcinekSkrajni o;
            o.kawalek = g.kawalki[i];
            o.wjazd = manewrowy && i >= poPunktach;
            if (poczatek && o.kawalek.od < UKonca) o.ciecia.push_back(*poczatek);
            if (koniecDrogi && o.kawalek.od + o.kawalek.dlugosc > dlugosc - UKonca) o.ciecia.push_back(*koniecDrogi);
            Obrysuj(pole, o);
            Dodaj(d.ramka, o.ramka);
            d.odcinki.push_back(std::move(o));
        }
    }
    for (const TGalaz& g : pole.Idz(start, !sy.Zwrot, WlasnyRuch))
        d.przed.insert(d.przed.end(), g.kawalki.begin(), g.kawalki.end());
    for (const TGalaz& g : d.galezie)
        if (g.koniec && g.koniec->rodzaj == TIndeksDrogi::Rodzaj::SygnalL &&
            std::find(d.sygnalyKonca.begin(), d.sygnalyKonca.end(), static_cast<int>(g.koniec->indeks)) ==
                d.sygnalyKonca.end())
            d.sygnalyKonca.push_back(static_cast<int>(g.koniec->indeks));
    d.zwrotnice = ZwrotniceDrogi(c, d, false);
    if (!manewrowy) {
        WyznaczBokiDrogi(c, pole, s, d, zBokami);
        for (int z : ZwrotniceDrogi(c, d, true))
            if (!std::binary_search(d.zwrotnice.begin(), d.zwrotnice.end(), z)) d.zwrotniceZakladki.push_back(z);
    }
    return d;
}

TSkrajnia WyznaczSkrajnie(SciezkiPola& pole, const std::vector<TKawalek>& kawalki, bool ciac) {
    TSkrajnia s;
    std::optional<TOdcinekSkrajni::TCiecie> ciecie;
    float dlugosc = 0.0f;
    if (ciac && !kawalki.empty()) {
        ciecie = CiecieDrogi(pole, kawalki.back(), true);
        dlugosc = kawalki.back().od + kawalki.back().dlugosc;
    }
    for (const TKawalek& k : kawalki) {
        TOdcinekSkrajni o;
        o.kawalek = k;
        if (ciecie && k.od + k.dlugosc > dlugosc - UKonca) o.ciecia.push_back(*ciecie);
        Obrysuj(pole, o);
        Dodaj(s.ramka, o.ramka);
        s.odcinki.push_back(std::move(o));
    }
    return s;
}

namespace {

float Odleglosc(const std::vector<TOdcinekSkrajni>& odcinki, const TRamka& ramka, const std::vector<TPunkt>& linia) {
    float najblizej = std::numeric_limits<float>::max();
    TRamka cala = Pusta();
    for (const TPunkt& p : linia) Dodaj(cala, p);
    if (!Nachodza(cala, ramka)) return najblizej;
    for (const TOdcinekSkrajni& o : odcinki) {
        if (!Nachodza(cala, o.ramka)) continue;
        for (std::size_t i = 0; i + 1 < linia.size(); ++i) {
            TPunkt a = linia[i], b = linia[i + 1];
            bool zaA = false, zaB = false;
            if (!Przytnij(o, a, b, zaA, zaB)) continue;
            TRamka r = Pusta();
            Dodaj(r, a), Dodaj(r, b);
            for (std::size_t m = 0; m < o.ramkiPaczek.size(); ++m) {
                if (!Nachodza(r, o.ramkiPaczek[m])) continue;
                const std::size_t pierwsza = m * CieciwPaczki;
                for (std::size_t j = pierwsza; j < pierwsza + CieciwPaczki && j + 1 < o.punkty.size(); ++j)
                    najblizej = std::min(najblizej, OdlegloscOdcinkow(a, b, o.punkty[j], o.punkty[j + 1]));
            }
        }
    }
    return najblizej;
}

}  // namespace

float OdlegloscOdDrogi(const TDrogaAspektu& d, const std::vector<TPunkt>& linia) {
    return Odleglosc(d.odcinki, d.ramka, linia);
}

float OdlegloscOdSkrajni(const TSkrajnia& s, const std::vector<TPunkt>& linia) {
    return Odleglosc(s.odcinki, s.ramka, linia);
}

const TDrogaAspektu& StraznikBezpieczenstwa::DrogaAspektu(int s, bool manewrowy) {
    const TSRK& c = k_.st.SRK1;
    // The ways, and what protects their flanks, hold while no point or derailer moves.
    const std::size_t n = c.Zwrotnice.size() + c.Wykolejnice.size();
    auto polozenie = [&](std::size_t i) {
        return i < c.Zwrotnice.size() ? c.Zwrotnice[i].Polozenie : c.Wykolejnice[i - c.Zwrotnice.size()].Polozenie;
    };
    bool leza = polozeniaDrog_.size() == n;
    for (std::size_t i = 0; leza && i < n; ++i) leza = polozeniaDrog_[i] == polozenie(i);
    if (!leza) {
        drogiAspektow_.clear();
        polozeniaDrog_.resize(n);
        for (std::size_t i = 0; i < n; ++i) polozeniaDrog_[i] = polozenie(i);
    }
    const int klucz = s * 2 + manewrowy;
    auto it = drogiAspektow_.find(klucz);
    if (it == drogiAspektow_.end()) it = drogiAspektow_.emplace(klucz, WyznaczDrogeAspektu(c, pole_, s, manewrowy, boki_)).first;
    return it->second;
}

std::vector<TAspekt> PokazywaneAspekty(const TSRK& c) {
    std::vector<TAspekt> a;
    for (std::size_t s = 0; s < c.SygnalyL.size(); ++s) {
        const TSignalL& sy = c.SygnalyL[s];
        // Only main and shunting signals let a movement onto a way; distant
        // signals and repeaters tell what the next one shows.
        const TRodzajSygnalu rodzaj = RodzajSygnalu(sy.Typ);
        if (rodzaj != TRodzajSygnalu::Glowny && rodzaj != TRodzajSygnalu::Manewrowy) continue;
        const bool jazda = rodzaj == TRodzajSygnalu::Glowny && (sy.DrogaVmax || sy.Droga100 || sy.Droga60 || sy.Droga40);
        const int n = static_cast<int>(s);
        if (jazda) a.push_back({n, false, n * 2});
        if (sy.Manewrowy) a.push_back({n, true, n * 2 + 1});
    }
    return a;
}

void StraznikBezpieczenstwa::SkrajniaDrog() {
    const TSRK& c = k_.st.SRK1;
    std::set<int> pokazuja;
    std::set<std::string> widziane;
    std::vector<char> wSkrajni;
    for (const auto [s, manewrowy, klucz] : PokazywaneAspekty(c)) {
        const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(s)];
        pokazuja.insert(klucz);
        const double od = aspektOd_.emplace(klucz, czas_).first->second;
        const TDrogaAspektu& d = DrogaAspektu(s, manewrowy);
        for (const TPojazd& v : pojazdy_) {
            if (!Nachodza(v.ramka, d.ramka)) continue;
            const TTrain& p = c.Pociagi[static_cast<std::size_t>(v.n)];
            std::set<std::string>& wlasne = wlasneRuchy_[klucz];
            if (wlasne.count(p.Numer)) continue;
            const bool wlasny = std::any_of(p.Osie.begin(), p.Osie.end(), [&](const TAxle& os) {
                return std::any_of(d.przed.begin(), d.przed.end(), [&](const TKawalek& k) { return k.Zawiera(os); });
            });
            if (wlasny) {
                wlasne.insert(p.Numer);
                continue;
            }

            // Every stretch of the vehicle between two axle points against
            // every chord of the way; the axles of stretches within the
            // clearance are marked.
            wSkrajni.assign(p.Osie.size(), 0);
            float najblizej = std::numeric_limits<float>::max();
            const TOdcinekSkrajni* gdzie = nullptr;
            std::size_t ktora = 0;
            const std::size_t odcinkow = std::max<std::size_t>(1, v.punkty.size() - 1);
            for (const TOdcinekSkrajni& o : d.odcinki) {
                if (!Nachodza(v.ramka, o.ramka)) continue;
                for (std::size_t i = 0; i < odcinkow; ++i) {
                    const std::size_t i2 = std::min(i + 1, v.punkty.size() - 1);
                    TPunkt a = v.punkty[i], b = v.punkty[i2];
                    bool zaA = false, zaB = false;
                    if (!Przytnij(o, a, b, zaA, zaB)) continue;
                    TRamka r = Pusta();
                    Dodaj(r, a), Dodaj(r, b);
                    if (!Nachodza(r, o.ramka)) continue;
                    for (std::size_t m = 0; m < o.ramkiPaczek.size(); ++m) {
                        if (!Nachodza(r, o.ramkiPaczek[m])) continue;
                        const std::size_t pierwsza = m * CieciwPaczki;
                        for (std::size_t j = pierwsza; j < pierwsza + CieciwPaczki && j + 1 < o.punkty.size(); ++j) {
                            const float odl = OdlegloscOdcinkow(a, b, o.punkty[j], o.punkty[j + 1]);
                            if (odl >= Skrajnia) continue;
                            if (!zaA) wSkrajni[i] = 1;
                            if (!zaB) wSkrajni[i2] = 1;
                            if (odl < najblizej) najblizej = odl, gdzie = &o, ktora = zaA ? i2 : i;
                        }
                    }
                }
            }
            if (!gdzie) continue;

            // Onto the plain track a shunting movement may find occupied,
            // and goes on there on sight: whatever stands or moves there,
            // the interlocking sees only an occupied track.
            if (manewrowy) {
                bool wolno = true;
                for (std::size_t i = 0; wolno && i < p.Osie.size(); ++i) {
                    if (!wSkrajni[i]) continue;
                    const TAxle& os = p.Osie[i];
                    wolno = std::any_of(d.odcinki.begin(), d.odcinki.end(), [&](const TOdcinekSkrajni& o) {
                        return o.wjazd && os.NaTorze() && o.kawalek.element == os.Element;
                    });
                }
                if (wolno) continue;
            }

            const std::string kto = std::to_string(klucz) + ":" + p.Numer;
            widziane.insert(kto);
            const double wszedl = wSkrajniOd_.emplace(kto, czas_).first->second;
            // One that was there when the signal cleared has no grace.
            if (wszedl > od && czas_ - wszedl < Laska) continue;
            const TAxle& os = p.Osie[ktora];
            Zglos(PojazdWSkrajni, kto,
                  "sygnał " + sy.Nazwa + (manewrowy ? " Ms2" : " jazda") + ": " + p.Numer + " " +
                      Metry(najblizej) + " od drogi na " +
                      Element(c, gdzie->kawalek.rodzaj, gdzie->kawalek.element) + ", oś na " +
                      (os.PozaTorem() ? std::string("ziemi") : Element(c, os.Rodzaj, os.Element)) + " (obwód " +
                      std::to_string(c.ObwodOsi(os)) + ")");
        }
    }
    std::erase_if(aspektOd_, [&](const auto& a) { return !pokazuja.count(a.first); });
    std::erase_if(wlasneRuchy_, [&](const auto& a) { return !pokazuja.count(a.first); });
    std::erase_if(wSkrajniOd_, [&](const auto& a) { return !widziane.count(a.first); });
}

void StraznikBezpieczenstwa::Rozprucia() {
    const TSRK& c = k_.st.SRK1;
    const bool ciagly = krok_ <= NajdluzszyTick && polozeniaPola_.size() == c.Zwrotnice.size();
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) {
        const TSwitch& z = c.Zwrotnice[i];
        const int w = TSRK::ZwrotnicaWiodaca(static_cast<int>(i),
                                             z.Partner < static_cast<int>(c.Zwrotnice.size()) ? z.Partner : -1);
        const TSwitch& zw = c.Zwrotnice[static_cast<std::size_t>(w)];
        // Nothing but the wheels moves blades whose drive stands; the
        // interlocking marks a run-through it detects on the switch too.
        const bool napedStoi =
            zw.Kierunek == NapedBezczynny && (!ciagly || kierunkiZw_[static_cast<std::size_t>(w)] == NapedBezczynny);
        if (ciagly && napedStoi && polozeniaPola_[i] != z.Polozenie) {
            Zglos(Rozprucie, "zw" + std::to_string(w), "zwrotnica " + z.Nazwa + " przestawiona kołami");
            rozprucieKolami_ = czas_;
        }
    }
    // The interlocking marks a run-through it detects on one switch of the
    // point unit, which need not be the one the wheels moved: a mark
    // following wheels that moved blades is that same run-through.
    auto oznaczone = [&](const auto& tabela, std::vector<std::uint8_t>& byly, const char* klucz, const char* co) {
        const bool ciaglyZnak = krok_ <= NajdluzszyTick && byly.size() == tabela.size();
        for (std::size_t i = 0; i < tabela.size(); ++i)
            if (ciaglyZnak && tabela[i].Rozpruta && !byly[i] && czas_ - rozprucieKolami_ > ZnakPoKolach)
                Zglos(Rozprucie, klucz + std::to_string(i), co + tabela[i].Nazwa + " oznaczona jako rozpruta");
        byly.resize(tabela.size());
        for (std::size_t i = 0; i < tabela.size(); ++i) byly[i] = tabela[i].Rozpruta;
    };
    oznaczone(c.Zwrotnice, rozpruteZw_, "znak-zw", "zwrotnica ");
    oznaczone(c.Wykolejnice, rozpruteWk_, "znak-wk", "wykolejnica ");
}

void StraznikBezpieczenstwa::ZwrotnicePrzedPociagami() {
    const TSRK& c = k_.st.SRK1;
    std::vector<TPrzedPociagiem> zwrotnice(c.Zwrotnice.size()), wykolejnice(c.Wykolejnice.size());
    auto zapisz = [](TPrzedPociagiem& t, const TTrain& p, float odl) {
        if (t.pociag.empty() || odl < t.odl) t = {p.Numer, std::fabs(p.Predkosc), odl};
    };
    for (const TTrain& p : c.Pociagi) {
        if (p.Wykolejony || p.Predkosc == 0.0f || p.Osie.empty()) continue;
        const TAxle& czolo = p.Predkosc > 0.0f ? p.Osie.front() : p.Osie.back();
        if (czolo.PozaTorem()) continue;
        const float v = std::fabs(p.Predkosc) / 3.6f;
        const float droga = v * v / (2.0f * Opoznienie) + ZapasHamowania;
        const auto galezie =
            pole_.Idz({czolo.Rodzaj, czolo.Element, czolo.T}, SciezkiPola::JedzieWstecz(czolo, p.Predkosc), droga,
                      [&](const TPrzedmiotDrogi& q) {
                          if (q.rodzaj == TIndeksDrogi::Rodzaj::Wykolejnica) zapisz(wykolejnice[q.indeks], p, q.odleglosc);
                          return false;
                      });
        // The points under the head are under the train, not ahead of it.
        for (const TGalaz& g : galezie)
            for (std::size_t i = 1; i < g.kawalki.size(); ++i)
                if (g.kawalki[i].NaZwrotnicy()) zapisz(zwrotnice[g.kawalki[i].element], p, g.kawalki[i].od);
    }
    // Points that moved since the last tick, by their drive (wheels move
    // them too, which is a run-through), while ahead of a moving train then
    // or now: the head may reach them within the tick they start moving.
    const bool ciagly = krok_ <= NajdluzszyTick && przedZw_.size() == zwrotnice.size() &&
                        przedWk_.size() == wykolejnice.size() && polozeniaPola_.size() == zwrotnice.size() &&
                        polozeniaWkPola_.size() == wykolejnice.size();
    auto sprawdz = [&](const auto& tabela, const std::vector<float>& polozenia, const std::vector<std::uint8_t>& kierunki,
                       const std::vector<TPrzedPociagiem>& teraz, const std::vector<TPrzedPociagiem>& przedtem,
                       const char* klucz, const char* co) {
        for (std::size_t i = 0; i < tabela.size(); ++i) {
            const TPrzedPociagiem& t = !teraz[i].pociag.empty() ? teraz[i] : przedtem[i];
            if (t.pociag.empty() || tabela[i].Polozenie == polozenia[i]) continue;
            const int w = TSRK::ZwrotnicaWiodaca(static_cast<int>(i),
                                                 tabela[i].Partner < static_cast<int>(tabela.size()) ? tabela[i].Partner : -1);
            const auto wi = static_cast<std::size_t>(w);
            if (tabela[wi].Kierunek == NapedBezczynny && kierunki[wi] == NapedBezczynny) continue;
            char v[32];
            std::snprintf(v, sizeof v, "%.0f km/h", static_cast<double>(t.predkosc));
            Zglos(ZwrotnicaPrzedPociagiem, klucz + std::to_string(w),
                  co + tabela[i].Nazwa + " przed " + t.pociag + " (" + v + ", " + Metry(t.odl) + ")");
        }
    };
    if (ciagly) {
        sprawdz(c.Zwrotnice, polozeniaPola_, kierunkiZw_, zwrotnice, przedZw_, "zw", "zwrotnica ");
        sprawdz(c.Wykolejnice, polozeniaWkPola_, kierunkiWk_, wykolejnice, przedWk_, "wk", "wykolejnica ");
    }
    przedZw_.swap(zwrotnice);
    przedWk_.swap(wykolejnice);
}

}  // namespace nemb::stationrun
