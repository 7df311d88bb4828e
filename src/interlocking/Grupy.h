#pragma once
// The station's route groups and point units: the names and indices by which
// every table of the interlocking addresses routes, desk buttons, lamps,
// counters and field elements. Desk elements are indices among the lines of
// their kind in the main desk's layout "PULPIT"; field elements indices among
// the lines of their kind in the track layout "UTR".
#include <array>
#include <cstdint>
#include <string_view>

#include "interlocking/Stan.h"

namespace nemb {

// Train-route groups: the index in FlagiPrzebiegow.Pociagowe and CzasySz.
namespace gp {
enum : int { A, B, C, D3, E, F, G, H6, H8, J8, J6, K, L, M, N3, O, P, R, S, T, W, Y };
}
// Shunting-route groups: the index in FlagiPrzebiegow.Manewrowe.
namespace gm {
enum : int {
    D3m, Em, Fm, Gm, H6m, H8m, J8m, J6m, Km, Lm, Mm, N3m, Om, Pm,
    Tm2, Tm3, Tm4, Tm5, Tm6, Tm7, Tm8, Tm9, Tm11, Tm21, Tm22, Tm23, Tm24, Tm25, Tm26
};
}

struct TGrupaPociagowa {
    std::string_view Nazwa;
    int Start;         // desk button
    int Zwolnienie;    // release button, -1 none
    int PrzyciskSz;    // desk button
    int LicznikSz;     // desk counter
    int Sygnal;        // light signal
    std::int16_t WartoscSz;  // handed to the engine with the Sz command
};

// O and P lie in the block in the order O, P although their start buttons are 37 and 36.
inline constexpr std::array<TGrupaPociagowa, LiczbaGrupPociagowych> GrupyPociagowe{{
    {"A", 21, 11, 20, 12, 0, 814},
    {"B", 22, 12, 103, 13, 22, 814},
    {"C", 23, 13, 108, 14, 23, 814},
    {"D3", 24, 14, 110, 3, 3, 814},
    {"E", 25, 15, 111, 4, 4, 814},
    {"F", 26, 16, 112, 5, 5, 814},
    {"G", 27, 17, 121, 6, 6, 814},
    {"H6", 28, 18, 8, 7, 7, 814},
    {"H8", 29, 19, 7, 8, 8, 814},
    {"J8", 30, 165, 142, 28, 32, 800},
    {"J6", 31, 166, 143, 29, 33, 800},
    {"K", 32, 167, 144, 30, 34, 800},
    {"L", 33, 168, 145, 31, 35, 800},
    {"M", 34, 169, 146, 32, 36, 800},
    {"N3", 35, 170, 147, 33, 37, 800},
    {"O", 37, 171, 148, 15, 38, 800},
    {"P", 36, 172, 149, 16, 39, 800},
    {"R", 38, 173, 150, 17, 40, 800},
    {"S", 39, 174, 151, 18, 41, 800},
    {"T", 40, 175, 152, 19, 42, 800},
    {"W", 41, 176, 153, 20, 43, 800},
    {"Y", 192, -1, 194, 34, 64, -1},
}};

struct TGrupaManewrowa {
    std::string_view Nazwa;
    int Start;           // desk button
    int Zwolnienie;      // release button (Tm6 is released by its own start button, pulled)
    int Sygnal;          // light signal
    int Przejechanie;    // index in FlagiPrzebiegow.NiePrzejechane
    int GrupaSz;         // train group whose Sz timer must be 0, -1 none
};

inline constexpr std::array<TGrupaManewrowa, LiczbaGrupManewrowych> GrupyManewrowe{{
    {"D3m", 113, 182, 3, 9, gp::D3},
    {"Em", 114, 183, 4, 10, gp::E},
    {"Fm", 115, 182, 5, 11, gp::F},
    {"Gm", 116, 181, 6, 12, gp::G},
    {"H6m", 117, 181, 7, 13, gp::H6},
    {"H8m", 118, 181, 8, 14, gp::H8},
    {"J8m", 94, 185, 32, 21, gp::J8},
    {"J6m", 95, 186, 33, 22, gp::J6},
    {"Km", 101, 186, 34, 23, gp::K},
    {"Lm", 96, 187, 35, 24, gp::L},
    {"Mm", 97, 188, 36, 25, gp::M},
    {"N3m", 98, 188, 37, 26, gp::N3},
    {"Om", 91, 190, 38, 27, gp::O},
    {"Pm", 125, 191, 39, 28, gp::P},
    {"Tm2", 105, 178, 12, 0, -1},
    {"Tm3", 0, 179, 13, 1, -1},
    {"Tm4", 1, 180, 20, 2, -1},
    {"Tm5", 107, 181, 15, 3, -1},
    {"Tm6", 2, 2, 16, 4, -1},
    {"Tm7", 3, 183, 17, 5, -1},
    {"Tm8", 4, 179, 18, 6, -1},
    {"Tm9", 5, 184, 19, 7, -1},
    {"Tm11", 119, 181, 14, 8, -1},
    {"Tm21", 122, 185, 44, 15, -1},
    {"Tm22", 120, 188, 49, 16, -1},
    {"Tm23", 93, 189, 48, 17, -1},
    {"Tm24", 92, 189, 47, 18, -1},
    {"Tm25", 124, 6, 46, 19, -1},
    {"Tm26", 123, 185, 45, 20, -1},
}};

namespace grupy {
// Asked for buttons on every tick: the groups' starts as a table.
inline constexpr int NajwiekszyStart = [] {
    int m = 0;
    for (const auto& g : GrupyPociagowe) m = g.Start > m ? g.Start : m;
    for (const auto& g : GrupyManewrowe) m = g.Start > m ? g.Start : m;
    return m;
}();
inline constexpr std::array<bool, NajwiekszyStart + 1> Starty = [] {
    std::array<bool, NajwiekszyStart + 1> t{};
    for (const auto& g : GrupyPociagowe) t.at(static_cast<std::size_t>(g.Start)) = true;
    for (const auto& g : GrupyManewrowe) t.at(static_cast<std::size_t>(g.Start)) = true;
    return t;
}();
}  // namespace grupy

// The 51 start buttons: the 29 shunting starts and the 22 train starts.
constexpr bool JestPrzyciskiemStartu(int n) {
    return n >= 0 && n <= grupy::NajwiekszyStart && grupy::Starty[static_cast<std::size_t>(n)];
}

// A field element of a point unit.
struct TElementPola {
    enum Rodzaj : std::uint8_t { Zwrotnica, Wykolejnica } rodzaj;
    int n;  // engine index
};

// A point unit: one or two field elements always commanded together, named
// after its desk point button.
struct TJednostka {
    std::string_view Nazwa;
    int Przycisk;  // desk point button
    std::array<TElementPola, 2> Elementy;
    int Liczba;    // members in use
};

namespace jz {
enum : int {
    j1_2, j3_wk1, j4_5, j6_7, j8_9cd, j9ab, j10, j11_wk2, j51, j21_wk11, j22ab_26cd, j22cd,
    j23ab_24, j23cd, j25_wk12, j26ab_27cd, j27ab_29cd, j28ab_30, j28cd, j29ab, jwk13
};
}

inline constexpr TElementPola Zw(int n) { return {TElementPola::Zwrotnica, n}; }
inline constexpr TElementPola Wk(int n) { return {TElementPola::Wykolejnica, n}; }

inline constexpr std::array<TJednostka, 21> Jednostki{{
    {"1_2", 136, {Zw(0), Zw(1)}, 2},
    {"3_wk1", 139, {Zw(2), Zw(49)}, 2},
    {"4_5", 137, {Zw(4), Zw(3)}, 2},
    {"6_7", 138, {Zw(5), Zw(6)}, 2},
    {"8_9cd", 109, {Zw(7), Zw(9)}, 2},
    {"9ab", 141, {Zw(8), Zw(8)}, 1},
    {"10", 9, {Zw(13), Zw(13)}, 1},
    {"11_wk2", 10, {Zw(14), Wk(1)}, 2},
    {"51", 140, {Zw(12), Zw(12)}, 1},
    {"21_wk11", 154, {Zw(43), Wk(2)}, 2},
    {"22ab_26cd", 160, {Zw(20), Zw(25)}, 2},
    {"22cd", 156, {Zw(21), Zw(21)}, 1},
    {"23ab_24", 159, {Zw(29), Zw(28)}, 2},
    {"23cd", 158, {Zw(30), Zw(30)}, 1},
    {"25_wk12", 155, {Zw(42), Wk(3)}, 2},
    {"26ab_27cd", 161, {Zw(24), Zw(34)}, 2},
    {"27ab_29cd", 162, {Zw(33), Zw(45)}, 2},
    {"28ab_30", 164, {Zw(38), Zw(37)}, 2},
    {"28cd", 157, {Zw(39), Zw(39)}, 1},
    {"29ab", 163, {Zw(44), Zw(44)}, 1},
    {"wk13", 177, {Wk(0), Wk(0)}, 1},
}};

}  // namespace nemb
