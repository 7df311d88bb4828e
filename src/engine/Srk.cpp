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
    for (int i = 0; i < p.liczba; ++i) PodKrok(p.dt);

    // Left set when a pass or a handler throws: the loop stays locked.
    Zajety = false;
}

namespace {
// The names of the passes, reported by the host when one of them fails.
constexpr const char* NazwyPrzebiegow[] = {
    "KrokPociagi1",
    "KrokGraniceZwrotnic",
    "KrokPociagi2",
    "KrokWstrzymanieRadia",
    "KrokWyjazdy",
    "KrokKontaktySkladow",
    "KrokWykolejoneSklady",
    "KrokKontrolaZwrotnic",
    "KrokKontrolaWykolejnic",
    "KrokHamulce",
    "KrokRadary",
    "KrokCzujnikiZajetosci",
    "KrokMigotanieIt",
    "KrokEON",
    "KrokTimeryZwrotnic",
    "KrokTimeryWykolejnic",
    "KrokNapedyZwrotnic",
    "KrokNapedyWykolejnic",
    "KrokGrupyNapedow",
    "KrokSemafory1",
    "KrokSygnalySwietlne",
    "KrokSemafory2",
    "KrokObrotnice",
    "KrokPrzesuwnice",
    "KrokSygnalyDrogowe",
    "KrokRogatki",
};
}  // namespace

void TSRK::PodKrok(int dt) {
    Przebieg = 1;
    KrokPociagi1(dt);
    Przebieg = 2;
    KrokGraniceZwrotnic(dt);
    Przebieg = 3;
    KrokPociagi2(dt);
    Przebieg = 4;
    KrokWstrzymanieRadia(dt);
    Przebieg = 5;
    KrokWyjazdy(dt);
    Przebieg = 6;
    KrokKontaktySkladow(dt);
    Przebieg = 7;
    KrokWykolejoneSklady(dt);
    Przebieg = 8;
    KrokKontrolaZwrotnic(dt);
    Przebieg = 9;
    KrokKontrolaWykolejnic(dt);
    Przebieg = 10;
    KrokHamulce(dt);
    Przebieg = 11;
    KrokRadary(dt);
    Przebieg = 12;
    KrokCzujnikiZajetosci(dt);
    Przebieg = 13;
    KrokMigotanieIt(dt);
    Przebieg = 14;
    KrokEON(dt);
    Przebieg = 15;
    KrokTimeryZwrotnic(dt);
    Przebieg = 16;
    KrokTimeryWykolejnic(dt);
    Przebieg = 17;
    KrokNapedyZwrotnic(dt);
    Przebieg = 18;
    KrokNapedyWykolejnic(dt);
    Przebieg = 19;
    KrokGrupyNapedow(dt);
    Przebieg = 20;
    KrokSemafory1(dt);
    Przebieg = 21;
    KrokSygnalySwietlne(dt);
    Przebieg = 22;
    KrokSemafory2(dt);
    Przebieg = 23;
    KrokObrotnice(dt);
    Przebieg = 24;
    KrokPrzesuwnice(dt);
    Przebieg = 25;
    KrokSygnalyDrogowe(dt);
    Przebieg = 26;
    KrokRogatki(dt);
    Przebieg = 0;
}

std::string_view TSRK::NazwaPrzebiegu(int n) {
    if (n < 1 || n > static_cast<int>(std::size(NazwyPrzebiegow))) return {};
    return NazwyPrzebiegow[n - 1];
}

void TSRK::KrokWstrzymanieRadia(int dt) {
    if (WstrzymanieRadia > 0) WstrzymanieRadia = std::max(0, WstrzymanieRadia - dt);
}

}  // namespace nemb
