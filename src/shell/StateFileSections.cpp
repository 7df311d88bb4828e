// The main window's sections of a state file: one field list per section
// serves the writer and the reader. The reader checks Boolean bytes, real
// numbers and every count against the bytes left.
#include "shell/StateFileSections.h"

#include "common/CodePage.h"
#include "common/PolaStanu.h"
#include "comms/HostRadia.h"
#include "shell/Log.h"
#include "shell/StateFileLogi.h"

namespace nemb {

// The length counts bytes after conversion, not those of the UTF-8 text: "łuk" is 4 bytes in UTF-8
// but is stored as length 3 and 3 bytes.
void PiszTekst(ByteWriter& w, const std::string& utf8) {
    // The log goes through here line by line: one buffer serves them all.
    thread_local std::string s;
    s.clear();
    utf8ToCp1250(utf8, s);
    w.i32(static_cast<std::int32_t>(s.size()));
    w.bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

// The offset is taken before the length is read, so an error points at the start of the field.
// With a length of 0 or less just the four length bytes are consumed.
std::string CzytajTekst(ByteReader& r) {
    const std::size_t gdzie = r.offset();
    const std::int32_t n = r.i32();
    if (n <= 0) return {};
    // n is positive by now, so the cast cannot turn a negative length into a huge one.
    if (static_cast<std::size_t>(n) > r.remaining())
        throw StreamError("tekst na pozycji " + std::to_string(gdzie) + " podaje długość " + std::to_string(n) +
                          " B, zostało " + std::to_string(r.remaining()) + " B");
    const auto b = r.bytes(static_cast<std::size_t>(n));
    return cp1250ToUtf8({reinterpret_cast<const char*>(b.data()), b.size()});
}

namespace {

// The common codecs plus what only these sections have: Booleans kept as
// bytes, texts in the sections' own form, raw byte arrays, and a negative
// count reported like an oversized one.
class Pisarz : public PisarzPol {
public:
    using PisarzPol::PisarzPol;
    // The byte goes out as it stands, while the reader checks it as a Boolean, so whoever fills
    // the record must put 0 or 1 here.
    void b(const std::uint8_t& v) { u8(v); }
    void str(const std::string& v) { PiszTekst(w_, v); }
    template <std::size_t N>
    void raw(const std::array<std::uint8_t, N>& v) { w_.bytes(v); }
    void raw(const std::vector<std::uint8_t>& v) { w_.bytes(v); }
};

// Method names and arguments match those of Pisarz; that is what lets one field list be
// instantiated for either direction.
class Czytnik : public CzytnikPol {
public:
    using CzytnikPol::CzytnikPol;
    void b(std::uint8_t& v) {
        bool x = false;
        flaga(x);
        v = x ? 1 : 0;
    }
    void str(std::string& v) { v = CzytajTekst(r_); }
    template <std::size_t N>
    void raw(std::array<std::uint8_t, N>& v) {
        const auto b = r_.bytes(N);
        std::copy(b.begin(), b.end(), v.begin());
    }
    // No count is stored for such an array: the vector's size on entry decides how many bytes are
    // read. StanRASP must therefore arrive with the 3664 bytes its record gives it, or all later
    // fields shift.
    void raw(std::vector<std::uint8_t>& v) {
        const auto b = r_.bytes(v.size());
        std::copy(b.begin(), b.end(), v.begin());
    }
    // The count is read from a copy of the reader, so r_ stays in place and the common Licznik
    // reads the same four bytes again for its own check.
    std::size_t Licznik(std::size_t minRozmiar) {
        ByteReader podglad = r_;
        const std::int32_t n = podglad.i32();
        if (n < 0)
            Blad("liczba rekordów " + std::to_string(n) + " po co najmniej " + std::to_string(minRozmiar) +
                     " B, zostało " + std::to_string(podglad.remaining()) + " B",
                 Pozycja());
        return CzytnikPol::Licznik(minRozmiar);
    }
};

// Smallest stored sizes of the listed records, for the count checks.
constexpr std::size_t Str = 4;

// The order of the calls is the file's layout, with no names or tags between the fields. A field
// inserted, removed or given another width shifts everything after it.
template <class A>
void PolaUstawien(A& a, TSekcjaUstawien& s) {
    a.f32(s.Cx);
    a.f32(s.Cy);
    a.f32(s.Skala);
    a.i32(s.PozycjaPauzy);
    a.b(s.WylDzw);
    a.b(s.Sledzenie);
    a.str(s.TekstSledzenia);
    a.str(s.Nazwisko);
    a.b(s.WidokWykazu);
    a.b(s.PotwTel);
    a.b(s.BezTelKoniec);
    a.b(s.BezPowtTel);
    a.b(s.BezzwlUsuwUst);
    a.i32(s.ZapisujCo);
    // These four go through as plain bytes, so unlike the Booleans above they may hold values over
    // 1.
    a.u8(s.Opoznienia);
    a.u8(s.RuchDod);
    a.u8(s.Glosnosc);
    a.u8(s.Usterki);
}

// Kept apart from the log so that the save which takes its lines from TLogiZapisu can still write
// these two from the same list.
template <class A>
void PolaDebuglogFlagi(A& a, TSekcjeOkna& s) {
    a.b(s.Logowanie);
    a.b(s.WymuszonyDefekt);
}

template <class A>
void PolaDebuglog(A& a, TSekcjeOkna& s) {
    Lista(a, s.Log, Str, [](auto& a, std::string& l) { a.str(l); });
    PolaDebuglogFlagi(a, s);
}

template <class A>
void PolaNumerow(A& a, TSekcjeOkna& s) {
    // Six numbers with no count before them; the array's size is part of the layout.
    for (auto& n : s.NumeryRozkazow) a.i32(n);
}

template <class A>
void PolaStrInt(A& a, std::vector<TStrInt>& v) {
    // The smallest entry is an empty text, which still stores its 4-byte length, and a 4-byte
    // number: 8 bytes.
    Lista(a, v, 8, [](auto& a, TStrInt& x) {
        a.str(x.Numer);
        a.i32(x.Czas);
    });
}

template <class A>
void PolaLacznosci(A& a, TSekcjaLacznosci& s) {
    for (auto& v : s.Radio) a.i32(v);
    // All twenty lines are stored without a count, even idle ones. An idle line takes 3 flags, a
    // 4-byte queue count and two numbers, 15 bytes.
    for (TLiniaTel& l : s.Linie) {
        a.b(l.Podniesiona);
        a.b(l.Dzwoni);
        a.b(l.Otwarta);
        // Four empty texts and two Booleans: 4 * 4 + 2 = 18. A minimum set too high would refuse
        // good files; one set too low would let a damaged count reserve more.
        Lista(a, l.Kolejka, 18, [](auto& a, TWypowiedz& w) {
            a.str(w.Kto);
            a.str(w.Tekst);
            a.b(w.Wywolanie);
            a.str(w.Pociag);
            a.str(w.Wartosc);
            a.b(w.Powtorzenie);
        });
        a.i32(l.DoWypowiedzi);
        a.i32(l.PonowneWywolanie);
    }
    a.str(s.Rozmowa);
    a.b(s.Koniec);
    // An empty text and the 17 raw bytes of Rodzaj make 21.
    Lista(a, s.Powtorzenia, 21, [](auto& a, TPowtTelStan& p) {
        a.str(p.Wartosc);
        a.raw(p.Rodzaj);
    });
    Lista(a, s.Usterki, 1, [](auto& a, std::uint8_t& v) { a.u8(v); });
    a.b(s.CzasRecznie);
    a.b(s.NumerRecznie);
    Lista(a, s.Przejazdy, 3 * Str, [](auto& a, TTelPrzejStan& p) {
        a.str(p.Numer);
        a.str(p.Drugi);
        a.str(p.Punkt);
    });
    Lista(a, s.JazdyDo, 12, [](auto& a, TTelJazdaDoStan& j) {
        a.str(j.Numer);
        a.str(j.Cel);
        a.i32(j.Czas);
    });
    Lista(a, s.PunktyWywolania, 52, [](auto& a, std::array<std::uint8_t, 52>& p) { a.raw(p); });
    PolaStrInt(a, s.Kontakty);
    PolaStrInt(a, s.DyktowaneO);
    PolaStrInt(a, s.DyktowaneS);
    PolaStrInt(a, s.DyktowaneN);
    a.b(s.PokazywanieKomunikatow);
    Lista(a, s.Komunikaty, 2 * Str, [](auto& a, TKomunikat& k) {
        a.str(k.Tytul);
        a.str(k.Tekst);
    });
}

// The number of rows comes from the array's type and is not stored, so the same list serves the
// ten rows of one kind of order and the three of the others.
template <class A, std::size_t N>
void PolaWierszy(A& a, std::array<TWierszRozkazu, N>& wiersze) {
    for (TWierszRozkazu& w : wiersze) {
        for (auto& p : w.Pola) a.str(p);
        a.b(w.Znak1);
        a.b(w.Znak2);
    }
}

template <class A>
void PolaNaglowka(A& a, TNaglowekRozkazu& n) {
    for (auto& v : n.Liczby) a.i32(v);
    for (auto& o : n.Osoby) a.str(o);
}

template <class A>
void PolaArchiwum(A& a, TSekcjaArchiwum& s) {
    // An empty row takes 4 * 4 + 2 = 18 bytes and an empty header 16 + 5 * 4 = 36; the minimums
    // below are built from these and must follow any change to PolaWierszy or PolaNaglowka.
    constexpr std::size_t Wiersz = 4 * Str + 2, Naglowek = 16 + 5 * Str;
    // 10 * 18 + 4 + 1 + 36 = 221 bytes at least. With 1000 bytes left, four such orders could fit
    // (884) and five could not (1105).
    Lista(a, s.O, 10 * Wiersz + Str + 1 + Naglowek, [](auto& a, TArchRozOStan& r) {
        PolaWierszy(a, r.Wiersze);
        a.str(r.Tekst);
        a.b(r.Flaga);
        PolaNaglowka(a, r.N);
    });
    // 3 * 18 + 12 * 4 + 8 + 36 = 146 bytes at least.
    Lista(a, s.S, 3 * Wiersz + 12 * Str + 8 + Naglowek, [](auto& a, TArchRozSStan& r) {
        PolaWierszy(a, r.Wiersze);
        for (auto& t : r.Teksty) a.str(t);
        for (auto& f : r.Flagi) a.u8(f);
        PolaNaglowka(a, r.N);
    });
    // 3 * 18 + 18 * 4 + 5 + 36 = 167 bytes at least.
    Lista(a, s.N, 3 * Wiersz + 18 * Str + 5 + Naglowek, [](auto& a, TArchRozNStan& r) {
        PolaWierszy(a, r.Wiersze);
        for (auto& t : r.Teksty) a.str(t);
        for (auto& f : r.Flagi) a.u8(f);
        PolaNaglowka(a, r.N);
    });
    a.i32(s.Licznik);
}

template <class A>
void PolaRozkladu(A& a, TSekcjaRozkladu& s) {
    Lista(a, s.Parametry, 5 * Str + 4 + 4 + 8, [](auto& a, TParamPocStan& p) {
        for (auto& t : p.Teksty) a.str(t);
        a.f32(p.Odjazd);
        for (auto& f : p.Flagi) a.b(f);
        a.i32(p.IndeksPociagu);
        a.i32(p.Postoj);
    });
    // The minimum is 1, as an ordinary row is nothing but its flag byte.
    Lista(a, s.Pozycje, 1, [](auto& a, TRJItemStan& w) {
        a.b(w.Jednorazowy);
        // Works for both directions because the flag has just been written or just been read; what
        // follows exists in the file only when it is set.
        if (!w.Jednorazowy) return;
        // The reader allocates the data here, once the flag calls for it. A flagged row without
        // data gets default values when written, so the file still holds a complete row.
        if (!w.Dane) w.Dane = std::make_shared<TRJItemDane>();
        TRJItemDane& d = *w.Dane;
        Lista(a, d.Dni, 1, [](auto& a, std::uint8_t& d) { a.u8(d); });
        a.f64(d.Czas);
        for (auto& f : d.Flagi) a.b(f);
        a.i32(d.Kolor);
        for (auto& t : d.Teksty) a.str(t);
        for (auto& m : d.Male) a.u8(m);
        for (auto& p : d.Posterunki) a.str(p);
    });
    Lista(a, s.Sepe, 72, [](auto& a, std::array<std::uint8_t, 72>& e) { a.raw(e); });
    a.i32(s.OdliczanieSepe);
    a.i32(s.Filtr1);
    a.i32(s.Filtr2);
    a.str(s.TekstFiltru);
}

template <class A>
void PolaDzwieku(A& a, TSekcjeOkna& s) {
    a.b(s.DwieLinie);
    a.raw(s.Grane);
}

template <class A>
void PolaUsterekPoczatek(A& a, TSekcjaUsterek& s) {
    for (auto& v : s.Odliczania) a.i32(v);
    Lista(a, s.KolejkaMontera, 8, [](auto& a, std::array<std::uint8_t, 8>& e) { a.raw(e); });
}

template <class A>
void PolaRASP(A& a, TSekcjaUsterek& s) {
    a.raw(s.StanRASP);
    a.u8(s.RASPPotwierdzenie);
    // Eight lists one after another, each with its own count, so an empty one still takes four
    // bytes.
    for (auto& l : s.RASPZdarzenia) Lista(a, l, Str, [](auto& a, std::string& t) { a.str(t); });
}

template <class A>
void PolaFormularzy(A& a, std::array<std::string, 7>& t) {
    for (auto& p : t) a.str(p);
}

// The field lists take a record they may change, since the reader fills it. The cast lets the
// writer use them on a const one, so a list must not assign to plain fields itself.
template <class S, class F>
void Zapisz(ByteWriter& w, const S& s, F pola) {
    Pisarz a(w);
    pola(a, const_cast<S&>(s));
}

template <class S, class F>
void Czytaj(ByteReader& r, S& s, F pola) {
    Czytnik a(r);
    pola(a, s);
}

}  // namespace

// A function template cannot be passed as an argument, so each pair wraps its field list in a
// generic lambda that is instantiated with Pisarz or Czytnik.
#define NEMB_SEKCJA(Zapis, Odczyt, Typ, Pola)                                                          \
    void Zapis(ByteWriter& w, const Typ& s) { Zapisz(w, s, [](auto& a, Typ& x) { Pola(a, x); }); } \
    void Odczyt(ByteReader& r, Typ& s) { Czytaj(r, s, [](auto& a, Typ& x) { Pola(a, x); }); }

NEMB_SEKCJA(ZapiszUstawienia, CzytajUstawienia, TSekcjaUstawien, PolaUstawien)
NEMB_SEKCJA(ZapiszDebuglog, CzytajDebuglog, TSekcjeOkna, PolaDebuglog)
NEMB_SEKCJA(ZapiszNumery, CzytajNumery, TSekcjeOkna, PolaNumerow)
NEMB_SEKCJA(ZapiszLacznosc, CzytajLacznosc, TSekcjaLacznosci, PolaLacznosci)
NEMB_SEKCJA(ZapiszArchiwum, CzytajArchiwum, TSekcjaArchiwum, PolaArchiwum)
NEMB_SEKCJA(ZapiszRozklad, CzytajRozklad, TSekcjaRozkladu, PolaRozkladu)
NEMB_SEKCJA(ZapiszDzwiek, CzytajDzwiek, TSekcjeOkna, PolaDzwieku)
NEMB_SEKCJA(ZapiszUsterkiPoczatek, CzytajUsterkiPoczatek, TSekcjaUsterek, PolaUsterekPoczatek)
NEMB_SEKCJA(ZapiszRASP, CzytajRASP, TSekcjaUsterek, PolaRASP)

#undef NEMB_SEKCJA

namespace {

// A log as rich text: ASCII, the same in code page 1250, so it goes
// straight into the image line by line; its length is put before it at
// the end.
void PiszRtfSekcji(ByteWriter& w, const std::vector<TLiniaLogu>& log) {
    auto pisz = [&](std::string_view t) { w.bytes({reinterpret_cast<const std::uint8_t*>(t.data()), t.size()}); };
    const std::size_t dlugosc = w.size();
    // Holds the place of the length, which is not known until the last line has been written.
    w.u32(0);
    TPisarzRtf p;
    pisz(p.Poczatek());
    for (const TLiniaLogu& l : log) pisz(p.Linia(l.Pogrubione, l.Zwykle));
    pisz(p.Koniec());
    // The length leaves out its own four bytes: a placeholder at 100 and an end at 1104 give 1000.
    w.patchU32(dlugosc, static_cast<std::uint32_t>(w.size() - dlugosc - 4));
}

}  // namespace

void ZapiszDebuglog(ByteWriter& w, const TSekcjeOkna& s, TLogiZapisu& logi, const TLinieLogu<std::string>& linie) {
    // Stands in for the Lista call of PolaDebuglog. CzytajDebuglog reads both forms, so the lines
    // must come out in the same layout, count first.
    logi.Debuglog(w, linie);
    Zapisz(w, s, [](auto& a, TSekcjeOkna& x) { PolaDebuglogFlagi(a, x); });
}

// The edits as they stand, then the two logs: the fields of PolaFormularzy.
void ZapiszFormularze(ByteWriter& w, const TSekcjeOkna& s) {
    for (const std::string& p : s.Pola) PiszTekst(w, p);
    PiszRtfSekcji(w, s.LogTelefonu);
    PiszRtfSekcji(w, s.LogRadia);
}

// Of the record just the edits are used here; its own two logs are not looked at. The telephone's
// log must come before the radio's, as CzytajFormularze tells them apart by place alone.
void ZapiszFormularze(ByteWriter& w, const TSekcjeOkna& s, TLogiZapisu& logi, const HostTelefonu& telefon,
                      const HostRadia& radio) {
    for (const std::string& p : s.Pola) PiszTekst(w, p);
    logi.Telefon(w, telefon.Log);
    logi.Radio(w, radio.Log);
}

void CzytajFormularze(ByteReader& r, TSekcjeOkna& s) {
    std::array<std::string, 7> t;
    Czytaj(r, t, [](auto& a, std::array<std::string, 7>& x) { PolaFormularzy(a, x); });
    // Texts 0 to 4 are the edits; 5 and 6 are the logs, still rich text at this point.
    std::copy(t.begin(), t.begin() + 5, s.Pola.begin());
    try {
        s.LogTelefonu = CzytajRtf(t[5]);
        s.LogRadia = CzytajRtf(t[6]);
    } catch (const BladRtf& e) {
        // Callers then have one error type to catch for the whole section. The edits, and perhaps
        // the telephone's log, are already replaced by then, so a record whose reading failed must
        // be thrown away.
        throw StreamError(e.what());
    }
}

}  // namespace nemb
