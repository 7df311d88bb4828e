#pragma once
// The fault registry: the station's fault-prone equipment, listed in the
// fault dialog by kind, and the only elements for which random faults are
// drawn.
#include <cstdint>
#include <string>
#include <vector>

namespace nemb {

struct TUrzadzenieUst {
    std::int32_t Rodzaj = 0;   // 0 heading, 1 point, 2 derailer, 3 track circuit, 4 station light signal, ...
    std::string Nazwa;
    std::int32_t Element = 0;
    std::int32_t Partner = -1;  // -1 none
    std::int32_t Indeks = -1;   // index in its name list, -1 for kind 9
    std::uint8_t Flaga = 0;
};

class TRejestrUsterek {
public:
    std::vector<TUrzadzenieUst> Elementy;
    // The dialog's four name lists: points and derailers, track circuits,
    // station light signals, everything else.
    std::vector<std::string> Zwrotnice, Obwody, Sygnaly, Inne;

    void Wyczysc();
    void DodajUsterke(std::int32_t rodzaj, const std::string& nazwa, std::int32_t element, std::int32_t partner,
                      std::uint8_t flaga);
    bool JestUsterka(std::int32_t rodzaj, std::int32_t n) const;
};

}  // namespace nemb
