// Compiling the route tables' text into single tests, and evaluating them.
#include "interlocking/Warunki.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

#include "interlocking/Zaleznosci.h"

namespace nemb::warunki {

namespace {

// Layout names of the switches and derailers, by engine index: the names
// under which a table may test a single member of a point unit.
constexpr std::array<std::string_view, 50> NazwyZwrotnic{
    "1",   "2",   "3",   "5",   "4",   "6",   "7",   "8",   "9a",  "9c",  "9b",  "9d",  "51",
    "10",  "11",  "12a", "12c", "12b", "12d", "13",  "22a", "22c", "22b", "22d", "26a", "26c",
    "26b", "26d", "24",  "23a", "23c", "23b", "23d", "27a", "27c", "27b", "27d", "30",  "28a",
    "28c", "28b", "28d", "25",  "21",  "29a", "29c", "29b", "29d", "14",  "101"};
// The position in the array is the index handed to Wk(), so "Wk2+" asks about derailer 1.
// Reordering the names would silently point table rows at other derailers.
constexpr std::array<std::string_view, 4> NazwyWykolejnic{"Wk13", "Wk2", "Wk11", "Wk12"};

struct TNazwaBlokady {
    std::string_view Nazwa;
    TBlokada Blokada;
};
// Names accepted in front of "may send" and "no entry". The enum value goes into the atom's n and
// is cast back to TBlokada when the test is evaluated.
constexpr std::array<TNazwaBlokady, 5> NazwyBlokad{{{"BLC1W", TBlokada::BLC1W},
                                                    {"BLC1Z", TBlokada::BLC1Z},
                                                    {"BLC2Z", TBlokada::BLC2Z},
                                                    {"BLC1L", TBlokada::BLC1L},
                                                    {"EAP2L", TBlokada::EAP2L}}};

struct TNazwaBajtu {
    std::string_view Nazwa;
    TTest Test;
};
// Bytes written as a single word with no sign. atom() looks here before it tries the word as a
// point, because punkt() throws on a word without '+' or '-'.
constexpr std::array<TNazwaBajtu, 5> NazwyBajtow{{{"NpBLC2Z", TTest::NpBLC2Z},
                                                  {"NpBLCO1L", TTest::NpBLCO1L},
                                                  {"NoEAPO2L", TTest::NoEAPO2L},
                                                  {"NoBLC1Z", TTest::NoBLC1Z},
                                                  {"RogatkiZamkniete", TTest::RogatkiZamkniete}}};

// Longer than one byte in UTF-8, so klauzula() skips it by its size() and not by one character.
constexpr std::string_view Strzalka = "→";

// Returns a view into the same text, or an empty view for blank input. Nothing is copied, so the
// text must outlive the result.
std::string_view Przytnij(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Empty pieces are kept: "1,,2" gives "1", "" and "2", and a trailing separator gives an empty
// last piece. The parsers behind it reject an empty piece, so a stray comma or semicolon in a cell
// throws and is not skipped.
std::vector<std::string_view> Podziel(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto p = s.find(sep);
        out.push_back(Przytnij(s.substr(0, p)));
        if (p == std::string_view::npos) return out;
        s.remove_prefix(p + 1);
    }
}

// Splits at spaces only and drops the empty pieces that doubled spaces leave. A tab inside the
// text stays part of its word.
std::vector<std::string_view> Slowa(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::string_view w : Podziel(Przytnij(s), ' '))
        if (!w.empty()) out.push_back(w);
    return out;
}

// Only a lone "-" marks an empty cell. A blank cell is not empty in this sense: it goes on to the
// parser as one empty piece and throws.
bool Pusta(std::string_view komorka) { return Przytnij(komorka) == "-"; }

// Appends to the lists of the TWarunki given to it and answers with index ranges into them. It
// keeps a reference, so that object must outlive the compiler; several compilers may follow one
// another on the same object, each continuing at the end of the lists.
class Kompilator {
public:
    explicit Kompilator(TWarunki& w) : w_(w) {}

    // To be called before the cells of each row are compiled: the text is the prefix of every
    // error raised from then on.
    void Miejsce(std::string m) { miejsce_ = std::move(m); }

    // "1_2-, 22a+": appended as atoms; their range.
    TZakres Zwrotnice(std::string_view komorka) {
        // The start is noted before anything is appended and the count is the growth afterwards,
        // because one written point may give several atoms: a unit of two members and a single
        // switch make a count of 3. An empty cell gives a range of length 0.
        const auto od = rozmiar(w_.Atomy);
        if (!Pusta(komorka))
            for (std::string_view t : Podziel(komorka, ',')) punkt(t);
        return {od, static_cast<std::uint16_t>(rozmiar(w_.Atomy) - od)};
    }

    TZakres Obwody(std::string_view komorka) {
        const auto od = rozmiar(w_.Atomy);
        if (!Pusta(komorka))
            for (std::string_view t : Podziel(komorka, ','))
                w_.Atomy.push_back({TTest::ItWolny, true, liczba(t)});
        return {od, static_cast<std::uint16_t>(rozmiar(w_.Atomy) - od)};
    }

    // "Mm set, E locked": each byte must be 0.
    TZakres Wykluczenia(std::string_view komorka) {
        const auto od = rozmiar(w_.Atomy);
        if (!Pusta(komorka))
            for (std::string_view t : Podziel(komorka, ',')) {
                const auto s = Slowa(t);
                if (s.size() != 2) blad("nie wiem, czego nie może być", t);
                TAtom a = bajtGrupy(s[0], s[1], t);
                // bajtGrupy() answers with an atom that wants the byte set. Turned to false, "Mm
                // set" holds only while that byte is 0.
                a.Wartosc = false;
                w_.Atomy.push_back(a);
            }
        return {od, static_cast<std::uint16_t>(rozmiar(w_.Atomy) - od)};
    }

    // Clauses separated by ';'; a clause's terms, and a term's atoms, are stored contiguously.
    TZakres Dalsze(std::string_view komorka) {
        // This range counts clauses, not atoms. The atoms of the clauses also land in w_.Atomy,
        // but are reached only through Klauzule and Skladniki.
        const auto od = rozmiar(w_.Klauzule);
        if (!Pusta(komorka))
            for (std::string_view k : Podziel(komorka, ';')) klauzula(k);
        return {od, static_cast<std::uint16_t>(rozmiar(w_.Klauzule) - od)};
    }

private:
    template <class V>
    std::uint16_t rozmiar(const V& v) {
        // Ranges hold 16-bit starts and counts, so a list of 65535 entries still passes and one of
        // 65536 throws before its size could wrap to 0.
        if (v.size() > std::numeric_limits<std::uint16_t>::max()) blad("tablica za duża", "");
        return static_cast<std::uint16_t>(v.size());
    }

    // Being noreturn, it lets the parsers below end in a call to it without returning a value.
    [[noreturn]] void blad(std::string_view co, std::string_view tekst) const {
        throw std::invalid_argument(miejsce_ + ": " + std::string(co) + ": '" + std::string(tekst) + "'");
    }

    std::int16_t liczba(std::string_view t) {
        int n = -1;
        // from_chars stops at the first character that is not a digit, hence the check that it
        // reached the end: "12a" is rejected and not read as 12. The check covers the form and the
        // range 0 to 999, not whether such a circuit exists.
        const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (t.empty() || ec != std::errc() || p != t.data() + t.size() || n < 0 || n > 999)
            blad("nie jest numerem obwodu", t);
        return static_cast<std::int16_t>(n);
    }

    // A point unit or single element with its sign: one atom per member.
    void punkt(std::string_view t, std::vector<TAtom>& out) {
        if (t.size() < 2 || (t.back() != '+' && t.back() != '-')) blad("nie jest położeniem zwrotnicy", t);
        const bool plus = t.back() == '+';
        const std::string_view nazwa = t.substr(0, t.size() - 1);
        // The kind of the element picks the switch or the derailer test and the sign picks plus or
        // minus, so a unit may mix both kinds.
        auto element = [&](const TElementPola& e) {
            const bool zw = e.rodzaj == TElementPola::Zwrotnica;
            out.push_back({zw ? (plus ? TTest::ZwPlus : TTest::ZwMinus) : (plus ? TTest::WkPlus : TTest::WkMinus),
                           true, static_cast<std::int16_t>(e.n)});
        };
        // Units are searched before single names, so a name found in both means the whole unit.
        // All members get the same sign and each must be detected there for the cell to hold.
        for (const TJednostka& j : Jednostki)
            if (j.Nazwa == nazwa) {
                for (int i = 0; i < j.Liczba; ++i) element(j.Elementy[i]);
                return;
            }
        // The position in NazwyZwrotnic is the engine index, not the number in the name: "5"
        // stands at index 3 and "4" at index 4.
        for (int i = 0; i < static_cast<int>(NazwyZwrotnic.size()); ++i)
            if (NazwyZwrotnic[i] == nazwa) return element(Zw(i));
        for (int i = 0; i < static_cast<int>(NazwyWykolejnic.size()); ++i)
            if (NazwyWykolejnic[i] == nazwa) return element(Wk(i));
        blad("nieznana zwrotnica", t);
    }
    void punkt(std::string_view t) { punkt(t, w_.Atomy); }

    // "X set", "X locked", "Xm occupied".
    TAtom bajtGrupy(std::string_view grupa, std::string_view stan, std::string_view t) {
        // Train groups are searched first, and a match there is final: an unknown state throws and
        // the shunting groups are not tried. "occupied" is therefore accepted for shunting groups
        // only.
        for (int g = 0; g < LiczbaGrupPociagowych; ++g)
            if (GrupyPociagowe[g].Nazwa == grupa) {
                if (stan == "set") return {TTest::PUstawiony, true, static_cast<std::int16_t>(g)};
                if (stan == "locked") return {TTest::PZamkniety, true, static_cast<std::int16_t>(g)};
                blad("nieznany stan przebiegu pociągowego", t);
            }
        for (int g = 0; g < LiczbaGrupManewrowych; ++g)
            if (GrupyManewrowe[g].Nazwa == grupa) {
                if (stan == "set") return {TTest::MUstawiony, true, static_cast<std::int16_t>(g)};
                if (stan == "locked") return {TTest::MZamkniety, true, static_cast<std::int16_t>(g)};
                if (stan == "occupied") return {TTest::MZajety, true, static_cast<std::int16_t>(g)};
                blad("nieznany stan przebiegu manewrowego", t);
            }
        blad("nieznany przebieg", t);
    }

    // The atoms of one written condition atom (a unit gives one per member).
    void atom(const std::vector<std::string_view>& s, std::string_view t, std::vector<TAtom>& out) {
        // The number of words decides the kind of condition: one is a byte or a point, two a
        // circuit or a route byte, three a line block.
        if (s.size() == 1) {
            for (const auto& b : NazwyBajtow)
                if (b.Nazwa == s[0]) return out.push_back({b.Test, true, 0});
            return punkt(s[0], out);
        }
        // Must stand before the group lookup, which would reject the circuit number as an unknown
        // route.
        if (s.size() == 2 && s[1] == "free") return out.push_back({TTest::ItWolny, true, liczba(s[0])});
        if (s.size() == 2) return out.push_back(bajtGrupy(s[0], s[1], t));
        if (s.size() == 3)
            for (const auto& b : NazwyBlokad)
                if (b.Nazwa == s[0]) {
                    const auto n = static_cast<std::int16_t>(b.Blokada);
                    if (s[1] == "may" && s[2] == "send") return out.push_back({TTest::MoznaWyprawic, true, n});
                    if (s[1] == "no" && s[2] == "entry") return out.push_back({TTest::BrakWjazdu, true, n});
                }
        // Reached with no words, as when nothing stands before the arrow, with more than three,
        // and with three that match no line block phrase.
        blad("nieznany warunek", t);
    }

    // "X locked → p or q and r": the premise false, or one of the terms.
    void klauzula(std::string_view k) {
        // Happens for a stray ';', for example at the end of the cell.
        if (k.empty()) blad("pusty warunek", k);
        std::vector<std::vector<TAtom>> skladniki;
        const auto st = k.find(Strzalka);
        if (st != std::string_view::npos) {
            std::vector<TAtom> przeslanka;
            atom(Slowa(k.substr(0, st)), k, przeslanka);
            // A unit of several members gives several atoms joined by "and". The negation of that
            // is an "or", which cannot be stored as one term, so such a premise is refused.
            if (przeslanka.size() != 1) blad("przesłanka musi być jednym warunkiem", k);
            // "If X then p" is stored as "not X, or p". "C locked → 22 free" becomes two terms: C
            // not locked, and 22 free. With C unlocked the first holds and the circuit does not
            // matter; with C locked only the second can hold.
            przeslanka[0].Wartosc = !przeslanka[0].Wartosc;
            skladniki.push_back(przeslanka);
            k.remove_prefix(st + Strzalka.size());
        }
        // skladnik gathers the atoms of the current "and" chain, slowa the words of the atom being
        // read. Both are emptied as "and" and "or" close them.
        std::vector<TAtom> skladnik;
        std::vector<std::string_view> slowa;
        auto zamknijAtom = [&] {
            if (slowa.empty()) blad("brak warunku przy 'and' lub 'or'", k);
            atom(slowa, k, skladnik);
            slowa.clear();
        };
        // "and" closes only the atom, "or" closes the term as well, which makes "and" bind
        // tighter: "22 free or C set and Om occupied" gives the terms {22 free} and {C set, Om
        // occupied}.
        for (std::string_view s : Slowa(k)) {
            if (s == "and") {
                zamknijAtom();
            } else if (s == "or") {
                zamknijAtom();
                skladniki.push_back(std::move(skladnik));
                // A moved-from vector has no guaranteed content, so it is cleared before the next
                // term uses it.
                skladnik.clear();
            } else {
                slowa.push_back(s);
            }
        }
        // No "and" or "or" follows the last atom, so it is closed here. A clause that ends in one
        // of these words has nothing left to close and throws.
        zamknijAtom();
        skladniki.push_back(std::move(skladnik));
        // Store: the clause's terms, then each term's atoms.
        const auto odSkladnikow = rozmiar(w_.Skladniki);
        // Storing waits until the whole clause is parsed, so that its terms lie side by side in
        // Skladniki and each term's atoms side by side in Atomy, as the ranges require.
        for (const auto& sk : skladniki) {
            const auto od = rozmiar(w_.Atomy);
            w_.Atomy.insert(w_.Atomy.end(), sk.begin(), sk.end());
            w_.Skladniki.push_back({od, static_cast<std::uint16_t>(sk.size())});
        }
        w_.Klauzule.push_back({odSkladnikow, static_cast<std::uint16_t>(skladniki.size())});
    }

    TWarunki& w_;
    std::string miejsce_;
};

// Linear search by name; -1 when no group bears it, which the callers turn into an exception.
template <class Grupy>
int IndeksGrupy(const Grupy& grupy, std::string_view nazwa) {
    for (int g = 0; g < static_cast<int>(grupy.size()); ++g)
        if (grupy[g].Nazwa == nazwa) return g;
    return -1;
}

template <std::size_t N, class Grupy>
void KompilujTablice(TWarunki& w, Kompilator& k, std::span<const TWierszPrzebiegu> tablica, bool manewrowa,
                     const Grupy& grupy, std::array<TZakres, N>& zakresy) {
    // Marks groups whose block of rows has begun. A group coming back after another one would need
    // two ranges, and zakresy has room for one.
    std::array<bool, N> widziana{};
    int poprzednia = -1;
    for (const TWierszPrzebiegu& r : tablica) {
        k.Miejsce(std::string(r.Grupa) + " " + std::to_string(r.Alternatywa));
        const int g = IndeksGrupy(grupy, r.Grupa);
        if (g < 0) throw std::invalid_argument(std::string(r.Grupa) + ": nieznany przebieg");
        if (g != poprzednia) {
            if (widziana[g])
                throw std::invalid_argument(std::string(r.Grupa) + ": alternatywy nie stoją razem");
            widziana[g] = true;
            zakresy[g] = {static_cast<std::uint16_t>(w.Alternatywy.size()), 0};
            poprzednia = g;
        }
        // Ile counts the group's rows taken so far, so after two rows only number 3 is accepted.
        // This catches gaps, repeats and a first row not numbered 1.
        if (r.Alternatywa != zakresy[g].Ile + 1)
            throw std::invalid_argument(std::string(r.Grupa) + " " + std::to_string(r.Alternatywa) +
                                        ": alternatywy nie są ponumerowane po kolei");
        TAlternatywa a;
        a.Manewrowa = manewrowa;
        a.Grupa = g;
        a.Numer = r.Alternatywa;
        // The order of these three calls matters: their atoms must be adjacent for Wymagane to
        // span them. Dalsze has to come after them, since it appends atoms of its own.
        a.Zwrotnice = k.Zwrotnice(r.Zwrotnice);
        a.Obwody = k.Obwody(r.Obwody);
        a.Wykluczenia = k.Wykluczenia(r.NieMoga);
        // With 3 point atoms from index 10, 4 circuits and 2 exclusions this is {10, 9}, the atoms
        // 10 to 18.
        a.Wymagane = {a.Zwrotnice.Od,
                      static_cast<std::uint16_t>(a.Zwrotnice.Ile + a.Obwody.Ile + a.Wykluczenia.Ile)};
        a.Dalsze = k.Dalsze(r.Dalsze);
        w.Alternatywy.push_back(a);
        ++zakresy[g].Ile;
    }
}

}  // namespace

// An empty range holds, so a row without points is not blocked by them.
bool Wszystkie(const Zaleznosci& z, const TWarunki& w, TZakres atomy) {
    for (int i = atomy.Od, e = atomy.Od + atomy.Ile; i < e; ++i)
        if (!Spelniony(z, w.Atomy[i])) return false;
    return true;
}

// Train and shunting rows share one Alternatywy list, trains first; each group finds its rows
// through its own range. A group with no rows keeps an empty range and so can never be satisfied.
TWarunki Kompiluj(std::span<const TWierszPrzebiegu> pociagowe, std::span<const TWierszPrzebiegu> manewrowe) {
    TWarunki w;
    Kompilator k(w);
    KompilujTablice(w, k, pociagowe, false, GrupyPociagowe, w.Pociagowe);
    KompilujTablice(w, k, manewrowe, true, GrupyManewrowe, w.Manewrowe);
    return w;
}

const TWarunki& Warunki() {
    // A local static is initialised once, even with several threads calling. If a table does not
    // parse, the exception leaves the function and the next call compiles again.
    static const TWarunki w = [] {
        TWarunki w = Kompiluj(TablicaPociagowa, TablicaManewrowa);
        Kompilator k(w);
        // The rows go into Wyjazdy in table order, and their point atoms follow those of the
        // routes. Unlike in the route tables, a group may recur here.
        for (const TWierszWyjazdu& r : TablicaWyjazdow) {
            k.Miejsce("wyjazd " + std::string(r.Grupa));
            const int g = IndeksGrupy(GrupyPociagowe, r.Grupa);
            if (g < 0) throw std::invalid_argument(std::string(r.Grupa) + ": nieznany przebieg");
            w.Wyjazdy.push_back({r.Blokada, g, k.Zwrotnice(r.Zwrotnice)});
        }
        for (const TWierszZuzycia& r : TablicaZuzyciaNoBLC1Z) {
            k.Miejsce("NoBLC1Z " + std::string(r.Grupa));
            const int g = IndeksGrupy(GrupyPociagowe, r.Grupa);
            if (g < 0) throw std::invalid_argument(std::string(r.Grupa) + ": nieznany przebieg");
            w.ZuzyciaNoBLC1Z.push_back({g, k.Zwrotnice(r.Zwrotnice)});
        }
        return w;
    }();
    return w;
}

// Reads the state at the moment of the call; nothing is cached. n must suit the test, since it
// indexes the flag arrays without a bounds check.
bool Spelniony(const Zaleznosci& z, TAtom a) {
    bool v = false;
    const int n = a.n;
    const TFlagiPrzebiegow& f = z.FlagiPrzebiegow;
    switch (a.Test) {
        case TTest::ZwPlus: v = z.SRK1.ZwKontrolaPlus(n); break;
        case TTest::ZwMinus: v = z.SRK1.ZwKontrolaMinus(n); break;
        case TTest::WkPlus: v = z.SRK1.WkKontrolaPlus(n); break;
        case TTest::WkMinus: v = z.SRK1.WkKontrolaMinus(n); break;
        case TTest::ItWolny: v = z.SRK1.ItWolny(n); break;
        case TTest::PUstawiony: v = f.Pociagowe[n].Ustawiony != 0; break;
        case TTest::PZamkniety: v = f.Pociagowe[n].Zamkniety != 0; break;
        case TTest::MUstawiony: v = f.Manewrowe[n].Ustawiony != 0; break;
        case TTest::MZamkniety: v = f.Manewrowe[n].Zamkniety != 0; break;
        case TTest::MZajety: v = f.Manewrowe[n].Zajety != 0; break;
        case TTest::NpBLC2Z: v = f.NpBLC2Z != 0; break;
        case TTest::NpBLCO1L: v = f.NpBLCO1L != 0; break;
        case TTest::NoEAPO2L: v = f.NoEAPO2L != 0; break;
        case TTest::NoBLC1Z: v = f.NoBLC1Z != 0; break;
        case TTest::RogatkiZamkniete: v = z.RogatkiZamkniete != 0; break;
        // n carries the enum value stored by atom(): "BLC2Z may send" has n = 2 and asks for BLC2Z
        // again.
        case TTest::MoznaWyprawic: v = z.Blokady.MoznaWyprawic1(static_cast<TBlokada>(n)); break;
        case TTest::BrakWjazdu: v = z.Blokady.BrakWjazdu1(static_cast<TBlokada>(n)); break;
    }
    // With Wartosc false the atom holds when the answer is no, which is how exclusions and negated
    // premises work.
    return v == a.Wartosc;
}

namespace {

// The atoms from `od` to `do_` and the further conditions hold, each atom
// answered by `atom`.
template <class F>
bool Spelnia(const TWarunki& w, const TAlternatywa& a, int od, int do_, const F& atom) {
    // Every atom of the range must hold, and the first failure ends the evaluation, so later tests
    // are then not asked.
    for (int i = od; i < do_; ++i)
        if (!atom(w.Atomy[static_cast<std::size_t>(i)])) return false;
    for (int k = a.Dalsze.Od, ke = a.Dalsze.Od + a.Dalsze.Ile; k < ke; ++k) {
        const TZakres kl = w.Klauzule[static_cast<std::size_t>(k)];
        bool ktorys = false;
        // One term that holds is enough for the clause, and a term holds when all its atoms do.
        // Both loops stop as soon as the result is known.
        for (int s = kl.Od, se = kl.Od + kl.Ile; s < se && !ktorys; ++s) {
            const TZakres sk = w.Skladniki[static_cast<std::size_t>(s)];
            ktorys = true;
            for (int i = sk.Od, ie = sk.Od + sk.Ile; i < ie && ktorys; ++i)
                ktorys = atom(w.Atomy[static_cast<std::size_t>(i)]);
        }
        if (!ktorys) return false;
    }
    return true;
}

}  // namespace

bool Spelniona(const Zaleznosci& z, const TWarunki& w, const TAlternatywa& a) {
    return Spelnia(w, a, a.Wymagane.Od, a.Wymagane.Od + a.Wymagane.Ile,
                   [&](const TAtom& t) { return Spelniony(z, t); });
}

bool SpelnionaGdyby(const Zaleznosci& z, const TWarunki& w, const TAlternatywa& a, bool manewrowa, int grupa) {
    return Spelnia(w, a, a.Wymagane.Od, a.Wymagane.Od + a.Wymagane.Ile, [&](const TAtom& t) {
        // n alone does not identify the group, as circuits and switches use the same numbers; the
        // kind of test must match too. The shunting "occupied" byte is not assumed and is still
        // read live.
        const bool grupy = t.n == grupa && (manewrowa ? t.Test == TTest::MUstawiony || t.Test == TTest::MZamkniety
                                                      : t.Test == TTest::PUstawiony || t.Test == TTest::PZamkniety);
        // The byte is taken as set, so the atom holds exactly when it wants it set. An exclusion
        // of the group itself therefore fails.
        return grupy ? t.Wartosc : Spelniony(z, t);
    });
}

bool SpelnionaGdybyJednostka(const Zaleznosci& z, const TWarunki& w, const TAlternatywa& a, int j,
                             std::optional<bool> plus) {
    const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
    return Spelnia(w, a, a.Wymagane.Od, a.Wymagane.Od + a.Wymagane.Ile, [&](const TAtom& t) {
        if (AtomPunktu(t)) {
            const bool zw = t.Test == TTest::ZwPlus || t.Test == TTest::ZwMinus;
            const TElementPola e{zw ? TElementPola::Zwrotnica : TElementPola::Wykolejnica, t.n};
            for (int i = 0; i < u.Liczba; ++i)
                if (u.Elementy[static_cast<std::size_t>(i)].rodzaj == e.rodzaj &&
                    u.Elementy[static_cast<std::size_t>(i)].n == e.n) {
                    const bool naPlus = t.Test == TTest::ZwPlus || t.Test == TTest::WkPlus;
                    // With minus assumed, an atom wanting plus fails and one wanting minus holds.
                    // With nullopt the unit is detected in neither position, so both fail.
                    return (plus && *plus == naPlus) == t.Wartosc;
                }
        }
        return Spelniony(z, t);
    });
}

// The result is an index into Alternatywy, not a group number. Train groups are asked before
// shunting groups.
int RzadPolegajacy(const Zaleznosci& z, int j, bool plus) {
    const TWarunki& w = z.WarunkiPrzebiegow;
    // The first alternative of the range that holds, when the group stands
    // on its row only with j where it lies; -1 otherwise.
    const auto polega = [&](TZakres r) {
        int stoi = -1;
        bool poRzucie = false, wDrodze = false;
        for (int i = r.Od, e = r.Od + r.Ile; i < e; ++i) {
            const TAlternatywa& a = w.Alternatywy[static_cast<std::size_t>(i)];
            // Only rows that hold now count. A row that would start to hold after the throw does
            // not keep the group standing.
            if (!Spelniona(z, w, a)) continue;
            if (stoi < 0) stoi = i;
            poRzucie = poRzucie || SpelnionaGdybyJednostka(z, w, a, j, plus);
            wDrodze = wDrodze || SpelnionaGdybyJednostka(z, w, a, j, std::nullopt);
        }
        // The group is independent of j only if some row survives the throw and some row, not
        // necessarily the same, survives the movement. If no row holds now, stoi is still -1 and
        // the group reports nothing.
        return poRzucie && wDrodze ? -1 : stoi;
    };
    for (int g = 0; g < LiczbaGrupPociagowych; ++g)
        if (z.FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)].Ustawiony != 0)
            if (const int a = polega(w.Pociagowe[static_cast<std::size_t>(g)]); a >= 0) return a;
    for (int g = 0; g < LiczbaGrupManewrowych; ++g)
        if (z.FlagiPrzebiegow.Manewrowe[static_cast<std::size_t>(g)].Ustawiony != 0)
            if (const int a = polega(w.Manewrowe[static_cast<std::size_t>(g)]); a >= 0) return a;
    return -1;
}

// 0 is a valid index, so only a negative result means none.
bool RzadPolegaNa(const Zaleznosci& z, int j, bool plus) { return RzadPolegajacy(z, j, plus) >= 0; }

bool MoznaSpelnic(const Zaleznosci& z, const TWarunki& w, const TAlternatywa& a,
                  const std::function<bool(TAtom)>& punkt, const std::vector<int>& pomin) {
    // Starting at Obwody.Od leaves out the points cell, which relies on the cells' atoms lying in
    // the order points, circuits, exclusions.
    return Spelnia(w, a, a.Obwody.Od, a.Wykluczenia.Od + a.Wykluczenia.Ile, [&](const TAtom& t) {
        // Points can still turn up here through the further conditions.
        if (AtomPunktu(t)) return punkt(t);
        if (t.Test == TTest::ItWolny && std::find(pomin.begin(), pomin.end(), t.n) != pomin.end()) return true;
        return Spelniony(z, t);
    });
}

// An empty range gives false, the opposite of Wszystkie().
bool KtorasSpelniona(const Zaleznosci& z, const TWarunki& w, TZakres alternatywy) {
    for (int i = alternatywy.Od, e = alternatywy.Od + alternatywy.Ile; i < e; ++i)
        if (Spelniona(z, w, w.Alternatywy[i])) return true;
    return false;
}

}  // namespace nemb::warunki
