/*
 * Keeps the remote terminal's record in step with the engine and writes its event logs.
 * KonfigurujKM72034 fills the element lists and must come after InicjujRASP, which resets the
 * whole record. The indication methods look an engine number up in those lists, store the state in
 * the slot found and ask for a repaint if that crossing is shown. WczytajStan replaces the record,
 * the logs and the confirmation flag together.
 */
#include "line/HostRASP.h"

namespace nemb {

HostRASP::HostRASP(TSRK& srk, UslugiZaleznosci& uslugi, Random& los, TSSP& km72034)
    : SRK1(srk), Uslugi(uslugi), Los(los), KM72034(km72034) {}

void HostRASP::InicjujRASP(int dzwI, int dzwII, int dzwOstrzeganie) {
    // Assigning a fresh record also wipes the crossings' settings, so the sound numbers are stored
    // after it.
    Stan = TStanRASP{};
    Stan.DzwUsterkaI = dzwI;
    Stan.DzwUsterkaII = dzwII;
    Stan.DzwOstrzeganie = dzwOstrzeganie;
    Stan.Odliczanie = Los.next(1000);
    for (auto& z : RASPZdarzenia) z.clear();
    RASPPotwierdzenie = false;
    if (Okno) Okno->MemoWidoczne(true);
}

void HostRASP::KonfigurujKM72034() {
    TPrzejazdRASP& p = Stan.Przejazdy[0];
    p.Nazwa = "linia 293 km 72.034";
    p.Etykieta = p.Opis = "km 72.034";
    p.Kier1 = "Testowo Fabryczne";
    p.Kier2 = "Wilamowice";
    p.SygnD = "10,11,12,13";
    // Position in a list is the slot: barrier 6 is kept in Rg[0] and barrier 7 in Rg[1].
    p.Rogatki = "6,7";
    // Warning discs: track 1 and track 2 for direction P, then for N.
    p.ToP = "65,11,67,66";
    p.Czujniki1 = "24,20,22,18";
    p.Czujniki2 = "17,21,19,23";
    p.DwaTory = p.SygnD34 = p.Napedy12 = true;
    p.Napedy34 = false;
}

void HostRASP::RASPDopisz(int k, const std::string& tekst, char rodzaj) {
    if (k < 1 || k > LiczbaPrzejazdowRASP) return;
    std::string linia = std::string(1, rodzaj) + std::string(8, ' ') + Stan.Zegar + std::string(6, ' ') + tekst;
    // The window gets the line before the push_back below moves its text away.
    if (k == Stan.Wybrany && Okno) Okno->MemoDopisz(linia);
    RASPZdarzenia[static_cast<std::size_t>(k - 1)].push_back(std::move(linia));
}

void HostRASP::oznaczDoOdswiezenia(int k) {
    if (k == Stan.Wybrany) Stan.Odswiez = true;
}

int HostRASP::element(const std::string& lista, int n) {
    // With the list "10,11,12,13" and n = 12 the match is at e = 2 and the result is 3; callers
    // subtract 1 for the index, and 0 tells them to store nothing.
    const std::vector<std::string> w = WpisyRASP(lista, 4);
    for (int e = 0; e < 4; ++e)
        if (LiczbaRASP(w[static_cast<std::size_t>(e)]) == n) return e + 1;
    return 0;
}

// The member pointer selects K1 or K2, so one body serves both lamp groups.
void HostRASP::sygnDrog(int k, int n, bool kn, bool TSygnalizatorRASP::*grupa) {
    if (k < 1 || k > LiczbaPrzejazdowRASP || n < 0) return;
    TPrzejazdRASP& p = Stan.Przejazdy[static_cast<std::size_t>(k - 1)];
    if (p.SygnD.empty()) return;
    if (const int e = element(p.SygnD, n)) p.SD[static_cast<std::size_t>(e - 1)].*grupa = kn;
    // The repaint is requested even when n was not found in the list.
    oznaczDoOdswiezenia(k);
}

void HostRASP::RASPRogatki(int k, int n, bool otw, bool zamkn) {
    if (k < 1 || k > LiczbaPrzejazdowRASP || n < 0) return;
    TPrzejazdRASP& p = Stan.Przejazdy[static_cast<std::size_t>(k - 1)];
    if (p.Rogatki.empty()) return;
    if (const int e = element(p.Rogatki, n)) p.Rg[static_cast<std::size_t>(e - 1)] = {otw, zamkn};
    oznaczDoOdswiezenia(k);
}

void HostRASP::RASPToP(int k, int n, bool pomar, bool biala) {
    if (k < 1 || k > LiczbaPrzejazdowRASP || n < 0) return;
    TPrzejazdRASP& p = Stan.Przejazdy[static_cast<std::size_t>(k - 1)];
    if (p.ToP.empty()) return;
    if (const int e = element(p.ToP, n)) {
        TTarczaRASP& t = p.TarczaToP[static_cast<std::size_t>(e - 1)];
        t.Pomar = pomar;
        t.Biala = biala;
    }
    oznaczDoOdswiezenia(k);
}

void HostRASP::usterkaSD(int n, int grupa) {
    // The chance is drawn only for a signal registered as faulty; the fault list is refreshed only
    // after a lamp group was really damaged.
    if (Uslugi.JestUsterka(RodzajSygnalizatora, n) && Uslugi.LosujZdarzenie(SzansaUsterkiSD)) {
        SRK1.UszkodzSD(n, grupa);
        Uslugi.OdswiezUsterki();
    }
}

void HostRASP::SRK1KnSygnDrogK1(int n, bool k) {
    RASPSygnDrogK1(1, n, k);
    usterkaSD(n, 1);
}

void HostRASP::SRK1KnSygnDrogK2(int n, bool k) {
    RASPSygnDrogK2(1, n, k);
    usterkaSD(n, 2);
}

bool HostRASP::WczytajStan(std::span<const std::uint8_t> rekord, bool potwierdzenie,
                           const std::array<std::vector<std::string>, LiczbaPrzejazdowRASP>& zdarzenia,
                           std::string* powod) {
    // Returning here leaves the flag, the logs and the memo as they were.
    if (!Stan.Wczytaj(rekord, powod)) return false;
    RASPPotwierdzenie = potwierdzenie;
    RASPZdarzenia = zdarzenia;
    // Wybrany counts from 1, so Pokazany is asked first: 0 - 1u would wrap to a huge index.
    if (Okno) Okno->MemoTekst(Stan.Pokazany() ? RASPZdarzenia[Stan.Wybrany - 1u] : std::vector<std::string>{});
    return true;
}

}  // namespace nemb
