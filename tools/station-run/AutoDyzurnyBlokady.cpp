// The automatic signaller's line blocks: the end block behind a train that
// has come in, the start block behind one that has left, the permission of
// the single-track line handed to TestowoW when it was promised a train,
// and whether a line is ready to take a departure (asking for it first).
#include "AutoDyzurny.h"

#include <initializer_list>

#include "StationRun.h"
#include "common/Tydzien.h"
#include "interlocking/Grupy.h"

namespace nemb::stationrun {

namespace {

constexpr double Sekunda = 1.0 / 86400.0;
constexpr double PonowienieBloku = 20 * Sekunda;
constexpr double PonowieniePytania = 300 * Sekunda;
constexpr double PonowienieZwolnienia = 60 * Sekunda;
// Exit signals towards lines W and Z.
constexpr const char* WyjazdyDoX[] = {"D3", "E", "F", "G", "H6", "H8"};

}  // namespace

bool AutoDyzurny::Proba(const std::string& co, double odstep) {
    const double teraz = k_->st.SRK1.Czas();
    if (auto it = proby_.find(co); it != proby_.end() && DniOdDo(it->second, teraz) < odstep) return false;
    proby_[co] = teraz;
    return true;
}

void AutoDyzurny::KrokBlokad() {
    if (!RekaWolna()) return;
    Station& st = k_->st;
    const auto wcisnij = [&](const char* przycisk) {
        if (!Proba(przycisk, PonowienieBloku)) return false;
        Wcisnij({k_->Przycisk(przycisk)});
        return true;
    };
    const auto zaden = [&](std::initializer_list<const char*> sygnaly) {
        for (const char* s : sygnaly)
            if (PrzebiegZamkniety(s)) return false;
        return true;
    };
    // Asked only where it decides.
    const auto wyjazdDoX = [&] {
        for (const char* s : WyjazdyDoX)
            if (PrzebiegZamkniety(s)) return true;
        return false;
    };

    // End blocks: the train has come in whole past the entry signal.
    if (st.BLC1Z.Ko1 == 1.0f && st.BLC1Z.Z1 && zaden({"C"}) && wcisnij("BLC1Z_ko")) return;
    if (st.EAP2L.Przyj1 && st.EAP2L.Z1 && zaden({"W"}) && wcisnij("EAPO2L_ko")) return;

    // Start blocks: a departure's route has been used and released.
    if (st.BLC2Z.Po1 == 1.0f && st.BLC2Z.Pwl1 != 0 && !st.BLC2Z.Pml1 && !wyjazdDoX() && wcisnij("BLC2Z_po")) return;
    if (st.BLC1L.Po1 == 1.0f && st.BLC1L.Pwl1 != 0 && !st.BLC1L.Pml1 && zaden({"S"}) && wcisnij("BLCO1L_po"))
        return;

    // The permission of line W to TestowoW, promised on the telephone.
    if (zgodyDane_.count(LiniaTW)) {
        if (st.BLC1W.Poz1 != 1.0f) {
            zgodyDane_.erase(LiniaTW);
        } else if (st.BLC1W.Po1 == 1.0f && st.BLC1W.Pwl1 == 0 && !wyjazdDoX() && ObwodWolny(23) && ObwodWolny(24) &&
                   ObwodWolny(25)) {
            wcisnij("BLC1W_poz");
        }
    }
}

void AutoDyzurny::ZwolnijZawieszone() {
    if (!RekaWolna()) return;
    const TFlagiPrzebiegow& f = k_->st.USRK.FlagiPrzebiegow;
    const double teraz = k_->st.SRK1.Czas();
    for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g) {
        const TPrzebiegPociagowy& p = f.Pociagowe[g];
        const std::string_view grupa = GrupyPociagowe[g].Nazwa;
        // Locked with its signal at stop and no train in it: never used, or
        // used and left locked behind the train (a release that failed, or
        // points that lost detection under it) once its circuits are free.
        const bool zawieszony = p.Zamkniety && !p.Ustawiony && !p.PociagWPrzebiegu &&
                                (!p.Wykorzystany || !k_->st.USRK.RuchWDrodze(false, static_cast<int>(g))) &&
                                nastawione_.count(grupa) && GrupyPociagowe[g].Zwolnienie >= 0;
        if (!zawieszony) {
            if (const auto it = zawieszone_.find(grupa); it != zawieszone_.end()) zawieszone_.erase(it);
            continue;
        }
        const double od = zawieszone_.emplace(std::string(grupa), teraz).first->second;
        if (DniOdDo(od, teraz) > PonowienieZwolnienia && Proba("zwolnij" + std::string(grupa), PonowienieZwolnienia)) {
            Wcisnij({GrupyPociagowe[g].Zwolnienie}, false);
            return;
        }
    }
}

bool AutoDyzurny::SzlakGotowy(const std::string& szlak, const std::string& numer) {
    Station& st = k_->st;
    bool gotowy = false;
    if (szlak == "2z") {
        gotowy = st.BLC2Z.MoznaWyprawic1();
        if (gotowy) wyslane_[LiniaTZ] = numer;
    } else if (szlak == "1w") {
        gotowy = st.BLC1W.MoznaWyprawic1();
        if (!gotowy && st.BLC1W.Poz1 != 1.0f && !zgodyDane_.count(LiniaTW) && Proba("1w?" + numer, PonowieniePytania))
            Zadzwon(LiniaTW, {{ZapytajODroge, numer, ""}});
        if (gotowy) wyslane_[LiniaTW] = numer;
    } else if (szlak == "1l") {
        // The crossing keeper closes his crossing, the block post and
        // Wilamowice expect the train, all told on their telephones.
        if (zapowiedziane_.insert("1l:" + numer).second) {
            Zadzwon(LiniaSKP, {{Odjechal, numer, "1"}}, "skp:" + numer);
            Zadzwon(LiniaWilamowic, {{Odjechal, numer, "1"}});
        }
        // The barriers must be down for this train, not still for another
        // that the keeper is about to open them behind.
        const auto zapowiedz = skonczone_.find("skp:" + numer);
        gotowy = st.BLC1L.MoznaWyprawic1() && zapowiedz != skonczone_.end() &&
                 DniOdDo(zapowiedz->second, st.SRK1.Czas()) > 20 * Sekunda;
    }
    return gotowy;
}

}  // namespace nemb::stationrun
