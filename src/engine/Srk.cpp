#include "engine/Srk.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/Rounding.h"

namespace nemb {

namespace {
constexpr int NajdluzszyKrok = 5000;     // ms of simulated time per step at most
constexpr int NajdluzszyPodkrok = 300;   // ms per sub-step at most
constexpr double MsNaDobe = 86400000.0;
}  // namespace

std::array<std::pair<const char*, std::size_t>, TModelStacji::LiczbaTabel>
TModelStacji::RozmiaryTabel() const {
    std::array<std::pair<const char*, std::size_t>, LiczbaTabel> rozmiary;
    std::size_t i = 0;
    KazdaTabelaModelu([&](const auto& t) { rozmiary[i++] = {t.nazwa, (this->*t.pole).size()}; });
    return rozmiary;
}

TSRK::TSRK(MonotonicClock& zegar, Random& los) : zegar_(zegar), los_(los) {
    OstatniTakt = zegar_.nowMs();
}

void TSRK::Log(const std::string& msg) {
    if (OnLog) OnLog(msg);
}

void TSRK::ZablokujPetle() {
    ZdalnaBlokada = true;
    Log("Zdalne zablokowanie głównej pętli");
}

void TSRK::OdblokujPetle() {
    Zajety = false;
    ZdalnaBlokada = false;
    Log("Doraźne odblokowanie głównej pętli");
}

int TSRK::KrokSymulowany(std::uint32_t rzeczywisty, float tempo) {
    std::int64_t dt = roundEven(static_cast<double>(rzeczywisty) * static_cast<double>(tempo));
    return static_cast<int>(std::clamp<std::int64_t>(dt, 0, NajdluzszyKrok));
}

TSRK::PodzialKroku TSRK::Podziel(int dt) {
    if (dt <= 0) return {0, 0};
    int n = (dt + NajdluzszyPodkrok - 1) / NajdluzszyPodkrok;
    if (n > 1) dt = static_cast<int>(roundEven(static_cast<double>(dt) / n));
    if (dt == 0) return {0, 0};
    return {n, dt};
}

void TSRK::Krok() {
    if (ZdalnaBlokada) Zajety = true;
    if (Zajety) return;
    Zajety = true;
    Przebieg = 0;

    if (Tempo > 100.0f) Tempo = 100.0f;
    if (!(Tempo >= 0.0f)) Tempo = 0.0f;  // also a speed that is not a number

    // The 32-bit counter wraps; unsigned subtraction gives the true gap.
    std::uint32_t e = zegar_.nowMs() - OstatniTakt;
    int dt = KrokSymulowany(e, Tempo);
    int dtr = static_cast<std::int32_t>(zegar_.nowMs() - OstatniTakt);
    OstatniTakt = zegar_.nowMs();

    czas += dt / MsNaDobe;
    if (czas >= 7.0) czas -= 7.0;
    if (czas < 0.0) czas += 7.0;

    if (OnTimer) OnTimer(dt, dtr, czas);

    PodzialKroku p = Podziel(dt);
    {
        // Headings of moved points are worked out once, when the sub-steps
        // are over (also when one of them throws).
        struct TOdlozoneKierunki {
            explicit TOdlozoneKierunki(TSRK& s) : srk(s) { ++srk.odlozoneKierunki_; }
            ~TOdlozoneKierunki() {
                if (--srk.odlozoneKierunki_ == 0) srk.PrzeliczKierunkiOsi();
            }
            TSRK& srk;
        } odlozone(*this);
        for (int i = 0; i < p.liczba; ++i) PodKrok(p.dt);
    }

    // Left set when a pass or a handler throws: the loop stays locked.
    Zajety = false;
}

namespace {
// The passes of one sub-step, in their fixed order: pass n is entry n - 1.
// The name is the one the host reports when that pass fails.
struct TPrzebieg {
    std::string_view nazwa;
    void (TSRK::*krok)(int dt);
};
constexpr TPrzebieg Przebiegi[] = {
    {"KrokPociagi1", &TSRK::KrokPociagi1},
    {"KrokGraniceZwrotnic", &TSRK::KrokGraniceZwrotnic},
    {"KrokPociagi2", &TSRK::KrokPociagi2},
    {"KrokWstrzymanieRadia", &TSRK::KrokWstrzymanieRadia},
    {"KrokWyjazdy", &TSRK::KrokWyjazdy},
    {"KrokKontaktySkladow", &TSRK::KrokKontaktySkladow},
    {"KrokWykolejoneSklady", &TSRK::KrokWykolejoneSklady},
    {"KrokKontrolaZwrotnic", &TSRK::KrokKontrolaZwrotnic},
    {"KrokKontrolaWykolejnic", &TSRK::KrokKontrolaWykolejnic},
    {"KrokHamulce", &TSRK::KrokHamulce},
    {"KrokRadary", &TSRK::KrokRadary},
    {"KrokCzujnikiZajetosci", &TSRK::KrokCzujnikiZajetosci},
    {"KrokMigotanieIt", &TSRK::KrokMigotanieIt},
    {"KrokEON", &TSRK::KrokEON},
    {"KrokTimeryZwrotnic", &TSRK::KrokTimeryZwrotnic},
    {"KrokTimeryWykolejnic", &TSRK::KrokTimeryWykolejnic},
    {"KrokNapedyZwrotnic", &TSRK::KrokNapedyZwrotnic},
    {"KrokNapedyWykolejnic", &TSRK::KrokNapedyWykolejnic},
    {"KrokGrupyNapedow", &TSRK::KrokGrupyNapedow},
    {"KrokSemafory1", &TSRK::KrokSemafory1},
    {"KrokSygnalySwietlne", &TSRK::KrokSygnalySwietlne},
    {"KrokSemafory2", &TSRK::KrokSemafory2},
    {"KrokObrotnice", &TSRK::KrokObrotnice},
    {"KrokPrzesuwnice", &TSRK::KrokPrzesuwnice},
    {"KrokSygnalyDrogowe", &TSRK::KrokSygnalyDrogowe},
    {"KrokRogatki", &TSRK::KrokRogatki},
};
static_assert(std::size(Przebiegi) == TSRK::LiczbaPrzebiegow);
}  // namespace

void TSRK::PodKrok(int dt) {
    int numer = 0;
    for (const TPrzebieg& p : Przebiegi) {
        Przebieg = ++numer;
        (this->*p.krok)(dt);
    }
    Przebieg = 0;
}

std::string_view TSRK::NazwaPrzebiegu(int n) {
    if (n < 1 || n > LiczbaPrzebiegow) return {};
    return Przebiegi[n - 1].nazwa;
}

void TSRK::KrokWstrzymanieRadia(int dt) {
    if (WstrzymanieRadia > 0) WstrzymanieRadia = std::max(0, WstrzymanieRadia - dt);
}

}  // namespace nemb
