// The life of a train route's overlap (and of the flank guarding it): held
// while its train may still run into it, that is until the train has stood;
// handed on to a train route onwards from the end signal, so that a train
// can be signalled through; kept when the route is released behind a train
// still running towards the end signal; freed once the train has stood,
// once a route onwards takes it, or by the signaller's hand.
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

// ---- Kept behind a train ----

bool Zaleznosci::ZakladkaZachowana(int a) const { return kresy_.Zachowana(a); }

void Zaleznosci::ZachowajZakladke(int g) {
    if (Drogi.Puste() || FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)].Zamkniety == 0) return;
    for (int a : AlternatywyGrupyWUzyciu(false, g)) {
        const int b = GalazDrogi(a);
        if (b < 0 || PociagUKresu(a)) continue;
        const TGalazDrogi& galaz = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
        // Nothing in the end circuit or the overlap: no train runs there.
        if (std::all_of(galaz.Koniec.begin(), galaz.Koniec.end(), [&](int c) { return SRK1.ItWolny(c); })) continue;
        TKres& k = kresy_.Daj(a);
        k.bok = BokDrogi(a);
        k.zachowana = true;
        k.galaz = b;
        k.reczne = -1;
        // From now on only the end circuit and the overlap are watched: the
        // circuits behind the train are free to other movements.
        k.zajete.clear();
        k.bezZmian = 0;
    }
}

bool Zaleznosci::TrzymanaPrzezZakladke(int a, int j) const {
    const TKres& k = *kresy_.Kres(a);
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(k.galaz)];
    if (Jest(g.ZakladkaJakLeza, j) || std::any_of(g.Zakladka.begin(), g.Zakladka.end(),
                                                  [j](const TPunktDrogi& p) { return p.Jednostka == j; }))
        return true;
    // The flank it took on the legs leading into its end and overlap.
    return g.NaKoncu(j) && std::any_of(k.bok.Wymagane.begin(), k.bok.Wymagane.end(),
                                       [j](const TPunktDrogi& p) { return p.Jednostka == j; });
}

void Zaleznosci::ZwolnijZakladkeRecznie(int g) {
    if (Drogi.Puste() || FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)].Zamkniety != 0) return;
    for (auto& [a, k] : kresy_.Wszystkie()) {
        const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
        if (!k.zachowana || d.Grupa != g || k.reczne >= 0) continue;
        const int sygnal = d.Galezie[static_cast<std::size_t>(k.galaz)].SygnalKonca;
        k.reczne = PociagNaDobiegu(sygnal) ? ZwolnienieCzasowePociagowe : ZwlokaZwolnienia;
    }
}

// ---- Counted step by step ----

void Zaleznosci::OdliczZakladke(int a, TKres& k, std::int32_t dt) {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    const TGalazDrogi& g = d.Galezie[static_cast<std::size_t>(k.galaz)];
    bool koniec = std::any_of(d.Nastepne.begin(), d.Nastepne.end(),
                              [&](int n) { return AlternatywaWUzyciu(n) && GalazDrogi(n) >= 0; });
    if (k.reczne >= 0) {
        // Brought forward once no train can run into the overlap any more.
        if (!PociagNaDobiegu(g.SygnalKonca)) k.reczne = std::min(k.reczne, ZwlokaZwolnienia);
        k.reczne = std::max(0, k.reczne - dt);
        koniec = koniec || k.reczne == 0;
    }
    // The train gone from the end circuit and the overlap.
    koniec = koniec || std::all_of(g.Koniec.begin(), g.Koniec.end(), [&](int c) { return SRK1.ItWolny(c); });
    if (koniec || TKresyDrog::Postal(k, Zajete(g.Koniec), g.DlugoscCelu, dt)) k = {};
}

std::vector<bool> Zaleznosci::Zajete(const std::vector<int>& obwody) const {
    std::vector<bool> zajete;
    zajete.reserve(obwody.size());
    for (int c : obwody) zajete.push_back(!SRK1.ItWolny(c));
    return zajete;
}

void Zaleznosci::OdliczKresy(std::int32_t dt) {
    // The clock stopped: nothing runs, nothing stands any longer.
    if (dt <= 0) return;
    // The routes in use whose train has come to its end circuit; most
    // ticks most groups are neither set nor locked, and are passed over.
    for (int grupa = 0; grupa < LiczbaGrupPociagowych; ++grupa) {
        const TPrzebiegPociagowy& f = FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(grupa)];
        if (f.Ustawiony == 0 && f.Zamkniety == 0) continue;
        for (int a : AlternatywyGrupyWUzyciu(false, grupa)) {
            if (!PociagDojechal(a)) {
                kresy_.Usun(a);
                continue;
            }
            TKres& k = kresy_.Daj(a);
            // Set again: its own overlap is held as its route's.
            if (k.zachowana) k = {};
            const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(GalazDrogi(a))];
            std::vector<int> obwody;
            for (const TOdcinekDrogi& o : g.Odcinki) obwody.push_back(o.Obwod);
            TKresyDrog::Postal(k, Zajete(obwody), g.DlugoscCelu, dt);
        }
    }
    // The rest: overlaps kept, and entries of routes no longer in use.
    for (auto it = kresy_.Wszystkie().begin(); it != kresy_.Wszystkie().end();) {
        const int a = it->first;
        TKres& k = it->second;
        if (!AlternatywaWUzyciu(a) && k.zachowana) OdliczZakladke(a, k, dt);
        it = AlternatywaWUzyciu(a) || k.zachowana ? std::next(it) : kresy_.Wszystkie().erase(it);
    }
}

}  // namespace nemb
