// Burnt bulbs: marking them and what they change on the desk.
#include <algorithm>

#include "desk/Pulpit.h"

namespace nemb {

bool TPulpit::ZarowkaUszkodzona(std::uint8_t mask, int k) {
    if (k <= 0) return true;  // no bulb 0: a dark lamp shows dark anyway
    if (k > 8) return false;
    return (mask >> (k - 1)) & 1;
}

bool TPulpit::UszkodzZarowke(std::uint8_t& mask, int k) {
    if (ZarowkaUszkodzona(mask, k) || k > 8) return false;
    mask = static_cast<std::uint8_t>(mask | (1u << (k - 1)));
    return true;
}

int TPulpit::WidokSLight(int s, std::uint8_t mask, bool twoColour) {
    if (s % 2 == 0) return s;
    if (!twoColour) return mask != 0 ? s - 1 : s;
    return ZarowkaUszkodzona(mask, s / 2 + 1) ? 0 : s;
}

int TPulpit::WidokDLight(int s, std::uint8_t mask) { return s == 0 || ZarowkaUszkodzona(mask, s) ? 0 : s; }

void TPulpit::UsterkaS(int n, int s) {
    if (n < 0 || n >= static_cast<int>(lampyS_.size())) return;
    TSLight& l = lampyS_[n];
    s = std::clamp(s, 0, 13);
    const int przed = WidokSLight(l.state, l.faultMask, l.twoColour);
    if (!UszkodzZarowke(l.faultMask, s / 2 + 1)) return;
    if (WidokSLight(l.state, l.faultMask, l.twoColour) != przed) {
        rysujLampeSZPlombami(l);
        brudny_ = true;
    }
    if (OnUsterka) OnUsterka(*this);
}

void TPulpit::UsterkaD(int n, int k) {
    if (n < 0 || n >= static_cast<int>(lampyD_.size())) return;
    TDLight& l = lampyD_[n];
    k = std::clamp(k, 0, 4);
    const int przed = WidokDLight(l.state, l.faultMask);
    if (!UszkodzZarowke(l.faultMask, k)) return;
    const int po = WidokDLight(l.state, l.faultMask);
    if (po != przed) {
        rysujLampeDZPlombami(l, po);
        brudny_ = true;
    }
    if (OnUsterka) OnUsterka(*this);
}

void TPulpit::UsterkaG(int n, int m, int k) {
    if (n < 0 || n >= static_cast<int>(grupy_.size())) return;
    TDLightGroup& g = grupy_[n];
    if (m < 0 || m >= static_cast<int>(g.members.size())) return;
    TDLight& l = g.members[m];
    k = std::clamp(k, 0, 4);
    const int przed = WidokDLight(g.state, l.faultMask);
    if (!UszkodzZarowke(l.faultMask, k)) return;
    const int po = WidokDLight(g.state, l.faultMask);
    if (po != przed) {
        rysujLampeDZPlombami(l, po);
        brudny_ = true;
    }
    if (OnUsterka) OnUsterka(*this);
}

}  // namespace nemb
