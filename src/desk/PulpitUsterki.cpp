// Burnt bulbs: marking them and what they change on the desk.
#include <algorithm>
#include <vector>

#include "common/Random.h"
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

void TPulpit::UsterkaS(int n, int s) { usterkaSZarowki(n, std::clamp(s, 0, 13) / 2 + 1); }

void TPulpit::usterkaSZarowki(int n, int bulb) {
    if (n < 0 || n >= static_cast<int>(lampyS_.size())) return;
    TSLight& l = lampyS_[n];
    const int przed = WidokSLight(l.state, l.faultMask, l.twoColour);
    // Only a bulb that really burns is reported.
    if (!UszkodzZarowke(l.faultMask, bulb)) return;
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

// ---- Faults drawn by the host, the repair and resealing ------------------------

void TPulpit::LosowaUsterka() {
    // Candidates: a lamp (or member) and a bulb whose burning would change
    // what the desk shows now, in a fixed order.
    struct Kandydat {
        int rodzaj, n, m, k;  // rodzaj: 0 small lamp, 1 big lamp, 2 group member
    };
    std::vector<Kandydat> kandydaci;
    for (int n = 0; n < static_cast<int>(lampyS_.size()); ++n) {
        const TSLight& l = lampyS_[n];
        for (int k = 0; k <= 4; ++k) {
            std::uint8_t m = l.faultMask;
            UszkodzZarowke(m, k);
            if (WidokSLight(l.state, m, l.twoColour) != WidokSLight(l.state, l.faultMask, l.twoColour))
                kandydaci.push_back({0, n, 0, k});
        }
    }
    for (int n = 0; n < static_cast<int>(lampyD_.size()); ++n) {
        const TDLight& l = lampyD_[n];
        for (int k = 0; k <= 4; ++k) {
            std::uint8_t m = l.faultMask;
            UszkodzZarowke(m, k);
            if (WidokDLight(l.state, m) != WidokDLight(l.state, l.faultMask)) kandydaci.push_back({1, n, 0, k});
        }
    }
    for (int n = 0; n < static_cast<int>(grupy_.size()); ++n)
        for (int i = 0; i < static_cast<int>(grupy_[n].members.size()); ++i) {
            const TDLight& l = grupy_[n].members[i];
            for (int k = 0; k <= 4; ++k) {
                std::uint8_t m = l.faultMask;
                UszkodzZarowke(m, k);
                if (WidokDLight(grupy_[n].state, m) != WidokDLight(grupy_[n].state, l.faultMask))
                    kandydaci.push_back({2, n, i, k});
            }
        }
    if (kandydaci.empty()) return;
    const Kandydat& c = kandydaci[static_cast<std::size_t>(los_.next(static_cast<int>(kandydaci.size())))];
    // A two-colour lamp loses the very bulb the candidate names; a one-colour
    // lamp takes k as a state, as the lamp operations do (any bulb darkens it).
    if (c.rodzaj == 0 && lampyS_[c.n].twoColour)
        usterkaSZarowki(c.n, c.k);
    else if (c.rodzaj == 0)
        UsterkaS(c.n, c.k);
    else if (c.rodzaj == 1)
        UsterkaD(c.n, c.k);
    else
        UsterkaG(c.n, c.m, c.k);
}

bool TPulpit::JestUsterka() const {
    auto maska = [](const auto& l) { return l.faultMask != 0; };
    if (std::any_of(lampyS_.begin(), lampyS_.end(), maska) || std::any_of(lampyD_.begin(), lampyD_.end(), maska))
        return true;
    for (const TDLightGroup& g : grupy_)
        if (std::any_of(g.members.begin(), g.members.end(), maska)) return true;
    return std::any_of(animacje_.begin(), animacje_.end(), [](const TDeskAnimation& a) { return a.faulty; });
}

void TPulpit::NaprawWszystko() {
    for (TSLight& l : lampyS_) {
        if (l.faultMask == 0) continue;
        l.faultMask = 0;
        rysujLampeSZPlombami(l);
        brudny_ = true;
    }
    for (TDLight& l : lampyD_) {
        if (l.faultMask == 0) continue;
        l.faultMask = 0;
        rysujLampeDZPlombami(l, WidokDLight(l.state, 0));
        brudny_ = true;
    }
    for (TDLightGroup& g : grupy_)
        for (TDLight& m : g.members) {
            if (m.faultMask == 0) continue;
            m.faultMask = 0;
            rysujLampeDZPlombami(m, WidokDLight(g.state, 0));
            brudny_ = true;
        }
    for (int n = 0; n < static_cast<int>(animacje_.size()); ++n) {
        TDeskAnimation& a = animacje_[n];
        if (!a.faulty) continue;
        a.faulty = false;
        const int f = a.frame;
        // A faulty animation showed frame 0; show its frame again.
        a.frame = 0;
        if (a.mode == 0) AnimacjaKlatka(n, f);
    }
}

bool TPulpit::ZaplombujWszystko() {
    bool cos = false;
    for (int n = 0; n < static_cast<int>(przyciski_.size()); ++n) {
        TDeskButton& b = przyciski_[n];
        if (b.sealed || !b.plombowany()) continue;
        int p = los_.next(5);
        const auto [px, py] = punktyPrzyciskow_[n];
        if (ciemneTlo(px, py)) p = los_.next(2) == 1 ? 4 : 2;
        b.sealed = true;
        b.sealPicture = static_cast<std::uint16_t>(p);
        // Only the buttons that wear seals from the start show one; the others
        // would keep a seal picture that breaking it could never wipe.
        if (b.h == 0 && b.r == 5) RysujPlombe(n);
        OdswiezWokol(b.x, b.y);
        brudny_ = true;
        cos = true;
    }
    return cos;
}

}  // namespace nemb
