#pragma once
// The main window's side of the terrain view, without the window: where the
// view looks, the train it follows and the train list, what a right click
// hit, which popup that opens with which entries enabled, and each entry as
// one call of the engine. The Qt page draws the view and the popups from
// these fields and passes the user's input and dialog answers here; the
// station binds the engine's events below and runs the step in its tick.
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Srk.h"
#include "posts/Rozklad.h"
#include "view/NawigacjaWidoku.h"
#include "view/TrafienieTerenu.h"

namespace nemb {

// A rename refused: the number is taken by another train.
class BladNazwy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TMenuTerenu { Brak, Pojazd, Zwrotnica, D1 };

// Entries of the vehicle popup by position (separators count).
namespace MenuPojazdu {
enum : int {
    Nazwa = 0, Polacz = 2, Rozlacz = 3, RozlaczOdhamowane = 4, ZahamujOdprzeg = 5,
    Rd1 = 7, D2 = 8, Rm1 = 9, Rm2 = 10, Rm3 = 11, Rm4 = 12, Rm5 = 13, Rm6 = 14,
    ManewrZaS1 = 15, ManewrZaW5 = 16,
    RozkazO = 17, RozkazS = 18, RozkazN = 19,  // the written orders' place
    OdwolajPolecenia = 20,
    Liczba = 21
};
}
// Entries of the switch popup.
namespace MenuZwrotnicy {
enum : int { Plus = 0, Minus = 1, KorbowaniePlus = 3, KorbowanieMinus = 4, ZalozSpone = 5, ZdejmijSpone = 6, Liczba = 7 };
}
// Entries of the D1 popup.
namespace MenuD1 {
enum : int { Postaw = 0, Usun = 1, Liczba = 2 };
}

class HostWidoku {
public:
    // `parametry`: the timetable's train parameters, relinked as trains move
    // in the engine's table and taken over by a renamed train.
    HostWidoku(TSRK& srk, const std::vector<TParamPoc>& parametry);

    // The hand signals' speed for Rd1, km/h.
    static constexpr float PredkoscRd1 = 40.0f;
    // Simulated ms the train list stays put after the user touched the combo box.
    static constexpr int BlokadaListyPoDotyku = 5000;

    // ---- Navigation and following ----
    TNawigacja Nawigacja;
    bool Sledzenie = false;       // "śledzenie składu:"
    std::string TekstSledzenia;   // the train list's edit text
    int BlokadaListy = 0;         // ms
    std::string OpisPredkosci;    // the followed train's speed, or empty

    // ---- The last right click and its popup ----
    TTrafienie Trafienie;
    int WybranyPociag = -1;
    bool RuchPrzyMenu = false;  // the selected train moved when its popup was set up
    std::array<bool, MenuPojazdu::Liczba> Pojazd{};
    std::array<bool, MenuZwrotnicy::Liczba> Zwrotnica{};
    std::array<bool, MenuD1::Liczba> D1{};
    std::string NazwaWybranego;  // the caption of "Nazwa"

    // The running register is told that a renamed train runs: (number, day
    // -1 for every day, 1 runs). Unbound until the register joins.
    std::function<void(const std::string& numer, int dzien, int wartosc)> OnUstawKursowanie;

    // The view as a state file holds it; a scale out of range is brought back in.
    void UstawStan(float cx, float cy, float skala, bool sledzenie, const std::string& tekst);

    // ---- Mouse and controls ----
    void PaintBox1MouseDown();
    // A button released over the view at the world point (x, y): the popup
    // a right click opens, its entries enabled; none after a zoom drag.
    TMenuTerenu PaintBox1MouseUp(bool prawy, float x, float y);
    void Button41Click();
    void ComboBox1Change(const std::string& tekst);
    void ComboBox1Click() { BlokadaListy = BlokadaListyPoDotyku; }

    // ---- The phase "widok" ----
    // The step run on every tick: the list hold and the open vehicle popup.
    void KrokWidoku(int dt);
    // While the view is shown: the centre follows the followed train.
    void Sledz();
    // The numbers of the trains in the area, each ended by CR LF.
    std::string ListaPociagow() const;

    // ---- The engine's reports ----
    void SRK1ZmianaNrSk(int z, int na);
    void SRK1Rozlacz(int n);

    // ---- Vehicle entries: each acts on the selected train and clears the selection ----
    // The rename dialog's answer (nothing: cancelled). Throws BladNazwy when
    // another train bears the number.
    void Nazwa1Click(const std::optional<std::string>& tekst);
    void Pocz1Click();
    void Rozcz1Click();
    void Rozczodhamowane1Click();
    void Zahamujodprzg1Click();
    void Rd1Nakazjazdy1Click();
    void D2Stj1Click();
    void Rm1Domnie1Click();
    void Rm2Odemnie1Click();
    void Rm3Zwolnij1Click();
    void Rm4Stj1Click();
    void Rm5Odrzuci1Click();
    void Rm6Docisn1Click();
    // The signal's name as the user typed it (nothing: cancelled).
    void ManewrzaS1Ms11Click(const std::optional<std::string>& sygnal);
    void ManewrzaW51Click();
    void Odwoajpolecenie1Click();

    // ---- Switch, derailer and disc entries ----
    void Plus1Click();
    void Minus1Click();
    void Korbowanieplus1Click();
    void Korbowanieminus1Click();
    void Zaspon1Click();
    void Zdejmijspon1Click();
    void PostawD11Click();
    void UsuD11Click();

    // Hand-operated points may be thrown from the field, electric ones never.
    static bool MoznaPrzestawicZwReczna(int) { return true; }
    static bool MoznaPrzestawicWkReczna(int) { return true; }
    static bool MoznaPrzestawicZwElektryczna(int) { return false; }
    static bool MoznaPrzestawicWkElektryczna(int) { return false; }

private:
    void UstawMenuPojazdu();
    void UstawMenuZwrotnicy(int rodzaj, bool zwrotnica, int n);
    // The entries that follow whether the selected train stands.
    void UstawZaleznePostoju(bool stoi);
    void WylaczMenuPojazdu() { Pojazd.fill(false); }
    // Runs a vehicle command on the selected train, then clears the selection.
    template <class F>
    void NaWybranym(F&& polecenie);
    void Przestaw(bool plus);
    void Korbuj(bool plus);

    TSRK& srk_;
    const std::vector<TParamPoc>& parametry_;
};

}  // namespace nemb
