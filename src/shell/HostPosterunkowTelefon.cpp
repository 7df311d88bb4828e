// What the neighbouring stations say on the telephone: each event is one
// phrase, said on the post's line.
#include "comms/HostTelefonu.h"
#include "comms/UslugiTelefonu.h"
#include "posts/PostD.h"
#include "posts/PostR.h"
#include "shell/HostPosterunkow.h"

namespace nemb {
namespace {

// Rows of this type are picked by using a Post value as the array index, so a lookup neither
// searches nor compares kto.
struct TLiniaPostu {
    int linia;
    const char* kto;
    const char* stacja;
};

// The rows must stay in the order of the Post enum, the same order as the array in rozmowca().
// Moving a row in only one of them would have a post speak on another post's line or under
// another's name.
constexpr TLiniaPostu LiniePostow[] = {
    {5, "TW", "Testowo Wschodnie"},
    {6, "TZ", "Testowo Zachodnie"},
    {9, "Wi", "Wilamowice"},
    {0, "TM", "DEDIDO"},
};

}  // namespace

// Phrases reach the telephone through here: mow() builds its text from a phrase code first, while
// TelZrozum passes finished text straight in.
void HostPosterunkow::powiedz(Post p, const std::string& tekst, const std::string& numer,
                              const std::string& dyktowane, bool powtorz, bool wywolanie) {
    const TLiniaPostu& l = LiniePostow[p];
    telefon_.PostRMowi(l.linia, l.kto, l.stacja, rozmowca(p), tekst, numer, dyktowane, powtorz, wywolanie, false);
}

// The roles in r fill the phrase that kod selects. The separate numer and dyktowane go on to the
// telephone beside the finished text and do not change its wording.
void HostPosterunkow::mow(Post p, const char* kod, const TRoleTel& r, const std::string& numer,
                          const std::string& dyktowane, bool powtorz, bool wywolanie) {
    powiedz(p, telefon_.WzorTel(kod, r), numer, dyktowane, powtorz, wywolanie);
}

// The array holds pointers because C++ has no arrays of references. Its order must match Post, as
// in LiniePostow.
RozmowcaPostR& HostPosterunkow::rozmowca(Post p) const {
    RozmowcaPostR* rozmowcy[] = {&rozmowcy_.tw, &rozmowcy_.tz, &rozmowcy_.wi, &rozmowcy_.tm};
    return *rozmowcy[p];
}

void HostPosterunkow::TelZglos(Post p) {
    const TLiniaPostu& l = LiniePostow[p];
    telefon_.PostOdbiera(l.linia, l.kto, l.stacja, rozmowca(p));
}

void HostPosterunkow::TelKoniec(Post p) {
    const TLiniaPostu& l = LiniePostow[p];
    telefon_.PostKonczy(l.linia, l.kto, l.stacja, rozmowca(p));
}

// The read-back text is fetched and spoken before WyczyscPowtorzenia drops it, so the order of
// these steps matters.
void HostPosterunkow::TelZrozum(Post p) {
    TPostR& pr = post(p);
    powiedz(p, telefon_.Powtorzenie(pr.TekstPowtorzenia()), "", "", false, false);
    pr.WyczyscPowtorzenia();
}

void HostPosterunkow::TelJakiNr(Post p) { mow(p, "jakinr", {}); }
void HostPosterunkow::TelJakiTor(Post p) { mow(p, "jakitor", {}); }
void HostPosterunkow::TelCoWyjechalo(Post p) { mow(p, "cowyj", {}); }
void HostPosterunkow::TelCoZ(Post p, const std::string& numer) { mow(p, "coz", {.c = numer}); }

void HostPosterunkow::TelDPoz(Post p, const std::string& numer, const std::string&) {
    mow(p, "dpoz", {.c = numer}, "", "", true);
}

void HostPosterunkow::TelZPoz(Post p, const std::string& numer, const std::string& tor, bool dokm) {
    // The one-track lines are asked about their only track whatever was named.
    const bool jedenTor = p == TW || p == TM;
    // Only the closed-track check swaps in "1"; the phrase still gets tor as it was named. For TW
    // with tor "2", the check asks about "1" while role d stays "2".
    const bool zamkniety = post(p).CzyTorZamkniety(jedenTor ? "1" : tor);
    mow(p, dokm ? "zpozkm" : "zpoz", {.c = numer, .d = tor, .n = zamkniety}, numer);
}

void HostPosterunkow::TelStoj(Post p, const std::string& numer, const std::string& numerbd) {
    mow(p, "stoj", {.c = numer, .j = numerbd});
}

// Wilamowice is given only the train number and the call sets powtorz; the other posts also get
// numerbd in role j.
void HostPosterunkow::TelZatrzymac(Post p, const std::string& numer, const std::string& numerbd) {
    if (p == Wi)
        mow(p, "zatrzmc", {.c = numer}, "", "", true);
    else
        mow(p, "zatrzmc", {.c = numer, .j = numerbd});
}

void HostPosterunkow::TelNMWypBD(Post p, const std::string& numer, const std::string& numerbd) {
    mow(p, "nmwypbd", {.c = numer, .j = numerbd});
}

void HostPosterunkow::TelNMPWyj(Post p, const std::string& numer) { mow(p, "nmpwyj", {.c = numer}); }

void HostPosterunkow::TelZatrzymany(Post p, const std::string& numer) {
    mow(p, "zatrz", {.c = numer}, "", "", true);
}

void HostPosterunkow::TelZBlok(Post p, const std::string& tor) { mow(p, "zblok", {.d = tor}); }

void HostPosterunkow::odjazd(Post p, const char* kod, const std::string& numer, const std::string& godz,
                             const std::string& pmtor) {
    // Tęcza shares Wilamowice's line and hears the report too.
    if (p == Wi) telefon_.RozpocznijRozmowe(LiniePostow[Wi].linia);
    // Fetched once, because both the choice of track name and the closed flag below ask this post.
    const TPostR& pr = post(p);
    // The one-track lines never name their track; the others name track 2,
    // or a track the post reports closed.
    std::string tor;
    // For TZ or Wi, pmtor "2" is named as "2", "1" is named only while the post reports it closed,
    // and an open "1" leaves the role empty.
    if (p == TZ || p == Wi) tor = pmtor == "2" || pr.CzyTorZamkniety(pmtor) ? pmtor : "";
    const bool zamkniety = pr.CzyTorZamkniety(p == TW || p == TM ? "1" : tor);
    mow(p, kod, {.c = numer, .d = tor, .e = godz, .n = zamkniety}, "", numer, true);
    if (p == Wi) {
        // Tęcza gets a read-back text of its own together with the train, after Wilamowice's
        // phrase has been passed to the telephone.
        tecza_.DodajPowtorzenie(telefon_.WzorTel("odj", {.c = numer, .d = tor, .e = godz}), "");
        tecza_.DodajPociagN(numer, "", 0, true);
    }
}

void HostPosterunkow::TelOdjazd(Post p, const std::string& numer, bool, const std::string& godz,
                                const std::string& pmtor) {
    // The unnamed bool is ignored. This and TelOdjedzie differ only in the phrase code they hand
    // to odjazd().
    odjazd(p, "odj", numer, godz, pmtor);
}

void HostPosterunkow::TelOdjedzie(Post p, const std::string& numer, bool, const std::string& godz,
                                  const std::string& pmtor) {
    odjazd(p, "odje", numer, godz, pmtor);
}

void HostPosterunkow::TelPrzyjazd(Post p, const std::string& numer, const std::string& godz,
                                  const std::string& pmtor) {
    // The named track differs by post: TZ names "2" and Wilamowice names "1". An arrival from TZ
    // on "1" therefore goes out with role d empty.
    const bool zTorem = (p == TZ && pmtor == "2") || (p == Wi && pmtor == "1");
    mow(p, "przyj", {.c = numer, .d = zTorem ? pmtor : "", .e = godz}, "", numer, true);
}

void HostPosterunkow::TelPrzedstSn(Post p) {
    // Without "Koniec" on the telephone the post's own call is not made.
    if (uslugi_.BezTelKoniec()) return;
    const TLiniaPostu& l = LiniePostow[p];
    // The conversation is opened here first because the phrase below is said with wywolanie false.
    telefon_.RozpocznijRozmowe(l.linia);
    mow(p, "przedst", {.a = l.stacja, .b = post(p).Dyzurny()}, "", "", false, false);
}

void HostPosterunkow::UstawR2K(Post p, const std::string& tor, bool wpr, bool dwutor, const std::string& numer,
                               const std::string& godz) {
    // Role c is left empty when wpr is false. The phrase is then "or2k" whatever dwutor says; with
    // wpr true, dwutor picks "wr2k2" over "wr2k1".
    TRoleTel r{.c = wpr ? numer : "", .d = tor, .e = godz, .f = "Testowa Zachodniego", .g = "Testowa Fabrycznego"};
    mow(p, !wpr ? "or2k" : dwutor ? "wr2k2" : "wr2k1", r, "", "", true);
}

}  // namespace nemb
