#pragma once
// The station's side of the two line posts toward Wilamowice: the crossing
// keeper "Posterunek SKP" and the block post "Tęcza odst.". Their barriers
// and road signals are the engine's, Tęcza's block signals stand in the
// station's layout and work the two line blocks of the line (BLC1L on track
// "1", EAP2L on track "2"), a train passing Tęcza is reported to Wilamowice,
// and what the posts say goes to the telephone
// (HostPostowLiniowychTelefon.cpp).
#include <cstdint>
#include <string>
#include <vector>

namespace nemb {

class TSRK;
class TPostD;
class TPostR;
class TBLCOds;
class TEapOds;
class HostTelefonu;
class RozmowcaPostD;
class Zaleznosci;
class TPredkosc;
struct TParamPoc;
struct TRoleTel;

class HostPostowLiniowych {
public:
    enum Post { SKPTW, Te };

    struct TPosty {
        TPostD& skptw;
        TPostD& tecza;
        RozmowcaPostD& telSkptw;  // the posts as the telephone hears them
        RozmowcaPostD& telTecza;
        TPostR& wilamowice;
    };

    HostPostowLiniowych(TSRK& srk, TPosty posty, TBLCOds& blc1l, TEapOds& eap2l, HostTelefonu& telefon,
                        const Zaleznosci& usrk, TPredkosc& predkosc, const std::vector<TParamPoc>& parametry)
        : srk_(srk), posty_(posty), blc1l_(blc1l), eap2l_(eap2l), telefon_(telefon), usrk_(usrk),
          predkosc_(predkosc), parametry_(parametry) {}
    HostPostowLiniowych(const HostPostowLiniowych&) = delete;
    HostPostowLiniowych& operator=(const HostPostowLiniowych&) = delete;

    // ---- Crossings (both posts) ----
    void SterRg(int n, bool zmk);
    // The crossing keeper's road signals blink both lamp groups; Tęcza's
    // have one group only.
    void SterSD(Post p, int n, bool zmk);
    // PostSKPTW: its crossing stays closed while one of the routes R, S, T, W is locked.
    bool SprUtw(int n) const;
    // A barrier or road-signal lamp of the post's crossing is faulty.
    bool SprAwrRgSD(Post p, int n) const;

    // ---- End-of-train confirmation (PostSKPTW) ----
    void BLSKPN(const std::string& numer, const std::string& pmtor);

    // ---- Tęcza's block post; track index 0 is track "1" (BLC1L), any
    // other track "2" (EAP2L) ----
    void SemOdsP(int n, bool w);
    void SemOdsN(int n, bool w);
    void BLPoKoP(int n);
    void BLPoKoN(int n);
    void BLdPoKoP(int n);
    void BLdPoKoN(int n);
    void RozkazSP(const std::string& numer, std::int32_t nroz, std::int32_t nt);
    void RozkazSN(const std::string& numer, std::int32_t nroz, std::int32_t nt);
    // Only the semi-automatic block (n = 1) has a line request to withdraw.
    void oWblP(int n);
    void oWblN(int n);
    bool SprMPP(int n) const;
    bool SprMPN(int n) const;
    bool SprMKP(int n) const;
    bool SprMKN(int n) const;
    bool SprSZP(int n) const;
    bool SprSZN(int n) const;
    bool SprAwrSemP(int n) const;
    bool SprAwrSemN(int n) const;

    // ---- What the posts say on the telephone (HostPostowLiniowychTelefon.cpp) ----
    void TelZglos(Post p);
    void TelZrozum(Post p);
    void TelKoniec(Post p);
    void TelJakiNr(Post p);
    void TelJakiTor(Post p);
    void TelZBlok(Post p, const std::string& tor);
    void TelAwrRgSD(Post p, int n);
    // PostSKPTW: whether the train passed with its end-of-train signal.
    void PostSKPTWTelPrzejechalP(const std::string& numer, const std::string& pmtor);
    // Tęcza: a train toward Wilamowice becomes Wilamowice's departure, a
    // train toward the station Wilamowice's arrival.
    void TeczaTelPrzejechalP(const std::string& numer, const std::string& pmtor);
    void TeczaTelPrzejechalN(const std::string& numer, const std::string& pmtor);

private:
    TPostD& post(Post p) const { return p == SKPTW ? posty_.skptw : posty_.tecza; }
    RozmowcaPostD& rozmowca(Post p) const { return p == SKPTW ? posty_.telSkptw : posty_.telTecza; }
    // The engine's train of that number came past complete, with its end-of-train signal.
    bool zSygnalemKonca(const std::string& numer) const;
    // Written order "S" for the train of that number to pass `sygnal` at stop.
    void rozkazS(const std::string& numer, const char* sygnal);
    // The post says the phrase `kod`; a call rings the line when no
    // conversation is open, `powtorz` expects a read-back.
    void mow(Post p, const char* kod, const TRoleTel& r, bool powtorz = false);

    TSRK& srk_;
    TPosty posty_;
    TBLCOds& blc1l_;
    TEapOds& eap2l_;
    HostTelefonu& telefon_;
    const Zaleznosci& usrk_;
    TPredkosc& predkosc_;
    const std::vector<TParamPoc>& parametry_;
};

}  // namespace nemb
