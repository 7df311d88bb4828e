#pragma once
// The station's side of the four neighbouring stations: the trains they send
// enter the engine and the trains leaving the area reach them, their queries
// read the line blocks and the track circuits at the station's end of each
// line, what they say goes to the telephone (HostPosterunkowTelefon.cpp),
// their signals stand in the engine's layout (HostPosterunkowSygnaly.cpp)
// and they work their ends of the line blocks (HostPosterunkowBlokady.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nemb {

class TSRK;
class TPostR;
class TBLC;
class TBLCOds;
class TEapOds;
class TPostD;
class TPulpit;
class HostTelefonu;
class UslugiTelefonu;
class RozmowcaPostR;
struct TRoleTel;
struct TParamPoc;

class HostPosterunkow {
public:
    // The posts, in the order of PosterunkiR.
    enum Post { TW, TZ, Wi, TM };

    // The posts as the telephone hears them, in the order of Post.
    struct TRozmowcy {
        RozmowcaPostR& tw;
        RozmowcaPostR& tz;
        RozmowcaPostR& wi;
        RozmowcaPostR& tm;
    };

    // uslugi: the log, the speed cap and the settings, as the telephone has them.
    HostPosterunkow(TSRK& srk, TPostR& tw, TPostR& tz, TPostR& wi, TPostR& tm, TBLC& blc1w, TBLC& blc1z,
                    TBLC& blc2z, TBLCOds& blc1l, TEapOds& eap2l, HostTelefonu& telefon, TRozmowcy rozmowcy,
                    TPostD& tecza, TPulpit& pulpit, const std::vector<TParamPoc>& parametry,
                    UslugiTelefonu& uslugi)
        : srk_(srk), tw_(tw), tz_(tz), wi_(wi), tm_(tm), blc1w_(blc1w), blc1z_(blc1z), blc2z_(blc2z),
          blc1l_(blc1l), eap2l_(eap2l), telefon_(telefon), rozmowcy_(rozmowcy), tecza_(tecza), pulpit_(pulpit),
          parametry_(parametry), uslugi_(uslugi) {}
    HostPosterunkow(const HostPosterunkow&) = delete;
    HostPosterunkow& operator=(const HostPosterunkow&) = delete;

    // A post hands a train over onto its line track nt (the engine's boundary).
    void Wyjazd(Post p, int nt, std::int32_t vwyj, const std::string& numer, const std::string& zestaw,
                const std::string& stops, const std::string& wait4, const std::string& ogr, bool unsbl, bool pc2,
                float odj2);
    // The post whose line track n is; none for an index of no post.
    static std::optional<Post> PostToru(int n);
    // The engine's OnPrzyjazd: a train left the area over boundary n, onto
    // that post's line track. False when n is no post's.
    bool Przyjazd(int n, const std::string& numer);

    // ---- The posts' queries about line track n ----
    bool SprMK(Post p, int n) const;
    bool SprMO(Post p, int n) const;
    bool SprMW(Post p, int n) const;
    bool SprOP(Post p, int n) const;
    bool SprSZ(Post p, int n) const;
    // 1 yes, 0 no, -1 no answer (the post decides alone).
    int SprMP(Post p, int n) const;

    // ---- What the posts say on the telephone ----
    // The post answers the station's call, and hangs up.
    void TelZglos(Post p);
    void TelKoniec(Post p);
    void TelZrozum(Post p);
    void TelJakiNr(Post p);
    void TelJakiTor(Post p);
    void TelCoWyjechalo(Post p);
    void TelCoZ(Post p, const std::string& numer);
    void TelDPoz(Post p, const std::string& numer, const std::string& pmtor);
    void TelZPoz(Post p, const std::string& numer, const std::string& tor, bool dokm);
    void TelStoj(Post p, const std::string& numer, const std::string& numerbd);
    void TelZatrzymac(Post p, const std::string& numer, const std::string& numerbd);
    void TelNMWypBD(Post p, const std::string& numer, const std::string& numerbd);
    void TelNMPWyj(Post p, const std::string& numer);
    void TelZatrzymany(Post p, const std::string& numer);
    void TelZBlok(Post p, const std::string& tor);
    void TelOdjazd(Post p, const std::string& numer, bool dokm, const std::string& godz, const std::string& pmtor);
    void TelOdjedzie(Post p, const std::string& numer, bool dokm, const std::string& godz, const std::string& pmtor);
    void TelPrzyjazd(Post p, const std::string& numer, const std::string& godz, const std::string& pmtor);
    // TestowoZ rings the station and introduces itself.
    void TelPrzedstSn(Post p);
    // TestowoZ: two-way working on `tor` switched on (wpr) or off.
    void UstawR2K(Post p, const std::string& tor, bool wpr, bool dwutor, const std::string& numer,
                  const std::string& godz);
    // A delay the post would announce: nothing is said.
    void TelOpoznienie(Post, const std::string&, std::int32_t) {}

    // ---- The posts' signals (HostPosterunkowSygnaly.cpp) ----
    // The entry route at the post onto line track nt set (s) or cancelled.
    void SemWj(Post p, int nt, const std::string& numer, bool s);
    // The post's exit signal towards the station on track n cleared or not.
    void SemWyj(Post p, int n, bool s);

    // ---- The posts' ends of the line blocks (HostPosterunkowBlokady.cpp) ----
    void BLPo(Post p, int n);
    void BLKo(Post p, int n);
    void BLPoz(Post p, int n);
    void BLWbl(Post p, int n);
    void BLoWbl(Post p, int n);

private:
    RozmowcaPostR& rozmowca(Post p) const;
    TPostR& post(Post p) const;
    void powiedz(Post p, const std::string& tekst, const std::string& numer, const std::string& dyktowane,
                 bool powtorz, bool wywolanie);
    // The post says the phrase `kod`. numer: the number field's value;
    // dyktowane: what the signaller repeats back; powtorz: a read-back is
    // expected; wywolanie: the line is rung when no conversation is open.
    void mow(Post p, const char* kod, const TRoleTel& r, const std::string& numer = "",
             const std::string& dyktowane = "", bool powtorz = false, bool wywolanie = true);
    void odjazd(Post p, const char* kod, const std::string& numer, const std::string& godz, const std::string& pmtor);
    // Sections 24 and 25, the station's end of the line to TestowoW, are free.
    bool wolneTW() const;
    // The block of track n is faulty: the post phones it once, until an
    // operation succeeds on the working block (UsunZgloszonaAwarieBlokady).
    // Not under telephone announcing, nor when `warunek` is false.
    void awariaBlokady(Post p, int n, bool warunek = true);

    TSRK& srk_;
    TPostR &tw_, &tz_, &wi_, &tm_;
    TBLC &blc1w_, &blc1z_, &blc2z_;
    TBLCOds& blc1l_;
    TEapOds& eap2l_;
    HostTelefonu& telefon_;
    TRozmowcy rozmowcy_;
    TPostD& tecza_;
    TPulpit& pulpit_;
    const std::vector<TParamPoc>& parametry_;
    UslugiTelefonu& uslugi_;
};

}  // namespace nemb
