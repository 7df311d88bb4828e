#pragma once
// The radio's timed lists of trains: those the station has addressed by
// radio lately, and the written orders announced and awaiting dictation.
#include <cstdint>
#include <string>
#include <vector>

namespace nemb {

// A train number with the ms it has left on its list.
struct TStrInt {
    std::string Numer;
    std::int32_t Czas = 0;
    bool operator==(const TStrInt&) const = default;
};

// Every entry loses dt; one that runs out takes the last entry's place, so
// the list is walked from its end and its order is not kept.
inline void PostarzListe(std::vector<TStrInt>& lista, int dt) {
    for (std::size_t i = lista.size(); i-- > 0;) {
        TStrInt& e = lista[i];
        e.Czas = e.Czas - dt > 0 ? e.Czas - dt : 0;
        if (e.Czas == 0) {
            e = lista.back();
            lista.pop_back();
        }
    }
}

}  // namespace nemb
