/*
 * Carries out what the two line posts decide and answers their questions, keeping no state of its
 * own beyond references to the objects it works on. A track index picks both the row of block
 * signals and the line block, so a signal and its block are always addressed together. Signal
 * changes go to the engine first and then to the block. Questions are passed straight to the
 * engine, the interlocking or the block and are answered from their current state.
 */
#include "shell/HostPostowLiniowych.h"

#include "engine/Srk.h"
#include "interlocking/Zaleznosci.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"
#include "posts/PostD.h"
#include "posts/PostR.h"
#include "posts/SygnalyPosterunkow.h"
#include "shell/SpeedControl.h"

namespace nemb {

namespace {

// Tęcza's block signals on a track, each with the signal that repeats it,
// and the signal a written order "S" names for each direction.
struct TSemaforyToru {
    // Signal numbers as the engine knows them: p and n for the two directions, powtP and powtN for
    // the signals repeating them.
    int p, powtP, n, powtN;
    const char *rozkazP, *rozkazN;
};
// SprAwrSemP and SprAwrSemN use the p and n numbers of both rows as literals (55 and 56, 54 and
// 57), so a renumbering has to be made there too.
constexpr TSemaforyToru SemaforyTory1{55, 51, 56, 58, "B", "C"};
constexpr TSemaforyToru SemaforyTory2{54, 50, 57, 59, "A", "D"};

// Keep the index to 0 or 1: here any value but 0 means track 2, while the fault checks and the
// oWbl methods test for 1.
const TSemaforyToru& semafory(int n) { return n == 0 ? SemaforyTory1 : SemaforyTory2; }

// A block signal of the post shows its default aspect whatever the train.
void semaforOdstepowy(TSRK& srk, const std::vector<TParamPoc>& parametry, int s, int powt, bool w) {
    // The -1 places are signal slots left empty; only s and its repeater are set.
    UstawSygnalPosterunku(srk, parametry, s, powt, -1, -1, -1, w, "S2", "S1,S2", "");
}

}  // namespace

// ---- Crossings ----

void HostPostowLiniowych::SterRg(int n, bool zmk) {
    if (zmk) srk_.ZamknijRg(n);
    else srk_.OtworzRg(n);
}

void HostPostowLiniowych::SterSD(Post p, int n, bool zmk) {
    // Group 2 blinks in step with the minute, group 1 half a period later.
    srk_.SterSD(n, zmk, p == SKPTW && zmk, true);
}

// The crossing number is ignored because one answer covers the whole post.
bool HostPostowLiniowych::SprUtw(int) const { return usrk_.PostSKPTWSprUtw(); }

// The crossing number plays no part, so one fault anywhere at the post answers true. The keeper's
// road signals 4 and 5 are checked on lamps A and B, Tęcza's 2 and 3 on A alone.
bool HostPostowLiniowych::SprAwrRgSD(Post p, int) const {
    if (p == SKPTW) {
        for (int r : {2, 3, 4, 5})
            if (srk_.UsterkaRg(r)) return true;
        for (int s : {4, 5})
            if (srk_.UsterkaSDA(s) || srk_.UsterkaSDB(s)) return true;
        return false;
    }
    return srk_.UsterkaRg(0) || srk_.UsterkaRg(1) || srk_.UsterkaSDA(2) || srk_.UsterkaSDA(3);
}

// ---- End-of-train confirmation ----

bool HostPostowLiniowych::zSygnalemKonca(const std::string& numer) const {
    return srk_.PociagZSygnalemKonca(srk_.ZnajdzPociag(numer));
}

// Without the end-of-train signal nothing is confirmed or logged. A track other than "1" or "2" is
// ignored as well.
void HostPostowLiniowych::BLSKPN(const std::string& numer, const std::string& pmtor) {
    if (!zSygnalemKonca(numer)) return;
    if (pmtor == "1") {
        blc1l_.PotwierdzSkp1();
        post(SKPTW).Loguj("blc1lskp");
    } else if (pmtor == "2") {
        eap2l_.PotwierdzSkp1();
        post(SKPTW).Loguj("blc2lskp");
    }
}

// ---- Tęcza's block post ----

void HostPostowLiniowych::SemOdsP(int n, bool w) {
    const TSemaforyToru& s = semafory(n);
    semaforOdstepowy(srk_, parametry_, s.p, s.powtP, w);
    if (n == 0) blc1l_.UstawSemOdstP(w);
    else eap2l_.UstawSemOdstP(w);
}

void HostPostowLiniowych::SemOdsN(int n, bool w) {
    const TSemaforyToru& s = semafory(n);
    semaforOdstepowy(srk_, parametry_, s.n, s.powtN, w);
    if (n == 0) blc1l_.UstawSemOdstN(w);
    else eap2l_.UstawSemOdstN(w);
}

// Track 1 gets the Po block and then the Ko block, track 2 only the Ko block. The speed limit
// applies on either track, and BLPoKoN has no such step.
void HostPostowLiniowych::BLPoKoP(int n) {
    if (n == 0) {
        blc1l_.BlokujPoOdstP();
        blc1l_.BlokujKoOdstP();
    } else {
        eap2l_.BlokujKoOdstP();
    }
    // The block's run toward the station is for the signaller to watch.
    predkosc_.Ogranicz();
}

void HostPostowLiniowych::BLPoKoN(int n) {
    if (n == 0) {
        blc1l_.BlokujPoOdstN();
        blc1l_.BlokujKoOdstN();
    } else {
        eap2l_.BlokujKoOdstN();
    }
}

void HostPostowLiniowych::BLdPoKoP(int n) {
    if (n == 0) blc1l_.DoraznePoKoOdstP();
    else eap2l_.DoraznePoKoOdstP();
}

void HostPostowLiniowych::BLdPoKoN(int n) {
    if (n == 0) blc1l_.DoraznePoKoOdstN();
    else eap2l_.DoraznePoKoOdstN();
}

// The order is written for whichever train the engine finds under this number; the remaining
// options are left off.
void HostPostowLiniowych::rozkazS(const std::string& numer, const char* sygnal) {
    srk_.RozkazS(srk_.ZnajdzPociag(numer), sygnal, false, false, false, false, {}, "", false);
}

// The order is followed by the emergency block for the same track. With nt 0 it names signal "B"
// and then calls DoraznePoKoOdstP on blc1l_.
void HostPostowLiniowych::RozkazSP(const std::string& numer, std::int32_t, std::int32_t nt) {
    rozkazS(numer, semafory(nt).rozkazP);
    BLdPoKoP(nt);
}

// Unlike RozkazSP, this leaves the block untouched; BLdPoKoN has to be called separately.
void HostPostowLiniowych::RozkazSN(const std::string& numer, std::int32_t, std::int32_t nt) {
    rozkazS(numer, semafory(nt).rozkazN);
}

void HostPostowLiniowych::oWblP(int n) {
    if (n != 1) return;
    eap2l_.OWblOdstP();
    // Wilamowice must hear of the withdrawal too; 4 is its number for the line worked by eap2l_.
    posty_.wilamowice.PrzyjmijOWbl(4);
}

void HostPostowLiniowych::oWblN(int n) {
    if (n == 1) eap2l_.OWblOdstN();
}

bool HostPostowLiniowych::SprMPP(int n) const { return n == 0 ? blc1l_.SprMPOdstP() : eap2l_.SprMPOdstP(); }
bool HostPostowLiniowych::SprMPN(int n) const { return n == 0 ? blc1l_.SprMPOdstN() : eap2l_.SprMPOdstN(); }
// The semi-automatic block needs no end block at the post.
bool HostPostowLiniowych::SprMKP(int n) const { return n == 0 ? blc1l_.SprMKOdstP() : true; }
bool HostPostowLiniowych::SprMKN(int n) const { return n == 0 ? blc1l_.SprMKOdstN() : true; }
// The two directions ask the block different questions, SprSZOdst here and SprSZ2 in SprSZN, so
// the calls cannot be swapped.
bool HostPostowLiniowych::SprSZP(int n) const { return n == 0 ? blc1l_.SprSZOdst() : eap2l_.SprSZOdst(); }
bool HostPostowLiniowych::SprSZN(int n) const { return n == 0 ? blc1l_.SprSZ2() : eap2l_.SprSZ2(); }
bool HostPostowLiniowych::SprAwrSemP(int n) const { return srk_.SygnalUszkodzony(n == 1 ? 54 : 55); }
bool HostPostowLiniowych::SprAwrSemN(int n) const { return srk_.SygnalUszkodzony(n == 1 ? 57 : 56); }

}  // namespace nemb
