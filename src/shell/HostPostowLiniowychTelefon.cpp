// What the line posts say on the telephone: each event is one phrase, said
// on the post's line; Tęcza shares Wilamowice's line.
#include "comms/HostTelefonu.h"
#include "engine/Srk.h"
#include "posts/PostD.h"
#include "posts/PostR.h"
#include "shell/HostPostowLiniowych.h"

namespace nemb {
namespace {

struct TLiniaPostuD {
    int linia;
    const char* kto;
    const char* stacja;
};

constexpr TLiniaPostuD LiniePostowD[] = {
    {3, "SKPTW", "Posterunek SKP"},
    {9, "Te", "Tęcza odst."},
};

// The roles the posts fill: the train number and the line track.
TRoleTel Role(const std::string& numer, const std::string& tor = "") {
    TRoleTel r;
    r.c = numer;
    r.d = tor;
    return r;
}

}  // namespace

void HostPostowLiniowych::mow(Post p, const char* kod, const TRoleTel& r, bool powtorz) {
    const TLiniaPostuD& l = LiniePostowD[p];
    telefon_.PostDMowi(l.linia, l.kto, l.stacja, rozmowca(p),
                       telefon_.WzorTel(kod, r), "", "", powtorz, true, false);
}

void HostPostowLiniowych::TelZglos(Post p) {
    const TLiniaPostuD& l = LiniePostowD[p];
    telefon_.PostOdbiera(l.linia, l.kto, l.stacja, rozmowca(p));
}

void HostPostowLiniowych::TelZrozum(Post p) {
    const TLiniaPostuD& l = LiniePostowD[p];
    TPostD& pd = post(p);
    telefon_.PostDMowi(l.linia, l.kto, l.stacja, rozmowca(p),
                       telefon_.Powtorzenie(pd.TekstPowtorzenia()), "", "", false, false, false);
    pd.WyczyscPowtorzenia();
}

void HostPostowLiniowych::TelKoniec(Post p) {
    const TLiniaPostuD& l = LiniePostowD[p];
    telefon_.PostKonczy(l.linia, l.kto, l.stacja, rozmowca(p));
}

void HostPostowLiniowych::TelJakiNr(Post p) { mow(p, "jakinr", {}); }
void HostPostowLiniowych::TelJakiTor(Post p) { mow(p, "jakitor", {}); }
void HostPostowLiniowych::TelZBlok(Post p, const std::string& tor) { mow(p, "zblok", Role("", tor)); }
void HostPostowLiniowych::TelAwrRgSD(Post p, int) { mow(p, "awrrgsd", {}); }

void HostPostowLiniowych::PostSKPTWTelPrzejechalP(const std::string& numer, const std::string& pmtor) {
    // A complete train is reported only where the station asked for
    // telephone announcing; a train without its end signal always is.
    if (!zSygnalemKonca(numer)) mow(SKPTW, "przyjbskp", Role(numer), true);
    else if (post(SKPTW).CzyZapowiadanieTel(pmtor)) mow(SKPTW, "przyjzskp", Role(numer), true);
}

void HostPostowLiniowych::TeczaTelPrzejechalP(const std::string& numer, const std::string& pmtor) {
    TPostR& wi = posty_.wilamowice;
    wi.Odjazd(numer, pmtor, false);
    if (wi.CzyZapowiadanieTel(pmtor)) mow(Te, "przej", Role(numer, pmtor), true);
}

void HostPostowLiniowych::TeczaTelPrzejechalN(const std::string& numer, const std::string&) {
    posty_.wilamowice.Przyjazd(numer, false);
    mow(Te, "przej", Role(numer), true);
}

}  // namespace nemb
