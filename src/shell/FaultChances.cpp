#include "shell/FaultChances.h"

#include "shell/UserInterface.h"

namespace nemb {

bool SzanseUsterek::LosujZdarzenie(float p) {
    const int poziom = poziom_;
    if (poziom == 0) return false;
    const double skala = poziom / 5.0;
    const float q = static_cast<float>(p * skala * skala * skala);
    const int r = los_.next(1'000'000'000);
    return static_cast<double>(r) < 1e9 * static_cast<double>(q);
}

void SzanseUsterek::SRK1Rozruch(int, bool, float f, float m, bool& wygas, bool& defekt) {
    const double s = f / 300.0;
    const double x = s * s * m;
    // The defect is drawn even when it is forced, so that the draws that
    // follow do not depend on the menu command.
    const bool wylosowany = LosujZdarzenie(static_cast<float>(x / 600000.0));
    defekt = wylosowany || WymuszonyDefekt;
    wygas = LosujZdarzenie(static_cast<float>(x / 40000.0));
    WymuszonyDefekt = false;
}

void SzanseUsterek::Symulujdefektpojazdutrakcyjnego1Click(UserInterface& ui) {
    if (ui.confirm("Potwierdzenie", "Zasymulować defekt pojazdu trakcyjnego?")) WymuszonyDefekt = true;
}

}  // namespace nemb
