#include "interlocking/PoleDrogi.h"

#include <algorithm>
#include <set>

#include "engine/Srk.h"
#include "interlocking/WyprowadzenieDrog.h"

namespace nemb {

namespace {

using Wejscie = TIndeksDrogi::Wejscie;

// A walk that has not ended after this many elements has lost its way.
constexpr int NajwiecejKrokow = 400;

std::uint8_t Kod(TRodzajOsi r) { return static_cast<std::uint8_t>(r); }

// An element walked one way, as a key.
long Klucz(const TMiejsceNaTorach& p) {
    return (static_cast<long>(p.rodzaj) << 20) | (static_cast<long>(p.element) << 1) | (p.wstecz ? 1 : 0);
}

bool PokazujeStoj(const TSignalL& s) {
    return !(s.DrogaVmax || s.Droga100 || s.Droga60 || s.Droga40 || s.Manewrowy || s.Sz);
}

}  // namespace

TPoleDrogi::TPoleDrogi(const TSRK& srk) : srk_(srk) {
    indeks_.Aktualizuj(srk);
    jednostki_.resize(srk.Zwrotnice.size());
    for (std::size_t z = 0; z < srk.Zwrotnice.size(); ++z)
        jednostki_[z] = drogi::JednostkaZwrotnicy(srk, static_cast<int>(z));
    for (std::size_t w = 0; w < srk.Wykolejnice.size(); ++w)
        jednostkiWk_.push_back(drogi::JednostkaElementu(TElementPola::Wykolejnica, static_cast<int>(w)));
    glowne_.assign(srk.SygnalyL.size(), 0);
    for (const TGrupaPociagowa& g : GrupyPociagowe)
        if (g.Sygnal >= 0 && g.Sygnal < static_cast<int>(glowne_.size())) glowne_[static_cast<std::size_t>(g.Sygnal)] = 1;
}

TLezenie TPoleDrogi::Lezenie(int jednostka, const TPolozenia& lezenie) const {
    if (jednostka < 0 || static_cast<std::size_t>(jednostka) >= lezenie.size()) return TLezenie::JakLeza;
    return lezenie[static_cast<std::size_t>(jednostka)];
}

TPoleDrogi::TLegi TPoleDrogi::Legi(int z, const TPolozenia& lezenie) const {
    switch (Lezenie(jednostki_[static_cast<std::size_t>(z)], lezenie)) {
        case TLezenie::Plus: return {true, false};
        case TLezenie::Minus: return {false, true};
        case TLezenie::Obie: return {true, true};
        case TLezenie::JakLeza: break;
    }
    const bool plus = srk_.ZwKontrolaPlus(z), minus = srk_.ZwKontrolaMinus(z);
    if (plus == minus) return {true, true};
    return {plus, minus};
}

int TPoleDrogi::Obwod(const TMiejsceNaTorach& p) const {
    return p.rodzaj == OsNaTorze ? srk_.Tory[p.element].Obwod : srk_.Zwrotnice[p.element].Obwod;
}

bool TPoleDrogi::GlownyNaprzeciw(const TMiejsceNaTorach& p, float t) const {
    if (p.rodzaj != OsNaTorze) return false;
    const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
    const float od = std::min(p.t, t), doT = std::max(p.t, t);
    for (std::uint32_t i = o->przedmiotyOd; i < o->przedmiotyDo; ++i) {
        const TIndeksDrogi::TPrzedmiot& q = indeks_.Przedmiot(i);
        if (q.rodzaj == TIndeksDrogi::Rodzaj::SygnalL && q.t >= od && q.t <= doT && q.t != p.t && glowne_[q.indeks] &&
            srk_.SygnalyL[q.indeks].Zwrot == p.wstecz)
            return true;
    }
    return false;
}

std::optional<float> TPoleDrogi::Straz(const TMiejsceNaTorach& p, float t, TSladPola& s) const {
    if (p.rodzaj != OsNaTorze) return std::nullopt;
    const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
    const float od = std::min(p.t, t), doT = std::max(p.t, t);
    std::optional<float> straz;
    const auto blizej = [&](float x) {
        if (!straz || std::abs(x - p.t) < std::abs(*straz - p.t)) straz = x;
    };
    for (std::uint32_t i = o->przedmiotyOd; i < o->przedmiotyDo; ++i) {
        const TIndeksDrogi::TPrzedmiot& q = indeks_.Przedmiot(i);
        if (q.t < od || q.t > doT) continue;
        if (q.rodzaj == TIndeksDrogi::Rodzaj::Wykolejnica) {
            // Every derailer passed: its throw would change the walk.
            const int j = jednostkiWk_[q.indeks];
            if (j >= 0 && std::find(s.Jednostki.begin(), s.Jednostki.end(), j) == s.Jednostki.end()) s.Jednostki.push_back(j);
            if (srk_.WkKontrolaPlus(static_cast<int>(q.indeks))) blizej(q.t);
        } else if (q.rodzaj == TIndeksDrogi::Rodzaj::SygnalL) {
            // A movement walking against the walk meets it facing.
            const TSignalL& sg = srk_.SygnalyL[q.indeks];
            if (sg.Zwrot != p.wstecz && PokazujeStoj(sg)) blizej(q.t);
        }
    }
    return straz;
}

void TPoleDrogi::Dotknij(TSladPola& s, int z) const {
    const int j = jednostki_[static_cast<std::size_t>(z)];
    if (j >= 0 && std::find(s.Jednostki.begin(), s.Jednostki.end(), j) == s.Jednostki.end()) s.Jednostki.push_back(j);
}

void TPoleDrogi::Zapisz(TSladPola& s, const TMiejsceNaTorach& p, bool zJednostka) const {
    const int c = Obwod(p);
    if (c >= 0 && std::find(s.Obwody.begin(), s.Obwody.end(), c) == s.Obwody.end()) s.Obwody.push_back(c);
    if (p.rodzaj == OsNaTorze) return;
    Dotknij(s, p.element);
    const int j = jednostki_[p.element];
    if (j < 0 || !zJednostka) return;
    const TPunktDrogi q{j, p.rodzaj == OsNaZwrotnicyProsto};
    if (std::find(s.Punkty.begin(), s.Punkty.end(), q) == s.Punkty.end()) s.Punkty.push_back(q);
}

std::vector<TMiejsceNaTorach> TPoleDrogi::Nastepne(const TMiejsceNaTorach& p, const TIndeksDrogi::TSasiad& n,
                                                     const TPolozenia& lezenie) const {
    std::vector<TMiejsceNaTorach> dalej;
    if (n.wejscie == Wejscie::ZwrotnicyP0) {
        const TLegi l = Legi(n.element, lezenie);
        if (l.prosto) dalej.push_back({OsNaZwrotnicyProsto, n.element, 0.0f, false});
        if (l.bocznie) dalej.push_back({OsNaZwrotnicyBocznie, n.element, 0.0f, false});
    } else if (TMiejsceNaTorach q = p; Wejdz(n, q)) {
        dalej.push_back(q);
    }
    return dalej;
}

TPoleDrogi::TWlasnaDroga TPoleDrogi::WlasnaDroga(const TGalazDrogi& g, const TMiejsceNaTorach& start,
                                                 const TPolozenia& chce) const {
    // From the signal over the end circuit and the overlap, the route's
    // points as it wants them; where it leaves them, its own way ends.
    TWlasnaDroga w;
    const auto wKoncu = [&](int c) { return c >= 0 && drogi::Jest(g.Koniec, c); };
    std::vector<TMiejsceNaTorach> stos{start};
    for (int krok = 0; !stos.empty() && krok < NajwiecejKrokow; ++krok) {
        const TMiejsceNaTorach p = stos.back();
        stos.pop_back();
        const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
        if (!o) continue;
        const TIndeksDrogi::TSasiad& n = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
        for (const TMiejsceNaTorach& q : Nastepne(p, n, chce)) {
            const long klucz = Klucz(q);
            if (w.miejsca.count(klucz) || w.wyjscia.count(klucz)) continue;
            if (!wKoncu(Obwod(q))) {
                w.wyjscia.insert(klucz);
                continue;
            }
            w.miejsca.insert(klucz);
            stos.push_back(q);
        }
    }
    return w;
}

void TPoleDrogi::Wybieg(const TMiejsceNaTorach& start, const TWlasnaDroga& wlasna, const TPolozenia& lezenie,
                        TSladPola& wynik) const {
    std::set<long> byly;
    std::vector<TKrok> stos{{start, 0.0f, TCzesc::Wlasna}};
    for (int krok = 0; !stos.empty() && krok < NajwiecejKrokow; ++krok) {
        TKrok k = stos.back();
        stos.pop_back();
        const TMiejsceNaTorach& p = k.p;
        const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
        if (!o) continue;
        const float koniecT = p.wstecz ? 0.0f : 1.0f;
        // Beyond the route's own way the next main signal facing the walk
        // ends it: a train running on past that one is another's overrun.
        if (k.czesc != TCzesc::Wlasna && GlownyNaprzeciw(p, koniecT)) continue;
        k.przebyte += o->dlugosc * std::abs(koniecT - p.t);
        if (k.przebyte > DlugoscDalej) continue;
        const TIndeksDrogi::TSasiad& n = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
        const bool wleczona = n.wejscie == Wejscie::ZwrotnicyP3 || n.wejscie == Wejscie::ZwrotnicyP3b;
        if (n.wejscie == Wejscie::ZwrotnicyP0) Dotknij(wynik, n.element);
        for (const TMiejsceNaTorach& q : Nastepne(p, n, lezenie)) {
            const long klucz = Klucz(q);
            if (!byly.insert(klucz).second) continue;
            TCzesc czesc = k.czesc;
            if (czesc == TCzesc::Wlasna && !wlasna.miejsca.count(klucz))
                czesc = wlasna.wyjscia.count(klucz) ? TCzesc::Ogon : TCzesc::Poza;
            // Past the overlap's end only the circuit next to it: a train
            // that overran the overlap itself is the accepted risk.
            int obwodOgona = k.obwodOgona;
            if (czesc == TCzesc::Ogon && k.czesc == TCzesc::Wlasna) obwodOgona = Obwod(q);
            if (czesc == TCzesc::Ogon && Obwod(q) != obwodOgona) continue;
            if (czesc != TCzesc::Wlasna && Obwod(q) < 0) continue;  // out of the station: the line's block answers for it
            // A point trailed counts where it stands: in the overlap, or
            // past its end.
            if (wleczona) Wlecz(wynik, n, czesc, lezenie);
            if (czesc == TCzesc::Poza) Zapisz(wynik, q, true);
            if (czesc == TCzesc::Ogon && q.rodzaj != OsNaTorze) Dotknij(wynik, q.element);
            stos.push_back({q, k.przebyte, czesc, obwodOgona});
        }
    }
}

void TPoleDrogi::Wlecz(TSladPola& s, const TIndeksDrogi::TSasiad& n, TCzesc czesc, const TPolozenia& lezenie) const {
    // A point the way trails must lie for it: run through, it would be
    // forced over, or derail the train. Its throw would change the way.
    Dotknij(s, n.element);
    const bool prosto = n.wejscie == Wejscie::ZwrotnicyP3;
    const TLegi l = Legi(n.element, lezenie);
    if (prosto ? l.prosto && !l.bocznie : l.bocznie && !l.prosto) return;
    if (czesc == TCzesc::Wlasna) s.NiecalaZakladka = true;
    if (czesc == TCzesc::Poza) s.Niecala = true;
    const int j = jednostki_[n.element];
    const TPunktDrogi p{j, prosto};
    if (j >= 0 && std::find(s.Przeciw.begin(), s.Przeciw.end(), p) == s.Przeciw.end()) s.Przeciw.push_back(p);
}

TSladPola TPoleDrogi::ZaKoncem(const TGalazDrogi& g, const std::vector<TPunktDrogi>& zastane,
                               const TPolozenia& lezenie) const {
    TSladPola wynik;
    if (g.SygnalKonca < 0) return wynik;
    indeks_.Aktualizuj(srk_);
    const TSignalL& s = srk_.SygnalyL[static_cast<std::size_t>(g.SygnalKonca)];
    const TMiejsceNaTorach start{OsNaTorze, s.Tor, s.T, s.Zwrot};
    // The route's own way: its points as it wants them, the rest as they lie.
    TPolozenia chce = lezenie;
    chce.resize(Jednostki.size(), TLezenie::JakLeza);
    for (const auto* v : {&zastane, &g.Zakladka, &g.Punkty})
        for (const TPunktDrogi& p : *v) chce[static_cast<std::size_t>(p.Jednostka)] = p.Plus ? TLezenie::Plus : TLezenie::Minus;
    Wybieg(start, WlasnaDroga(g, start, chce), lezenie, wynik);
    return wynik;
}

TSladPola TPoleDrogi::Noga(int z, bool prostoKuDrodze, const TPolozenia& lezenie) const {
    TSladPola wynik;
    indeks_.Aktualizuj(srk_);
    const TMiejsceNaTorach start{prostoKuDrodze ? OsNaZwrotnicyProsto : OsNaZwrotnicyBocznie,
                                 static_cast<std::uint16_t>(z), 0.0f, true};
    std::set<long> byly{Klucz(start)};
    std::vector<TKrok> stos{{start, 0.0f, TCzesc::Poza}};
    for (int krok = 0; !stos.empty() && krok < NajwiecejKrokow; ++krok) {
        TKrok k = stos.back();
        stos.pop_back();
        const TMiejsceNaTorach& p = k.p;
        const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
        if (!o) continue;
        const float koniecT = p.wstecz ? 0.0f : 1.0f;
        // A movement towards the way stops at a signal at stop, or is
        // thrown off by a derailer on; what stands beyond them is not on
        // the leg, nor is their circuit where they stand at its joint.
        if (const auto straz = Straz(p, koniecT, wynik)) {
            if (o->dlugosc * std::abs(*straz - p.t) > PrzyStyku) Zapisz(wynik, p, true);
            continue;
        }
        Zapisz(wynik, p, true);
        k.przebyte += o->dlugosc * std::abs(koniecT - p.t);
        if (k.przebyte > DlugoscNogi) continue;
        const TIndeksDrogi::TSasiad& n = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
        TMiejsceNaTorach q = p;
        switch (n.wejscie) {
            case Wejscie::Brak: break;
            case Wejscie::ZwrotnicyP0:
                // Entered at its toe: a movement could come over either leg.
                for (const TRodzajOsi r : {OsNaZwrotnicyProsto, OsNaZwrotnicyBocznie}) {
                    q = {r, n.element, 0.0f, false};
                    if (byly.insert(Klucz(q)).second) stos.push_back({q, k.przebyte, TCzesc::Poza});
                }
                break;
            case Wejscie::ZwrotnicyP3:
            case Wejscie::ZwrotnicyP3b: {
                // Entered by a leg: a movement coming at its toe is led onto
                // this leg only where the blades lie (or may lie) for it;
                // lying away it guards the leg, and what stands on it stands
                // on its other leg.
                Wejdz(n, q);
                if (!LezyNa(n.element, n.wejscie == Wejscie::ZwrotnicyP3, lezenie)) {
                    Dotknij(wynik, n.element);
                    break;
                }
                if (byly.insert(Klucz(q)).second) stos.push_back({q, k.przebyte, TCzesc::Poza});
                break;
            }
            default:
                if (Wejdz(n, q) && Obwod(q) >= 0 && byly.insert(Klucz(q)).second) stos.push_back({q, k.przebyte, TCzesc::Poza});
        }
    }
    return wynik;
}

}  // namespace nemb
