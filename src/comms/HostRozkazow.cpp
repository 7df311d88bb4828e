/*
 * Takes a written order from its blank to the engine and into the archive, for a train called by
 * radio or one standing at the signaller's hand. Both paths open the kind's blank through otworz,
 * test whether the fields amount to an order, hand it over with przekaz and, unless the engine's
 * answer carries the number -1, file it with przyjmij. The blanks are shared members that the
 * steps read directly, so ZresetujBlankiet has to come last. The three archives share one running
 * counter, by which the archive list and its viewer find an order.
 */
#include "comms/HostRozkazow.h"

#include <algorithm>
#include <cmath>

#include "comms/HostRadia.h"
#include "comms/RozkazTekst.h"
#include "common/Random.h"
#include "common/TextHelpers.h"
#include "common/TimeTexts.h"
#include "engine/Srk.h"

namespace nemb {

// The day, time and train are taken when the blank opens, so a clock that
// moves on while the signaller writes does not change the order.
struct HostRozkazow::TWydanie {
    // The whole days of the engine's clock; przyjmij turns them into the weekday shown in the
    // archive list.
    int dzien = 0;
    std::string czas;
    std::string pociag;
};

namespace {

// The order's content, by the rule of the path it goes by.
bool JestRozkazem(const TBlankietO& b, int wazne) { return wazne > 0 || !b.Memo1.empty() || b.CheckBox21; }

// Both paths use this one test for "N", while "S" has a separate one for each.
bool JestRozkazemN(const TBlankietN& b, int wazne) {
    return !b.Edit1.empty() || !b.Edit2.empty() || !b.Edit3.empty() || !b.Edit4.empty() ||
           !b.Edit5.empty() || !b.Edit6.empty() || b.CheckBox3 || wazne > 0 || !b.Edit30.empty() ||
           !b.Memo1.empty();
}

// By radio "zajęty" alone is no order, and a line stop needs no km.
bool JestRozkazemSRadio(const TBlankietS& b, int wazne) {
    return !b.Edit1.empty() || !b.Edit2.empty() || b.CheckBox1 || b.CheckBox2 || b.CheckBox3 ||
           b.CheckBox4 || b.CheckBox5 || wazne > 0 || !b.Memo1.empty();
}

// Differs from the radio rule in two ways: CheckBox9 alone makes an order, and CheckBox4 or
// CheckBox5 counts only with a number in Edit3, the same condition under which poleceniaS adds its
// point.
bool JestRozkazemSPrzyPojezdzie(const TBlankietS& b, int wazne) {
    return !b.Edit1.empty() || !b.Edit2.empty() || b.CheckBox1 || b.CheckBox2 || b.CheckBox9 ||
           b.CheckBox3 || ((b.CheckBox4 || b.CheckBox5) && JestLiczba(b.Edit3)) || wazne > 0 ||
           !b.Memo1.empty();
}

// Does two jobs in one pass: TekstOdcinka is given `linie` to fill for the engine, and the rows it
// answers true for are counted. It must run over every row, so the count is not cut short at the
// first hit.
template <std::size_t N>
int Odcinki(const std::array<TWierszBlankietu, N>& w, std::vector<std::string>& linie) {
    int wazne = 0;
    for (const TWierszBlankietu& x : w) wazne += TekstOdcinka(x, linie) ? 1 : 0;
    return wazne;
}

// The pointer leads into the vector itself, so it holds only until that archive is changed; null
// when no order has this sequence number.
template <class R>
const R* ZSekwencja(const std::vector<R>& a, std::int32_t s) {
    for (const R& r : a)
        if (r.N.Sekwencja == s) return &r;
    return nullptr;
}

}  // namespace

HostRozkazow::HostRozkazow(TSRK& srk, HostRadia& radio, UslugiRozkazow& uslugi, Random& los)
    : srk_(srk), radio_(radio), uslugi_(uslugi), los_(los) {}

// Losuj draws from the shared generator, hence the need to seed it first. The counter goes back to
// 0 together with the archives because ListaArchiwum walks from 0 up to it.
void HostRozkazow::UstawDomyslne() {
    Numery.Losuj(los_);
    ArchiwumO.clear();
    ArchiwumS.clear();
    ArchiwumN.clear();
    LicznikRozkazow = 0;
    for (TRodzajRozkazu r : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::N}) ZresetujBlankiet(r);
}

// Shows the number the order will get if accepted. This class moves the numbering on only in
// przyjmij, so a cancelled blank leaves the number for the next one.
TNaglowekBlankietu HostRozkazow::Naglowek(TRodzajRozkazu r, const std::string& pociag,
                                          const std::string& czas) const {
    const TNumeracjaRozkazow& n = Numery;
    return {.Caption = std::string("Rozkaz ") + RdzenPisemny + "y " + ZnakRozkazu(r) + " nr " +
                       std::to_string(n.Nr(r)),
            .Pociag = "dla pociągu nr " + pociag,
            .MiejsceCzas = "Testowo Fabryczne, TF, godz. " + czas,
            .Dyzurny = "dyżurny " + uslugi_.NazwiskoDyzurnego(),
            .Seria = SeriaNaTekst(n.Seria(r))};
}

void HostRozkazow::ZresetujBlankiet(TRodzajRozkazu r) {
    switch (r) {
        case TRodzajRozkazu::O: BlankietO = {}; break;
        case TRodzajRozkazu::S: BlankietS = {}; break;
        case TRodzajRozkazu::N: BlankietN = {}; break;
    }
}

// The caller sets w.pociag beforehand, since the header needs it; the day and time are filled in
// here. On false the caller still empties the blank.
bool HostRozkazow::otworz(TRodzajRozkazu r, TWydanie& w) {
    w.dzien = static_cast<int>(std::trunc(srk_.Czas()));
    w.czas = uslugi_.CzasTekst();
    // Put in at each opening, because the reset after the previous use replaced the whole blank.
    if (r == TRodzajRozkazu::N) BlankietN.ComboBox2 = {0, "„Sz” z lewej str. toru"};
    return uslugi_.PokazBlankiet(r, Naglowek(r, w.pociag, w.czas));
}

// Reads the current blank, so it must run before the reset. The result's number -1 means the order
// was not taken, and the callers then archive nothing and keep the numbering.
HostRozkazow::TWynik HostRozkazow::przekaz(TRodzajRozkazu r, int n, const std::vector<std::string>& linie,
                                           const std::string& tekst, bool dyktowany) {
    TSRK::TWynikRozkazu w;
    switch (r) {
        case TRodzajRozkazu::O: w = srk_.RozkazO(n, linie, BlankietO.CheckBox21, tekst); break;
        case TRodzajRozkazu::S: {
            const TBlankietS& b = BlankietS;
            w = srk_.RozkazS(n, b.Edit1, b.CheckBox1, !b.Edit2.empty(),
                             b.ComboBox1.ItemIndex != TylkoTegoRozkazu, b.CheckBox9, linie, tekst, dyktowany);
            break;
        }
        case TRodzajRozkazu::N: {
            const TBlankietN& b = BlankietN;
            w = srk_.RozkazN(n, b.Edit5, b.CheckBox3, !b.Edit6.empty(),
                             b.ComboBox3.ItemIndex != TylkoTegoRozkazu, linie, tekst, dyktowany);
            break;
        }
    }
    return {w.numer, w.nazwisko};
}

// Carries out what an "S" asks beyond its text: the shunting permission and the stop point at a
// kilometre. The point's delay `m` is in minutes, 10 to 19 when Edit4 is empty or holds no
// readable time.
void HostRozkazow::poleceniaS(int n) {
    const TBlankietS& b = BlankietS;
    if (b.CheckBox3) srk_.ManewrZaW5(n, b.Edit25, false);
    double m = 10 + los_.next(10);
    if (!b.Edit4.empty()) {
        std::string t = b.Edit4;
        // Lets the hour be typed with other separators: "14.35" and "14-35" both become "14:35".
        std::replace_if(t.begin(), t.end(), [](char c) { return c == '.' || c == ',' || c == '-' || c == ';'; }, ':');
        if (std::optional<double> T = CzytajGodzine(t)) {
            const double teraz = srk_.Czas();
            // Both times are fractions of a day, so an hour already past today means tomorrow: at
            // 23:50 an entry of 00:30 gives about -0.972, and adding 1 leaves 0.028, or 40
            // minutes.
            double d = *T - (teraz - std::floor(teraz));
            while (d < 0) d += 1;
            const int krotki = 5 + los_.next(5);
            // Aims 40 to 59 minutes ahead of the written hour, but never less than 5 to 9 minutes
            // from now. Two hours ahead gives 120 - 40 - (0 to 19), so 61 to 80; 40 minutes ahead
            // gives 0 or less, and the short delay wins.
            m = std::max<double>(krotki, d * 1440 - 40 - los_.next(20));
        }
    }
    if ((b.CheckBox4 || b.CheckBox5) && JestLiczba(b.Edit3))
        srk_.DodajPunktRozkazu(n, b.CheckBox4, CzytajLiczbe(b.Edit3), static_cast<float>(m), false);
}

// The header and the copy of the blank are taken before the counter and the numbering move on, so
// the archive keeps the number that was shown and dictated.
void HostRozkazow::przyjmij(TRodzajRozkazu r, const TWydanie& w, const TWynik& wynik) {
    TNaglowekArchiwum a{.Sekwencja = LicznikRozkazow,
                        .Numer = Numery.Nr(r),
                        .NumerMaszynisty = wynik.numer,
                        .Seria = Numery.Seria(r),
                        .Pociag = w.pociag,
                        .Dyzurny = uslugi_.NazwiskoDyzurnego(),
                        .Maszynista = wynik.nazwisko,
                        .Czas = w.czas,
                        .Dzien = DzienTygodnia(w.dzien)};
    switch (r) {
        case TRodzajRozkazu::O: ArchiwumO.push_back({BlankietO, a}); break;
        case TRodzajRozkazu::S: ArchiwumS.push_back({BlankietS, a}); break;
        case TRodzajRozkazu::N: ArchiwumN.push_back({BlankietN, a}); break;
    }
    ++LicznikRozkazow;
    Numery.Przyjety(r, los_);
}

void HostRozkazow::RozkazPrzezRadio(TRodzajRozkazu r) {
    const std::string T = Przytnij(radio_.Edit5);
    if (T.empty()) return;
    radio_.DodajKontaktRadiowy(T);
    std::vector<TStrInt>& lista = r == TRodzajRozkazu::O   ? radio_.ZapowiedzianeO
                                  : r == TRodzajRozkazu::S ? radio_.ZapowiedzianeS
                                                           : radio_.ZapowiedzianeN;
    bool byl = false;
    // The press is judged by the entries present when it came; each one for this train opens its
    // own blank.
    const std::size_t ile = lista.size();
    for (std::size_t i = 0; i < ile; ++i) {
        if (lista[i].Numer != T) continue;
        byl = true;
        wydajPrzezRadio(r, lista, i);
    }
    // Also ends here when the blank was cancelled: the announcement then stays in the list, and
    // another press opens the blank again instead of announcing twice.
    if (byl) return;
    lista.push_back({T, 300000});
    srk_.ZapowiedzRozkaz(T);
    radio_.MowRadio("TF", T + " będziemy dyktować rozkaz " + RdzenPisemny + "y " + ZnakRozkazu(r) + ".", false);
}

// Nothing is said or spent unless the blank was closed with "OK" and holds an order. After that
// the announcement is used up even if the engine answers -1, so a new attempt starts with
// announcing again.
void HostRozkazow::wydajPrzezRadio(TRodzajRozkazu r, std::vector<TStrInt>& lista, std::size_t i) {
    TWydanie w;
    w.pociag = lista[i].Numer;
    if (otworz(r, w)) {
        TTrescRozkazu t;
        bool rozkaz = false;
        switch (r) {
            case TRodzajRozkazu::O: t = TrescRozkazu(BlankietO); rozkaz = JestRozkazem(BlankietO, t.waznychWierszy); break;
            case TRodzajRozkazu::S: t = TrescRozkazu(BlankietS); rozkaz = JestRozkazemSRadio(BlankietS, t.waznychWierszy); break;
            case TRodzajRozkazu::N: t = TrescRozkazu(BlankietN); rozkaz = JestRozkazemN(BlankietN, t.waznychWierszy); break;
        }
        if (rozkaz) {
            lista[i] = {"", 0};  // dropped by the next ageing
            const int n = srk_.ZnajdzPociag(w.pociag);
            if (r == TRodzajRozkazu::S) poleceniaS(n);
            // Built once, before przyjmij moves the numbering, so the spoken sentence and the
            // engine's text come from the same body with the same number.
            const std::string cialo = CialoRozkazu(r, Numery.Nr(r), w.pociag, t.kolumny);
            radio_.MowRadio("TF", TekstMowiony(cialo, w.czas, uslugi_.NazwiskoDyzurnego()), false);
            const TWynik wynik = przekaz(r, n, t.linie, TekstDlaSilnika(cialo), true);
            if (wynik.numer != -1) przyjmij(r, w, wynik);
        }
    }
    ZresetujBlankiet(r);
}

// The choice is cleared at once, so it is gone even when nothing is issued: no train chosen (-1),
// a train in motion, or a cancelled blank.
void HostRozkazow::RozkazPrzyPojezdzie(TRodzajRozkazu r, int& wybranyPociag) {
    const int n = wybranyPociag;
    wybranyPociag = -1;
    if (n == -1 || srk_.PredkoscPociagu(n) != 0) return;
    TWydanie w;
    w.pociag = srk_.NumerPociagu(n);
    if (otworz(r, w)) {
        std::vector<std::string> linie;
        // Starts with the number -1, so a blank without an order skips przyjmij below.
        TWynik wynik;
        switch (r) {
            case TRodzajRozkazu::O:
                // Odcinki is an argument, so it fills `linie` before the test runs, whichever
                // field decides the result.
                if (JestRozkazem(BlankietO, Odcinki(BlankietO.Wiersze, linie)))
                    wynik = przekaz(r, n, linie, "", false);
                break;
            case TRodzajRozkazu::S:
                if (JestRozkazemSPrzyPojezdzie(BlankietS, Odcinki(BlankietS.Wiersze, linie)))
                    wynik = przekaz(r, n, linie, "", false);
                // Needs no condition: whatever makes poleceniaS act (CheckBox3, or CheckBox4 or
                // CheckBox5 with a number) also makes the test above true.
                poleceniaS(n);
                break;
            case TRodzajRozkazu::N:
                if (JestRozkazemN(BlankietN, Odcinki(BlankietN.Wiersze, linie)))
                    wynik = przekaz(r, n, linie, "", false);
                break;
        }
        if (wynik.numer != -1) przyjmij(r, w, wynik);
    }
    ZresetujBlankiet(r);
}

// A line's index equals its sequence number, which is what PokazZArchiwum takes. A number found in
// no archive gives an empty line, since leaving it out would shift all later ones.
std::vector<std::string> HostRozkazow::ListaArchiwum() const {
    std::vector<std::string> lista;
    auto linia = [](const char* znak, const TNaglowekArchiwum& n) {
        return std::string(znak) + std::to_string(n.Numer) + " dla poc. " + n.Pociag + ", " + n.Dzien + " " + n.Czas;
    };
    for (std::int32_t s = 0; s < LicznikRozkazow; ++s) {
        if (const TArchRozO* o = ZSekwencja(ArchiwumO, s))
            lista.push_back(linia("R-307/", o->N));
        else if (const TArchRozS* x = ZSekwencja(ArchiwumS, s))
            lista.push_back(linia("R-305/", x->N));
        else if (const TArchRozN* y = ZSekwencja(ArchiwumN, s))
            lista.push_back(linia("R-306/", y->N));
        else
            lista.emplace_back();
    }
    return lista;
}

std::string HostRozkazow::TytulArchiwum() { return std::string("Archiwum rozkazów ") + RdzenPisemny + "ych"; }

namespace {
// Built from the stored values alone, so later numbering or another operator does not alter an old
// order. Numer 118 with NumerMaszynisty 7 reads "nr 118/7".
TNaglowekBlankietu NaglowekZArchiwum(TRodzajRozkazu r, const TNaglowekArchiwum& a) {
    return {.Caption = std::string("Rozkaz ") + RdzenPisemny + "y " + ZnakRozkazu(r) + " nr " +
                       std::to_string(a.Numer) + "/" + std::to_string(a.NumerMaszynisty),
            .Pociag = "dla pociągu nr " + a.Pociag,
            .MiejsceCzas = "Testowo Fabryczne, TF, godz. " + a.Czas,
            .Dyzurny = "dyżurny " + a.Dyzurny + ", maszynista " + a.Maszynista,
            .Seria = SeriaNaTekst(a.Seria),
            .TylkoOdczyt = true};
}
}  // namespace

// Borrows the live blank of the kind, overwriting its content, and empties it afterwards so the
// old order does not turn up in the next new one. The dialog's answer is ignored, and an unknown
// number shows nothing.
void HostRozkazow::PokazZArchiwum(std::int32_t sekwencja) {
    if (const TArchRozO* a = ZSekwencja(ArchiwumO, sekwencja)) {
        BlankietO = a->Blankiet;
        uslugi_.PokazBlankiet(TRodzajRozkazu::O, NaglowekZArchiwum(TRodzajRozkazu::O, a->N));
        ZresetujBlankiet(TRodzajRozkazu::O);
    }
    if (const TArchRozS* a = ZSekwencja(ArchiwumS, sekwencja)) {
        BlankietS = a->Blankiet;
        uslugi_.PokazBlankiet(TRodzajRozkazu::S, NaglowekZArchiwum(TRodzajRozkazu::S, a->N));
        ZresetujBlankiet(TRodzajRozkazu::S);
    }
    if (const TArchRozN* a = ZSekwencja(ArchiwumN, sekwencja)) {
        BlankietN = a->Blankiet;
        uslugi_.PokazBlankiet(TRodzajRozkazu::N, NaglowekZArchiwum(TRodzajRozkazu::N, a->N));
        ZresetujBlankiet(TRodzajRozkazu::N);
    }
}

// The counter must fall with the archives, or the list would show empty lines for the removed
// orders. The order numbers in Numery go on unchanged.
void HostRozkazow::WyczyscArchiwum() {
    ArchiwumO.clear();
    ArchiwumS.clear();
    ArchiwumN.clear();
    LicznikRozkazow = 0;
}

}  // namespace nemb
