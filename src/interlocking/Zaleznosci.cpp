#include "interlocking/Zaleznosci.h"

namespace nemb {

Zaleznosci::Zaleznosci(TSRK& srk, TPulpit& pulpit, UslugiZaleznosci& uslugi, BlokadyZaleznosci& blokady)
    : SRK1(srk), Pulpit(pulpit), Uslugi(uslugi), Blokady(blokady) {}

void Zaleznosci::InicjujZaleznosci() {}

std::uint8_t Zaleznosci::FlagaPrzebiegu(std::int32_t n) const { return 0; }

}  // namespace nemb
