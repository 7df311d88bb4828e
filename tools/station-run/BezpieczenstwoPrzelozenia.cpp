// Points at the end of a proceed aspect's way, from the engine alone: a
// switch of its overlap or of the flank at its end may be swung, under the
// aspect, to the position a way onwards from its end signal wants, and
// back, while no train is near enough to need them; the way onwards then
// belongs to the aspect's protection until it drops or the switch is back.
// Beyond an overlap switch so swung and met facing, that way is where the
// points beyond lie, to the way onwards' end, and they move only to lie for
// a way onwards over it.
#include <algorithm>
#include <cmath>

#include "Bezpieczenstwo.h"
#include "StationRun.h"
#include "engine/Srk.h"
#include "interlocking/Grupy.h"

namespace nemb::stationrun {

namespace {

// A vehicle this close in front of the signal stands at it, or is about to.
constexpr float PrzedSygnalemDalej = 50.0f;
// No train of the engine needs more than this to stop.
constexpr float NajdluzszeHamowanie = 2500.0f;
// Braking in front of the signal as the drivers plan it, with the seconds
// a driver needs to see the signal and a few metres for where the head
// stands within a tick.
constexpr float OpoznienieDalej = 0.7f;  // m/s²
constexpr float ZauwazenieDalej = 3.0f;  // s
constexpr float ZapasDalej = 3.0f;       // m
// The way onwards as far as an overlap reaches: the rest of a circuit and the next.
constexpr float NajdluzszaDrogaDalej = 1500.0f;
// Facing points tried the other way, one after another, looking for a way
// onwards that wants a switch.
constexpr int NajwiecejRozwidlen = 3;
// Two walks share more of an element's parameter than this: not only a point where they touch.
constexpr float WspolnyOdcinek = 1e-4f;

constexpr std::uint8_t Bezczynny = 255;
// A train reaching for a switch going back: the speed it may gain, m/s^2.
constexpr float PrzyspieszenieWPrzelozeniu = 1.0f;
// Blades between their ends: a walk goes down both branches.
constexpr float ObieStrony = 0.5f;

int Partner(const TSRK& c, int z) {
    const int p = c.Zwrotnice[static_cast<std::size_t>(z)].Partner;
    return p >= 0 && p < static_cast<int>(c.Zwrotnice.size()) ? p : -1;
}

// The part lies on switch z (or its partner; a slip's fourth record names
// its partner the other way round).
bool NaZwrotnicy(const TSRK& c, const TKawalek& k, int z) {
    return k.NaZwrotnicy() && (k.element == z || k.element == Partner(c, z) || Partner(c, k.element) == z);
}

// Where the walk first meets one of `zwrotnice` (switch, to minus) facing,
// at its toe: from there on that switch decides where the walk goes. A
// switch met at its heel leaves the course as it is. end() for none.
std::vector<TKawalek>::const_iterator NaOstrzu(const TSRK& c, const std::vector<TKawalek>& g,
                                               const std::vector<std::pair<int, bool>>& zwrotnice) {
    return std::find_if(g.begin(), g.end(), [&](const TKawalek& k) {
        return k.t0 == 0.0f && k.t1 > k.t0 &&
               std::any_of(zwrotnice.begin(), zwrotnice.end(), [&](const auto& z) { return NaZwrotnicy(c, k, z.first); });
    });
}

int ObwodKawalka(const TSRK& c, const TKawalek& k) {
    return k.NaZwrotnicy() ? c.Zwrotnice[k.element].Obwod : c.Tory[k.element].Obwod;
}

bool Na(const std::vector<TKawalek>& kawalki, const TTrain& p) {
    return std::any_of(p.Osie.begin(), p.Osie.end(), [&](const TAxle& os) {
        return std::any_of(kawalki.begin(), kawalki.end(), [&](const TKawalek& k) { return k.Zawiera(os); });
    });
}

// The stretch a movement would come over into the way through flank
// switch b, swung towards it: the switch from its heel out to its toe, and
// out from its toe the rest of its circuit and the next, up to points met
// at their heel lying away from the walk.
void DodajBok(const TSRK& c, SciezkiPola& pole, const TBokDrogi& b, std::vector<TKawalek>& dalej) {
    const auto zi = static_cast<std::uint16_t>(b.zwrotnica);
    for (const TGalaz& g :
         pole.Idz({b.bocznie ? OsNaZwrotnicyBocznie : OsNaZwrotnicyProsto, zi, 0.0f}, false, NajdluzszaDrogaDalej))
        if (!g.kawalki.empty()) {
            TKawalek k = g.kawalki.front();
            std::swap(k.t0, k.t1);  // from its heel out to its toe
            dalej.push_back(k);
            break;
        }
    for (const TGalaz& g : pole.Idz({OsNaZwrotnicyProsto, zi, 0.0f}, true, NajdluzszaDrogaDalej, {}, true)) {
        int obwody = 1, obwod = c.Zwrotnice[zi].Obwod;
        for (const TKawalek& k : g.kawalki) {
            if (ObwodKawalka(c, k) != obwod && ++obwody > 2) break;
            // Points met at their heel lying away from the walk send what
            // comes from beyond them elsewhere.
            if (k.NaZwrotnicy() && k.t0 == 1.0f && !LezyNa(c.Zwrotnice[k.element], k.rodzaj == OsNaZwrotnicyBocznie))
                break;
            obwod = ObwodKawalka(c, k);
            dalej.push_back(k);
        }
    }
}

}  // namespace

std::optional<bool> StraznikBezpieczenstwa::CelZwrotnicy(int z) const {
    const TSRK& c = k_.st.SRK1;
    // A drive running goes where it runs (a crank too); one standing, where it is commanded.
    const TSwitch& w = c.Zwrotnice[static_cast<std::size_t>(TSRK::ZwrotnicaWiodaca(z, Partner(c, z)))];
    if (w.Kierunek != Bezczynny) return w.Kierunek == 1;
    const bool plus = c.ZwNastawionaPlus(z), minus = c.ZwNastawionaMinus(z);
    if (plus == minus) return std::nullopt;
    return minus;
}

std::string StraznikBezpieczenstwa::PrzelozenieNaKoncu(int klucz, int z, const std::optional<TBokDrogi>& bok) {
    const int s = klucz / 2;
    // Its drive stopped as its command was taken off (a throw turning it
    // round gives the new one a moment later): no move to judge now. It
    // goes on when commanded, judged then; left so, it lies undetected,
    // which counts of its own.
    const std::optional<bool> cel = CelZwrotnicy(z);
    if (!cel) return "";
    // Back where the aspect found it, or away from the leg into the way: it
    // goes to guard the aspect, not to leave it, and wants no way onwards.
    const auto w = wlasne_.find(klucz);
    const bool wraca = bok ? *cel != bok->bocznie
                           : w != wlasne_.end() && w->second.count(z) && w->second.at(z) == *cel;
    if (wraca) {
        przelozone_.erase({s, z});
        return PowrotNaKoncu(s, z, *cel);
    }
    return PrzelozeniePrzyDrodze(s, z, *cel, bok);
}

std::string StraznikBezpieczenstwa::PowrotNaKoncu(int s, int z, bool minus) {
    // It still moves, between its ends, where it will lie for the aspect's
    // own way: only while no train could come onto it before it is over,
    // judged as it starts back.
    if (const auto p = powroty_.find({s, z}); p != powroty_.end() && p->second == minus) return "";
    if (std::string co = DojedzieWPrzelozeniu(z); !co.empty()) return co;
    powroty_[{s, z}] = minus;
    return "";
}

std::string StraznikBezpieczenstwa::DojedzieWPrzelozeniu(int z) {
    const TSRK& c = k_.st.SRK1;
    // Its stroke, and its partner's after it: no longer than the drives take.
    const int p = Partner(c, z);
    float t = static_cast<float>(c.Zwrotnice[static_cast<std::size_t>(z)].CzasPrzelozenia) / 1000.0f;
    if (p >= 0) t += static_cast<float>(c.Zwrotnice[static_cast<std::size_t>(p)].CzasPrzelozenia) / 1000.0f;
    // Walked out from the switch every way a train could come onto it: from
    // its toe, and in over each leg.
    std::vector<TGalaz> drogi = pole_.Idz({OsNaZwrotnicyProsto, static_cast<std::uint16_t>(z), 0.0f}, true, NajdluzszeHamowanie);
    for (const TRodzajOsi r : {OsNaZwrotnicyProsto, OsNaZwrotnicyBocznie})
        for (TGalaz& g : pole_.Idz({r, static_cast<std::uint16_t>(z), 0.0f}, false, NajdluzszeHamowanie)) drogi.push_back(std::move(g));
    for (const TTrain& q : c.Pociagi) {
        if (q.Wykolejony || q.Predkosc == 0.0f || q.Osie.empty()) continue;
        const TAxle& czolo = q.Predkosc > 0.0f ? q.Osie.front() : q.Osie.back();
        const float v = std::fabs(q.Predkosc) / 3.6f;
        // As far as it runs meanwhile, gaining speed besides.
        const float zasieg = v * t + 0.5f * PrzyspieszenieWPrzelozeniu * t * t;
        for (const TGalaz& g : drogi)
            for (const TKawalek& k : g.kawalki) {
                if (!k.Zawiera(czolo) || SciezkiPola::JedzieWstecz(czolo, q.Predkosc) == (k.t1 < k.t0)) continue;
                const float odl = k.t1 != k.t0 ? k.od + k.dlugosc * std::fabs((czolo.T - k.t0) / (k.t1 - k.t0)) : k.od;
                if (odl <= zasieg) return "pociąg " + q.Numer + " dojechałby do niej, nim się przełoży";
            }
    }
    return "";
}

std::string StraznikBezpieczenstwa::PrzelozeniePrzyDrodze(int s, int z, bool minus, const std::optional<TBokDrogi>& bok) {
    if (const auto p = przelozone_.find({s, z}); p != przelozone_.end() && p->second.minus == minus) return "";
    if (std::string co = CosNadjezdza(s, DrogaAspektu(s, false)); !co.empty()) return co;
    if (!DlaDrogiDalej(s, z, minus)) return "nie dla drogi dalej";
    if (std::string co = DrogaDalejZajeta(s, z, minus, bok); !co.empty()) return co;
    przelozone_[{s, z}] = {minus, bok};
    return "";
}

std::vector<float> StraznikBezpieczenstwa::PolozeniaDokad() const {
    const TSRK& c = k_.st.SRK1;
    std::vector<float> polozenia(c.Zwrotnice.size());
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) {
        const int n = static_cast<int>(i);
        polozenia[i] = c.Zwrotnice[i].Polozenie;
        const TSwitch& w = c.Zwrotnice[static_cast<std::size_t>(TSRK::ZwrotnicaWiodaca(n, Partner(c, n)))];
        if (w.Kierunek != Bezczynny) polozenia[i] = w.Kierunek == 1 ? 1.0f : 0.0f;
    }
    return polozenia;
}

bool StraznikBezpieczenstwa::DlaDrogiDalej(int s, int z, bool minus) {
    const TSRK& c = k_.st.SRK1;
    const TDrogaAspektu& d = DrogaAspektu(s, false);
    // The way onwards from the end signal as its proceed aspect would open
    // it, over the points as they lie, those on the move at the ends they go to.
    std::vector<float> polozenia = PolozeniaDokad();
    const int p = Partner(c, z);
    for (int n : {z, p})
        if (n >= 0) polozenia[static_cast<std::size_t>(n)] = minus ? 1.0f : 0.0f;
    for (int e : d.sygnalyKonca)
        if (DrogaDalejChce(e, polozenia, z, minus, NajwiecejRozwidlen)) return true;
    return false;
}

void StraznikBezpieczenstwa::BokiKoncaDlaDrogiDalej(const std::set<int>& pokazuja, bool ruszyly) {
    const TSRK& c = k_.st.SRK1;
    if (ruszyly) bezDrogiDalej_.clear();
    for (const auto& [klucz, r] : role_) {
        const int s = klucz / 2;
        if (klucz % 2 || !pokazuja.count(klucz)) continue;
        for (const TBokDrogi& b : r.bokiKonca) {
            const int z = b.zwrotnica;
            if (c.Zwrotnice[static_cast<std::size_t>(z)].Polozenie != (b.bocznie ? 1.0f : 0.0f) ||
                przelozone_.count({s, z}) || bezDrogiDalej_.count({s, z}))
                continue;
            if (DlaDrogiDalej(s, z, b.bocznie)) przelozone_[{s, z}] = {b.bocznie, b};
            else bezDrogiDalej_.insert({s, z});
        }
    }
}

bool StraznikBezpieczenstwa::DrogaDalejChce(int sygnal, std::vector<float>& polozenia, int z, bool minus,
                                            int rozwidlenia) {
    const TSRK& c = k_.st.SRK1;
    const int p = Partner(c, z);
    pole_.UstawPolozenia(&polozenia);
    const TDrogaAspektu dalej = WyznaczDrogeAspektu(c, pole_, sygnal, false, false);
    // It runs over the switch in that position (a switch it trails is
    // walked whatever it lies for), or has it on its flank lying away.
    bool chce = false;
    for (const TGalaz& g : dalej.galezie)
        for (const TKawalek& k : g.kawalki)
            chce = chce || (k.NaZwrotnicy() && (k.element == z || k.element == p) &&
                            (k.rodzaj == OsNaZwrotnicyBocznie) == minus);
    for (int n : {z, p})
        if (const auto b = n >= 0 && !chce ? BokDrogi(pole_, sygnal, dalej, n) : std::nullopt)
            chce = b->bocznie != minus;
    pole_.UstawPolozenia(nullptr);
    if (chce || rozwidlenia == 0) return chce;
    // The way onwards may be laid in any order: the facing points it meets
    // that are not laid for it yet lead to the other ways onwards.
    for (const TGalaz& g : dalej.galezie)
        for (const TKawalek& k : g.kawalki) {
            if (!k.NaZwrotnicy() || k.t0 != 0.0f || k.element == z || k.element == p) continue;
            const float bylo = polozenia[k.element];
            const float inaczej = k.rodzaj == OsNaZwrotnicyBocznie ? 0.0f : 1.0f;
            const int kp = Partner(c, k.element);
            polozenia[k.element] = inaczej;
            if (kp >= 0) polozenia[static_cast<std::size_t>(kp)] = inaczej;
            const bool tak = DrogaDalejChce(sygnal, polozenia, z, minus, rozwidlenia - 1);
            polozenia[k.element] = bylo;
            if (kp >= 0) polozenia[static_cast<std::size_t>(kp)] = bylo;
            if (tak) return true;
        }
    return false;
}

bool StraznikBezpieczenstwa::DrogaDalejPrzez(int sygnal, std::vector<float>& polozenia,
                                             const std::vector<std::pair<int, bool>>& przez, std::pair<int, bool> z,
                                             int rozwidlenia) {
    const TSRK& c = k_.st.SRK1;
    pole_.UstawPolozenia(&polozenia);
    const std::vector<TGalaz> galezie = GalezieAspektu(c, pole_, sygnal, false);
    pole_.UstawPolozenia(nullptr);
    // One branch runs over each of `przez` in its position (one it trails,
    // from the heel it comes to), and over z, if at all, in its own.
    auto lezy = [](const TKawalek& k, const std::pair<int, bool>& w) {
        return (k.rodzaj == OsNaZwrotnicyBocznie) == w.second;
    };
    auto przechodzi = [&](const TGalaz& g) {
        return std::all_of(przez.begin(), przez.end(),
                           [&](const auto& w) {
                               return std::any_of(g.kawalki.begin(), g.kawalki.end(), [&](const TKawalek& k) {
                                   return NaZwrotnicy(c, k, w.first) && lezy(k, w);
                               });
                           }) &&
               std::none_of(g.kawalki.begin(), g.kawalki.end(),
                            [&](const TKawalek& k) { return NaZwrotnicy(c, k, z.first) && !lezy(k, z); });
    };
    if (std::any_of(galezie.begin(), galezie.end(), przechodzi)) return true;
    if (rozwidlenia == 0) return false;
    // Laid in any order: the other facing points it meets, turned.
    for (const TGalaz& g : galezie)
        for (const TKawalek& k : g.kawalki) {
            if (!k.NaZwrotnicy() || k.t0 != 0.0f || NaZwrotnicy(c, k, z.first) ||
                std::any_of(przez.begin(), przez.end(), [&](const auto& w) { return NaZwrotnicy(c, k, w.first); }))
                continue;
            const float bylo = polozenia[k.element];
            const float inaczej = k.rodzaj == OsNaZwrotnicyBocznie ? 0.0f : 1.0f;
            const int kp = Partner(c, k.element);
            polozenia[k.element] = inaczej;
            if (kp >= 0) polozenia[static_cast<std::size_t>(kp)] = inaczej;
            const bool tak = DrogaDalejPrzez(sygnal, polozenia, przez, z, rozwidlenia - 1);
            polozenia[k.element] = bylo;
            if (kp >= 0) polozenia[static_cast<std::size_t>(kp)] = bylo;
            if (tak) return true;
        }
    return false;
}

std::string StraznikBezpieczenstwa::CosNadjezdza(int s, const TDrogaAspektu& d) {
    const TSRK& c = k_.st.SRK1;
    const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(s)];
    std::vector<TKawalek> przed;
    for (const TGalaz& g : pole_.Idz({OsNaTorze, sy.Tor, sy.T}, !sy.Zwrot, PrzedSygnalemDalej))
        przed.insert(przed.end(), g.kawalki.begin(), g.kawalki.end());
    for (const TTrain& p : c.Pociagi) {
        if (p.Wykolejony) continue;
        if (Na(przed, p)) return "pojazd " + p.Numer + " przed sygnałem";
        for (const TGalaz& g : d.galezie)
            if (Na(g.kawalki, p)) return "pojazd " + p.Numer + " na drodze";
    }
    // A train running towards the signal that could no longer stop in front of it.
    const auto dobieg = pole_.Idz({OsNaTorze, sy.Tor, sy.T}, !sy.Zwrot, NajdluzszeHamowanie);
    for (const TTrain& p : c.Pociagi) {
        if (p.Wykolejony || p.Predkosc == 0.0f || p.Osie.empty()) continue;
        const TAxle& czolo = p.Predkosc > 0.0f ? p.Osie.front() : p.Osie.back();
        const float v = std::fabs(p.Predkosc) / 3.6f;
        const float hamowanie = v * v / (2.0f * OpoznienieDalej) + v * ZauwazenieDalej + ZapasDalej;
        for (const TGalaz& g : dobieg)
            for (const TKawalek& k : g.kawalki) {
                if (!k.Zawiera(czolo) || SciezkiPola::JedzieWstecz(czolo, p.Predkosc) == (k.t1 < k.t0)) continue;
                const float odl = k.t1 != k.t0 ? k.od + k.dlugosc * std::fabs((czolo.T - k.t0) / (k.t1 - k.t0)) : k.od;
                if (odl <= hamowanie) return "pociąg " + p.Numer + " nie zatrzyma się przed sygnałem";
            }
    }
    return "";
}

std::string StraznikBezpieczenstwa::DrogaDalejZajeta(int s, int nowa, bool minus, const std::optional<TBokDrogi>& bok) {
    const std::vector<TKawalek> dalej = OchronaDalej(s, nowa, minus, bok);
    if (std::string co = PojazdNaDrodzeDalej(s, dalej); !co.empty()) return co;
    return AspektNaDrodzeDalej(s, dalej);
}

std::vector<TKawalek> StraznikBezpieczenstwa::OchronaDalej(int s, int nowa, bool minus,
                                                          const std::optional<TBokDrogi>& bok) {
    const TSRK& c = k_.st.SRK1;
    const TDrogaAspektu& d = DrogaAspektu(s, false);
    // The way onwards as far as it is the aspect's protection: beyond each
    // swung switch of the overlap, the overlap as the points lie on from it,
    // and beyond one met facing on as a train overrunning the end signal
    // would go, to the end of the way onwards; for each flank switch swung
    // towards the way, the switch and out from its toe the rest of its
    // circuit and the next, what a movement would come over into the way.
    // Each part in the order walked out from the way.
    std::vector<TKawalek> dalej;
    std::vector<std::pair<int, bool>> zakladki;  // switch, swung to minus
    std::vector<TBokDrogi> boki;
    auto dodaj = [&](int z, bool doMinusa, const std::optional<TBokDrogi>& b) {
        if (b) boki.push_back(*b);
        else zakladki.emplace_back(z, doMinusa);
    };
    if (nowa >= 0) dodaj(nowa, minus, bok);
    for (const auto& [kto, p] : przelozone_)
        if (kto.first == s && kto.second != nowa) dodaj(kto.second, p.minus, p.bok);
    auto odPrzelozonej = [&](const std::vector<TKawalek>& g) {
        return std::find_if(g.begin(), g.end(), [&](const TKawalek& k) {
            return std::any_of(zakladki.begin(), zakladki.end(), [&](const auto& z) { return NaZwrotnicy(c, k, z.first); });
        });
    };
    for (const std::vector<TKawalek>& g : d.galezieZakladki) dalej.insert(dalej.end(), odPrzelozonej(g), g.end());
    // Beyond a swung switch met facing the overrunning train goes where the
    // points as they lie lead, not where the overlap the aspect was proved
    // with led: that way, to the end of the way onwards, is the aspect's too.
    if (!zakladki.empty())
        for (const TGalaz& g : ZaKoncem(s, zakladki))
            dalej.insert(dalej.end(), NaOstrzu(c, g.kawalki, zakladki), g.kawalki.end());
    for (const TBokDrogi& b : boki) DodajBok(c, pole_, b, dalej);
    return dalej;
}

std::vector<TGalaz> StraznikBezpieczenstwa::ZaKoncem(int s, const std::vector<std::pair<int, bool>>& przelozone) {
    const TSRK& c = k_.st.SRK1;
    // A switch on its way over, or lying without detection, may send the
    // train either way.
    std::vector<float> polozenia(c.Zwrotnice.size());
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) {
        const int n = static_cast<int>(i);
        const TSwitch& w = c.Zwrotnice[static_cast<std::size_t>(TSRK::ZwrotnicaWiodaca(n, Partner(c, n)))];
        const bool wykryta = c.ZwKontrolaPlus(n) || c.ZwKontrolaMinus(n);
        polozenia[i] = w.Kierunek != Bezczynny || !wykryta ? ObieStrony : c.Zwrotnice[i].Polozenie;
    }
    for (const auto& [z, minus] : przelozone)
        for (int n : {z, Partner(c, z)})
            if (n >= 0) polozenia[static_cast<std::size_t>(n)] = minus ? 1.0f : 0.0f;
    pole_.UstawPolozenia(&polozenia);
    std::vector<TGalaz> galezie;
    for (int e : DrogaAspektu(s, false).sygnalyKonca)
        for (TGalaz& g : GalezieAspektu(c, pole_, e, false)) galezie.push_back(std::move(g));
    pole_.UstawPolozenia(nullptr);
    return galezie;
}

std::optional<std::string> StraznikBezpieczenstwa::RuchZaPrzelozona(int s, int z) {
    const TSRK& c = k_.st.SRK1;
    // A swing being undone (its switch commanded back, a unit's second
    // switch perhaps going first) leaves the way beyond it: each move is
    // judged where it lies, the swung switch's own as a way back.
    std::vector<std::pair<int, bool>> zakladki;
    for (const auto& [kto, p] : przelozone_)
        if (const std::optional<bool> cel = CelZwrotnicy(kto.second);
            kto.first == s && !p.bok && (!cel || *cel == p.minus))
            zakladki.emplace_back(kto.second, p.minus);
    if (zakladki.empty()) return std::nullopt;
    // The swung switches met facing it lies beyond.
    const std::vector<TGalaz> galezie = ZaKoncem(s, zakladki);
    std::vector<std::pair<int, bool>> za;
    for (const auto& [w, minus] : zakladki) {
        if (w == z || w == Partner(c, z) || Partner(c, w) == z) continue;
        for (const TGalaz& g : galezie) {
            const auto od = NaOstrzu(c, g.kawalki, {{w, minus}});
            if (std::any_of(od, g.kawalki.end(), [&](const TKawalek& k) { return NaZwrotnicy(c, k, z); })) {
                za.emplace_back(w, minus);
                break;
            }
        }
    }
    if (za.empty()) return std::nullopt;
    // Stopped as its command was taken off: judged when it goes on.
    const std::optional<bool> cel = CelZwrotnicy(z);
    if (!cel) return "";
    if (const auto r = ruchyDalej_.find({s, z}); r != ruchyDalej_.end() && r->second == *cel) return "";
    // Only to lie for a way onwards such as the swings were excused for,
    // over the swung switches as swung: where such a way runs over it, as
    // it goes. A point it trails set against every such way is none.
    std::vector<float> polozenia = PolozeniaDokad();
    for (const auto& [n, minus] : za)
        for (int q : {n, Partner(c, n)})
            if (q >= 0) polozenia[static_cast<std::size_t>(q)] = minus ? 1.0f : 0.0f;
    for (int q : {z, Partner(c, z)})
        if (q >= 0) polozenia[static_cast<std::size_t>(q)] = *cel ? 1.0f : 0.0f;
    const std::vector<int>& konce = DrogaAspektu(s, false).sygnalyKonca;
    if (std::none_of(konce.begin(), konce.end(),
                     [&](int e) { return DrogaDalejPrzez(e, polozenia, za, {z, *cel}, NajwiecejRozwidlen); }))
        return "nie dla drogi dalej za przełożoną zwrotnicą " + c.Zwrotnice[static_cast<std::size_t>(za.front().first)].Nazwa;
    if (std::string co = CosNadjezdza(s, DrogaAspektu(s, false)); !co.empty()) return co;
    if (std::string co = DrogaDalejZajeta(s, -1, false, std::nullopt); !co.empty()) return co;
    ruchyDalej_[{s, z}] = *cel;
    return "";
}

std::string StraznikBezpieczenstwa::PojazdNaDrodzeDalej(int s, const std::vector<TKawalek>& dalej) const {
    const TSRK& c = k_.st.SRK1;
    // The aspect's own movement aside, no vehicle standing on it or running
    // on it towards the way. One running off along it does not come over it
    // into the way: a train leaving over the points the aspect clears
    // behind.
    auto kuDrodze = [&](const TTrain& p) {
        if (p.Predkosc == 0.0f) return Na(dalej, p);
        return std::any_of(p.Osie.begin(), p.Osie.end(), [&](const TAxle& os) {
            return std::any_of(dalej.begin(), dalej.end(), [&](const TKawalek& k) {
                return k.Zawiera(os) && SciezkiPola::JedzieWstecz(os, p.Predkosc) != (k.t1 < k.t0);
            });
        });
    };
    const auto wlasne = wlasneRuchy_.find(s * 2);
    for (const TTrain& p : c.Pociagi)
        if (!p.Wykolejony && !(wlasne != wlasneRuchy_.end() && wlasne->second.count(p.Numer)) && kuDrodze(p))
            return "pojazd " + p.Numer + " na drodze dalej";
    return "";
}

std::string StraznikBezpieczenstwa::AspektNaDrodzeDalej(int s, const std::vector<TKawalek>& dalej) {
    const TSRK& c = k_.st.SRK1;
    const TDrogaAspektu& d = DrogaAspektu(s, false);
    // No other aspect's way or overlap running on it towards the way, but
    // those from the end signal: they are the ways onwards themselves. Only
    // what runs on it, and that way: around points tracks part and meet
    // within each other's clearance (track 47 passes slip 26 at 2 m), and a
    // movement beside the way onwards, or going off along it, does not come
    // over it into the way.
    auto wspolny = [&](const TKawalek& a) {
        return std::any_of(dalej.begin(), dalej.end(), [&](const TKawalek& b) {
            return a.rodzaj == b.rodzaj && a.element == b.element && (a.t1 > a.t0) != (b.t1 > b.t0) &&
                   std::min(std::max(a.t0, a.t1), std::max(b.t0, b.t1)) -
                           std::max(std::min(a.t0, a.t1), std::min(b.t0, b.t1)) >
                       WspolnyOdcinek;
        });
    };
    for (const auto [t, manewrowy, klucz] : PokazywaneAspekty(c)) {
        if ((t == s && !manewrowy) ||
            std::find(d.sygnalyKonca.begin(), d.sygnalyKonca.end(), t) != d.sygnalyKonca.end())
            continue;
        const TDrogaAspektu& dt = DrogaAspektu(t, manewrowy);
        bool spotyka = std::any_of(dt.zakladka.begin(), dt.zakladka.end(), wspolny);
        for (const TGalaz& g : dt.galezie) spotyka = spotyka || std::any_of(g.kawalki.begin(), g.kawalki.end(), wspolny);
        if (spotyka)
            return "droga dalej pod sygnałem " + c.SygnalyL[static_cast<std::size_t>(t)].Nazwa +
                   (manewrowy ? " Ms2" : " jazda");
    }
    return "";
}

bool StraznikBezpieczenstwa::JednostkaPrzelozonaDalej(int s, int jednostka) {
    const TSRK& c = k_.st.SRK1;
    if (polozenia_.size() != c.Zwrotnice.size()) return false;
    const TJednostka& u = Jednostki[static_cast<std::size_t>(jednostka)];
    const TDrogaAspektu& d = DrogaAspektu(s, false);
    for (int e = 0; e < u.Liczba; ++e) {
        const TElementPola& el = u.Elementy[static_cast<std::size_t>(e)];
        if (el.rodzaj != TElementPola::Zwrotnica) {
            // No way onwards runs over a derailer: one moving is not excused.
            const auto n = static_cast<std::size_t>(el.n);
            if (n < polozeniaWk_.size() && c.Wykolejnice[n].Polozenie != polozeniaWk_[n]) return false;
            continue;
        }
        for (int z : {el.n, Partner(c, el.n)}) {
            if (z < 0 || c.Zwrotnice[static_cast<std::size_t>(z)].Polozenie == polozenia_[static_cast<std::size_t>(z)])
                continue;
            // Stopped as its command was taken off: judged when it goes on.
            const std::optional<bool> cel = CelZwrotnicy(z);
            if (!cel) continue;
            const auto b = std::find_if(d.bokiKonca.begin(), d.bokiKonca.end(),
                                        [&](const TBokDrogi& x) { return x.zwrotnica == z; });
            if (!PrzelozeniePrzyDrodze(s, z, *cel, b != d.bokiKonca.end() ? std::optional<TBokDrogi>(*b) : std::nullopt)
                     .empty())
                return false;
        }
    }
    return true;
}

}  // namespace nemb::stationrun
