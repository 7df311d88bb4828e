#pragma once
// What the post's tests share: access to the post's inner lists, and steps
// of a given length.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "posts/PostR.h"

namespace nemb {

// Reaches the post's inner state for the cases that need it set up directly.
class TPostRTest {
public:
    static std::vector<TPoc>& Rozklad(TPostR& p) {
        p.liczaceZnane_ = false;  // the caller may set timers
        return p.rozklad_;
    }
    static std::vector<TPoc>& Odjazdy(TPostR& p) { return p.odjazd_; }
    static std::vector<TPoc>& Przyjete(TPostR& p) { return p.przyjete_; }
    static std::vector<TZdarzenieTel>& Zdarzenia(TPostR& p) { return p.zdarzenia_; }
    static std::int32_t Opoznienie(TPostR& p, const TPoc& c) { return p.losujOpoznienie(c); }
    static bool Kurs(TPostR& p, const TPoc& c) { return p.losujKurs(c); }
};

namespace test {

// Runs the post's step for ms milliseconds, in sub-steps of 100 ms at most,
// away from any timetable moment (the clock stays where it is).
inline void Krokuj(TPostR& p, std::int32_t ms) {
    for (; ms > 0; ms -= 100) p.Krok(0.0, std::min<std::int32_t>(ms, 100) / 86400000.0);
}

// The first queued event of the kind, or null.
inline const TZdarzenieTel* Zdarzenie(const TPostR& p, std::int32_t kind) {
    for (const TZdarzenieTel& z : p.Zdarzenia())
        if (z.kind == kind) return &z;
    return nullptr;
}

inline int IleZdarzen(const TPostR& p, std::int32_t kind) {
    int n = 0;
    for (const TZdarzenieTel& z : p.Zdarzenia()) n += z.kind == kind;
    return n;
}

// A queued train of the post.
inline TPoc Pociag(const std::string& numer, std::int32_t prio, std::int32_t timerMs, std::vector<std::int32_t> tory) {
    TPoc c;
    c.number = numer;
    c.priority = prio;
    c.tracks = std::move(tory);
    c.timer = timerMs;
    return c;
}

}  // namespace test
}  // namespace nemb
