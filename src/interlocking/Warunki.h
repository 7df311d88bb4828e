#pragma once
// The route tables of the station and the form the route evaluation reads.
//
// Each alternative of a route is kept as the four cells of its table row, as
// text (TablicaPociagowa.cpp, TablicaManewrowa.cpp), so that the rows can be
// read beside the signal engineer's tables. They are compiled once, when the
// interlocking is built, into flat lists of single tests (a switch detected
// in plus, a circuit free, a route byte 0 ...); a name that does not parse
// throws then. Evaluating the compiled form allocates nothing.
//
// Notation of the cells:
//   points:      "1_2-, 4_5+, 22a-"  point units by their desk button's name,
//                                    or single switches by their layout name
//   circuits:    "0, 1, 8"           track circuits that must be free
//   must not be: "Mm set, E locked"  route bytes that must be 0
//   further:     conditions separated by ';', each "p or q and r" (and binds
//                tighter) or "X locked → p or q" (only when X is locked); an
//                atom is a point, "22 free", "C set", "C locked", "Om
//                occupied", a permission byte (NpBLC2Z, NpBLCO1L, NoBLC1Z,
//                NoEAPO2L), RogatkiZamkniete, "BLC2Z may send" or "BLC1Z no entry"
//   "-" stands for an empty cell.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "interlocking/Grupy.h"
#include "interlocking/Uslugi.h"

namespace nemb {

class Zaleznosci;

// One alternative of a route table as written.
struct TWierszPrzebiegu {
    std::string_view Grupa;      // the route group's name
    int Alternatywa = 0;         // its number within the group, from 1
    std::string_view Zwrotnice;  // points detected
    std::string_view Obwody;     // free circuits
    std::string_view NieMoga;    // must not be
    std::string_view Dalsze = "-";  // further conditions
};

inline constexpr int LiczbaAlternatywPociagowych = 72;
inline constexpr int LiczbaAlternatywManewrowych = 37;
extern const std::array<TWierszPrzebiegu, LiczbaAlternatywPociagowych> TablicaPociagowa;
extern const std::array<TWierszPrzebiegu, LiczbaAlternatywManewrowych> TablicaManewrowa;

// An exit route reported to a line block: the train group set with these points detected.
struct TWierszWyjazdu {
    TBlokada Blokada;
    std::string_view Grupa;
    std::string_view Zwrotnice;
};
extern const std::array<TWierszWyjazdu, 17> TablicaWyjazdow;

// The points at which the rise of a train route uses up the permission of 'BLC1Z_no'.
struct TWierszZuzycia {
    std::string_view Grupa;
    std::string_view Zwrotnice;
};
extern const std::array<TWierszZuzycia, 6> TablicaZuzyciaNoBLC1Z;

namespace warunki {

// What one test reads; n is its engine index, group, or line block.
enum class TTest : std::uint8_t {
    ZwPlus, ZwMinus, WkPlus, WkMinus,  // detection of switch / derailer n
    ItWolny,                           // track circuit n free
    PUstawiony, PZamkniety,            // train group n
    MUstawiony, MZamkniety, MZajety,   // shunting group n
    NpBLC2Z, NpBLCO1L, NoEAPO2L, NoBLC1Z, RogatkiZamkniete,
    MoznaWyprawic, BrakWjazdu,         // line block n (a TBlokada)
};

// Holds when the test answers Wartosc.
struct TAtom {
    TTest Test;
    bool Wartosc;
    std::int16_t n;
};

struct TZakres {
    std::uint16_t Od = 0;
    std::uint16_t Ile = 0;
};

// One compiled alternative. Its cells' atoms lie one after another, so that
// Wymagane covers points, circuits and exclusions together; Dalsze ranges
// over clauses (disjunctions of conjunctions).
struct TAlternatywa {
    bool Manewrowa = false;
    int Grupa = 0;
    int Numer = 0;
    TZakres Zwrotnice, Obwody, Wykluczenia, Wymagane;
    TZakres Dalsze;
};

// An exit route reported to a line block: the group set, its points detected.
struct TWyjazd {
    TBlokada Blokada;
    int Grupa;  // train group
    TZakres Zwrotnice;
};

// The points at which a route's setting uses up the permission of 'BLC1Z_no'.
struct TZuzycieNoBLC1Z {
    int Grupa;  // train group
    TZakres Zwrotnice;
};

struct TWarunki {
    std::vector<TAtom> Atomy;
    std::vector<TZakres> Skladniki;  // conjunctions: ranges of Atomy
    std::vector<TZakres> Klauzule;   // disjunctions: ranges of Skladniki
    std::vector<TAlternatywa> Alternatywy;
    std::array<TZakres, LiczbaGrupPociagowych> Pociagowe{};  // each group's range of Alternatywy
    std::array<TZakres, LiczbaGrupManewrowych> Manewrowe{};
    std::vector<TWyjazd> Wyjazdy;                 // in the order of the reports
    std::vector<TZuzycieNoBLC1Z> ZuzyciaNoBLC1Z;
};

// Compiles route tables (nothing else); throws std::invalid_argument naming the row and
// the text for anything that does not parse, and for a group whose
// alternatives are not numbered 1, 2, ... in one block of rows.
TWarunki Kompiluj(std::span<const TWierszPrzebiegu> pociagowe, std::span<const TWierszPrzebiegu> manewrowe);
// The station's tables with the exit reports and the permission's use,
// compiled on first use.
const TWarunki& Warunki();

bool Spelniony(const Zaleznosci& z, TAtom a);
// Every atom of the range holds.
bool Wszystkie(const Zaleznosci& z, const TWarunki& w, TZakres atomy);
bool Spelniona(const Zaleznosci& z, const TWarunki& w, const TAlternatywa& a);
// ... were the train (or shunting) group `grupa` set and locked.
bool SpelnionaGdyby(const Zaleznosci& z, const TWarunki& w, const TAlternatywa& a, bool manewrowa, int grupa);
// ... were point unit j (index in Jednostki) detected in plus, in minus, or
// (nullopt) nowhere, as on its way over.
bool SpelnionaGdybyJednostka(const Zaleznosci& z, const TWarunki& w, const TAlternatywa& a, int j,
                             std::optional<bool> plus);
// Some group set stands on its row only with unit j where it lies: thrown
// to `plus`, on its way or once over, none of its alternatives that holds
// now would hold any longer (P into track 3 with A into track 8 set needs
// 6/7 in minus while 51 lies in minus).
bool RzadPolegaNa(const Zaleznosci& z, int j, bool plus);
// ... the alternative (of the first such group) that holds now, -1 none.
int RzadPolegajacy(const Zaleznosci& z, int j, bool plus);
// The alternative's circuits, exclusions and further conditions hold, its
// points aside: an atom on a point is answered by `punkt` (may it be
// brought so?), not by its detection; a circuit in `pomin` is not asked.
bool MoznaSpelnic(const Zaleznosci& z, const TWarunki& w, const TAlternatywa& a,
                  const std::function<bool(TAtom)>& punkt, const std::vector<int>& pomin);
// The atom tests a switch's or a derailer's detection.
constexpr bool AtomPunktu(TAtom a) {
    return a.Test == TTest::ZwPlus || a.Test == TTest::ZwMinus || a.Test == TTest::WkPlus || a.Test == TTest::WkMinus;
}
// Some alternative of the range holds (tried in table order).
bool KtorasSpelniona(const Zaleznosci& z, const TWarunki& w, TZakres alternatywy);

// The desk buttons as the route evaluation sees them.
class TPrzyciskiPrzebiegow {
public:
    virtual ~TPrzyciskiPrzebiegow() = default;
    virtual bool Wcisniety(int n) const = 0;    // held pressed long enough
    virtual bool Wyciagniety(int n) const = 0;  // held pulled long enough
};

// The held state of the three buttons that one group's setting reads.
struct TPrzyciskiGrupy {
    bool StartWcisniety = false;
    bool StartWyciagniety = false;
    bool ZwolnienieWyciagniete = false;
};

// One group's step of the evaluation (latch, lock, set-time actions);
// true when its set byte changed.
bool OcenGrupePociagowa(Zaleznosci& z, int grupa, TPrzyciskiGrupy p);
bool OcenGrupeManewrowa(Zaleznosci& z, int grupa, TPrzyciskiGrupy p);
// The whole evaluation with the buttons read through p; `tylkoUstawione`:
// only the groups set now, each kept or dropped, none newly set.
void SprawdzPrzebiegi(Zaleznosci& z, const TPrzyciskiPrzebiegow& p, bool tylkoUstawione = false);
// The exit-route reports to the four line blocks.
void ZglosWyjazdy(Zaleznosci& z);

}  // namespace warunki
}  // namespace nemb
