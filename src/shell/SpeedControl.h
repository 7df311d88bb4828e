#pragma once
// The speed of the simulated time: ten positions of one master control, from
// stop to 100x, the pause that remembers the former position, and the cap
// that holds the speed at 1x or less while something waits for the user.
// The window's track bars all show the master and pass the user's moves to it.
#include <cstdint>
#include <functional>
#include <string>

namespace nemb {

class TPredkosc {
public:
    static constexpr int Najwieksza = 9;  // positions 0..9
    static constexpr int Normalna = 2;    // 1x

    // The speed factor of a position: 0 (stop), 0.5, 1, 2 ... 64, then 100.
    static float PredkoscPozycji(int p);
    // The speed label: the factor with at most four decimals, a decimal
    // comma, and "x" ("0x", "0,5x", "100x").
    static std::string TekstPredkosci(float s);

    int Pozycja() const { return pozycja_; }
    float Predkosc() const { return PredkoscPozycji(pozycja_); }
    std::string Tekst() const { return TekstPredkosci(Predkosc()); }

    // The master position remembered by the pause; 0 = not paused.
    std::int32_t PozycjaPauzy = 0;
    // The check mark of "Pauza".
    bool PauzaZaznaczona() const { return pauza_; }

    // The chosen speed goes to the engine and the volume; fired at every
    // change of the position.
    std::function<void(float s)> OnTempo;
    // Something the controls show changed: the position, its label or the
    // pause mark.
    std::function<void()> OnZmiana;

    // Moves the master (a value outside 0..9 is taken to the nearest end);
    // the same position changes nothing.
    void UstawPozycje(int p);
    // Holds the speed at most at position p (by default 1x).
    void Ogranicz(int p = Normalna) { UstawPozycje(p < pozycja_ ? p : pozycja_); }
    // "Stop" and "1x" of every page.
    void Stop() { UstawPozycje(0); }
    void JedenRaz() { UstawPozycje(Normalna); }
    // Menu "Pauza": stops remembering the position, or goes back to it.
    void Pauza();
    // Places the master without firing anything: the position the window
    // starts with, before the engine's speed is set directly.
    void UstawPoczatkowa(int p);

private:
    void zmieniono();

    int pozycja_ = Normalna;
    bool pauza_ = false;
};

}  // namespace nemb
