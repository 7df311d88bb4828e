/*
 * Decides whether a set of points may be thrown from the desk, and sends the commands that throw
 * it. The constant table ties each unit to the locked train routes that hold it, the track
 * sections that must be free and the button that waives the section test. PrzestawJednostke asks
 * OdmowaPrzestawienia first; a refusal ends in the log at most, otherwise the commands go to SRK1
 * in an order that depends on the unit's elements. Helpers at the end drop button releases and
 * give or withdraw permissions, keeping counter, flag and lamp in step.
 */
#include "interlocking/AkcjePrzyciskow.h"

#include <algorithm>

#include "engine/Srk.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {
constexpr auto bez249 = TWyjatekBlokady::Zw2i49Minus;   // "unless 2- and 49-"
constexpr auto bez42Wk3 = TWyjatekBlokady::Zw42iWk3Minus;  // "unless 42- and Wk3-"
using namespace gp;
using pz::Mi;
using pz::Pl;
}  // namespace

// Rows as the desk's point buttons stand in the interlocking's documents:
// the condition {C, {Mi(4), Mi(3)}} reads "C locked with 4- and 3- detected".
const std::array<TZwrotnicaPulpitu, 21> TablicaZwrotnic{{
    {jz::j1_2, {{A}, {B}, {C, {Mi(4), Mi(3)}}, {D3, {Mi(5), Mi(6)}}, {E, {Mi(5), Mi(6)}}, {F}, {G}, {H6}, {H8}},
     {0, 1}, 42},
    {jz::j3_wk1,
     {{A}, {B, {Mi(7), Mi(9)}}, {C, {Mi(7), Mi(9), Mi(4), Mi(3)}}, {D3, {Mi(5), Mi(6), Mi(0), Mi(1)}},
      {E, {Mi(5), Mi(6), Mi(0), Mi(1)}}, {F, {Mi(0), Mi(1)}}, {G}, {H6}, {H8}},
     {2, 46}, 43},
    {jz::j4_5,
     {{A, {Mi(0), Mi(1)}}, {B}, {C}, {D3}, {E}, {F}, {G, {Mi(7), Mi(9)}}, {H6, {Mi(7), Mi(9)}}, {H8, {Mi(7), Mi(9)}}},
     {7, 8}, 44},
    {jz::j6_7,
     {{A, {Mi(0), Mi(1)}}, {B}, {C}, {D3}, {E}, {F}, {G, {Mi(7), Mi(9)}}, {H6, {Mi(7), Mi(9)}}, {H8, {Mi(7), Mi(9)}}},
     {9, 10}, 45},
    {jz::j51, {{A, {Mi(0), Mi(1), Mi(5), Mi(6)}}, {B, {Mi(5), Mi(6)}}, {C, {Pl(4), Pl(3)}}, {D3}, {E}}, {14}, 46},
    {jz::j8_9cd, {{A}, {B}, {C, {Mi(4), Mi(3)}}, {D3, {Mi(5), Mi(6)}}, {E, {Mi(5), Mi(6)}}, {F}, {G}, {H6}, {H8}},
     {11, 12}, 47},
    {jz::j9ab,
     {{A, {Mi(0), Mi(1), Mi(7), Mi(9)}}, {A, {Pl(0), Pl(1)}}, {B, {Mi(7), Mi(9)}}, {C, {Mi(7), Mi(9), Mi(4), Mi(3)}}, {G}, {H6},
      {H8}},
     {12}, 48},
    {jz::j10,
     {{A, {Mi(0), Mi(1), Mi(7), Mi(9), Mi(8)}}, {A, {Mi(8), Pl(0), Pl(1)}}, {B, {Mi(7), Mi(9), Mi(8)}},
      {C, {Mi(7), Mi(9), Mi(8), Mi(4), Mi(3)}}, {H6}, {H8}},
     {18}, 49},
    {jz::j11_wk2,
     {{A, {Mi(7), Mi(9)}}, {A, {Pl(0), Pl(1)}}, {A, {}, bez249}, {B, {Mi(7), Mi(9)}}, {C, {Mi(7), Mi(9), Mi(4), Mi(3)}},
      {D3, {Mi(5), Mi(6), Mi(0), Mi(1)}, bez249}, {E, {Mi(5), Mi(6), Mi(0), Mi(1)}, bez249}, {F, {Mi(0), Mi(1)}, bez249}, {G},
      {H6}, {H8}},
     {3}, 50},
    {jz::j21_wk11,
     {{A, {Mi(0), Mi(1), Mi(7), Mi(9), Mi(8), Mi(13)}}, {A, {Mi(8), Mi(13), Pl(0), Pl(1)}}, {B, {Mi(7), Mi(9), Mi(8), Mi(13)}},
      {C, {Mi(7), Mi(9), Mi(8), Mi(13), Mi(4), Mi(3)}}, {J8}, {J6, {Pl(20), Pl(25)}, bez42Wk3},
      {K, {Pl(20), Pl(25)}, bez42Wk3}, {P, {Mi(38), Mi(37)}}},
     {31}, 67},
    {jz::j22ab_26cd,
     {{J6}, {K}, {L}, {M, {Mi(29), Mi(28)}}, {N3, {Mi(29), Mi(28)}}, {O, {Mi(24), Mi(34)}}, {P, {Pl(39)}},
      {P, {Pl(38), Pl(37)}}},
     {27, 32}, 71},
    {jz::j22cd,
     {{J6}, {K}, {O, {Mi(20), Mi(25), Mi(24), Mi(34)}}, {P, {Mi(38), Mi(37), Pl(39)}}, {P, {Pl(38), Pl(37), Mi(20), Mi(25)}}},
     {27}, 69},
    {jz::j23ab_24, {{J6, {Mi(20), Mi(25)}}, {K, {Mi(20), Mi(25)}}, {L}, {M}, {N3}, {O}, {P, {Pl(38), Pl(37)}}}, {35, 33},
     73},
    {jz::j23cd, {{M}, {N3}, {O, {Pl(24), Pl(34)}}, {P, {Pl(38), Pl(37), Pl(20), Pl(25), Mi(29), Mi(28)}}}, {35}, 75},
    {jz::j25_wk12,
     {{A, {Mi(0), Mi(1), Mi(7), Mi(9), Mi(8), Mi(13)}}, {A, {Mi(8), Mi(13), Pl(0), Pl(1)}}, {B, {Mi(7), Mi(9), Mi(8), Mi(13)}},
      {C, {Mi(7), Mi(9), Mi(8), Mi(13), Mi(4), Mi(3)}}, {J8}, {J6, {Pl(20), Pl(25)}}, {K, {Pl(20), Pl(25)}},
      {P, {Mi(38), Mi(37), Mi(39)}}},
     {34}, 77},
    {jz::j26ab_27cd, {{J6, {Mi(20), Mi(25)}}, {K, {Mi(20), Mi(25)}}, {L}, {M}, {N3}, {O}, {P, {Pl(38), Pl(37)}}},
     {32, 30}, 79},
    {jz::j27ab_29cd,
     {{J6, {Mi(20), Mi(25), Mi(24), Mi(34)}}, {K, {Mi(20), Mi(25), Mi(24), Mi(34)}}, {L, {Mi(24), Mi(34)}}, {M}, {N3}, {O}},
     {30, 29}, 81},
    {jz::j28ab_30,
     {{J8}, {J6, {Pl(24), Pl(34)}}, {J6, {Pl(25), Pl(20)}}, {K, {Pl(24), Pl(34)}}, {K, {Pl(25), Pl(20)}},
      {L, {Pl(24), Pl(25)}}, {M, {Mi(29), Mi(28)}}, {N3, {Mi(29), Mi(28)}}, {P}},
     {38, 37}, 83},
    {jz::j28cd,
     {{A, {Mi(0), Mi(1), Mi(7), Mi(9), Mi(8), Mi(13)}}, {A, {Mi(8), Mi(13), Pl(0), Pl(1)}}, {B, {Mi(7), Mi(9), Mi(8), Mi(13)}},
      {C, {Mi(7), Mi(9), Mi(8), Mi(13), Mi(4), Mi(3)}}, {J8}, {J6}, {K}, {O, {Mi(20), Mi(25)}}, {P, {Mi(38), Mi(37)}},
      {P, {Mi(20), Mi(25)}}},
     {38}, 85},
    {jz::j29ab, {}, {29}, 87},
    {jz::jwk13,
     {{J8}, {J6, {Pl(39)}}, {K, {Pl(39)}}, {O, {Pl(39)}}, {P, {Pl(39), Mi(20), Mi(25)}}, {P, {Mi(38), Mi(37)}}},
     {38}, 89},
}};

// The button number is looked up through Jednostki and is not the row's Piz. The pointer leads
// into the constant table and stays valid; a button without a row gives nullptr.
const TZwrotnicaPulpitu* ZwrotnicaPulpitu(int n) {
    for (const TZwrotnicaPulpitu& z : TablicaZwrotnic)
        if (Jednostki[z.Jednostka].Przycisk == n) return &z;
    return nullptr;
}

// An empty list counts as fulfilled, which is how a bare {A} in the table blocks the unit whenever
// group A is locked, however the points lie.
bool PolozeniaWykryte(const TSRK& srk, const std::vector<TPolozenieZwrotnicy>& polozenia) {
    return std::all_of(polozenia.begin(), polozenia.end(), [&](const TPolozenieZwrotnicy& p) {
        return p.Plus ? srk.ZwKontrolaPlus(p.Zwrotnica) : srk.ZwKontrolaMinus(p.Zwrotnica);
    });
}

// An exception lifts its condition only while both named elements are detected in minus; one of
// them alone changes nothing.
static bool WyjatekTrwa(TWyjatekBlokady w, const TSRK& srk) {
    switch (w) {
        case TWyjatekBlokady::Brak: return false;
        case TWyjatekBlokady::Zw2i49Minus: return srk.ZwKontrolaMinus(2) && srk.ZwKontrolaMinus(49);
        case TWyjatekBlokady::Zw42iWk3Minus: return srk.ZwKontrolaMinus(42) && srk.WkKontrolaMinus(3);
    }
    return false;
}

// The train group of the first of row z's conditions that holds, -1 none.
static int GrupaBlokujaca(const TZwrotnicaPulpitu& z, const TFlagiPrzebiegow& f, const TSRK& srk, int pomin = -1) {
    // Conditions are alternatives, and a group may appear in several of them. For j1_2 a locked C
    // blocks only with 4 and 3 both detected in minus; otherwise the search goes on to D3 and the
    // rest. A group given as pomin is passed over, which answers whether anything else blocks the
    // unit.
    for (const TWarunekBlokady& w : z.Blokady)
        if (w.Grupa != pomin && f.Pociagowe[w.Grupa].Zamkniety == 1 && PolozeniaWykryte(srk, w.Polozenia) &&
            !WyjatekTrwa(w.Wyjatek, srk))
            return w.Grupa;
    return -1;
}

bool ZwrotnicaZablokowana(const TZwrotnicaPulpitu& z, const TFlagiPrzebiegow& f, const TSRK& srk, int pomin) {
    return GrupaBlokujaca(z, f, srk, pomin) >= 0;
}

bool OdcinkiWolne(const TZwrotnicaPulpitu& z, const TSRK& srk) {
    // Each listed section has to be free: for j4_5 an axle in either 7 or 8 is enough to fail the
    // test.
    return std::all_of(z.Odcinki.begin(), z.Odcinki.end(), [&](int it) { return srk.ItWolny(it); });
}

static bool NastawionaPrzeciwnie(const TSRK& s, const TElementPola& e, bool plus) {
    if (e.rodzaj == TElementPola::Zwrotnica) return plus ? s.ZwNastawionaMinus(e.n) : s.ZwNastawionaPlus(e.n);
    return plus ? s.WkNastawionaMinus(e.n) : s.WkNastawionaPlus(e.n);
}

static void ZdejmijPrzeciwne(TSRK& s, const TElementPola& e, bool plus) {
    // For a derailer, A goes with a request for plus and B with one for minus, matching the minus
    // and plus calls used for a switch.
    if (e.rodzaj == TElementPola::Zwrotnica) plus ? s.ZwZdejmijMinus(e.n) : s.ZwZdejmijPlus(e.n);
    else plus ? s.WkZdejmijA(e.n) : s.WkZdejmijB(e.n);
}

// Tests run from route locks through other holds on the unit to occupied sections, and the first
// that fails supplies the reason. An empty result means the throw may go ahead.
TOdmowaRzutu OdmowaPrzestawienia(const Zaleznosci& zal, const TZwrotnicaPulpitu& z, bool plus) {
    if (const int g = GrupaBlokujaca(z, zal.FlagiPrzebiegow, zal.SRK1); g >= 0) {
        // The row names the group; its points tell which of its routes.
        const std::vector<int> a = zal.AlternatywyGrupyWUzyciu(false, g);
        // A route is named only when exactly one of the group's routes is in use; with none or
        // several the route is -1 and the reason carries just the group.
        return {TOdmowaRzutu::TPowod::Zamyka, a.size() == 1 ? a.front() : -1, g};
    }
    if (TOdmowaRzutu o = zal.TrzymanieJednostki(z.Jednostka, plus)) return o;
    // The pulled button replaces free sections only. Route locks and holds have already been
    // tested above, so it cannot override them.
    if (OdcinkiWolne(z, zal.SRK1) || zal.PrzyciskWyciagniety(z.Piz)) return {};
    return {TOdmowaRzutu::TPowod::Odcinek};
}

void PrzestawJednostke(Zaleznosci& zal, const TZwrotnicaPulpitu& z, std::int32_t wpis, bool plus) {
    TSRK& s = zal.SRK1;
    if (const TOdmowaRzutu odmowa = OdmowaPrzestawienia(zal, z, plus)) {
        // A press refused does nothing on the desk: the log says which
        // route and why, so the signaller does not take it for lost. A
        // point already lying as asked refuses nothing.
        if (!zal.Wykryta(Jednostki[z.Jednostka], plus)) {
            const std::string powod = zal.TekstOdmowy(odmowa);
            // A refusal that yields no text is not logged.
            if (!powod.empty())
                zal.LogujOdmowe(Jednostki[z.Jednostka].Przycisk, !plus,
                                "zwrotnica " + Zaleznosci::NazwaZwrotnicy(z.Jednostka, plus) + " nie przestawiona: " + powod);
        }
        return;
    }
    // Comes before the branches below, so it also happens when this call merely takes off an
    // opposite setting.
    zal.Rzuc(z.Jednostka, plus);
    const TJednostka& j = Jednostki[z.Jednostka];
    const TElementPola& wiodacy = j.Elementy[0];
    // The leading element decides for the whole unit. If it is still set the other way, this call
    // takes that setting off every element and sends no throw command. The Czas of the held
    // button's entry becomes 600, provided wpis is a valid index; a negative one stands for no
    // entry.
    if (NastawionaPrzeciwnie(s, wiodacy, plus)) {
        for (int i = 0; i < j.Liczba; ++i) ZdejmijPrzeciwne(s, j.Elementy[i], plus);
        if (wpis >= 0 && wpis < static_cast<int>(zal.TrzymanePrzyciski.size()))
            zal.TrzymanePrzyciski[wpis].Czas = 600;
        return;
    }
    // Must precede the single-element case, which would send switch commands to a derailer's
    // number.
    if (wiodacy.rodzaj == TElementPola::Wykolejnica) {  // 'wk13'
        plus ? s.WkPlus(wiodacy.n) : s.WkMinus(wiodacy.n);
        return;
    }
    if (j.Liczba == 1) {
        plus ? s.ZwPlus(wiodacy.n) : s.ZwMinus(wiodacy.n);
        return;
    }
    const TElementPola& sprzezony = j.Elementy[1];
    if (sprzezony.rodzaj == TElementPola::Zwrotnica) {
        // Two coupled switches keep the same order in both directions: the leading one gets the
        // direct command and the second only has its setting changed.
        plus ? s.ZwPlus(wiodacy.n) : s.ZwMinus(wiodacy.n);
        plus ? s.ZwNastawPlus(sprzezony.n) : s.ZwNastawMinus(sprzezony.n);
    } else if (plus) {
        // To plus the switch is commanded first and the derailer only set, the reverse of the
        // order to minus.
        s.ZwPlus(wiodacy.n);
        s.WkNastaw(sprzezony.n);
    } else {
        // To minus the derailer goes first; the switch follows when it is in place.
        s.WkMinus(sprzezony.n);
        s.ZwNastawMinus(wiodacy.n);
    }
}

// Removes every release of button n, though the order of the remaining entries may change.
void UsunZwolnienia(Zaleznosci& zal, std::int32_t n) {
    auto& q = zal.ZwolnionePrzyciski;
    // Runs backwards so that the entry copied in from the end has already been checked. With
    // buttons 5, 7, 5 and n = 5, the last is popped, 7 is kept, then 7 replaces the first 5 and
    // the list ends as a single 7.
    for (int i = static_cast<int>(q.size()) - 1; i >= 0; --i) {
        if (q[i].Przycisk != n) continue;
        q[i] = q.back();
        q.pop_back();
    }
}

void DajZezwolenie(Zaleznosci& zal, const TZezwolenie& e) {
    zal.Pulpit.LicznikStart(e.Licznik);
    // Flaga is a pointer to a member, so the table entry chooses which flag is written and one
    // function serves different permissions.
    zal.FlagiPrzebiegow.*e.Flaga = 1;
    zal.Pulpit.ZapalS(e.Lampa);
}

// Undoes the flag and the lamp of DajZezwolenie. The counter is not reversed: it is started on
// giving and stepped here on withdrawal, so the two calls belong in pairs.
void ZabierzZezwolenie(Zaleznosci& zal, const TZezwolenie& e) {
    zal.Pulpit.LicznikKrok(e.Licznik);
    zal.FlagiPrzebiegow.*e.Flaga = 0;
    zal.Pulpit.ZgasS(e.Lampa);
}

}  // namespace nemb
