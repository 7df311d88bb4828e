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

// One place being walked, how far from the start, and whether it has left
// the route's own way.
struct TKrok {
    TMiejsceNaTorach p;
    float przebyte;
    bool poza;
};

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
    const auto wKoncu = [&](int c) { return c >= 0 && drogi::Jest(g.Koniec, c); };

    // Walks from the signal: `wlasna` the route's own way, ending where it
    // leaves the end circuit and overlap; else as the points lie, ending
    // where the own way ends unless it has left it.
    std::set<long> wlasne, wyjscia;
    const auto idz = [&](bool wlasna) {
        const TPolozenia& jak = wlasna ? chce : lezenie;
        std::set<long> byly;
        std::vector<TKrok> stos{{start, 0.0f, false}};
        for (int krok = 0; !stos.empty() && krok < NajwiecejKrokow; ++krok) {
            TKrok k = stos.back();
            stos.pop_back();
            TMiejsceNaTorach& p = k.p;
            const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
            if (!o) continue;
            const float koniecT = p.wstecz ? 0.0f : 1.0f;
            if (k.poza) {
                // The next main signal facing the walk ends the way onwards.
                if (GlownyNaprzeciw(p, koniecT)) continue;
            }
            k.przebyte += o->dlugosc * std::abs(koniecT - p.t);
            if (k.przebyte > DlugoscDalej) continue;
            const TIndeksDrogi::TSasiad& n = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
            std::vector<TMiejsceNaTorach> dalej;
            if (n.wejscie == Wejscie::ZwrotnicyP0) {
                Dotknij(wynik, n.element);
                const TLegi l = Legi(n.element, jak);
                if (l.prosto) dalej.push_back({OsNaZwrotnicyProsto, n.element, 0.0f, false});
                if (l.bocznie) dalej.push_back({OsNaZwrotnicyBocznie, n.element, 0.0f, false});
            } else {
                TMiejsceNaTorach q = p;
                if (Wejdz(n, q)) dalej.push_back(q);
                // A point the way trails, in the overlap or beyond it, must
                // lie for it: run through, it would be forced over, or
                // derail the train.
                if (!wlasna && (n.wejscie == Wejscie::ZwrotnicyP3 || n.wejscie == Wejscie::ZwrotnicyP3b)) {
                    const TLegi l = Legi(n.element, jak);
                    const bool prosto = n.wejscie == Wejscie::ZwrotnicyP3;
                    if (prosto ? !l.prosto || l.bocznie : !l.bocznie || l.prosto)
                        (k.poza ? wynik.Niecala : wynik.NiecalaZakladka) = true;
                }
            }
            for (const TMiejsceNaTorach& q : dalej) {
                const long klucz = Klucz(q);
                if (!byly.insert(klucz).second) continue;
                const int c = Obwod(q);
                if (wlasna) {
                    if (!wKoncu(c)) {
                        wyjscia.insert(klucz);
                        continue;
                    }
                    wlasne.insert(klucz);
                    stos.push_back({q, k.przebyte, false});
                    continue;
                }
                bool poza = k.poza;
                if (!poza) {
                    if (wyjscia.count(klucz)) continue;  // the overlap ended as the route has it
                    poza = !wlasne.count(klucz);
                }
                if (!poza) {
                    stos.push_back({q, k.przebyte, false});
                    continue;
                }
                if (c < 0) continue;  // out of the station: the line's block answers for it
                Zapisz(wynik, q, true);
                stos.push_back({q, k.przebyte, true});
            }
        }
    };
    idz(true);
    idz(false);
    return wynik;
}

TSladPola TPoleDrogi::Noga(int z, bool prostoKuDrodze, const TPolozenia& lezenie) const {
    TSladPola wynik;
    indeks_.Aktualizuj(srk_);
    const TMiejsceNaTorach start{prostoKuDrodze ? OsNaZwrotnicyProsto : OsNaZwrotnicyBocznie,
                                 static_cast<std::uint16_t>(z), 0.0f, true};
    std::set<long> byly{Klucz(start)};
    std::vector<TKrok> stos{{start, 0.0f, true}};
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
                    if (byly.insert(Klucz(q)).second) stos.push_back({q, k.przebyte, true});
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
                if (byly.insert(Klucz(q)).second) stos.push_back({q, k.przebyte, true});
                break;
            }
            default:
                if (Wejdz(n, q) && Obwod(q) >= 0 && byly.insert(Klucz(q)).second) stos.push_back({q, k.przebyte, true});
        }
    }
    return wynik;
}

}  // namespace nemb
