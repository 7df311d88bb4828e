// The tick's phase "autozapis": the periodic autosave and the start-file
// mode; the emergency file error.sav; where these files go.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "common/BledyPlikow.h"
#include "common/ZapisPliku.h"
#include "shell/Station.h"
#include "shell/TimeTexts.h"

namespace nemb {

namespace {

// The user's data folder of the desktop for the program's files.
std::filesystem::path FolderDanychUzytkownika() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::filesystem::path(x) / "nemb";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/nemb";
    return std::filesystem::current_path() / "nemb";
}

// The slow-down before a start file's moment: above the factor, within
// the window (s) before the moment, the speed control goes at most to the position.
struct TRegulaZwolnienia {
    float powyzej;
    double sekundy;
    int pozycja;
};
constexpr TRegulaZwolnienia Zwolnienia[] = {{8.0f, 60.0, 5}, {4.0f, 30.0, 4}, {1.0f, 10.0, 2}, {0.5f, 1.0, 1}};

// The start file's name: two letters of the day, hhmm, ".sav".
std::string NazwaPlikuStartowego(double czas) {
    static constexpr char Pierwsze[] = "pwscpsn", Drugie[] = "ntrztod";
    const double d = std::floor(czas);
    const int i = d >= 0.0 && d < 7.0 ? static_cast<int>(d) : 0;
    const std::string hhmm = CzasNaTekst(czas);
    return std::string{Pierwsze[i], Drugie[i]} + hhmm.substr(0, 2) + hhmm.substr(3, 2) + ".sav";
}

}  // namespace

std::filesystem::path Station::FolderZapisow() const {
    if (!opcje_.FolderZapisow.empty()) return opcje_.FolderZapisow;
    const std::filesystem::path program = FolderProgramu();
    if (::access(program.c_str(), W_OK) == 0) return program;
    return FolderDanychUzytkownika();
}

void Station::usunPorzuconeZapisy() {
    // Other state files are cleaned when they are next saved. A name too
    // long for the temporary's tail keeps only its start there, not ".sav":
    // its temporary is known by the form of that start instead, or it would
    // stay until the same name is saved again. A linked file's temporaries
    // lie beside the file its link names, under that file's name.
    for (const std::filesystem::path& folder : {FolderZapisow(), FolderZapisow() / "autozapis"}) {
        UsunPorzuconeTymczasowe(folder, [&folder](std::string_view cel) {
            return cel.ends_with(".sav") || RdzenDlugiejNazwy(cel, folder);
        });
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec); !ec && it != std::filesystem::directory_iterator();
             it.increment(ec)) {
            std::error_code link;
            if (it->is_symlink(link) && it->path().filename().string().ends_with(".sav"))
                UsunPorzuconeTymczasowe(it->path());
        }
    }
    if (!opcje_.PlikUstawien.empty()) UsunPorzuconeTymczasowe(opcje_.PlikUstawien);
}

void Station::fazaAutozapis(int dt) {
    const double teraz = SRK1.Czas();
    // An autosave that failed behind the tick is logged once it is known.
    for (const std::string& blad : zapisWTle_.Odbierz()) Loguj("ERR", blad);

    const int m = MinutaGodziny(teraz);
    std::int32_t& co = Ustawienia.W.ZapisujCo;
    if (co > 0 && m != OstatniaMinutaZapisu && m % co == 0) {
        OstatniaMinutaZapisu = m;
        const std::filesystem::path folder = FolderZapisow() / "autozapis";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::error_code jest;
        if (std::filesystem::is_directory(folder, jest)) {
            const std::string hhmm = CzasNaTekst(teraz);
            const std::filesystem::path plik = folder / ("stan" + hhmm.substr(0, 2) + hhmm.substr(3, 2) + ".sav");
            // A save that fails is skipped: the simulation matters more.
            try {
                autozapis(plik);
            } catch (const std::exception& e) {
                Loguj("ERR", e.what());
            }
        } else {
            // A file of that name gives no error of its own.
            const int kod = ec ? ec.value() : jest ? jest.value() : EEXIST;
            Loguj("ERR", "Nie można utworzyć katalogu autozapis: " + PowodBleduPliku(kod) + ".");
            co = 0;
        }
    }

    double& cel = Ustawienia.Tryb.CzasPlikuStartowego;
    if (cel == -1.0) return;
    for (const TRegulaZwolnienia& r : Zwolnienia) {
        const double okno = r.sekundy / 86400.0;
        const bool blisko = (teraz < cel && cel < teraz + okno) || (teraz < cel + 7.0 && cel + 7.0 < teraz + okno);
        if (SRK1.Tempo > r.powyzej && blisko) Predkosc.Ogranicz(r.pozycja);
    }
    const double przed = teraz - dt / 86400000.0;
    if ((przed < cel && cel <= teraz) || (przed < cel - 7.0 && cel - 7.0 <= teraz)) {
        // A start state begins with a telephone form of nobody's call.
        Telefon.WyczyscFormularz(CzasTekst());
        Predkosc.UstawPozycje(TPredkosc::Normalna);
        const std::string nazwa = NazwaPlikuStartowego(teraz);
        ZapiszStan(FolderZapisow() / nazwa);
        cel = -1.0;
        DodajKomunikat("Tworzenie pliku startowego", "Zapisano stan do pliku " + nazwa + ".");
    }
}

std::string Station::zapiszStanAwaryjny() {
    try {
        ZapiszStan(FolderZapisow() / "error.sav");
        Loguj("ERR", "Zapisano stan do \"error.sav\"");
        return " Zapisano stan do pliku \"error.sav\". Proszę o kontakt i opis okoliczności wystąpienia błędu a "
               "także zachowanie pliku \"error.sav\" i w miarę możliwości najbliższego poprzedniego pliku zapisu "
               "stanu.";
    } catch (const std::exception& e) {
        // Why, before the line that says it failed.
        Loguj("ERR", e.what());
    } catch (...) {
    }
    Loguj("ERR", "Nie można zapisać stanu");
    return " Próba zapisu stanu nie powiodła się. Proszę o kontakt i opis okoliczności wystąpienia błędu a "
           "także w miarę możliwości o zachowanie najbliższego poprzedniego pliku zapisu stanu.";
}

}  // namespace nemb
