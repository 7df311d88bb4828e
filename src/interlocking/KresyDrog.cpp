#include "interlocking/KresyDrog.h"

#include <algorithm>
#include <utility>

#include "interlocking/Drogi.h"

namespace nemb {

namespace {

const TDrogaPrzebiegu& Droga(const TWidokKresow& z, int a) {
    return z.DrogiPrzebiegow().Drogi[static_cast<std::size_t>(a)];
}

// The train alternatives of group g in use.
template <class F>
void WUzyciu(const TWidokKresow& z, int g, F f) {
    const TDrogi& drogi = z.DrogiPrzebiegow();
    for (std::size_t a = 0; a < drogi.Drogi.size(); ++a)
        if (!drogi.Drogi[a].Manewrowa && drogi.Drogi[a].Grupa == g && z.AlternatywaWUzyciu(static_cast<int>(a)))
            f(static_cast<int>(a));
}

std::vector<bool> Zajete(const TWidokKresow& z, const std::vector<int>& obwody) {
    std::vector<bool> zajete;
    zajete.reserve(obwody.size());
    for (int c : obwody) zajete.push_back(!z.ObwodWolny(c));
    return zajete;
}

bool Wolne(const TWidokKresow& z, const std::vector<int>& obwody) {
    return std::all_of(obwody.begin(), obwody.end(), [&](int c) { return z.ObwodWolny(c); });
}

}  // namespace

const TKres* TKresyDrog::Kres(int a) const {
    const auto it = kresy_.find(a);
    return it == kresy_.end() ? nullptr : &it->second;
}

bool TKresyDrog::Zachowana(int a) const {
    const TKres* k = Kres(a);
    return k && k->zachowana;
}

int TKresyDrog::KtoraSpotyka(const TDrogi& drogi, int n) const {
    for (const auto& [a, k] : kresy_)
        if (k.zachowana && drogi::Jest(drogi.Drogi[static_cast<std::size_t>(a)].KonfliktyKonca, n)) return a;
    return -1;
}

std::int32_t TKresyDrog::CzasPrzejazdu(float dlugosc) {
    return std::max(PostojUKresu, static_cast<std::int32_t>(1000.0f * dlugosc / PredkoscWKresie));
}

bool TKresyDrog::Postal(TKres& k, std::vector<bool> zajete, float dlugosc, std::int32_t dt) {
    // A train whose tail still frees circuits, or whose head still occupies
    // new ones, is running. Counted up to a day; beyond that it stands anyway.
    k.wKresie = std::min(86400000, k.wKresie + dt);
    if (zajete != k.zajete) {
        k.zajete = std::move(zajete);
        k.bezZmian = 0;
    } else {
        k.bezZmian = std::min(PostojUKresu, k.bezZmian + dt);
    }
    return k.bezZmian >= PostojUKresu && k.wKresie >= CzasPrzejazdu(dlugosc);
}

// ---- Kept behind a train ----

void TKresyDrog::Zachowaj(const TWidokKresow& z, int grupa) {
    if (z.DrogiPrzebiegow().Puste() || z.GrupaPociagowa(grupa).Zamkniety == 0) return;
    WUzyciu(z, grupa, [&](int a) {
        const int b = z.GalazDrogi(a);
        if (b < 0 || z.PociagUKresu(a)) return;
        const TGalazDrogi& g = Droga(z, a).Galezie[static_cast<std::size_t>(b)];
        // Nothing in the end circuit or the overlap: no train runs there.
        if (Wolne(z, g.Koniec)) return;
        TKres& k = Daj(a);
        k.bok = z.BokDrogi(a);
        k.zachowana = true;
        k.galaz = b;
        k.reczne = -1;
        // From now on only the end circuit and the overlap are watched: the
        // circuits behind the train are free to other movements.
        k.zajete.clear();
        k.bezZmian = 0;
    });
}

bool TKresyDrog::Trzyma(const TWidokKresow& z, int a, int j) const {
    const TKres* k = Kres(a);
    if (!k || !k->zachowana) return false;
    const TGalazDrogi& g = Droga(z, a).Galezie[static_cast<std::size_t>(k->galaz)];
    const auto jest = [j](const std::vector<TPunktDrogi>& v) {
        return std::any_of(v.begin(), v.end(), [j](const TPunktDrogi& p) { return p.Jednostka == j; });
    };
    if (drogi::Jest(g.ZakladkaJakLeza, j) || jest(g.Zakladka)) return true;
    // The flank it took on the legs leading into its end and overlap.
    return g.NaKoncu(j) && jest(k->bok.Wymagane);
}

void TKresyDrog::ZwolnijRecznie(const TWidokKresow& z, int grupa) {
    if (z.DrogiPrzebiegow().Puste() || z.GrupaPociagowa(grupa).Zamkniety != 0) return;
    for (auto& [a, k] : kresy_) {
        const TDrogaPrzebiegu& d = Droga(z, a);
        if (!k.zachowana || d.Grupa != grupa || k.reczne >= 0) continue;
        const int sygnal = d.Galezie[static_cast<std::size_t>(k.galaz)].SygnalKonca;
        k.reczne = z.PociagNaDobiegu(sygnal) ? ZwolnienieCzasowePociagowe : ZwlokaZwolnienia;
    }
}

// ---- Counted step by step ----

bool TKresyDrog::OdliczZakladke(const TWidokKresow& z, int a, TKres& k, std::int32_t dt) const {
    const TDrogaPrzebiegu& d = Droga(z, a);
    const TGalazDrogi& g = d.Galezie[static_cast<std::size_t>(k.galaz)];
    // A route onwards set over it holds what it needs itself.
    bool koniec = std::any_of(d.Nastepne.begin(), d.Nastepne.end(),
                              [&](int n) { return z.AlternatywaWUzyciu(n) && z.GalazDrogi(n) >= 0; });
    if (k.reczne >= 0) {
        // Brought forward once no train can run into the overlap any more.
        if (!z.PociagNaDobiegu(g.SygnalKonca)) k.reczne = std::min(k.reczne, ZwlokaZwolnienia);
        k.reczne = std::max(0, k.reczne - dt);
        koniec = koniec || k.reczne == 0;
    }
    // The train gone from the end circuit and the overlap.
    koniec = koniec || Wolne(z, g.Koniec);
    return !koniec && !Postal(k, Zajete(z, g.Koniec), g.DlugoscCelu, dt);
}

bool TKresyDrog::Odlicz(const TWidokKresow& z, std::int32_t dt) {
    // The clock stopped: nothing runs, nothing stands any longer.
    if (dt <= 0 || z.DrogiPrzebiegow().Puste()) return false;
    bool zmiana = false;
    // The routes in use whose train has come to its end circuit; most
    // ticks most groups are neither set nor locked, and are passed over.
    for (int grupa = 0; grupa < LiczbaGrupPociagowych; ++grupa) {
        const TPrzebiegPociagowy& f = z.GrupaPociagowa(grupa);
        if (f.Ustawiony == 0 && f.Zamkniety == 0) continue;
        WUzyciu(z, grupa, [&](int a) {
            if (!z.PociagDojechal(a)) {
                kresy_.erase(a);
                return;
            }
            TKres& k = Daj(a);
            // Set again: its own overlap is held as its route's.
            if (k.zachowana) k = {};
            const TGalazDrogi& g = Droga(z, a).Galezie[static_cast<std::size_t>(z.GalazDrogi(a))];
            std::vector<int> obwody;
            for (const TOdcinekDrogi& o : g.Odcinki) obwody.push_back(o.Obwod);
            const bool stal = z.PociagUKresu(a);
            Postal(k, Zajete(z, obwody), g.DlugoscCelu, dt);
            zmiana = zmiana || stal != z.PociagUKresu(a);
        });
    }
    // The rest: overlaps kept, and entries of routes no longer in use.
    for (auto it = kresy_.begin(); it != kresy_.end();) {
        const int a = it->first;
        TKres& k = it->second;
        const bool wUzyciu = z.AlternatywaWUzyciu(a);
        if (!wUzyciu && k.zachowana && !OdliczZakladke(z, a, k, dt)) {
            k = {};
            zmiana = true;
        }
        it = wUzyciu || k.zachowana ? std::next(it) : kresy_.erase(it);
    }
    return zmiana;
}

}  // namespace nemb
