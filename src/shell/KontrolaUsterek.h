#pragma once
// Fault control: breaking, querying and repairing the registered devices by
// their kind, the four lists of the fault dialog with each row's state, the
// setting fuses and simulated occupation, and the station's technician, who
// repairs reported faults one after another and re-seals the desk. The
// faults themselves live in the devices.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Random.h"
#include "shell/RejestrUsterek.h"

namespace nemb {

class TSRK;
class TPulpit;
class TBLC;
class TSSP;
class SzanseUsterek;
class TKolejkaKomunikatow;
class UserInterface;

// One list of the fault dialog.
struct TListaUSRK {
    std::vector<std::string> Nazwy;
    std::vector<bool> Usterka;
    std::vector<bool> Symulacja;    // list 2: occupation simulated
    std::vector<bool> Bezpiecznik;  // list 1: setting fuse out
    int Wybrany = 0;
};

// A fault reported to the technician: list 1..4 and its row.
struct TZgloszenieUsterki {
    std::int32_t Lista = 0;
    std::int32_t Wiersz = 0;
    bool operator==(const TZgloszenieUsterki&) const = default;
};

// The state word of a row as the dialog shows it; empty for a heading.
// `alarm` tells the red words (a fault, a simulation, a fuse out).
std::string StanWiersza(const TListaUSRK& l, int wiersz, bool& alarm);

class KontrolaUsterek {
public:
    KontrolaUsterek(TRejestrUsterek& rejestr, TSRK& srk, TPulpit& pulpit, std::array<TBLC*, 3> blokady,
                    std::array<TSSP*, 2> przejazdy, Random& los, SzanseUsterek& szanse,
                    TKolejkaKomunikatow& komunikaty, const bool& bezzwloczneUsuwanie);

    // The dialog's lists 1..4 at indices 0..3.
    std::array<TListaUSRK, 4> Listy;
    // The technician: his queue, his counter in fault checks, the checks to
    // the desk's re-sealing (0 none) and the ms to the next fault check.
    std::vector<TZgloszenieUsterki> KolejkaMontera;
    std::int32_t OdliczanieMontera = 5000;
    std::int32_t OdliczaniePlomb = 0;
    std::int32_t OdliczanieUsterek = 1000;
    // Grows at every refresh of the lists: the dialog redraws when it moved.
    std::uint32_t Zmiany = 0;

    // Copies the registry's names into the lists with every flag clear and
    // the first selectable rows selected (the dialog's creation).
    void UtworzListy();
    // Rewrites every row's flags from its device.
    void OdswiezUsterki();
    void UstawBezpiecznik(int wiersz, bool wylaczony);
    void SymulujZajetosc(int wiersz, bool zajmij);
    // List 1..4 and its row, or list -1 and the registry index.
    void WywolajUsterke(int lista, int wiersz);
    void NaprawUsterke(int lista, int wiersz);
    void ZglosUsterke(int lista, int wiersz);
    // "Napraw wszystkie": reports every faulty row, lists 1, 4, 2, 3.
    void NaprawWszystkie();
    // "Losowa usterka": a random non-heading row of a random list.
    void LosowaUsterka();
    // Menu "Generuj losową usterkę": asks first.
    void Generujlosowusterk1Click(UserInterface& ui);
    // The tick's phase: random faults and the technician.
    void KrokUsterek(int dt, double czas);

private:
    // The registry item of a list's row (the last one), or nullptr.
    const TUrzadzenieUst* element(int lista, int wiersz) const;
    void uszkodz(const TUrzadzenieUst& u);
    void napraw(const TUrzadzenieUst& u);
    bool uszkodzony(const TUrzadzenieUst& u) const;
    void zasilanie(std::int32_t n, bool wk, bool wlacz);
    void komunikat(const std::string& tytul, const std::string& tekst);
    void monter();

    TRejestrUsterek& rejestr_;
    TSRK& srk_;
    TPulpit& pulpit_;
    std::array<TBLC*, 3> blokady_;
    std::array<TSSP*, 2> przejazdy_;
    Random& los_;
    SzanseUsterek& szanse_;
    TKolejkaKomunikatow& komunikaty_;
    const bool& bezzwloczne_;
};

// The dialog's list (1..4) of a registry kind; -1 for none.
int ListaRodzaju(std::int32_t rodzaj);

}  // namespace nemb
