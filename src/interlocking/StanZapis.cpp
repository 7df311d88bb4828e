#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::ZapiszUSRK(ByteWriter& out) const {}
bool Zaleznosci::WczytajUSRK(ByteReader& in, std::string* powod) { return false; }
void Zaleznosci::ZapiszIndywidualne(ByteWriter& out) const {}
bool Zaleznosci::WczytajIndywidualne(ByteReader& in, std::string* powod) { return false; }
void Zaleznosci::ZapiszOdliczanie(ByteWriter& out) const {}
bool Zaleznosci::WczytajOdliczanie(ByteReader& in, std::string* powod) { return false; }
void Zaleznosci::ZapiszPrzyciski(ByteWriter& out) const {}
bool Zaleznosci::WczytajPrzyciski(ByteReader& in, std::string* powod) { return false; }
void Zaleznosci::PoWczytaniuStanu() {}

}  // namespace nemb
