/*
 * Copies the archived orders, their numbering and the order counter between HostRozkazow and the
 * state sections. Archiwum sizes the receiving list and runs the Rekord overload for each pair of
 * elements; Rekord hands lists of field pointers to the helpers, and doSekcji picks the direction.
 * A field's place in such a list is its slot in the section, so the order of the lists is part of
 * the saved layout. Since the helpers take both sides as writable, the two entry functions work on
 * a copy of the side they only read.
 */
#include "shell/StateFileRozkazy.h"

namespace nemb {

namespace {

std::uint8_t Bajt(bool b) { return b ? 1 : 0; }
// An unselected combo is stored as 255 and read back as unselected.
std::uint8_t Indeks(const TCombo& c) { return static_cast<std::uint8_t>(c.ItemIndex < 0 ? 255 : c.ItemIndex); }
// Indices 0 to 254 survive the round trip; a negative one comes back as -1, whatever it was.
int ZIndeksu(std::uint8_t b) { return b == 255 ? -1 : b; }

// Both directions walk the same field lists, so they cannot drift apart.
template <std::size_t N>
void Wiersze(std::array<TWierszBlankietu, N>& w, std::array<TWierszRozkazu, N>& s, bool doSekcji) {
    for (std::size_t i = 0; i < N; ++i) {
        // The order here ties a column to its slot in Pola. Swapping two entries would still
        // round-trip within one build, but states saved earlier would load into the wrong columns.
        std::string* p[] = {&w[i].od, &w[i].do_, &w[i].predkosc, &w[i].powod};
        for (std::size_t k = 0; k < 4; ++k) {
            if (doSekcji)
                s[i].Pola[k] = *p[k];
            else
                *p[k] = s[i].Pola[k];
        }
        if (doSekcji) {
            s[i].Znak1 = Bajt(w[i].jo);
            s[i].Znak2 = Bajt(w[i].czola);
        } else {
            w[i].jo = s[i].Znak1 != 0;
            w[i].czola = s[i].Znak2 != 0;
        }
    }
}

void Naglowek(TNaglowekArchiwum& n, TNaglowekRozkazu& s, bool doSekcji) {
    std::int32_t* l[] = {&n.Sekwencja, &n.Numer, &n.NumerMaszynisty, &n.Seria};
    std::string* o[] = {&n.Pociag, &n.Dyzurny, &n.Maszynista, &n.Czas, &n.Dzien};
    for (std::size_t i = 0; i < 4; ++i) doSekcji ? void(s.Liczby[i] = *l[i]) : void(*l[i] = s.Liczby[i]);
    for (std::size_t i = 0; i < 5; ++i) doSekcji ? void(s.Osoby[i] = *o[i]) : void(*o[i] = s.Osoby[i]);
}

template <std::size_t N>
void Teksty(const std::array<std::string*, N>& p, std::array<std::string, N>& s, bool doSekcji) {
    // N must equal the number of pointers listed by the caller: a shorter list still compiles,
    // leaving null pointers at the end that this loop would dereference.
    for (std::size_t i = 0; i < N; ++i) doSekcji ? void(s[i] = *p[i]) : void(*p[i] = s[i]);
}

template <std::size_t N>
void Flagi(const std::array<bool*, N>& p, std::array<std::uint8_t, 8>& s, std::size_t od, bool doSekcji) {
    // The N flags take slots od to od + N - 1, which must stay below 8. Any nonzero byte reads as
    // true, while writing gives just 0 or 1.
    for (std::size_t i = 0; i < N; ++i) doSekcji ? void(s[od + i] = Bajt(*p[i])) : void(*p[i] = s[od + i] != 0);
}

void Rekord(TArchRozO& r, TArchRozOStan& s, bool doSekcji) {
    Wiersze(r.Blankiet.Wiersze, s.Wiersze, doSekcji);
    if (doSekcji) {
        s.Tekst = r.Blankiet.Memo1;
        s.Flaga = Bajt(r.Blankiet.CheckBox21);
    } else {
        r.Blankiet.Memo1 = s.Tekst;
        r.Blankiet.CheckBox21 = s.Flaga != 0;
    }
    Naglowek(r.N, s.N, doSekcji);
}

void Rekord(TArchRozS& r, TArchRozSStan& s, bool doSekcji) {
    TBlankietS& b = r.Blankiet;
    Wiersze(b.Wiersze, s.Wiersze, doSekcji);
    // Slots follow this list and not the controls' numbers: Edit25 is slot 2, ahead of Edit3, and
    // Memo1 is slot 5.
    Teksty<12>({&b.Edit1, &b.Edit2, &b.Edit25, &b.Edit3, &b.Edit4, &b.Memo1, &b.Edit17, &b.Edit18, &b.Edit19,
                &b.Edit20, &b.Edit21, &b.Edit22},
               s.Teksty, doSekcji);
    // Slot 0 holds the combo's index and slots 1 to 7 the seven flags. Loading reads them from f,
    // so the section's bytes have to be copied in first.
    std::array<std::uint8_t, 8> f{};
    std::copy(s.Flagi.begin(), s.Flagi.end(), f.begin());
    if (doSekcji)
        f[0] = Indeks(b.ComboBox1);
    else
        b.ComboBox1.ItemIndex = ZIndeksu(f[0]);
    Flagi<7>({&b.RadioButton1, &b.CheckBox1, &b.CheckBox3, &b.CheckBox2, &b.CheckBox9, &b.CheckBox4, &b.CheckBox5},
             f, 1, doSekcji);
    std::copy(f.begin(), f.end(), s.Flagi.begin());
    Naglowek(r.N, s.N, doSekcji);
}

void Rekord(TArchRozN& r, TArchRozNStan& s, bool doSekcji) {
    TBlankietN& b = r.Blankiet;
    Wiersze(b.Wiersze, s.Wiersze, doSekcji);
    Teksty<18>({&b.Edit1, &b.Edit2, &b.Edit3, &b.Edit4, &b.Edit5, &b.Edit6, &b.Edit7, &b.Edit8, &b.Edit9,
                &b.Edit22, &b.Edit30, &b.Memo1, &b.Edit23, &b.Edit24, &b.Edit25, &b.Edit26, &b.Edit27, &b.Edit28},
               s.Teksty, doSekcji);
    std::array<std::uint8_t, 8> f{};
    // Slots 0 to 2 are the combos, 3 and 4 the two flags. Only these five go back to the section,
    // though the work buffer has the eight bytes Flagi expects.
    std::copy(s.Flagi.begin(), s.Flagi.end(), f.begin());
    TCombo* c[] = {&b.ComboBox1, &b.ComboBox2, &b.ComboBox3};
    for (std::size_t i = 0; i < 3; ++i) {
        if (doSekcji)
            f[i] = Indeks(*c[i]);
        else
            c[i]->ItemIndex = ZIndeksu(f[i]);
    }
    Flagi<2>({&b.RadioButton1, &b.CheckBox3}, f, 3, doSekcji);
    std::copy(f.begin(), f.begin() + 5, s.Flagi.begin());
    Naglowek(r.N, s.N, doSekcji);
}

template <class R, class S>
void Archiwum(std::vector<R>& a, std::vector<S>& s, bool doSekcji) {
    // The receiving side takes the source's length, so surplus records are dropped: loading 3
    // orders over 5 leaves 3. The loop below can then index both lists by one counter.
    if (doSekcji)
        s.resize(a.size());
    else
        a.resize(s.size());
    for (std::size_t i = 0; i < a.size(); ++i) Rekord(a[i], s[i], doSekcji);
}

}  // namespace

void RozkazyDoSekcji(const HostRozkazow& h, TSekcjeOkna& s) {
    const TNumeracjaRozkazow& n = h.Numery;
    s.NumeryRozkazow = {n.NrRozkazuO, n.NrRozkazuS, n.NrRozkazuN, n.SeriaO, n.SeriaS, n.SeriaN};
    // The walkers go both ways, so they take a copy to read from.
    std::vector<TArchRozO> o = h.ArchiwumO;
    std::vector<TArchRozS> x = h.ArchiwumS;
    std::vector<TArchRozN> y = h.ArchiwumN;
    Archiwum(o, s.Archiwum.O, true);
    Archiwum(x, s.Archiwum.S, true);
    Archiwum(y, s.Archiwum.N, true);
    s.Archiwum.Licznik = h.LicznikRozkazow;
}

void RozkazyZSekcji(HostRozkazow& h, const TSekcjeOkna& s) {
    TNumeracjaRozkazow& n = h.Numery;
    const auto& v = s.NumeryRozkazow;
    // Filled by position: the three numbers, then the three series, each in the order O, S, N,
    // just as RozkazyDoSekcji stores them.
    n = {v[0], v[1], v[2], v[3], v[4], v[5]};
    // The section is const but Archiwum wants it writable, even when loading, because Rekord
    // copies the flag bytes back into it.
    TSekcjaArchiwum kopia = s.Archiwum;
    Archiwum(h.ArchiwumO, kopia.O, false);
    Archiwum(h.ArchiwumS, kopia.S, false);
    Archiwum(h.ArchiwumN, kopia.N, false);
    h.LicznikRozkazow = s.Archiwum.Licznik;
}

}  // namespace nemb
