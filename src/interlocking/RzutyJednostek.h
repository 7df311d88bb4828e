#pragma once
// The points thrown by their buttons (or the automatic setting): the
// position each unit was last sent to and how long ago. A point at a
// route's end may move under its proceed aspect to serve a route onwards,
// only while its drives are commanded there and bring it over, and for no
// longer than its stroke takes: one whose drive stops short of its end
// (its power gone, its blades held, its command gone), or that does not
// come over in that time, puts the signal to stop. All it needs to know it
// reads off the field's indications. Stored in the state file with the
// rest of the interlocking's memory (StanZapis.cpp).
#include <cstdint>
#include <vector>

namespace nemb {

class TSRK;
struct TJednostka;

// Every member of unit u detected in plus (or minus): detection, never the
// command, is what the interlocking reads.
bool JednostkaWykryta(const TSRK& srk, const TJednostka& u, bool plus);

// The position unit j was last thrown to (1 plus, 0 minus, -1 none) and
// the ms since.
struct TRzut {
    std::int8_t Polozenie = -1;
    std::int32_t Czas = 0;
    bool operator==(const TRzut&) const = default;
};

class TRzutyJednostek {
public:
    // How long unit j may take to come over from one end to the other: the
    // strokes of its members, one after another, and a margin for the
    // drives' start and the detection's delay.
    static std::int32_t CzasPrzelozenia(const TSRK& srk, int j);

    void Rzuc(int j, bool plus);
    // The position unit j was thrown to, while it may still be on its way
    // there (within its stroke time, commanded so and coming over); -1
    // otherwise.
    int Cel(const TSRK& srk, int j) const;
    // The clocks aged by dt; true when a unit lately thrown has stopped
    // undetected short of its end: the routes that let it move are to be
    // asked again.
    bool Odlicz(const TSRK& srk, std::int32_t dt);

    // One entry per unit thrown so far, by unit, as the state file holds them.
    const std::vector<TRzut>& Wszystkie() const { return rzuty_; }
    void Przyjmij(std::vector<TRzut> rzuty) { rzuty_ = std::move(rzuty); }
    void Wyczysc() { rzuty_.clear(); }

private:
    std::vector<TRzut> rzuty_;
};

}  // namespace nemb
