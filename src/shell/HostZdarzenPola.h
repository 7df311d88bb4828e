#pragma once
// The engine's reports from the open line and the crossing keeper's
// crossing, handed to the equipment at that place: a train over a line's
// detection point tells the neighbouring station and the line block at the
// station's far end, over a line post's point tells that post and, at the
// block post Tęcza, the block of the track; a barrier's detection reaches
// the crossing terminal, the desk's barrier lamps and the interlocking.
// The reporting elements now and then fail at random.
namespace nemb {

class TSRK;
class TPulpit;
class Random;
class UslugiZaleznosci;
class Zaleznosci;
class HostRASP;
class TPostR;
class TPostD;
class TBLC;
class TBLCOds;
class TEapOds;

class HostZdarzenPola {
public:
    struct TPosty {
        TPostR& testowoW;
        TPostR& testowoZ;
        TPostR& wilamowice;
        TPostD& skptw;
        TPostD& tecza;
    };
    struct TBlokady {
        TBLC& blc1w;
        TBLC& blc1z;
        TBLC& blc2z;
        TBLCOds& blc1l;
        TEapOds& eap2l;
    };

    // Fault kinds and chances of the reporting elements.
    static constexpr int RodzajEON = 10;
    static constexpr float SzansaUsterkiEON = 0.0002f;
    static constexpr int RodzajRogatki = 12;
    static constexpr float SzansaUsterkiRogatki = 2e-5f;
    // The crossing keeper's barriers 2..5 light the desk's small lamps 140..143.
    static constexpr int PierwszaRogatkaSKP = 2, PierwszaLampaRogatek = 140, LiczbaRogatekSKP = 4;

    HostZdarzenPola(TSRK& srk, TPulpit& pulpit, Zaleznosci& usrk, UslugiZaleznosci& uslugi, Random& los,
                    HostRASP& rasp, TPosty posty, TBlokady blokady)
        : srk_(srk), pulpit_(pulpit), usrk_(usrk), uslugi_(uslugi), los_(los), rasp_(rasp), posty_(posty),
          blokady_(blokady) {}
    HostZdarzenPola(const HostZdarzenPola&) = delete;
    HostZdarzenPola& operator=(const HostZdarzenPola&) = delete;

    // Detection point n, its halves free before (pw1, pw2) and after (w1, w2).
    void SRK1ZmianaEON(int n, bool pw1, bool pw2, bool w1, bool w2);
    void SRK1KnRg(int n, bool otw, bool zamkn);

private:
    TSRK& srk_;
    TPulpit& pulpit_;
    Zaleznosci& usrk_;
    UslugiZaleznosci& uslugi_;
    Random& los_;
    HostRASP& rasp_;
    TPosty posty_;
    TBlokady blokady_;
};

}  // namespace nemb
