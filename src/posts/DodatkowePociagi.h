#pragma once
// Extra trains ordered by the signaller: a light locomotive, a draisine or a
// network train that comes to the station and may return, and an unplanned
// train that starts here. Each becomes one-off rows of the station's
// timetable, entered once in the running register; the neighbouring posts
// are not told.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "posts/Rozklad.h"

namespace nemb {

// One direction a dialog offers: what the list shows, the post's code, the
// station the train comes from or goes to, and the running time between the
// post and the station.
struct TKierunekDodatkowy {
    const char* Nazwa;
    const char* Kod;
    const char* Stacja;
    int Minuty;
};

enum class TPociagDodatkowy { LokomotywaElektryczna, LokomotywaSpalinowa, Drezyna, PociagSieciowy, Nieplanowy };

// One menu command: its text, the categories it offers (a list to choose
// from, or one fixed text), its first numbers and its directions.
struct TPolecenieDodatkowe {
    TPociagDodatkowy Rodzaj;
    const char* Menu;
    const char* NazwaMenu;  // the menu item's object name
    std::vector<std::string> Kategorie;
    bool ListaKategorii;  // the categories are offered as a list
    int PierwszyNumer;    // the arrival's (or the unplanned departure's)
    int PierwszyPowrot;   // the return's; 0 for the unplanned train
    std::vector<TKierunekDodatkowy> Kierunki;
};

// The five commands in menu order.
const std::array<TPolecenieDodatkowe, 5>& PoleceniaDodatkowe();

// Whether a train number is in use: by a timetable row, by a train's
// parameters (its number or the one it takes on), or, when `pociagIstnieje`
// is given, by an engine train. Letter case does not matter.
using PociagIstnieje = std::function<bool(const std::string& numer)>;
bool NumerZajety(std::string_view numer, const std::vector<TRJItem>& pozycje,
                 const std::vector<TParamPoc>& parametry, const PociagIstnieje& pociagIstnieje);

// The first number from `od` upwards, in steps of two, that is not in use.
std::string ProponowanyNumer(int od, const std::vector<TRJItem>& pozycje, const std::vector<TParamPoc>& parametry,
                             const PociagIstnieje& pociagIstnieje);
// The clock (days) plus `godzin` hours, to the nearest half hour, as hh:mm.
std::string ProponowanaGodzina(double zegar, double godzin);

// What the arrival-and-return dialog holds when "OK" is pressed.
struct TFormularzPrzyjazdu {
    int KierunekPrzyjazdu = 0;  // index into the command's directions
    std::string KategoriaPrzyjazdu;
    std::string NumerPrzyjazdu;
    std::string GodzinaPrzyjazdu;
    bool ZamknietyTor = false;  // a run onto a closed track: no arrival row
    bool Powrot = true;
    int KierunekPowrotu = 0;
    std::string KategoriaPowrotu;
    std::string NumerPowrotu;
    std::string GodzinaPowrotu;
};

// What the unplanned-train dialog holds when "OK" is pressed.
struct TFormularzOdjazdu {
    int Kierunek = 0;
    std::string Kategoria;
    std::string Numer;
    std::string Godzina;
    std::string Relacja;  // the station the train goes to
};

// The message that refuses the dialog's contents; nothing when they pass.
std::optional<std::string> SprawdzPrzyjazd(const TFormularzPrzyjazdu& f, const std::vector<TRJItem>& pozycje,
                                           const std::vector<TParamPoc>& parametry,
                                           const PociagIstnieje& pociagIstnieje);
// Engine trains are not asked about here.
std::optional<std::string> SprawdzOdjazd(const TFormularzOdjazdu& f, const std::vector<TRJItem>& pozycje,
                                         const std::vector<TParamPoc>& parametry);

// The rows an accepted dialog appends; every number added is passed to `loguj`.
using LogDodania = std::function<void(const std::string& numer)>;
void DodajPrzyjazd(const TPolecenieDodatkowe& p, const TFormularzPrzyjazdu& f, double zegar,
                   std::vector<TRJItem>& pozycje, TParametryPociagow& parametry, const LogDodania& loguj);
void DodajOdjazd(const TPolecenieDodatkowe& p, const TFormularzOdjazdu& f, double zegar, std::vector<TRJItem>& pozycje,
                 const LogDodania& loguj);

}  // namespace nemb
