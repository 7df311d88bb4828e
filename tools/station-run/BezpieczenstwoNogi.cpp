// Points in their stroke at a proceed aspect, from the engine alone. Blades
// on their way over may still lead a movement either way, so what either
// position opens into the aspect's overlap, onto the way a train running
// past its end signal takes where that leaves the overlap as the aspect
// found it, or into its way from beside, is open until they are over: a
// vehicle standing there, or coming along it towards the aspect, puts the
// aspect to stop at once, as it would with the points lying still in the
// position that opens it.
#include <algorithm>
#include <cmath>
#include <string>

#include "Bezpieczenstwo.h"
#include "StationRun.h"
#include "engine/LightSignalRules.h"
#include "engine/Srk.h"

namespace nemb::stationrun {

namespace {

// The interlocking drops an aspect a tick or two after the field calls for
// it; this leaves it a few more.
constexpr double LaskaNogi = 0.3 / 86400.0;
constexpr double TolerancjaNogi = 0.5 / 86400000.0;
// A guard ends a leg, and the next main signal the way past the end
// signal, well before these in the built-in station; they keep a walk on
// another layout finite.
constexpr float NajdluzszaNogaSkoku = 1000.0f;
constexpr float NajdluzszyWybieg = 1500.0f;
// A guard this close to where a leg enters its circuit stands at the joint.
constexpr float StrazPrzyStyku = 5.0f;
// Blades on their way over: a walk goes down both legs.
constexpr float WSkokuObie = 0.5f;

// Detected in neither end: from the moment its command goes until it is
// detected where it went (a unit's second switch waiting, commanded, while
// the first goes over, too), a movement may find it either way.
bool WSkoku(const TSRK& c, int z) { return !c.ZwKontrolaPlus(z) && !c.ZwKontrolaMinus(z); }

int ObwodCzesci(const TSRK& c, const TKawalek& k) {
    return k.NaZwrotnicy() ? c.Zwrotnice[k.element].Obwod : c.Tory[k.element].Obwod;
}

// Per element (tracks, then switches' branches), whether a part of the legs lies on it.
std::size_t SlotNogi(const TSRK& c, std::uint8_t rodzaj, std::uint16_t element) {
    if (!RodzajNaZwrotnicy(rodzaj)) return element;
    return c.Tory.size() + 2 * static_cast<std::size_t>(element) + (rodzaj == OsNaZwrotnicyBocznie);
}

}  // namespace

std::vector<StraznikBezpieczenstwa::TNoga> StraznikBezpieczenstwa::WyznaczNogi(int s, int klucz,
                                                                              std::vector<float>& polozenia) {
    const TSRK& c = k_.st.SRK1;
    // The way as the points lie, with the flank switches at its end.
    const TDrogaAspektu& d = DrogaAspektu(s, false);
    const auto wlasne = wlasne_.find(klucz);
    std::vector<TNoga> nogi;
    const auto dodaj = [&](const TKawalek& k, int zwrotnica) { nogi.push_back({k, zwrotnica}); };

    // A movement coming towards the aspect stops at a light signal or a
    // main semaphore facing it, and is thrown off by a derailer on.
    const SciezkiPola::Koniec straz = [&](const TPrzedmiotDrogi& q) {
        switch (q.rodzaj) {
        case TIndeksDrogi::Rodzaj::SygnalL: {
            const TRodzajSygnalu r = RodzajSygnalu(c.SygnalyL[q.indeks].Typ);
            return !q.naprzeciw && (r == TRodzajSygnalu::Glowny || r == TRodzajSygnalu::Manewrowy);
        }
        case TIndeksDrogi::Rodzaj::SygnalM: {
            const int typ = c.SygnalyM[q.indeks].Typ;
            return !q.naprzeciw && (typ >= 100 ? typ - 100 : typ) <= 5;
        }
        case TIndeksDrogi::Rodzaj::Wykolejnica:
            return c.WkKontrolaPlus(static_cast<int>(q.indeks));
        case TIndeksDrogi::Rodzaj::Wskaznik:
            return false;
        }
        return false;
    };
    // A leg walked out from `start` against a movement coming in: all of
    // it opened by `zwrotnica` when that is not -1, else from the first
    // switch in its stroke it passes by a leg (one entered at its toe is
    // trailed from either leg whichever way it lies).
    const auto noga = [&](const TMiejsce& start, bool wstecz, int zwrotnica) {
        for (TGalaz& g : pole_.IdzPodPrad(start, wstecz, NajdluzszaNogaSkoku, straz, true)) {
            // A guard standing at its circuit's joint leaves that circuit
            // off the leg: no relay would tell a vehicle there from one
            // standing behind it.
            if (g.koniec) {
                const int ostatni = g.kawalki.empty() ? -1 : ObwodCzesci(c, g.kawalki.back());
                float wObwodzie = 0.0f;
                std::size_t n = g.kawalki.size();
                while (n > 0 && ObwodCzesci(c, g.kawalki[n - 1]) == ostatni) wObwodzie += g.kawalki[--n].dlugosc;
                if (n > 0 && wObwodzie <= StrazPrzyStyku) g.kawalki.resize(n);
            }
            int otwiera = zwrotnica;
            for (const TKawalek& k : g.kawalki) {
                if (otwiera < 0 && k.NaZwrotnicy() && k.t0 == 1.0f && polozenia[k.element] == WSkokuObie)
                    otwiera = k.element;
                if (otwiera >= 0) dodaj(k, otwiera);
            }
        }
    };

    pole_.UstawPolozenia(&polozenia);
    // Past each end signal, as a train running past it would go: over the
    // overlap (the rest of the end circuit and the next), and on where a
    // switch there leads away from it as the aspect found it, to the next
    // main signal facing the train. What lies beyond a switch in its stroke
    // met facing is open; so are the legs of the points along it.
    std::vector<int> konce;
    for (const TGalaz& g : GalezieAspektu(c, pole_, s, false))
        if (g.koniec && g.koniec->rodzaj == TIndeksDrogi::Rodzaj::SygnalL &&
            std::find(konce.begin(), konce.end(), static_cast<int>(g.koniec->indeks)) == konce.end())
            konce.push_back(static_cast<int>(g.koniec->indeks));
    std::vector<int> napotkane;  // switches the way past the end goes over
    for (const int e : konce) {
        const TSignalL& sy = c.SygnalyL[static_cast<std::size_t>(e)];
        const auto glowny = [&](const TPrzedmiotDrogi& q) {
            return q.naprzeciw && q.rodzaj == TIndeksDrogi::Rodzaj::SygnalL &&
                   RodzajSygnalu(c.SygnalyL[q.indeks].Typ) == TRodzajSygnalu::Glowny;
        };
        for (const TGalaz& g : pole_.Idz({OsNaTorze, sy.Tor, sy.T}, sy.Zwrot, NajdluzszyWybieg, glowny, true)) {
            int obwody = 0, obwod = -2, otwiera = -1;
            bool obok = false;  // off the overlap as the aspect found it
            for (const TKawalek& k : g.kawalki) {
                if (ObwodCzesci(c, k) != obwod) ++obwody, obwod = ObwodCzesci(c, k);
                const bool naZwrotnicy = k.NaZwrotnicy();
                const bool naprzeciw = naZwrotnicy && k.t0 == 0.0f;
                if (naprzeciw && otwiera < 0 && polozenia[k.element] == WSkokuObie) otwiera = k.element;
                if (naprzeciw && wlasne != wlasne_.end())
                    if (const auto z = wlasne->second.find(k.element); z != wlasne->second.end())
                        obok = obok || (k.rodzaj == OsNaZwrotnicyBocznie) != z->second;
                if (obwody > 2 && !obok) break;
                if (otwiera >= 0) dodaj(k, otwiera);
                if (!naZwrotnicy) continue;
                napotkane.push_back(k.element);
                // The switch's other leg: a movement on it trails the switch
                // onto this way, whichever way it lies. Met facing in its
                // stroke, the walk goes down that leg itself.
                const bool wSkoku = polozenia[k.element] == WSkokuObie;
                if (naprzeciw && wSkoku) continue;
                const int przez = wSkoku ? static_cast<int>(k.element) : otwiera;
                const std::uint8_t inna = k.rodzaj == OsNaZwrotnicyProsto ? OsNaZwrotnicyBocznie : OsNaZwrotnicyProsto;
                noga({inna, k.element, 0.0f}, false, przez);
            }
        }
    }
    // A switch in its stroke beside the way or its end, one of whose legs
    // leads into them: the leg out from its toe is open.
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) {
        const int z = static_cast<int>(i);
        if (polozenia[i] != WSkokuObie || std::binary_search(d.zwrotnice.begin(), d.zwrotnice.end(), z) ||
            std::find(napotkane.begin(), napotkane.end(), z) != napotkane.end())
            continue;
        std::optional<TBokDrogi> bok;
        for (const TBokDrogi& b : d.bokiKonca)
            if (b.zwrotnica == z) bok = b;
        if (!bok) {
            pole_.UstawPolozenia(nullptr);
            bok = BokDrogi(pole_, s, d, z);
            pole_.UstawPolozenia(&polozenia);
        }
        if (!bok) continue;
        const std::uint8_t ku = bok->bocznie ? OsNaZwrotnicyBocznie : OsNaZwrotnicyProsto;
        const auto zi = static_cast<std::uint16_t>(z);
        dodaj({ku, zi, 1.0f, 0.0f, 0.0f, 0.0f}, z);  // the leg itself, from its heel out to its toe
        noga({ku, zi, 0.0f}, true, z);
    }
    pole_.UstawPolozenia(nullptr);
    return nogi;
}

void StraznikBezpieczenstwa::NogiWSkoku(const std::set<int>& pokazuja) {
    const TSRK& c = k_.st.SRK1;
    // The field as the walks take it: switches in their stroke both ways,
    // the rest as they lie. The legs hold while that stays so.
    std::vector<float> polozenia(c.Zwrotnice.size());
    bool skok = false;
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) {
        const bool w = WSkoku(c, static_cast<int>(i));
        polozenia[i] = w ? WSkokuObie : c.Zwrotnice[i].Polozenie;
        skok = skok || w;
    }
    if (!skok) {
        nogiAspektow_.clear();
        polozeniaNog_.clear();
        naNodzeOd_.clear();
        return;
    }
    if (polozenia != polozeniaNog_) {
        nogiAspektow_.clear();
        polozeniaNog_ = polozenia;
    }
    std::set<std::string> widziane;
    for (const int klucz : pokazuja) {
        if (klucz % 2) continue;  // proceed aspects only
        const int s = klucz / 2;
        auto it = nogiAspektow_.find(klucz);
        if (it == nogiAspektow_.end()) {
            TNogiAspektu n;
            n.nogi = WyznaczNogi(s, klucz, polozenia);
            n.elementy.assign(c.Tory.size() + 2 * c.Zwrotnice.size(), 0);
            for (const TNoga& g : n.nogi) n.elementy[SlotNogi(c, g.kawalek.rodzaj, g.kawalek.element)] = 1;
            it = nogiAspektow_.emplace(klucz, std::move(n)).first;
        }
        const TNogiAspektu& n = it->second;
        if (n.nogi.empty()) continue;
        const auto wlasne = wlasneRuchy_.find(klucz);
        for (const TTrain& p : c.Pociagi) {
            if (p.Wykolejony || (wlasne != wlasneRuchy_.end() && wlasne->second.count(p.Numer))) continue;
            // Standing, or running towards the aspect: against the walk out.
            const TNoga* gdzie = nullptr;
            const TAxle* os = nullptr;
            for (const TAxle& o : p.Osie) {
                if (o.PozaTorem() || !n.elementy[SlotNogi(c, o.Rodzaj, o.Element)]) continue;
                for (const TNoga& g : n.nogi)
                    if (g.kawalek.Zawiera(o) &&
                        (p.Predkosc == 0.0f ||
                         SciezkiPola::JedzieWstecz(o, p.Predkosc) != (g.kawalek.t1 < g.kawalek.t0))) {
                        gdzie = &g, os = &o;
                        break;
                    }
                if (gdzie) break;
            }
            if (!gdzie) continue;
            const std::string kto = std::to_string(klucz) + ":" + p.Numer;
            widziane.insert(kto);
            const double od = naNodzeOd_.emplace(kto, czas_).first->second;
            if (czas_ - od <= LaskaNogi + TolerancjaNogi) continue;
            const TSwitch& z = c.Zwrotnice[static_cast<std::size_t>(gdzie->zwrotnica)];
            Zglos(PojazdPrzyPrzekladanej, kto,
                  "sygnał " + c.SygnalyL[static_cast<std::size_t>(s)].Nazwa + " jazda, zwrotnica " + z.Nazwa +
                      " w ruchu: " + p.Numer + " na " +
                      (os->NaTorze() ? "torze " + std::to_string(os->Element)
                                     : "zwrotnicy " + c.Zwrotnice[os->Element].Nazwa) +
                      " (obwód " + std::to_string(c.ObwodOsi(*os)) + ")");
        }
    }
    std::erase_if(naNodzeOd_, [&](const auto& n) { return !widziane.count(n.first); });
}

}  // namespace nemb::stationrun
