#pragma once
// What the press and the pull actions of the desk's buttons share: the
// point-locking table (for every point button, the train routes whose lock
// keeps it from throwing its points, the sections that must be free and the
// 'piz' button that lets it throw over an occupied section), the two-stage
// throw, and the enable flags of the line-block buttons.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "interlocking/Grupy.h"
#include "interlocking/OdmowaRzutu.h"
#include "interlocking/Stan.h"

namespace nemb {

class TSRK;
class Zaleznosci;

// A switch detected in plus or in minus.
struct TPolozenieZwrotnicy {
    int Zwrotnica;  // engine index
    bool Plus;
};
// Short forms for the tables: Mi(4) reads "4-", Pl(4) "4+".
namespace pz {
inline constexpr TPolozenieZwrotnicy Pl(int n) { return {n, true}; }
inline constexpr TPolozenieZwrotnicy Mi(int n) { return {n, false}; }
}  // namespace pz

// When a blocking condition does not apply although its route is locked.
enum class TWyjatekBlokady {
    Brak,
    Zw2i49Minus,   // switches 2 and 49 both detected in minus
    Zw42iWk3Minus  // switch 42 and derailer 3 both detected in minus
};

// The train route `Grupa` locked, with every listed point detected as listed.
struct TWarunekBlokady {
    TWarunekBlokady(int grupa, std::vector<TPolozenieZwrotnicy> polozenia = {},
                    TWyjatekBlokady wyjatek = TWyjatekBlokady::Brak)
        : Grupa(grupa), Polozenia(std::move(polozenia)), Wyjatek(wyjatek) {}
    int Grupa;
    std::vector<TPolozenieZwrotnicy> Polozenia;
    TWyjatekBlokady Wyjatek;
};

// One row: the point unit (its desk button, leading and coupled element),
// its blocking conditions, its sections and its 'piz' button.
struct TZwrotnicaPulpitu {
    int Jednostka;  // index in Jednostki
    std::vector<TWarunekBlokady> Blokady;
    std::vector<int> Odcinki;  // track circuits
    int Piz;                   // desk button
};

extern const std::array<TZwrotnicaPulpitu, 21> TablicaZwrotnic;

// The row of point button n, nullptr for any other button.
const TZwrotnicaPulpitu* ZwrotnicaPulpitu(int n);

// Every listed point is detected where the list says.
bool PolozeniaWykryte(const TSRK& srk, const std::vector<TPolozenieZwrotnicy>& polozenia);

// One of the row's conditions holds: the button may not throw its points.
// Those of train group `pomin` are not asked.
bool ZwrotnicaZablokowana(const TZwrotnicaPulpitu& z, const TFlagiPrzebiegow& f, const TSRK& srk, int pomin = -1);

// Every section of the row is free.
bool OdcinkiWolne(const TZwrotnicaPulpitu& z, const TSRK& srk);

// What keeps point button row `z` from throwing its points to plus (or
// minus) now, the first that holds: a locked route's row of the table, a
// route or field holding its unit (Zaleznosci::TrzymanieJednostki), its
// sections occupied with its 'piz' button not pulled.
TOdmowaRzutu OdmowaPrzestawienia(const Zaleznosci& zal, const TZwrotnicaPulpitu& z, bool plus);
inline bool JednostkaDoPrzestawienia(const Zaleznosci& zal, const TZwrotnicaPulpitu& z, bool plus) {
    return !OdmowaPrzestawienia(zal, z, plus);
}

// The throw of point button row `z` to plus (press) or minus (pull), fired
// by held entry `wpis`. A point still commanded the other way first only has
// that command taken off, and the entry fires again 600 ms later.
void PrzestawJednostke(Zaleznosci& zal, const TZwrotnicaPulpitu& z, std::int32_t wpis, bool plus);

// Pressing or pulling a button again cancels its pending release action.
void UsunZwolnienia(Zaleznosci& zal, std::int32_t n);

// 'kr' buttons: repair of a run-through point unit. The element repaired is
// the leading element of the point button's unit; the sections and the
// 'piz' button are those of the point button's row.
struct TNaprawa {
    int Przycisk;  // 'kr' button
    int Lampa;     // its small lamp
    int PrzyciskZwrotnicy;
};
extern const std::array<TNaprawa, 21> Naprawy;

// Manual release: the routes each release button frees, in this order.
struct TZwolnienieRecznie {
    int Przycisk;
    bool Pociagowy;  // a train route, else a shunting route
    int Grupa;
};
extern const std::array<TZwolnienieRecznie, 50> ZwolnieniaReczne;
// An enable flag of a line-block button with its desk lamp and counter.
struct TZezwolenie {
    std::uint8_t TFlagiPrzebiegow::*Flaga;
    int Przycisk;
    int Lampa;    // small lamp
    int Licznik;  // desk counter
};
inline constexpr TZezwolenie ZezwolenieNpBLC2Z{&TFlagiPrzebiegow::NpBLC2Z, 65, 115, 23};
inline constexpr TZezwolenie ZezwolenieNpBLCO1L{&TFlagiPrzebiegow::NpBLCO1L, 100, 137, 2};
inline constexpr TZezwolenie ZezwolenieNoEAPO2L{&TFlagiPrzebiegow::NoEAPO2L, 132, 136, 27};
inline constexpr TZezwolenie ZezwolenieNoBLC1Z{&TFlagiPrzebiegow::NoBLC1Z, 64, 114, 24};

// 'BLC1Z_no' is refused: an exit towards BLC1Z shows a confirmed Sz or is
// set without the permission.
bool OdmowaZezwoleniaBLC1Z(const Zaleznosci& zal);

// Given: the counter starts (shows half-turned), the flag and the lamp go on.
void DajZezwolenie(Zaleznosci& zal, const TZezwolenie& e);
// Taken back or used up: the count completes, the flag and the lamp go off.
void ZabierzZezwolenie(Zaleznosci& zal, const TZezwolenie& e);

}  // namespace nemb
