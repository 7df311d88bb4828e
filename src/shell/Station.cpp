#include "shell/Station.h"

#include "shell/TimeTexts.h"

namespace nemb {

Station::Station(UserInterface& ui)
    : SRK1(ZegarRzeczywisty, Los), Szanse(Los, Ustawienia.W.Usterki), ui_(ui) {
    // The interlocking reads main signals' proceed detection with its 1000 ms hold.
    SRK1.OpKnSygn = true;
    powiaz();
}

void Station::powiaz() {
    Dziennik.OnCzas = [this] { return SRK1.Czas(); };
    Dziennik.OnUruchomiony = [this] { return Uruchomiony; };

    SRK1.OnTimer = [this](int dt, int dtr, double czas) { SRK1Timer(dt, dtr, czas); };
    SRK1.OnLog = [this](const std::string& msg) { Loguj("TSRK", msg); };
    SRK1.OnRozruch = [this](int, bool, float f, float m, bool& wygas, bool& defekt) {
        Szanse.SRK1Rozruch(f, m, wygas, defekt);
    };

    Ustawienia.OnUruchomiony = [this] { return Uruchomiony; };
    Ustawienia.OnTempo = [this] { return static_cast<double>(SRK1.Tempo); };
    Ustawienia.OnLogowanie = [this] { return Dziennik.Logowanie; };
    Ustawienia.OnDebugTSRK = [this] { return SRK1.Debugmode; };
    Ustawienia.OnGlosnoscFal = [this](std::int32_t g) { Dzwiek.UstawGlosnosc(g); };
    Ustawienia.OnPrUst = [this](float p) { Pulpit.PrUst = p; };

    // The volume follows the speed: a stopped simulation is silent.
    Predkosc.OnTempo = [this](float s) {
        SRK1.Tempo = s;
        Ustawienia.UstawGlosnosc(Ustawienia.W.Glosnosc);
    };
}

std::string Station::CzasTekst() const { return CzasNaTekst(SRK1.Czas()); }

}  // namespace nemb
