// The life of a train route's overlap (and of the flank guarding it): held
// while its train may still run into it, that is until the train has stood;
// handed on to a train route onwards from the end signal, so that a train
// can be signalled through; kept when the route is released behind a train
// still running towards the end signal; freed once the train has stood,
// once a route onwards takes it, or by the signaller's hand.
#include <algorithm>
#include <optional>

#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

using drogi::Jest;
using drogi::Zawiera;

bool MaPunkt(const std::vector<TPunktDrogi>& v, TPunktDrogi p) { return std::find(v.begin(), v.end(), p) != v.end(); }

// Route d wants unit p on some branch: on its path, in its overlap or as
// its flank.
bool Chce(const TDrogaPrzebiegu& d, TPunktDrogi p) {
    return std::any_of(d.Galezie.begin(), d.Galezie.end(), [&](const TGalazDrogi& g) {
        return MaPunkt(g.Punkty, p) || MaPunkt(g.Zakladka, p) || MaPunkt(g.Boczne, p);
    });
}

// The time a train takes to run a track `dlugosc` metres long at `v` m/s,
// and not less than `najmniej` ms.
std::int32_t CzasPrzejazdu(float dlugosc, float v, std::int32_t najmniej) {
    return std::max(najmniej, static_cast<std::int32_t>(1000.0f * dlugosc / v));
}

}  // namespace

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
    const auto i = static_cast<std::size_t>(a);
    if (i >= kresy_.size() || kresy_[i].zachowana || kresy_[i].bezZmian < PostojUKresu) return false;
    const int b = GalazDrogi(a);
    if (b < 0) return false;
    const TGalazDrogi& g = Drogi.Drogi[i].Galezie[static_cast<std::size_t>(b)];
    // A train whose end signal is to clear is about to go on: it has not
    // stood for good.
    if (SygnalOtwierany(g.SygnalKonca)) return false;
    return kresy_[i].wKresie >= CzasPrzejazdu(g.DlugoscCelu, PredkoscWKresie, PostojUKresu);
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

bool Zaleznosci::DlaNastepnej(int a, TPunktDrogi p, bool rzut) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    // A route onwards being laid may have it only before a train has passed
    // the signal, which then has the whole route to run before it could
    // reach the point; and the throw only while no train stands at the
    // signal or comes so fast that it could no longer stop in front of it.
    // Asked once, and only when a route onwards wants the point so.
    std::optional<bool> przedPociagiem;
    const auto wolno = [&] {
        if (!przedPociagiem)
            przedPociagiem = !PociagWDrodze(a) &&
                             (!rzut || (!PociagPrzedSygnalem(a) && !PociagNaDobiegu(d.SygnalStartu)));
        return *przedPociagiem;
    };
    for (int n : d.Nastepne) {
        if (!Chce(Drogi.Drogi[static_cast<std::size_t>(n)], p)) continue;
        // Set or locked, it holds the point itself.
        if (AlternatywaWUzyciu(n) && GalazDrogi(n) >= 0) return true;
        if (wolno() && !DrogaWKonflikcie(n)) return true;
    }
    return false;
}

int Zaleznosci::PolozenieJednostki(int j) const {
    const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
    if (Wykryta(u, true)) return 1;
    if (Wykryta(u, false)) return 0;
    if (static_cast<std::size_t>(j) < RzuconeJednostki.size() && RzuconeJednostki[static_cast<std::size_t>(j)] >= 0)
        return RzuconeJednostki[static_cast<std::size_t>(j)];
    bool plus = true, minus = true;
    for (int i = 0; i < u.Liczba; ++i) {
        const TElementPola& e = u.Elementy[i];
        const bool zw = e.rodzaj == TElementPola::Zwrotnica;
        plus = plus && (zw ? SRK1.ZwNastawionaPlus(e.n) : SRK1.WkNastawionaPlus(e.n));
        minus = minus && (zw ? SRK1.ZwNastawionaMinus(e.n) : SRK1.WkNastawionaMinus(e.n));
    }
    if (plus != minus) return plus ? 1 : 0;
    return -1;
}

// ---- Kept behind a train ----

bool Zaleznosci::ZakladkaZachowana(int a) const {
    const auto i = static_cast<std::size_t>(a);
    return i < kresy_.size() && kresy_[i].zachowana;
}

void Zaleznosci::ZachowajZakladke(int g) {
    if (Drogi.Puste() || FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)].Zamkniety == 0) return;
    kresy_.resize(Drogi.Drogi.size());
    for (int a : AlternatywyGrupyWUzyciu(false, g)) {
        const int b = GalazDrogi(a);
        if (b < 0 || PociagUKresu(a)) continue;
        const TGalazDrogi& galaz = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
        // Nothing in the end circuit or the overlap: no train runs there.
        if (std::all_of(galaz.Koniec.begin(), galaz.Koniec.end(), [&](int c) { return SRK1.ItWolny(c); })) continue;
        TKres& k = kresy_[static_cast<std::size_t>(a)];
        k.bok = BokDrogi(a);
        k.zachowana = true;
        k.galaz = b;
        k.reczne = -1;
        // From now on only the end circuit and the overlap are watched: the
        // circuits behind the train are free to other movements.
        k.zajete.clear();
        k.bezZmian = 0;
        if (!Jest(zachowane_, a)) zachowane_.push_back(a);
    }
}

bool Zaleznosci::TrzymanaPrzezZakladke(int a, int j) const {
    const TKres& k = kresy_[static_cast<std::size_t>(a)];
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
    for (int a : zachowane_) {
        const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
        TKres& k = kresy_[static_cast<std::size_t>(a)];
        if (d.Grupa != g || k.reczne >= 0) continue;
        const int sygnal = d.Galezie[static_cast<std::size_t>(k.galaz)].SygnalKonca;
        k.reczne = PociagNaDobiegu(sygnal) ? ZwolnienieCzasowePociagowe : ZwlokaZwolnienia;
    }
}

// ---- Counted step by step ----

bool Zaleznosci::Postal(TKres& k, const std::vector<int>& obwody, float dlugosc, std::int32_t dt) const {
    // A train whose tail still frees circuits, or whose head still
    // occupies new ones, is running.
    std::vector<bool> zajete;
    zajete.reserve(obwody.size());
    for (int c : obwody) zajete.push_back(!SRK1.ItWolny(c));
    // Counted up to a day; beyond that the train stands anyway.
    k.wKresie = std::min(86400000, k.wKresie + dt);
    if (zajete != k.zajete) {
        k.zajete = std::move(zajete);
        k.bezZmian = 0;
    } else {
        k.bezZmian = std::min(PostojUKresu, k.bezZmian + dt);
    }
    return k.bezZmian >= PostojUKresu && k.wKresie >= CzasPrzejazdu(dlugosc, PredkoscWKresie, PostojUKresu);
}

void Zaleznosci::OdliczZakladke(int a, std::int32_t dt) {
    TKres& k = kresy_[static_cast<std::size_t>(a)];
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
    if (!koniec && !Postal(k, g.Koniec, g.DlugoscCelu, dt)) return;
    k = {};
    zachowane_.erase(std::remove(zachowane_.begin(), zachowane_.end(), a), zachowane_.end());
}

void Zaleznosci::OdliczKresy(std::int32_t dt) {
    kresy_.resize(Drogi.Drogi.size());
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a) {
        TKres& k = kresy_[a];
        const int i = static_cast<int>(a);
        if (Drogi.Drogi[a].Manewrowa) continue;
        if (AlternatywaWUzyciu(i)) {
            // Set again: its own overlap is held as its route's.
            if (k.zachowana) {
                k = {};
                zachowane_.erase(std::remove(zachowane_.begin(), zachowane_.end(), i), zachowane_.end());
            }
            if (!PociagDojechal(i)) {
                k = {};
                continue;
            }
            const TGalazDrogi& g = Drogi.Drogi[a].Galezie[static_cast<std::size_t>(GalazDrogi(i))];
            std::vector<int> obwody;
            for (const TOdcinekDrogi& o : g.Odcinki) obwody.push_back(o.Obwod);
            Postal(k, obwody, g.DlugoscCelu, dt);
        } else if (k.zachowana) {
            OdliczZakladke(i, dt);
        } else {
            k = {};
        }
    }
}

}  // namespace nemb
