/*
 * Works out what the desk shows for switches, derailers, track sections and route locks, from
 * point detection, track circuits and the routes' lock bytes. Constant tables hold the lamp
 * numbers and short texts naming the locked routes in which an element counts as part of a route.
 * Tablice() parses those texts once into lists that run parallel to the tables, so entry i of a
 * list belongs to row i of its table. OdswiezWskazania evaluates the parsed cases anew at each
 * call and passes the results to Pulpit. It also sets ZamknietyRSTW and, with the whole line
 * occupied, clears two states of the line block.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

// The switches by engine index, as the track layout names them; a condition
// names a single switch this way where it tests only one member of a unit.
inline constexpr std::string_view NazwyZwrotnic[] = {
    "1",   "2",   "3",   "5",   "4",   "6",   "7",   "8",   "9a",  "9c",  "9b",  "9d",  "51",
    "10",  "11",  "12a", "12c", "12b", "12d", "13",  "22a", "22c", "22b", "22d", "26a", "26c",
    "26b", "26d", "24",  "23a", "23c", "23b", "23d", "27a", "27c", "27b", "27d", "30",  "28a",
    "28c", "28b", "28d", "25",  "21",  "29a", "29c", "29b", "29d", "14",  "101",
};

// ---- "Locked in a route" lists: "A; D3 1_2- 6_7-; ..." ------------------------------
// Each case names a route group whose lock byte must be 1 and the points that
// must be detected with it: a unit (every member) or a single switch.

struct TPolozenieWskazan {
    TElementPola Element;
    bool Plus;
};

// One way for an element to lie in a locked route: the lock and all the points listed must agree.
// With no points listed the lock alone is enough, so a bare "A" holds whichever way the points
// lie.
struct TPrzypadekWskazan {
    TFlaga Zamkniety;
    std::vector<TPolozenieWskazan> Punkty;
};
using TZamkniecie = std::vector<TPrzypadekWskazan>;  // any case holds

// Only builds the exception; the caller throws it, so the compiler sees that the lookup ends
// there.
std::logic_error BladTablicy(std::string_view co) {
    return std::logic_error("desk indication table: unknown '" + std::string(co) + "'");
}

// Splits at any single character of `separatory`; runs of separators give no empty words. The
// words are views into `tekst`, so the text must outlive them, as the string literals of the
// tables do.
std::vector<std::string_view> Slowa(std::string_view tekst, std::string_view separatory) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < tekst.size()) {
        // With no further separator find_first_of gives npos, which the minimum turns into the end
        // of the text, so the last word is taken too.
        const std::size_t k = std::min(tekst.find_first_of(separatory, i), tekst.size());
        if (k > i) out.push_back(tekst.substr(i, k - i));
        i = k + 1;
    }
    return out;
}

// Turns a group's name into the place of its lock byte. Train groups are searched first, then
// shunting groups; the name must match exactly, so "D3" and "D3m" are different groups.
TFlaga FlagaZamkniecia(std::string_view grupa) {
    for (int g = 0; g < LiczbaGrupPociagowych; ++g)
        if (GrupyPociagowe[g].Nazwa == grupa) return FlagaZamknietyP(g);
    for (int g = 0; g < LiczbaGrupManewrowych; ++g)
        if (GrupyManewrowe[g].Nazwa == grupa) return FlagaZamknietyM(g);
    throw BladTablicy(grupa);
}

// Reads one word such as "6_7-": the last character is the position, the rest the name. Units are
// tried before single switches, so a name that both carried would mean the whole unit.
void DodajPunkty(std::vector<TPolozenieWskazan>& out, std::string_view slowo) {
    // A bare sign has no name to look up and is refused like an unknown word.
    if (slowo.size() < 2 || (slowo.back() != '+' && slowo.back() != '-')) throw BladTablicy(slowo);
    const bool plus = slowo.back() == '+';
    const std::string_view nazwa = slowo.substr(0, slowo.size() - 1);
    for (const TJednostka& j : Jednostki)
        if (j.Nazwa == nazwa) {
            // A unit is spelt out into its members, all wanted in the same position: one member
            // not detected there makes the whole case fail.
            for (int i = 0; i < j.Liczba; ++i) out.push_back({j.Elementy[i], plus});
            return;
        }
    // The position in NazwyZwrotnic is the engine index, so the order of that list matters.
    // "26a+", unless a unit bears the name, is found at 24 and adds Zw(24) in plus.
    for (int n = 0; n < static_cast<int>(std::size(NazwyZwrotnic)); ++n)
        if (NazwyZwrotnic[n] == nazwa) {
            out.push_back({Zw(n), plus});
            return;
        }
    throw BladTablicy(slowo);
}

// "A; D3 1_2- 6_7-" becomes two cases: A's lock with no points, and D3's lock with the members of
// 1_2 and 6_7 in minus. An empty text gives no cases, and an element without cases is not shown
// locked in a route.
TZamkniecie Zamkniecie(std::string_view tekst) {
    TZamkniecie out;
    for (std::string_view przypadek : Slowa(tekst, ";")) {
        const auto slowa = Slowa(przypadek, " ,");
        // A piece of nothing but spaces, as after a closing semicolon, has no group name for
        // slowa[0] to read.
        if (slowa.empty()) continue;
        TPrzypadekWskazan p{FlagaZamkniecia(slowa[0]), {}};
        for (std::size_t i = 1; i < slowa.size(); ++i) DodajPunkty(p.Punkty, slowa[i]);
        out.push_back(std::move(p));
    }
    return out;
}

// ---- Switches and derailers ------------------------------------------------------------

struct TZwrotnicaPulpituWskazan {
    std::string_view Element;         // layout name of the switch or derailer
    int GrupaA, GrupaB, GrupaC;       // lamp groups, -1 none
    int LampaPlus, LampaMinus;        // big lamps (small for Wk2 and Wk13), -1 none
    // Index into Jednostki. Rows may share a unit: "1" and "2" both show j1_2 and so change
    // position together, while each has its own circuit.
    int Jednostka;                    // the unit whose detection is shown
    int Obwod;                        // track circuit
    // One element may answer for several rows: "2" takes the flag of Zw(0), as "1" does.
    TElementPola Rozpruta;            // whose run-through flag is shown
    bool Male;                        // the position lamp is a small lamp
    std::string_view Zamkniety;       // shown locked in a route when
};

// The rows may stand in any order, since each is paired with its parsed cases by index. A group
// may appear in several cases of one row with different points: "9c" is in a locked A with 1_2 in
// plus, or with 1_2 and 8_9cd both in minus.
inline constexpr TZwrotnicaPulpituWskazan ZwrotnicePulpitu[] = {
    {"1", 47, -1, -1, 70, 11, jz::j1_2, 0, Zw(0), false,
     "A; D3 1_2- 6_7-; E 1_2- 6_7-; F 1_2-; G 8_9cd+; H6 8_9cd+; H8 8_9cd+; G 1_2-; H6 1_2-; H8 1_2-"},
    {"2", -1, -1, -1, 71, 29, jz::j1_2, 1, Zw(0), false,
     "A 1_2-; B; D3 6_7-; E 6_7-; F 4_5+; G 4_5+ 8_9cd-; H6 4_5+ 8_9cd-; H8 4_5+ 8_9cd-"},
    {"3", 52, -1, -1, 72, 30, jz::j3_wk1, 2, Zw(2), false,
     "A 1_2+; G 8_9cd+; H6 8_9cd+; H8 8_9cd+"},
    {"4", 48, 54, -1, 73, 28, jz::j4_5, 7, Zw(4), false,
     "C; E 6_7+; D3 6_7+; F 4_5-; G 4_5- 8_9cd-; H6 4_5- 8_9cd-; H8 4_5- 8_9cd-"},
    {"5", 50, -1, -1, 12, 27, jz::j4_5, 8, Zw(4), false,
     "A 1_2-; B; C 4_5-; E 6_7-; D3 6_7-; F; G 8_9cd-; H6 8_9cd-; H8 8_9cd-"},
    {"6", 49, -1, -1, 18, 31, jz::j6_7, 9, Zw(5), false,
     "A 1_2-; B; C 4_5-; E 6_7-; D3 6_7-; F; G 8_9cd-; H6 8_9cd-; H8 8_9cd-"},
    {"7", -1, 2, -1, 19, 32, jz::j6_7, 10, Zw(5), false,
     "A 1_2- 6_7-; B 6_7-; C 4_5+; D3; E"},
    {"51", 28, 29, 30, 25, 38, jz::j51, 14, Zw(12), false,
     "A 1_2- 6_7-; B 6_7-; C 4_5+; D3; E"},
    {"8", -1, 31, -1, 20, 33, jz::j8_9cd, 11, Zw(7), false,
     "A 1_2- 6_7+; B 6_7+; C 4_5-; F; G 8_9cd-; H6 8_9cd-; H8 8_9cd-"},
    {"9c", -1, -1, -1, 21, 35, jz::j8_9cd, 12, Zw(7), false,
     "A 1_2+; A 1_2- 8_9cd-; B 8_9cd-; C 4_5- 8_9cd-; G; H6; H8"},
    {"9a", -1, 32, -1, 22, 34, jz::j9ab, 12, Zw(8), false,
     "A 1_2- 8_9cd-; A 1_2+; B 8_9cd-; C 4_5- 8_9cd-; G; H6; H8"},
    {"10", 33, 34, -1, 23, 36, jz::j10, 18, Zw(13), false,
     "A 1_2- 8_9cd- 9ab-; A 1_2+ 9ab-; B 8_9cd- 9ab-; C 4_5- 8_9cd- 9ab-; H6; H8"},
    {"11", 35, 36, -1, 24, 37, jz::j11_wk2, 3, Zw(14), false,
     "A 1_2- 8_9cd- 9ab- 10-; A 1_2+ 9ab- 10-; B 8_9cd- 9ab- 10-; C 4_5- 8_9cd- 9ab- 10-; H8"},
    {"21", 39, 38, 27, 39, 57, jz::j21_wk11, 31, Zw(43), false,
     "J8; P 28ab_30- 28cd-"},
    {"22a", -1, -1, -1, 41, 59, jz::j22ab_26cd, 27, Zw(20), false,
     "K; J6; P 28ab_30- 28cd+; P 22ab_26cd- 28ab_30+; O 22ab_26cd- 26ab_27cd-"},
    {"22c", -1, 40, 41, 40, 58, jz::j22cd, 27, Zw(21), false,
     "K; J6; P 28ab_30- 28cd+; P 22ab_26cd- 28ab_30+; O 22ab_26cd- 26ab_27cd-"},
    {"23a", -1, -1, -1, 43, 61, jz::j23ab_24, 35, Zw(29), false,
     "N3; M; P 22ab_26cd+ 23ab_24- 28ab_30+; O 26ab_27cd+"},
    {"23c", -1, 43, 4, 42, 60, jz::j23cd, 35, Zw(30), false,
     "N3; M; P 22ab_26cd+ 23ab_24- 28ab_30+; O 26ab_27cd+"},
    {"24", -1, 42, -1, 44, 62, jz::j23ab_24, 33, Zw(29), false,
     "N3 23ab_24-; M 23ab_24-; L; P 22ab_26cd+ 28ab_30+; O 22ab_26cd+ 26ab_27cd-"},
    {"25", 25, -1, 37, 45, 63, jz::j25_wk12, 34, Zw(42), false,
     "J8; P 28ab_30- 28cd-"},
    {"26a", -1, -1, -1, 47, 65, jz::j26ab_27cd, 32, Zw(24), false,
     "N3 23ab_24-; M 23ab_24-; L; K 22ab_26cd-; J6 22ab_26cd-; P 28ab_30+; O 26ab_27cd-"},
    {"26c", -1, -1, -1, 46, 64, jz::j22ab_26cd, 32, Zw(20), false,
     "N3 23ab_24-; M 23ab_24-; L; K 22ab_26cd-; J6 22ab_26cd-; P 28ab_30+; O 26ab_27cd-"},
    {"27a", -1, 23, -1, 49, 67, jz::j27ab_29cd, 30, Zw(33), false,
     "N3 23ab_24+; M 23ab_24+; L 26ab_27cd-; K 22ab_26cd- 26ab_27cd-; J6 22ab_26cd- 26ab_27cd-; O"},
    {"27c", -1, 7, -1, 48, 66, jz::j26ab_27cd, 30, Zw(24), false,
     "N3 23ab_24+; M 23ab_24+; L 26ab_27cd-; K 22ab_26cd- 26ab_27cd-; J6 22ab_26cd- 26ab_27cd-; O"},
    {"28a", -1, 26, -1, 51, 5, jz::j28ab_30, 38, Zw(38), false,
     "J8; K 22ab_26cd+; J6 22ab_26cd+; P 28ab_30-"},
    {"28c", -1, -1, -1, 50, 68, jz::j28cd, 38, Zw(39), false,
     "J8; K 22ab_26cd+; J6 22ab_26cd+; P 28ab_30-"},
    {"29a", -1, 8, 9, 53, 7, jz::j29ab, 29, Zw(44), false, ""},
    {"29c", -1, -1, -1, 52, 6, jz::j27ab_29cd, 29, Zw(33), false, ""},
    {"30", 24, -1, -1, 54, 8, jz::j28ab_30, 37, Zw(38), false,
     "L 26a+ 26c+; M 23ab_24-; N3 23ab_24-; K 26ab_27cd+; J6 26ab_27cd+; J8; K 22ab_26cd+; J6 22ab_26cd+; P"},
    {"101", 55, -1, -1, 74, 75, jz::j3_wk1, 46, Zw(2), false, ""},
    {"Wk2", -1, -1, -1, -1, 10, jz::j11_wk2, 3, Zw(14), true, ""},
    {"Wk11", -1, -1, -1, 55, 10, jz::j21_wk11, 31, Zw(43), false, ""},
    {"Wk12", -1, -1, -1, 56, 9, jz::j25_wk12, 34, Zw(42), false, ""},
    {"Wk13", -1, -1, -1, -1, 130, jz::jwk13, 38, Wk(0), true, ""},
};

// ---- Track sections --------------------------------------------------------------------

struct TOdcinekPulpitu {
    int Grupa;
    int Obwod;
    // Written as in the switch table; where it is empty the section shows only whether its circuit
    // is free.
    std::string_view Zamkniety;
};

// The points tell apart sections that the same route may use. With A locked and 1_2 and 6_7 in
// minus, unit 51 in plus marks IT1a and 51 in minus marks IT3; while 51 is detected in neither
// position, A marks neither of them.
inline constexpr TOdcinekPulpitu OdcinkiPulpitu[] = {
    {44, 23, "A; D3 1_2- 6_7-; E 1_2- 6_7-; F 1_2-; G 8_9cd+; H6 8_9cd+; H8 8_9cd+; G 1_2-; H6 1_2-; H8 1_2-"},  // ITA
    {45, 4,  // ITB
     "B; D3 1_2+ 6_7-; E 1_2+ 6_7-; F 1_2+ 4_5+; G 1_2+ 4_5+ 8_9cd-; H6 1_2+ 4_5+ 8_9cd-; H8 1_2+ 4_5+ 8_9cd-"},
    {46, 22, "C; D3 6_7+; E 6_7+; F 4_5-; G 4_5- 8_9cd-; H6 4_5- 8_9cd-; H8 4_5- 8_9cd-"},  // ITC
    {15, 42, "T; S"},  // ITT
    {14, 43, "W; R"},  // ITW
    {20, 26, ""},      // IT1Z
    {19, 5, ""},       // IT2Z
    {21, 44, ""},      // IT1L
    {22, 45, ""},      // IT2L
    {0, 15,  // IT1a
     "A 1_2- 6_7- 51+; B 6_7- 51+; C 4_5+ 51+; P 22ab_26cd+ 23ab_24- 23cd+ 28ab_30+; O 23cd+ 26ab_27cd+"},
    {11, 28,  // IT1b
     "M 23ab_24+; N3 23ab_24+; T; L 26ab_27cd-; K 22ab_26cd- 26ab_27cd-; J6 22ab_26cd- 26ab_27cd-"},
    {13, 41, "T; S"},  // IT1c
    {53, 17,  // IT2a
     "A 1_2- 6_7+ 8_9cd+; B 1_2+ 6_7+ 8_9cd+; C 4_5- 6_7+ 8_9cd+; P 22ab_26cd+ 28ab_30+ 24+; "
     "O 22ab_26cd+ 26ab_27cd-"},
    {10, 39,  // IT2b
     "W; L 26a+ 26c+; M 23ab_24-; N3 23ab_24-; K 26ab_27cd+; J6 26ab_27cd+; J8"},
    {12, 40, "W; R"},  // IT2c
    {1, 16,  // IT3
     "A 1_2- 6_7- 51-; B 6_7- 51-; C 4_5+ 51-; P 22ab_26cd+ 23ab_24- 23cd- 28ab_30+; O 23cd- 26ab_27cd+"},
    {51, 20, "A 1_2+; G 8_9cd+; H6 8_9cd+; H8 8_9cd+"},  // IT4a
    {3, 21,  // IT4b
     "A 1_2- 8_9cd- 9ab+; A 1_2+ 9ab+; B 8_9cd- 9ab+; C 4_5- 8_9cd- 9ab+; P 22ab_26cd- 22cd+ 28ab_30+; "
     "P 22cd+ 28ab_30- 28cd+; O 22ab_26cd- 22cd+ 26ab_27cd-"},
    {5, 19,  // IT6
     "A 1_2- 8_9cd- 9ab- 10+; A 1_2+ 9ab- 10+; B 8_9cd- 9ab- 10+; C 4_5- 8_9cd- 9ab- 10+; "
     "P 22cd- 28ab_30- 28cd+; P 22ab_26cd- 22cd- 28ab_30+; O 22ab_26cd- 22cd- 26ab_27cd-"},
    {6, 13,  // IT8
     "A 1_2- 8_9cd- 9ab- 10-; A 1_2+ 9ab- 10-; B 8_9cd- 9ab- 10-; C 4_5- 8_9cd- 9ab- 10-; P 28ab_30- 28cd-"},
    {16, 36, ""},  // IT22
    {56, 6, ""},   // ity
};

// ---- Route-lock lamps ---------------------------------------------------------------------

struct TLampaZamkniecia {
    int Lampa;
    std::string_view Grupy;  // lit while any of these is locked
};

// These lamps follow the lock bytes alone, with no points asked. A lamp shared by several groups,
// such as 185 for Tm3 and Tm8, goes out only when the last of them is released.
inline constexpr TLampaZamkniecia LampyZamkniec[] = {
    {163, "A"},  {164, "B"},  {165, "C"},  {166, "D3"}, {167, "E"},  {168, "F"},  {169, "G"},
    {170, "H6"}, {171, "H8"}, {172, "J8"}, {173, "J6"}, {174, "K"},  {175, "L"},  {176, "M"},
    {177, "N3"}, {178, "O"},  {179, "P"},  {180, "R"},  {181, "S"},  {182, "T"},  {183, "W"},
    {184, "Tm2"},
    {185, "Tm3 Tm8"},
    {186, "Tm4"},
    {187, "Tm5 Tm11 Gm H6m H8m"},
    {189, "Tm7 Em"},
    {190, "Tm9"},
    {188, "D3m Fm"},
    {195, "Tm21 Tm26 J8m"},
    {157, "Tm22 Mm N3m"},
    {194, "Tm23 Tm24"},
    {191, "Tm25"},
    {77, "J6m Km"},
    {156, "Lm"},
    {193, "Om"},
    {192, "Pm"},
};

// ---- The line sections of BLC1W -----------------------------------------------------------

struct TOdcinekLinii {
    int Grupa;
    int Obwod;
};
inline constexpr TOdcinekLinii OdcinkiBLC1W[] = {{17, 24}, {18, 25}};  // IT1WA, IT1WB

// ---- ZamknietyRSTW ---------------------------------------------------------------------------

inline constexpr std::string_view GrupyRSTW = "R S T W";
// The four lamps are switched together by the one ZamknietyRSTW value; they do not stand for the
// four groups one by one.
inline constexpr int LampyRSTW[] = {144, 147, 145, 146};  // skp_rg4_u, skp_rg3_u, skp_rg2_u, skp_rg1_u

// The lists above read once into lock-byte offsets and points.
struct TTablice {
    // Each outer vector has one entry per table row, in the table's order, rows with an empty text
    // included; skipping one would shift all the later rows.
    std::vector<TZamkniecie> Zwrotnice, Odcinki;
    std::vector<std::vector<TFlaga>> Lampy;
    std::vector<TFlaga> RSTW;
};

// Names are separated by spaces only, and their order does not matter to the reader, which asks
// whether any of them is locked.
std::vector<TFlaga> Flagi(std::string_view grupy) {
    std::vector<TFlaga> out;
    for (std::string_view g : Slowa(grupy, " ")) out.push_back(FlagaZamkniecia(g));
    return out;
}

// Built on the first call and shared from then on. An unknown name throws out of that call and
// leaves the tables unbuilt, so the next call tries again and throws again.
const TTablice& Tablice() {
    static const TTablice t = [] {
        TTablice r;
        for (const auto& z : ZwrotnicePulpitu) r.Zwrotnice.push_back(Zamkniecie(z.Zamkniety));
        for (const auto& o : OdcinkiPulpitu) r.Odcinki.push_back(Zamkniecie(o.Zamkniety));
        for (const auto& l : LampyZamkniec) r.Lampy.push_back(Flagi(l.Grupy));
        r.RSTW = Flagi(GrupyRSTW);
        return r;
    }();
    return t;
}

}  // namespace

// `zamkniecia` governs only the lamps of LampyZamkniec; when it is false they keep their last
// state. Everything else, the R, S, T and W lamps included, is refreshed at each call.
void Zaleznosci::OdswiezWskazania(bool zamkniecia) {
    const TTablice& t = Tablice();
    // Only the value 1 counts as locked; any other value of the byte reads as not locked.
    const auto zamkniety = [this](TFlaga f) { return Bajt(FlagiPrzebiegow, f) == 1; };
    const auto dowolnaZamknieta = [&](const std::vector<TFlaga>& f) { return std::any_of(f.begin(), f.end(), zamkniety); };
    // One case is enough, but within it the lock and all its points must hold together. Points are
    // asked by detection, so while one of them is moving a case that names it drops out.
    const auto wDrodze = [&](const TZamkniecie& z) {
        return std::any_of(z.begin(), z.end(), [&](const TPrzypadekWskazan& p) {
            return zamkniety(p.Zamkniety) && std::all_of(p.Punkty.begin(), p.Punkty.end(), [this](const TPolozenieWskazan& k) {
                       return Wykryty(k.Element, k.Plus);
                   });
        });
    };
    // Asked once for each position. A unit with one member in plus and another in minus answers
    // false both times, so the desk is told that neither position is detected.
    const auto jednostkaWykryta = [this](const TJednostka& j, bool plus) {
        for (int i = 0; i < j.Liczba; ++i)
            if (!Wykryty(j.Elementy[i], plus)) return false;
        return true;
    };

    for (std::size_t i = 0; i < std::size(ZwrotnicePulpitu); ++i) {
        const TZwrotnicaPulpituWskazan& z = ZwrotnicePulpitu[i];
        const TJednostka& j = Jednostki[z.Jednostka];
        // Switches and derailers are numbered separately: Zw(0) and Wk(0) share the number 0 but
        // are different elements, so the kind must choose which flag is read.
        const bool rozpruta = z.Rozpruta.rodzaj == TElementPola::Wykolejnica ? SRK1.WkRozpruta(z.Rozpruta.n)
                                                                              : SRK1.ZwRozpruta(z.Rozpruta.n);
        Pulpit.PokazZwrotnice(z.GrupaA, z.GrupaB, z.GrupaC, z.LampaPlus, z.LampaMinus, jednostkaWykryta(j, true),
                              jednostkaWykryta(j, false), true, SRK1.ItWolny(z.Obwod), wDrodze(t.Zwrotnice[i]), rozpruta,
                              false, z.Male);
    }

    for (std::size_t i = 0; i < std::size(OdcinkiPulpitu); ++i)
        Pulpit.PokazOdcinek(OdcinkiPulpitu[i].Grupa, SRK1.ItWolny(OdcinkiPulpitu[i].Obwod), wDrodze(t.Odcinki[i]));

    // The tests above read the lock bytes directly and not these lamps, so passing over this step
    // leaves switches and sections correct.
    if (zamkniecia)
        for (std::size_t i = 0; i < std::size(LampyZamkniec); ++i)
            dowolnaZamknieta(t.Lampy[i]) ? Pulpit.ZapalS(LampyZamkniec[i].Lampa) : Pulpit.ZgasS(LampyZamkniec[i].Lampa);

    // A free line section shows like a locked one.
    bool obaZajete = true;
    for (const TOdcinekLinii& o : OdcinkiBLC1W) {
        const bool wolny = SRK1.ItWolny(o.Obwod);
        Pulpit.PokazOdcinek(o.Grupa, wolny, wolny);
        // Stays true only if no section of the line is free: with circuit 24 occupied and 25 free
        // it ends false.
        obaZajete = obaZajete && !wolny;
    }
    // Repeated at each call for as long as both sections stay occupied; with either of them free
    // the line block is left untouched here.
    if (obaZajete) {
        Blokady.KasujPwl1(TBlokada::BLC1W);
        Blokady.KasujPwl2(TBlokada::BLC1W);
    }

    // Set before the lamps, which are switched from this stored value.
    ZamknietyRSTW = dowolnaZamknieta(t.RSTW) ? 1 : 0;
    for (int l : LampyRSTW) ZamknietyRSTW ? Pulpit.ZapalS(l) : Pulpit.ZgasS(l);
}

}  // namespace nemb
