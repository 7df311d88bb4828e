#pragma once
// The station's side of the four neighbouring stations: the trains they send
// enter the engine, and their queries read the line blocks and the track
// circuits at the station's end of each line.
#include <cstdint>
#include <string>

namespace nemb {

class TSRK;
class TPostR;
class TBLC;
class TBLCOds;
class TEapOds;

class HostPosterunkow {
public:
    // The posts, in the order of PosterunkiR.
    enum Post { TW, TZ, Wi, TM };

    HostPosterunkow(TSRK& srk, TPostR& tw, TPostR& tz, TPostR& wi, TPostR& tm, TBLC& blc1w, TBLC& blc1z,
                    TBLC& blc2z, TBLCOds& blc1l, TEapOds& eap2l)
        : srk_(srk), tw_(tw), tz_(tz), wi_(wi), tm_(tm), blc1w_(blc1w), blc1z_(blc1z), blc2z_(blc2z),
          blc1l_(blc1l), eap2l_(eap2l) {}
    HostPosterunkow(const HostPosterunkow&) = delete;
    HostPosterunkow& operator=(const HostPosterunkow&) = delete;

    // A post hands a train over onto its line track nt (the engine's boundary).
    void Wyjazd(Post p, int nt, std::int32_t vwyj, const std::string& numer, const std::string& zestaw,
                const std::string& stops, const std::string& wait4, const std::string& ogr, bool unsbl, bool pc2,
                float odj2);

    // ---- The posts' queries about line track n ----
    bool SprMK(Post p, int n) const;
    bool SprMO(Post p, int n) const;
    bool SprMW(Post p, int n) const;
    bool SprOP(Post p, int n) const;
    bool SprSZ(Post p, int n) const;
    // 1 yes, 0 no, -1 no answer (the post decides alone).
    int SprMP(Post p, int n) const;

private:
    TPostR& post(Post p) const;
    // Sections 24 and 25, the station's end of the line to TestowoW, are free.
    bool wolneTW() const;

    TSRK& srk_;
    TPostR &tw_, &tz_, &wi_, &tm_;
    TBLC &blc1w_, &blc1z_, &blc2z_;
    TBLCOds& blc1l_;
    TEapOds& eap2l_;
};

}  // namespace nemb
