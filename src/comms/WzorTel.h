#pragma once
// The telephone's phrase templates: a phrase code and its role arguments give
// one sentence in the formal wording of railway telephone messages, for the
// station and for the neighbouring posts alike. The wording follows shunting
// movements, open and closed line tracks, the tense of a time against the
// simulated clock and the count of shunting movements.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/TextHelpers.h"

namespace nemb {

class Random;

// The roles of a phrase; an empty text means not given.
struct TRoleTel {
    std::string a;  // station name of the speaker
    std::string b;  // surname of the speaker
    std::string c;  // train number, "manewr" + track for shunting, or a count for "zmkp"
    std::string d;  // line track
    std::string e;  // time of day hh:mm
    std::string f;  // from-station (genitive)
    std::string g;  // to-station (genitive)
    std::string h;  // reason
    std::string i;  // delay in minutes
    std::string j;  // why there is no access to the train
    std::string k;  // the point a train passes
    std::string l;  // block signal name
    std::string m;  // kilometre point, or the destination of a trip to one
    bool n = false;  // the line track is closed
};

// What a phrase is worded against: the simulated clock (days), the
// program's generator for the varied answers (without one the first
// wording is taken), and the log for a bad code.
struct TKontekstWzoru {
    double czas = 0.0;
    Random* los = nullptr;
    std::function<void(std::string_view zrodlo, std::string_view tekst)> loguj;
};

// A phrase code that no template knows.
class BladWzoruTel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sentence of `kod` (compared exactly). An unknown code is logged with
// the source "ERR" and throws BladWzoruTel.
std::string WzorTel(std::string_view kod, TRoleTel r, const TKontekstWzoru& k);

// The read-back sentence of a read-back text "A|B" (A: numbers and times
// joined by ", ", B: the other values; a "|" inside either written "&$").
std::string Powtorzenie(std::string_view zlaczone, const TKontekstWzoru& k);

// The whole minutes of the day of a clock in days.
std::int64_t MinutyDoby(double czas);
// Time of day t (a fraction of a day) less the clock cut to whole minutes,
// in ms, taken to the nearest occurrence across midnight.
std::int64_t RoznicaDoby(double t, double czas);

// Whether `s` begins with `p`, ignoring ASCII case.
bool ZaczynaSieOd(std::string_view s, std::string_view p);
// Whether `s` contains `p`, ignoring ASCII case.
bool ZawieraBezWielkosciLiter(std::string_view s, std::string_view p);

}  // namespace nemb
