// The neighbouring stations' signals that stand in the station's layout:
// their entry signals towards the station with the signals repeating them,
// TestowoZ's semaphores and DEDIDO's light signal, and their exit signals,
// which reach the line blocks.
#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"
#include "posts/SygnalyPosterunkow.h"
#include "shell/HostPosterunkow.h"

namespace nemb {
namespace {

// An entry signal of a post with the signals repeating it, its default
// aspect and those it may show for a timetable train.
struct TSygnalWjazdowy {
    HostPosterunkow::Post post;
    int nt;
    int s1, s2, s3;
    const char* domyslny;
    const char* dozwolone;
    int lampka;  // the desk's small lamp showing it; -1 none
};

constexpr TSygnalWjazdowy SygnalyWjazdowe[] = {
    {HostPosterunkow::TW, 0, 1, 21, 10, "S13a", "S3,S4,S5,S10,S11,S12,S13,S10a,S11a,S12a,S13a", 117},
    {HostPosterunkow::Wi, 3, 61, 62, -1, "S5", "S1,S2,S3,S4,S5,S10,S11,S12,S13", -1},
    {HostPosterunkow::Wi, 4, 60, 63, -1, "S13", "S1,S12,S13", -1},
};

// TestowoZ's entry on track index 1: its two semaphores; on 2: the
// substitute signal of the light signal standing for it.
constexpr int SemaforyTZ[] = {1, 0};
constexpr int SygnalSzTZ = 31;
// DEDIDO's light signal: it always shows the same proceed aspect.
constexpr int SygnalTM = 68;
// The desk's small lamp of TestowoW's exit signal.
constexpr int LampkaWyjazduTW = 116;

}  // namespace

void HostPosterunkow::SemWj(Post p, int nt, const std::string& numer, bool s) {
    for (const TSygnalWjazdowy& w : SygnalyWjazdowe) {
        if (w.post != p || (p != TW && w.nt != nt)) continue;
        UstawSygnalPosterunku(srk_, parametry_, w.s1, w.s2, w.s3, -1, -1, s, w.domyslny, w.dozwolone, numer);
        if (w.lampka >= 0) s ? pulpit_.ZapalS(w.lampka) : pulpit_.ZgasS(w.lampka);
        return;
    }
    if (p == TZ && nt == 1) {
        for (int n : SemaforyTZ) srk_.UstawRamie(n, s ? 1 : 0, 0);
    } else if (p == TZ && nt == 2) {
        // Switched on whether the route is set or cancelled.
        srk_.UstawSz(SygnalSzTZ, true, false, 0);
    } else if (p == TM) {
        // The same proceed aspect whether the route is set or cancelled.
        srk_.UstawSterowanieSygnalu(SygnalTM, true, false, true, false, false, false, false, false, false, false, 0, 0);
    }
}

void HostPosterunkow::SemWyj(Post p, int n, bool s) {
    switch (p) {
        case TW:
            blc1w_.UstawSem2(s);
            s ? pulpit_.ZapalS(LampkaWyjazduTW) : pulpit_.ZgasS(LampkaWyjazduTW);
            break;
        case TZ:
            if (n == 2) blc1z_.UstawSem2(s);
            break;
        case Wi:
            if (n == 3) blc1l_.UstawSem2(s);
            if (n == 4) eap2l_.UstawSem2(s);
            break;
        case TM: break;
    }
}

}  // namespace nemb
