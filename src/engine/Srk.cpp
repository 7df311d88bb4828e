#include "engine/Srk.h"

#include <algorithm>
#include <cmath>

#include "common/Rounding.h"

namespace nemb {

namespace {
constexpr int NajdluzszyKrok = 5000;     // ms of simulated time per step at most
constexpr int NajdluzszyPodkrok = 300;   // ms per sub-step at most
constexpr double MsNaDobe = 86400000.0;
}  // namespace

BladUkladu::BladUkladu(int wiersz, std::string slowo, const std::string& opis)
    : std::runtime_error(opis), wiersz_(wiersz), slowo_(std::move(slowo)) {}

std::array<std::pair<const char*, std::size_t>, TModelStacji::LiczbaTabel>
TModelStacji::RozmiaryTabel() const {
    return {{{"Tory", Tory.size()},
             {"Zwrotnice", Zwrotnice.size()},
             {"Wykolejnice", Wykolejnice.size()},
             {"Wskazniki", Wskazniki.size()},
             {"SygnalyL", SygnalyL.size()},
             {"SygnalyM", SygnalyM.size()},
             {"Bramy", Bramy.size()},
             {"Czujniki", Czujniki.size()},
             {"Granice", Granice.size()},
             {"Spadki", Spadki.size()},
             {"Hamulce", Hamulce.size()},
             {"Radary", Radary.size()},
             {"CzujnikiZajetosci", CzujnikiZajetosci.size()},
             {"Obrotnice", Obrotnice.size()},
             {"Przesuwnice", Przesuwnice.size()},
             {"Obwody", Obwody.size()},
             {"Eony", Eony.size()},
             {"KodyPredkosci", KodyPredkosci.size()},
             {"Pociagi", Pociagi.size()},
             {"Krzywe", Krzywe.size()},
             {"Wielokaty", Wielokaty.size()},
             {"Lamane", Lamane.size()},
             {"Okregi", Okregi.size()},
             {"Teksty", Teksty.size()},
             {"Rogatki", Rogatki.size()},
             {"SygnalyDrogowe", SygnalyDrogowe.size()},
             {"GrupyNapedow", GrupyNapedow.size()}}};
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
    for (int i = 0; i < p.liczba; ++i) PodKrok(p.dt);

    // Left set when a pass or a handler throws: the loop stays locked.
    Zajety = false;
}

void TSRK::PodKrok(int dt) {
    KrokPociagi1(dt);
    KrokGraniceZwrotnic(dt);
    KrokPociagi2(dt);
    KrokWstrzymanieRadia(dt);
    KrokWyjazdy(dt);
    KrokKontaktySkladow(dt);
    KrokWykolejoneSklady(dt);
    KrokKontrolaZwrotnic(dt);
    KrokKontrolaWykolejnic(dt);
    KrokHamulce(dt);
    KrokRadary(dt);
    KrokCzujnikiZajetosci(dt);
    KrokMigotanieIt(dt);
    KrokEON(dt);
    KrokTimeryZwrotnic(dt);
    KrokTimeryWykolejnic(dt);
    KrokNapedyZwrotnic(dt);
    KrokNapedyWykolejnic(dt);
    KrokGrupyNapedow(dt);
    KrokSemafory1(dt);
    KrokSygnalySwietlne(dt);
    KrokSemafory2(dt);
    KrokObrotnice(dt);
    KrokPrzesuwnice(dt);
    KrokSygnalyDrogowe(dt);
    KrokRogatki(dt);
}

void TSRK::KrokWstrzymanieRadia(int dt) {
    if (WstrzymanieRadia > 0) WstrzymanieRadia = std::max(0, WstrzymanieRadia - dt);
}

}  // namespace nemb
