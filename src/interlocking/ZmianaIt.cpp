// The answer to a track circuit changing between free and occupied: the
// trailing check, the line blocks' passage reports at the entry sections,
// the train-in-route and used marks, the release of train and shunting
// routes behind the movement, and the circuit's random occupation fault.
#include <span>

#include "interlocking/TabliceReakcji.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

constexpr std::int32_t ZwlokaZwolnieniaIt = 200;  // ms
constexpr float SzansaUsterkiObwodu = 0.0001f;

bool Wykryte(const Zaleznosci& z, const TPolozenia& punkty) {
    for (const TPolozenieJednostki& p : punkty)
        if (p.j >= 0 && !z.Wykryta(Jednostki[p.j], p.plus)) return false;
    return true;
}

enum TStanObwodu { Wolny, Zajety, Obojetny };

bool Stan(const TSRK& s, int obwod, TStanObwodu st) {
    return st == Obojetny || s.ItWolny(obwod) == (st == Wolny);
}

// Some path of group g in the table has its points detected and its two
// circuits in the states asked for.
bool JestSciezka(const Zaleznosci& z, std::span<const TSciezka> tablica, int g, TStanObwodu obwod,
                 TStanObwodu nastepny) {
    for (const TSciezka& p : tablica) {
        if (p.Grupa != g || !Wykryte(z, p.Punkty)) continue;
        if (p.NiezamknietaGrupa >= 0 && z.FlagiPrzebiegow.Pociagowe[p.NiezamknietaGrupa].Zamkniety) continue;
        if (Stan(z.SRK1, p.Obwod, obwod) && Stan(z.SRK1, p.ObwodNastepny, nastepny)) return true;
    }
    return false;
}

}  // namespace

void Zaleznosci::SRK1ZmianaIt(int n, bool wolny) {
    ZmianaZastrzezen();
    if (!wolny) SprawdzRozprucie(-1);
    OdswiezWskazania(false);
    SprawdzPrzebiegi();
    PonowTrzymanePrzyciski(-1);

    for (const TOdcinekWjazdowy& o : OdcinkiWjazdowe) {
        if (o.Obwod != n) continue;
        if (!wolny) Blokady.ZajecieOdcinka1(o.Blokada);
        else if (!SRK1.ItWolny(o.ObwodWewnetrzny)) Blokady.ZwolnienieOdcinka1(o.Blokada);
    }

    for (int g = 0; g < LiczbaGrupPociagowych; ++g) {
        TPrzebiegPociagowy& p = FlagiPrzebiegow.Pociagowe[g];
        if (g != gp::Y) {
            // Released once the train has moved from the release circuit into
            // the next one; the mark it had before this event decides.
            if (p.PociagWPrzebiegu == 1 && p.Zamkniety == 1 &&
                JestSciezka(*this, ZwolnieniaPociagowe, g, Wolny, Zajety))
                KasujFlagePoZwloce(FlagaZamknietyP(g), ZwlokaZwolnieniaIt, true);
            p.PociagWPrzebiegu =
                (p.Zamkniety == 1 && JestSciezka(*this, ZwolnieniaPociagowe, g, Zajety, Obojetny)) ? 1 : 0;
        }
        p.Wykorzystany = ((p.Wykorzystany || p.PociagWPrzebiegu) && p.Zamkniety) ? 1 : 0;
    }

    for (int g = 0; g < LiczbaGrupManewrowych; ++g) {
        TPrzebiegManewrowy& m = FlagiPrzebiegow.Manewrowe[g];
        std::uint8_t& niePrzejechany = FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[g].Przejechanie];
        if (m.Zajety == 1 && m.Zamkniety == 1 && JestSciezka(*this, ZwolnieniaManewrowe, g, Wolny, Zajety))
            niePrzejechany = 0;
        // Its first two circuits free, the movement may still run on over
        // the points further in, which stay held until it is through.
        if (niePrzejechany == 0 && m.Zamkniety == 1 && JestSciezka(*this, ZwolnieniaManewrowe, g, Wolny, Wolny) &&
            !RuchWDrodze(true, g))
            KasujFlagePoZwloce(FlagaZamknietyM(g), ZwlokaZwolnieniaIt, true);
        m.Zajety = (m.Zamkniety == 1 && JestSciezka(*this, ZwolnieniaManewrowe, g, Zajety, Obojetny)) ? 1 : 0;
    }

    if (Uslugi.JestUsterka(3, n) && Uslugi.LosujZdarzenie(SzansaUsterkiObwodu)) {
        SRK1.ItUszkodzZajety(n);
        Uslugi.OdswiezUsterki();
    }
}

}  // namespace nemb
