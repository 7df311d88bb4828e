#pragma once
// The signals of the neighbouring posts that stand in the station's track
// layout (a station's entry signal, a block post's signals): the aspect a
// post's signal shows for a train, and its command to the engine.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "posts/Rozklad.h"

namespace nemb {

class TSRK;

// The seven aspect flags in the engine's order: the path's speed class
// unlimited, 100, 60, 40; the next signal's unlimited, 100, 60.
using TFlagiSygnalu = std::array<bool, 7>;

// The flags of an aspect code "s2" .. "s13a", in any case. "s2" .. "s5" run
// unlimited, "s6" .. "s9" at 100, "s10a" .. "s13a" at 60, "s10" .. "s13" at
// 40; the first of each four announces unlimited, the second 100, the third
// 60, the fourth stop. Any other code runs at 40 towards stop, as "s13".
TFlagiSygnalu FlagiKoduSygnalu(std::string_view kod);

// The code a post's signal shows for train `numer`: the train's own code
// (field 27) when the post's list `dozwolone` ("S3,S4,S13a", compared in
// any case) holds it, the last of several lines of that number winning;
// otherwise, and for an empty number, the post's default.
std::string KodSygnaluPosterunku(const std::vector<TParamPoc>& parametry, std::string_view kodDomyslny,
                                 std::string_view dozwolone, std::string_view numer);

// Commands the post's signal s1 and the signals s2 .. s5 that repeat it
// (-1: none): proceed with the train's aspect when `podaj`, else stop. A
// repeater is lit with the flags it can show: unlimited for its own path,
// and the post signal's class as its next one.
void UstawSygnalPosterunku(TSRK& srk, const std::vector<TParamPoc>& parametry, int s1, int s2, int s3, int s4,
                           int s5, bool podaj, std::string_view kodDomyslny, std::string_view dozwolone,
                           std::string_view numer);

}  // namespace nemb
