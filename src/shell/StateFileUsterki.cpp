/*
 * Copies the three countdowns and the technician's queue between the running state and the section
 * record. A queue entry becomes eight bytes, Lista at 0 and Wiersz at 4, and both directions must
 * keep these offsets. Loading replaces the queue.
 */
#include "shell/StateFileUsterki.h"

namespace nemb {

namespace {

// Little-endian, as every number of the file.
void Zapisz32(std::uint8_t* p, std::int32_t v) {
    // Shifting an unsigned value keeps negatives well defined: -2 becomes FE FF FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
std::int32_t Czytaj32(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

}  // namespace

void KontrolaDoSekcji(const KontrolaUsterek& k, TSekcjaUsterek& s) {
    // Position matters: KontrolaZSekcji reads these back by index.
    s.Odliczania = {k.OdliczanieMontera, k.OdliczanieUsterek, k.OdliczaniePlomb};
    s.KolejkaMontera.clear();
    for (const TZgloszenieUsterki& z : k.KolejkaMontera) {
        std::array<std::uint8_t, 8> e{};
        Zapisz32(e.data(), z.Lista);
        Zapisz32(e.data() + 4, z.Wiersz);
        s.KolejkaMontera.push_back(e);
    }
}

void KontrolaZSekcji(KontrolaUsterek& k, const TSekcjaUsterek& s) {
    k.OdliczanieMontera = s.Odliczania[0];
    k.OdliczanieUsterek = s.Odliczania[1];
    k.OdliczaniePlomb = s.Odliczania[2];
    k.KolejkaMontera.clear();
    for (const auto& e : s.KolejkaMontera) k.KolejkaMontera.push_back({Czytaj32(e.data()), Czytaj32(e.data() + 4)});
}

}  // namespace nemb
