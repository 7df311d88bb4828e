#pragma once
// The station's side of the running register: the register, the platform
// watch that confirms arrivals and renumbers trains, and the train list,
// with the handlers the station binds to the posts, the engine and the
// terrain view, and the two tick phases.
#include <functional>
#include <string>
#include <vector>

#include "common/Random.h"
#include "engine/Srk.h"
#include "posts/Azn.h"
#include "posts/Rozklad.h"
#include "posts/Sepe.h"
#include "posts/SepeWykaz.h"

namespace nemb {

// The engine's train table as the platform watch sees it.
class PociagiSrk : public PociagiAzn {
public:
    explicit PociagiSrk(TSRK& srk) : srk_(srk) {}
    int LiczbaPociagow() const override { return srk_.LiczbaPociagow(); }
    std::string NumerPociagu(int n) const override { return srk_.NumerPociagu(n); }
    void SrodekPociagu(float& x, float& y, int n) const override { srk_.PozycjaPociagu(x, y, n, 4); }
    float PredkoscPociagu(int n) const override { return srk_.PredkoscPociagu(n); }
    void ZmienNumerPociagu(int n, const std::string& numer) override { srk_.ZmienNumerPociagu(n, numer); }
    void UstawDanePociagu(int n, const std::string& postoje, const std::string& czekajNa, float odjazd) override {
        srk_.UstawDanePociagu(n, postoje, czekajNa, odjazd);
    }

private:
    TSRK& srk_;
};

class HostSepe {
public:
    HostSepe(TSRK& srk, Random& los, const TParametryPociagow& parametry, std::vector<TRJItem>& pozycje);
    HostSepe(const HostSepe&) = delete;
    HostSepe& operator=(const HostSepe&) = delete;

    TRejestrSepe Rejestr;
    TWykazPociagow Wykaz;

    // A log line with the source "SEPE".
    std::function<void(const std::string& tekst)> OnLog;
    // A notice for the user (title, text).
    std::function<void(const std::string& tytul, const std::string& tekst)> OnKomunikat;

    // ---- Tick phases ----
    void KrokAzn(int dt) { straz_.KrokAzn(dt); }
    void KrokSepe(int dt) { Rejestr.KrokSepe(dt); }

    // ---- Reports ----
    // A neighbouring station: a train runs or not on a day (-1 every day).
    void PostKursowanie(const std::string& numer, std::int32_t d, bool k) { Rejestr.UstawKursowanie(numer, d, k); }
    // A neighbouring station: a train left it t minutes late on day d.
    void PostOpoznienie(const std::string& numer, std::int32_t d, std::int32_t t) { Rejestr.PotwierdzOS(numer, d, t); }
    // The terrain view renamed a train: the new number runs.
    void WidokUstawKursowanie(const std::string& numer, int dzien, int wartosc) {
        Rejestr.UstawKursowanie(numer, dzien, wartosc != 0);
    }
    // The engine handed a train over at boundary n: its departure towards
    // that boundary's post is confirmed.
    void PociagOddany(int granica, const std::string& numer);
    // The post code of an engine boundary; empty for none.
    static std::string KodGranicy(int granica);

private:
    PociagiSrk pociagi_;
    TStrazPeronu straz_;
};

}  // namespace nemb
