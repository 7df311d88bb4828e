#pragma once
// The two line posts' configuration: the crossing keeper "Posterunek SKP" and
// the block post "Tęcza odst.", as the station sets them at construction.
#include "posts/PostD.h"

namespace nemb {

struct TKonfiguracjaPostuD {
    const char* Tory;
    const char* RogatkiL;
    const char* RogatkiP;
    const char* SygnD;
    std::int32_t NumGl;
    float OpoznienieP, OpoznienieN;
    float CzasPracyRg;
    const char* DomyslnyTorP;
    const char* DomyslnyTorN;
    bool WymogPodaniaToru;
};

inline constexpr TKonfiguracjaPostuD KonfiguracjaPostSKPTW = {"1,2", "4,5", "2,3", "4,5,6,7", 0, -2.0f, -2.0f,
                                                              8.0f,  "",    "",    false};
inline constexpr TKonfiguracjaPostuD KonfiguracjaTeczy = {"1*,2*", " ", "0,1", "2,3", 0, 5.0f, 5.0f,
                                                          8.0f,    "1", "2", true};

inline void Konfiguruj(TPostD& p, const TKonfiguracjaPostuD& k) {
    p.SetTory(k.Tory);
    p.SetRogatkiL(k.RogatkiL);
    p.SetRogatkiP(k.RogatkiP);
    p.SetSygnD(k.SygnD);
    p.NumGl = k.NumGl;
    p.OpoznienieP = k.OpoznienieP;
    p.OpoznienieN = k.OpoznienieN;
    p.CzasPracyRg = k.CzasPracyRg;
    p.DomyslnyTorP = k.DomyslnyTorP;
    p.DomyslnyTorN = k.DomyslnyTorN;
    p.WymogPodaniaToru = k.WymogPodaniaToru;
}

}  // namespace nemb
