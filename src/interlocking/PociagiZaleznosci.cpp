// A train route's train at its end, as the interlocking tells it from the
// circuits: in the route, at the signal, come to its end circuit, stood
// there. Its overlap (and the flank guarding it) is held while the train
// may still run into it, handed on to a route onwards, kept behind it when
// the route is released (KresyDrog.h), and a point at its end may go over
// to a route onwards only while no train could reach it.
#include <algorithm>

#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

using drogi::Jest;

// ---- The train in its route ----

bool Zaleznosci::PociagDojechal(int a) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    if (d.Manewrowa) return false;
    const TPrzebiegPociagowy& p = FlagiPrzebiegow.Pociagowe[d.Grupa];
    const int b = GalazDrogi(a);
    if (p.Ustawiony != 0 || p.Wykorzystany == 0 || b < 0) return false;
    const int cel = d.Galezie[static_cast<std::size_t>(b)].Cel;
    return cel >= 0 && !SRK1.ItWolny(cel);
}

bool Zaleznosci::PociagUKresu(int a) const {
    const TKres* k = kresy_.Kres(a);
    if (!k || k->zachowana || k->bezZmian < TKresyDrog::PostojUKresu) return false;
    const int b = GalazDrogi(a);
    if (b < 0) return false;
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
    // A train whose end signal is to clear is about to go on: it has not
    // stood for good.
    if (SygnalOtwierany(g.SygnalKonca)) return false;
    return k->wKresie >= TKresyDrog::CzasPrzejazdu(g.DlugoscCelu);
}

bool Zaleznosci::SygnalOtwierany(int sygnal) const {
    if (sygnal < 0) return false;
    for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g)
        if (GrupyPociagowe[g].Sygnal == sygnal && FlagiPrzebiegow.Pociagowe[g].Ustawiony != 0) return true;
    for (std::size_t g = 0; g < GrupyManewrowe.size(); ++g)
        if (GrupyManewrowe[g].Sygnal == sygnal && FlagiPrzebiegow.Manewrowe[g].Ustawiony != 0) return true;
    return false;
}

bool Zaleznosci::PociagWDrodze(int a) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    if (d.Manewrowa) return true;
    const TPrzebiegPociagowy& p = FlagiPrzebiegow.Pociagowe[d.Grupa];
    if (p.PociagWPrzebiegu != 0 || p.Wykorzystany != 0) return true;
    const int b = GalazDrogi(a);
    if (b < 0) return true;
    const TGalazDrogi& g = d.Galezie[static_cast<std::size_t>(b)];
    if (g.Cel >= 0 && !SRK1.ItWolny(g.Cel)) return true;
    return std::any_of(g.Strefa.begin(), g.Strefa.end(), [&](int c) { return !SRK1.ItWolny(c); });
}

bool Zaleznosci::PociagPrzedSygnalem(int a) const {
    const int b = GalazDrogi(a);
    if (b < 0) return true;
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
    return !g.Odcinki.empty() && !SRK1.ItWolny(g.Odcinki.front().Obwod);
}

// ---- Handed on to a route onwards ----

bool Zaleznosci::RzutNaKoncuWolny(int a) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    return !PociagWDrodze(a) && !PociagPrzedSygnalem(a) && !PociagNaDobiegu(d.SygnalStartu);
}

}  // namespace nemb
