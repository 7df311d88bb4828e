/*
 * Passes trains between the four neighbouring posts and the engine, and answers the posts'
 * questions about their line tracks. A train sent by a post gets its speeds and block state here
 * before it enters the engine; one that leaves goes to the post PostToru finds for its boundary.
 * The queries read end 2 of the track's line block and, for some answers, the track circuits too.
 */
#include "shell/HostPosterunkow.h"

#include "engine/Srk.h"
#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"
#include "posts/PostR.h"

namespace nemb {

TPostR& HostPosterunkow::post(Post p) const {
    switch (p) {
        case TW: return tw_;
        case TZ: return tz_;
        case Wi: return wi_;
        // TM shares the default branch, so a value outside the enum would also yield tm_.
        default: return tm_;
    }
}

// TZ and Wi have two line tracks each, TW and TM one: boundary 4 gives Wi, boundary 6 gives none.
std::optional<HostPosterunkow::Post> HostPosterunkow::PostToru(int n) {
    switch (n) {
        case 0: return TW;
        case 1:
        case 2: return TZ;
        case 3:
        case 4: return Wi;
        case 5: return TM;
        default: return std::nullopt;
    }
}

bool HostPosterunkow::Przyjazd(int n, const std::string& numer) {
    const std::optional<Post> p = PostToru(n);
    if (!p) return false;
    post(*p).PrzyjmijPociag(numer, n);
    return true;
}

// SprMO, SprMW and SprSZ rely on this for TW, and BLPoz checks it before giving the permission
// back.
bool HostPosterunkow::wolneTW() const { return srk_.ItWolny(24) && srk_.ItWolny(25); }

void HostPosterunkow::Wyjazd(Post p, int nt, std::int32_t vwyj, const std::string& numer, const std::string& zestaw,
                             const std::string& stops, const std::string& wait4, const std::string& ogr, bool unsbl,
                             bool pc2, float odj2) {
    // Speed, set speed, automatic block invalid, occupied track, entered, shunting.
    struct TWjazd {
        float v, vzad;
        bool sbl, zajety, wjechal, manewr;
    };
    const TPostR& pr = post(p);
    // TM is not asked about closure, as its trains enter with the same fixed values in either
    // case.
    const bool zamkniety = p != TM && pr.CzyTorZamkniety(pr.NazwaToru(nt));
    // A train onto a closed track runs at walking pace under a written order.
    const TWjazd zamknietyTor{30, 30, p != TW, true, pc2, false};
    const auto v = static_cast<float>(vwyj);
    TWjazd w{};
    switch (p) {
        case TW: w = zamkniety ? zamknietyTor : TWjazd{v, 80, false, false, pc2, false}; break;
        // The post's speed counts only if SprMO agrees. Track 1 is refused there outright, so a
        // vwyj of 100 becomes 50; on track 2 it stays 100 when blc1z_ allows the departure.
        case TZ: w = zamkniety ? zamknietyTor : TWjazd{SprMO(TZ, nt) ? v : 50, 60, unsbl, false, pc2, false}; break;
        case Wi: w = zamkniety ? zamknietyTor : TWjazd{120, 120, unsbl, false, pc2, false}; break;
        case TM: w = {20, 20, false, true, false, true}; break;
    }
    srk_.WjazdPociagu(numer, zestaw, stops, wait4, ogr, w.sbl, w.zajety, w.wjechal, w.manewr, nt, w.v, w.vzad, odj2);
}

bool HostPosterunkow::SprMK(Post p, int n) const {
    switch (p) {
        case TW: return true;
        // The numbers cross over: track 1 belongs to blc2z_ and track 2 to blc1z_, here and in the
        // queries below.
        case TZ: return n == 1 && blc2z_.SprMK2();
        case Wi: return n == 3 ? blc1l_.SprMK2() : true;
        default: return true;
    }
}

bool HostPosterunkow::SprMO(Post p, int n) const {
    switch (p) {
        case TW: return blc1w_.MoznaWyprawic2() && wolneTW();
        case TZ: return n != 1 && blc1z_.MoznaWyprawic2();
        // Track 3 asks blc1l_ and track 4 eap2l_; another number gives false without asking a
        // block.
        case Wi: return n == 3 ? blc1l_.MoznaWyprawic2() : n == 4 && eap2l_.MoznaWyprawic2();
        default: return false;
    }
}

bool HostPosterunkow::SprMW(Post p, int n) const {
    switch (p) {
        case TW: return blc1w_.SprMW2() && wolneTW();
        case TZ: return n != 1 && blc1z_.SprMW2();
        case Wi: return n == 3 ? blc1l_.SprMW2() : n == 4 && eap2l_.SprMW2();
        default: return false;
    }
}

bool HostPosterunkow::SprOP(Post p, int n) const {
    switch (p) {
        // Unlike in SprMO and SprMW, sections 24 and 25 play no part in this answer.
        case TW: return blc1w_.SprOP2();
        case TZ: return n == 2 && blc1z_.SprOP2();
        case Wi: return n == 3 ? blc1l_.SprOP2() : n == 4 && eap2l_.SprOP2();
        default: return false;
    }
}

bool HostPosterunkow::SprSZ(Post p, int n) const {
    switch (p) {
        // The negation of SprMW: the block or the station's end of the line holds it.
        case TW: return blc1w_.SprSZ2() || !wolneTW();
        case TZ: return n == 2 ? blc1z_.SprSZ2() : blc2z_.SprSZ2();
        case Wi: return n == 3 ? blc1l_.SprSZ2() : n == 4 && eap2l_.SprSZ2();
        default: return false;
    }
}

int HostPosterunkow::SprMP(Post p, int n) const {
    switch (p) {
        // TW never gets a 1: with both circuits free the post decides alone, otherwise the answer
        // is no.
        case TW: return srk_.EONWolny1(0) && srk_.EONWolny2(0) ? -1 : 0;
        // The whole && chain is the condition, so track 2 gives 0 and track 1 needs both blc2z_
        // and the circuit query to agree.
        case TZ: return n != 2 && blc2z_.BrakWjazdu2() && srk_.EONWolny2(3) ? 1 : 0;
        case Wi:
            if (n == 3) return blc1l_.BrakWjazdu2() && srk_.EONWolny2(7) ? 1 : 0;
            if (n == 4) return eap2l_.BrakWjazdu2() && srk_.EONWolny2(8) ? 1 : 0;
            return 0;
        default: return 0;
    }
}

}  // namespace nemb
