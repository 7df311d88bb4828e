#pragma once
// The remote crossing terminal RASP-UZK: its fixed-layout record (kept byte
// for byte in the state file), the commands it offers and the input it polls
// every tick. The terminal watches up to eight crossings; its step, its
// status intake and its screen work on this record (HostRASP, RaspEkran).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nemb {

inline constexpr int LiczbaPrzejazdowRASP = 8;

// A barrier drive as detected: open, closed (neither while moving).
struct TNapedRASP {
    bool Otw = true, Zmk = false;
};
// A road signal's two lamp groups switched on.
struct TSygnalizatorRASP {
    bool K1 = false, K2 = false;
};
// A warning disc's white and orange lamps (shown, or their circuit faulty).
struct TTarczaRASP {
    bool Biala = false, Pomar = false;
};

// One crossing of the terminal, 452 bytes in the record. Element lists are
// engine indices, comma-separated; entry k of a list is element k on screen.
struct TPrzejazdRASP {
    std::string Nazwa;  // empty: the slot holds no crossing
    std::string Etykieta, Opis;
    std::string Kier1 = "Kier 111", Kier2 = "Kier 222";
    std::string SygnD, Rogatki, ToP, Czujniki1, Czujniki2;
    bool DwaTory = false, SygnD34 = false, Napedy12 = false, Napedy34 = false;
    std::array<bool, 3> Strefa1{}, Strefa2{};  // zones occupied; track 2 counted from the right
    std::array<TNapedRASP, 4> Rg{};
    std::array<TSygnalizatorRASP, 4> SD{};
    std::array<TTarczaRASP, 4> TarczaToP{};
    bool Ostrzeganie = false;
    bool AwariaSys = false, AwariaSygn = false, AwariaNap = false, AwariaCz = false;
    bool UsterkaI = false, UsterkaII = false;
    std::array<bool, 8> UstCz{};   // C1..C4, C11..C14
    std::array<bool, 4> UstNap{};  // N1..N4
    // S1/S2 chamber A, S1/S2 chamber B, S3/S4 chamber A, S3/S4 chamber B.
    std::array<bool, 4> UstSD{};
    std::array<TTarczaRASP, 4> UstToP{};
    bool Lokalne = false;
    bool WybLokalne = false, WybAutomat = false;
    bool Wyzerowanie = false;
    bool WybZerowanie = false;
    bool WybZalT1 = false, WybWylT1 = false, WybZalT2 = false, WybWylT2 = false;
    bool CzujnikiT1 = true, CzujnikiT2 = true;
    std::int32_t tWybLokalne = 0, tWybAutomat = 0, tWybZerowanie = 0;
    std::int32_t tWybZalT1 = 0, tWybWylT1 = 0, tWybZalT2 = 0, tWybWylT2 = 0;
    std::int32_t tLokalne = 0;
    // Negative: waiting for the diagnosis; positive: it runs; 0: none.
    std::int32_t tDiagnostyka = 0;
    // ms until the alarm counts as unacknowledged; 1 overdue; 0 none.
    std::int32_t tAlarmI = 0, tAlarmII = 0;

    bool Skonfigurowany() const { return !Nazwa.empty(); }
};

// The terminal's record, 3664 bytes in the state file.
struct TStanRASP {
    static constexpr std::size_t Rozmiar = 3664;

    std::uint8_t Wybrany = 1;  // 0 the overview, 1..8 that crossing
    bool Odswiez = true;       // repaint at the next step the page is shown
    bool BylLewy = false, BylPrawy = false, BylEnter = false;
    // A risky command requested, waiting for the warning window's "Dalej".
    bool CzekaZalT1 = false, CzekaZalT2 = false, CzekaZerowanie = false;
    bool RysujUwage = true;
    std::string Zegar = "Pn 00:00:00";
    std::int32_t Faza = 0;  // 0..5, one a second
    std::int32_t DzwUsterkaI = 12, DzwUsterkaII = 13, DzwOstrzeganie = 14;
    // ms to the next whole second of the terminal's clock.
    std::int32_t Odliczanie = 0;
    std::array<TPrzejazdRASP, LiczbaPrzejazdowRASP> Przejazdy{};

    // The crossing shown, none in the overview.
    TPrzejazdRASP* Pokazany() { return Wybrany >= 1 && Wybrany <= 8 ? &Przejazdy[Wybrany - 1u] : nullptr; }
    const TPrzejazdRASP* Pokazany() const {
        return Wybrany >= 1 && Wybrany <= 8 ? &Przejazdy[Wybrany - 1u] : nullptr;
    }

    // The record as the state file stores it.
    std::vector<std::uint8_t> Zapisz() const;
    // Reads a stored record; refuses (false, `powod` says where) one that
    // is damaged, and then changes nothing.
    bool Wczytaj(std::span<const std::uint8_t> bajty, std::string* powod = nullptr);
};

// A rectangle of the screen: (x, y, w, h), both ends included.
struct TObszarRASP {
    int x, y, w, h;
    bool Zawiera(int px, int py) const { return x <= px && px <= x + w && y <= py && py <= y + h; }
};

// The seven commands, in the order a step examines them.
enum class TPolecenieRASP { Lokalne, Automat, WylT1, WylT2, ZalT1, ZalT2, Zerowanie };
inline constexpr int LiczbaPolecenRASP = 7;

struct TOpisPoleceniaRASP {
    TPolecenieRASP polecenie;
    const char* nazwa;    // as logged
    const char* napis;    // on the button
    TObszarRASP obszar;
    bool potwierdzenie;   // needs "Dalej" in the warning window first
    const char* zdarzenie;  // the event line once sent
    bool TPrzejazdRASP::*wybrane;
    std::int32_t TPrzejazdRASP::*czas;
};
extern const std::array<TOpisPoleceniaRASP, LiczbaPolecenRASP> PoleceniaRASP;
const TOpisPoleceniaRASP& OpisPolecenia(TPolecenieRASP p);

// The screen's fixed places.
// The tabs at the bottom: "Wszystkie", and crossing i = 1..8.
TObszarRASP ZakladkaWszystkie(int wysokosc);
TObszarRASP ZakladkaPrzejazdu(int i, int wysokosc);
TObszarRASP IkonaPotwierdzenia(int szerokosc);
inline constexpr int SzerokoscEkranuRASP = 945, WysokoscEkranuRASP = 617;

// What the terminal polls every tick: the cursor in the picture's
// coordinates and which buttons and keys are down. The window keeps it up
// to date; tests set it.
struct TWejscieRASP {
    int x = -1, y = -1;
    bool Lewy = false, Prawy = false;
    bool LewyCtrl = false, PrawyCtrl = false;
    bool Enter = false, Escape = false;
};

// The three warning lines of the confirmation window.
inline constexpr std::array<const char*, 3> UwagaRASP = {
    "Upewnij się, że w strefie działania SSP nie znajduje się żaden pociąg!",
    "Upewnij się, że żaden pociąg nie nadjedzie w przeciągu 2 minut!",
    "Upewnij się, że system nie jest sterowany lokalnie z kontenera!",
};

// An element list split at commas and padded with "-1" to `n` entries
// (longer lists keep their further entries).
std::vector<std::string> WpisyRASP(const std::string& lista, std::size_t n);
// An entry as an integer; -1 when it is not one.
int LiczbaRASP(const std::string& wpis);

}  // namespace nemb
