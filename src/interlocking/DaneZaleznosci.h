#pragma once
// The station's fixed lists that the interlocking's set-up loads: the routes
// of the automatic route setting, its two- and three-part routes, and the
// equipment it enters in the fault registry. Kept as written, in order.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "interlocking/Stan.h"

namespace nemb {

// One route of the automatic route setting: start and end desk buttons with
// their layout names, and its point commands separated by blanks ("" none).
struct TTrasaPN {
    std::int32_t Start;
    std::string_view NazwaStartu;
    std::int32_t Koniec;
    std::string_view NazwaKonca;
    std::string_view Zwrotnice;
};

inline constexpr int LiczbaTrasPN = 62;
extern const std::array<TTrasaPN, LiczbaTrasPN> TrasyPN;

// The two- and three-part routes, each list in its order of appending.
struct TZlozonePN {
    std::vector<TPrzebiegZlozony> Dwuczesciowe;
    std::vector<TPrzebiegZlozony3> Trzyczesciowe;
};
TZlozonePN PrzebiegiZlozoneStacji();

// One item of the fault registry as the set-up registers it.
struct TUrzadzenieStacji {
    std::int32_t Rodzaj;  // 0 heading, 1 point, 2 derailer, 3 track circuit, 4 station light signal, ...
    std::string_view Nazwa;
    std::int32_t Element;
    std::int32_t Partner;  // -1 none
    std::uint8_t Flaga;    // 1: the partner of a point is a derailer
};

inline constexpr int LiczbaUrzadzen = 182;
extern const std::array<TUrzadzenieStacji, LiczbaUrzadzen> UrzadzeniaStacji;

}  // namespace nemb
