#pragma once
// The read-back list a post keeps of what the signaller dictated, shared by
// both kinds of posts and the telephone window: items are kept once per
// value and kind, and read back as the numbers, a bar, and the other words.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextHelpers.h"
#include "engine/TrainComposition.h"

namespace nemb {

// One item to be read back.
struct TPowtTel {
    std::string value;
    std::string kind;  // string[16]
};

// Appends (value, kind) unless an item with both equal (any case) is there.
void DodajPowtorzenie(std::vector<TPowtTel>& lista, const std::string& value, const std::string& kind);
// Removes every item of the kind (any case); an empty kind removes nothing.
// The last item takes each freed place.
void UsunPowtorzenie(std::vector<TPowtTel>& lista, const std::string& kind);
// The read-back text: each value once (any case), the values `czyLiczba`
// takes as numbers joined by ", ", then "|", then the others joined by " ";
// a "|" inside either part is written "&$".
std::string TekstPowtorzenia(const std::vector<TPowtTel>& lista,
                             const std::function<bool(const std::string&)>& czyLiczba);

}  // namespace nemb
