#pragma once
// A second interlocking over the built-in station's engine and main desk,
// with recording stand-ins for the shell's services and the line blocks,
// for tests that call the button actions and the step directly.
#include <string>
#include <vector>

#include "Nagrywanie.h"
#include "interlocking/AkcjePrzyciskow.h"

namespace nemb::test {

class AkcjeTest : public StacjaTest {
protected:
    // A held entry of button n, as the queue keeps it once its hold time ran.
    int Wpis(int n, bool wyciagniety) {
        zr.TrzymanePrzyciski.push_back({n, 0, static_cast<std::uint8_t>(wyciagniety), 0});
        return static_cast<int>(zr.TrzymanePrzyciski.size()) - 1;
    }
    int Wcisnieto(int n) {
        const int w = Wpis(n, false);
        zr.AkcjaWcisniecia(n, w);
        return w;
    }
    int Wyciagnieto(int n) {
        const int w = Wpis(n, true);
        zr.AkcjaWyciagniecia(n, w);
        return w;
    }
    bool Zapalona(int lampa) const { return st.Pulpit.LampyS().at(lampa).state % 2 == 1; }
    bool Toczy(int licznik) const { return st.Pulpit.Liczniki().at(licznik).rolling; }
    int Stan(int licznik) const { return st.Pulpit.Liczniki().at(licznik).value; }
    // The desk button queue is in place (it answers real hold times).
    bool KolejkaGotowa() { return z.CzasTrzymaniaPrzycisku(21, false, false) != 1; }

    UslugiNagrywane uslugi;
    BlokadyNagrywane blokady;
    Zaleznosci zr{st.SRK1, st.Pulpit, uslugi, blokady};
};

}  // namespace nemb::test
