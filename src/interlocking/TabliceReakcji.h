#pragma once
// The station's tables for the reactions to the field: the release of train
// and shunting routes behind the movement, the line blocks' entry sections,
// the trailing check of the point units, the coupled throws, the overload
// partners and the desk elements the point handlers work. Indices are those
// of the main desk's layout "PULPIT" and of the track layout "UTR".
#include <array>
#include <string_view>

#include "interlocking/Grupy.h"
#include "interlocking/Uslugi.h"

namespace nemb {

// A point unit detected in one position; j = -1 ends the list.
struct TPolozenieJednostki {
    int j = -1;
    bool plus = false;
};
using TPolozenia = std::array<TPolozenieJednostki, 5>;

// The units of a written list such as "1_2-, 6_7-, 51+" ("-": none), by
// their desk names. A name that is no unit stops the build.
consteval TPolozenia Punkty(std::string_view s) {
    TPolozenia out{};
    int k = 0;
    while (!s.empty()) {
        const auto koniec = s.find(',');
        std::string_view t = s.substr(0, koniec);
        s = koniec == std::string_view::npos ? std::string_view{} : s.substr(koniec + 1);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        if (t == "-") continue;
        if (t.size() < 2 || (t.back() != '+' && t.back() != '-')) throw "no position";
        const std::string_view nazwa = t.substr(0, t.size() - 1);
        int j = -1;
        for (int i = 0; i < static_cast<int>(Jednostki.size()); ++i)
            if (Jednostki[i].Nazwa == nazwa) j = i;
        if (j < 0 || k >= static_cast<int>(out.size())) throw "no such unit";
        out[k++] = {j, t.back() == '+'};
    }
    return out;
}

// One path of a route for its release, recognised by its points detected.
// A train route: a train is in it while the release circuit (Obwod) is
// occupied, and it is released once the train has moved on into the next
// circuit. A shunting route: occupied while its first circuit (Obwod) is,
// passed once the movement went on into the next circuit, released when
// both are free again.
struct TSciezka {
    int Grupa;  // gp:: or gm::
    int Sciezka;
    TPolozenia Punkty;
    int Obwod;
    int ObwodNastepny;
    int NiezamknietaGrupa = -1;  // a train group that must not be locked (gp::), -1 none
};

inline constexpr std::array<TSciezka, 72> ZwolnieniaPociagowe{{
    {gp::A, 1, Punkty("1_2-, 6_7-, 51+"), 14, 15},
    {gp::A, 2, Punkty("1_2-, 6_7+, 8_9cd+"), 11, 17},
    {gp::A, 3, Punkty("1_2-, 6_7-, 51-"), 14, 16},
    {gp::A, 4, Punkty("1_2+, 8_9cd+, 9ab+"), 12, 21},
    {gp::A, 5, Punkty("1_2-, 6_7+, 8_9cd-, 9ab+"), 12, 21},
    {gp::A, 6, Punkty("1_2+, 8_9cd+, 9ab-, 10+"), 18, 19},
    {gp::A, 7, Punkty("1_2-, 6_7+, 8_9cd-, 9ab-, 10+"), 18, 19},
    {gp::A, 8, Punkty("1_2+, 9ab-, 10-"), 3, 13},
    {gp::A, 9, Punkty("1_2-, 6_7+, 8_9cd-, 9ab-, 10-"), 3, 13},
    {gp::B, 1, Punkty("6_7-, 51+"), 14, 15},
    {gp::B, 2, Punkty("6_7+, 8_9cd+"), 11, 17},
    {gp::B, 3, Punkty("6_7-, 51-"), 14, 16},
    {gp::B, 4, Punkty("6_7+, 8_9cd-, 9ab+"), 12, 21},
    {gp::B, 5, Punkty("6_7+, 8_9cd-, 9ab-, 10+"), 18, 19},
    {gp::B, 6, Punkty("6_7+, 8_9cd-, 9ab-, 10-"), 3, 13},
    {gp::C, 1, Punkty("4_5+, 51+"), 14, 15},
    {gp::C, 2, Punkty("4_5-, 6_7+, 8_9cd+"), 11, 17},
    {gp::C, 3, Punkty("4_5+, 51-"), 14, 16},
    {gp::C, 4, Punkty("4_5-, 6_7+, 8_9cd-, 9ab+"), 12, 21},
    {gp::C, 5, Punkty("4_5-, 6_7+, 8_9cd-, 9ab-, 10+"), 18, 19},
    {gp::C, 6, Punkty("4_5-, 6_7+, 8_9cd-, 9ab-, 10-"), 3, 13},
    {gp::D3, 1, Punkty("6_7+"), 7, 22},
    {gp::D3, 2, Punkty("1_2+, 6_7-"), 1, 4},
    {gp::D3, 3, Punkty("1_2-, 6_7-"), 0, 23},
    {gp::E, 1, Punkty("6_7+"), 7, 22},
    {gp::E, 2, Punkty("1_2+, 6_7-"), 1, 4},
    {gp::E, 3, Punkty("1_2-, 6_7-"), 0, 23},
    {gp::F, 1, Punkty("4_5-"), 7, 22},
    {gp::F, 2, Punkty("1_2+, 4_5+"), 1, 4},
    {gp::F, 3, Punkty("1_2-, 4_5+"), 0, 23},
    {gp::G, 1, Punkty("4_5-, 6_7+, 8_9cd-, 9ab+"), 7, 22},
    {gp::G, 2, Punkty("1_2+, 4_5+, 8_9cd-"), 1, 4},
    {gp::G, 3, Punkty("8_9cd+"), 0, 23},
    {gp::G, 4, Punkty("1_2-, 8_9cd-"), 0, 23},
    {gp::H6, 1, Punkty("4_5-, 6_7+, 8_9cd-, 9ab-, 10+"), 7, 22},
    {gp::H6, 2, Punkty("1_2+, 4_5+, 8_9cd-, 9ab-, 10+"), 1, 4},
    {gp::H6, 3, Punkty("1_2+, 8_9cd+, 9ab-, 10+"), 0, 23},
    {gp::H6, 4, Punkty("1_2-, 8_9cd-"), 0, 23},
    {gp::H8, 1, Punkty("4_5-, 6_7+, 8_9cd-, 9ab-, 10-"), 7, 22},
    {gp::H8, 2, Punkty("1_2+, 4_5+, 8_9cd-, 9ab-, 10-"), 1, 4},
    {gp::H8, 3, Punkty("1_2+, 8_9cd+, 9ab-, 10-"), 0, 23},
    {gp::H8, 4, Punkty("1_2-, 6_7+, 8_9cd-, 9ab-, 10-"), 0, 23},
    {gp::J8, 1, Punkty("-"), 37, 39},
    {gp::J6, 1, Punkty("22ab_26cd-, 26ab_27cd+"), 37, 39},
    {gp::J6, 2, Punkty("22ab_26cd+"), 37, 39},
    {gp::J6, 3, Punkty("22ab_26cd-, 26ab_27cd-"), 30, 28},
    {gp::K, 1, Punkty("26ab_27cd+"), 37, 39},
    {gp::K, 2, Punkty("22ab_26cd+"), 37, 39},
    {gp::K, 3, Punkty("22ab_26cd-, 22cd+, 26ab_27cd-"), 30, 28},
    {gp::L, 1, Punkty("26ab_27cd+"), 37, 39},
    {gp::L, 2, Punkty("26ab_27cd-"), 30, 28},
    {gp::M, 1, Punkty("23ab_24-"), 37, 39},
    {gp::M, 2, Punkty("23ab_24+"), 30, 28},
    {gp::N3, 1, Punkty("23ab_24-, 23cd-"), 37, 39},
    {gp::N3, 2, Punkty("23ab_24+, 23cd-"), 30, 28},
    {gp::O, 1, Punkty("23cd+, 26ab_27cd+"), 35, 15},
    {gp::O, 2, Punkty("22ab_26cd+, 26ab_27cd-"), 33, 17},
    {gp::O, 3, Punkty("23cd-, 26ab_27cd+"), 35, 16},
    {gp::O, 4, Punkty("22ab_26cd-, 22cd+, 26ab_27cd-"), 27, 21},
    {gp::O, 5, Punkty("22ab_26cd-, 22cd-, 26ab_27cd-"), 27, 19},
    {gp::P, 1, Punkty("22ab_26cd+, 23ab_24-, 23cd+, 28ab_30+"), 35, 15},
    // Every point of its path: 26ab_27cd plus alone is P/1's, P/3's, P/5's
    // and P/7's as well, and a vehicle on track 2a would release those
    // in front of their train.
    {gp::P, 2, Punkty("22ab_26cd+, 23ab_24+, 26ab_27cd+, 28ab_30+"), 33, 17},
    {gp::P, 3, Punkty("22ab_26cd+, 23ab_24-, 23cd-, 28ab_30+"), 35, 16},
    {gp::P, 4, Punkty("22cd+, 28ab_30-, 28cd+"), 27, 21},
    {gp::P, 5, Punkty("22ab_26cd-, 22cd+, 28ab_30+"), 27, 21},
    {gp::P, 6, Punkty("22cd-, 28ab_30-, 28cd+"), 27, 19},
    {gp::P, 7, Punkty("22ab_26cd-, 22cd-, 28ab_30+"), 27, 19},
    {gp::P, 8, Punkty("28ab_30-, 28cd-"), 31, 13},
    {gp::R, 1, Punkty("-"), 40, 43},
    {gp::S, 1, Punkty("-"), 41, 42},
    {gp::T, 1, Punkty("-"), 41, 28},
    {gp::W, 1, Punkty("-"), 40, 39},
}};

inline constexpr std::array<TSciezka, 37> ZwolnieniaManewrowe{{
    {gm::D3m, 1, Punkty("51-"), 14, 10},
    {gm::Em, 1, Punkty("51+"), 14, 10},
    {gm::Fm, 1, Punkty("8_9cd+"), 11, 9, gp::F},
    {gm::Gm, 1, Punkty("9ab+"), 12, 12},
    {gm::H6m, 1, Punkty("10+"), 18, 12},
    {gm::H8m, 1, Punkty("10-, 11_wk2+"), 3, 18},
    {gm::J8m, 1, Punkty("21_wk11+"), 31, 34},
    {gm::J6m, 1, Punkty("22cd-"), 27, 27},
    {gm::Km, 1, Punkty("22cd+"), 27, 27},
    {gm::Lm, 1, Punkty("23ab_24+"), 33, 27},
    {gm::Mm, 1, Punkty("23cd+"), 35, 35},
    {gm::N3m, 1, Punkty("23cd-"), 35, 35},
    {gm::Om, 1, Punkty("27ab_29cd+"), 30, 30},
    {gm::Pm, 1, Punkty("-"), 37, 37},
    {gm::Tm2, 1, Punkty("1_2+"), 2, 20},
    {gm::Tm2, 2, Punkty("1_2-"), 0, 0},
    {gm::Tm3, 1, Punkty("-"), 1, 8},
    {gm::Tm4, 1, Punkty("4_5-"), 7, 7},
    {gm::Tm4, 2, Punkty("4_5+"), 7, 7},
    {gm::Tm5, 1, Punkty("8_9cd+"), 11, 21},
    {gm::Tm5, 2, Punkty("8_9cd+, 9ab-, 10+"), 18, 19},
    {gm::Tm5, 3, Punkty("8_9cd+, 9ab-, 10+"), 3, 13},
    {gm::Tm5, 4, Punkty("8_9cd+, 9ab-, 10+, 11_wk2-"), 3, 3},
    {gm::Tm6, 1, Punkty("-"), 9, 9},
    {gm::Tm7, 1, Punkty("51+"), 14, 15},
    {gm::Tm7, 2, Punkty("51-"), 14, 16},
    {gm::Tm8, 1, Punkty("1_2-"), 0, 23},
    {gm::Tm8, 2, Punkty("1_2+"), 1, 4},
    {gm::Tm9, 1, Punkty("3_wk1+"), 0, 23},
    {gm::Tm9, 2, Punkty("3_wk1-"), 2, 2},
    {gm::Tm11, 1, Punkty("11_wk2-"), 3, 18},
    {gm::Tm21, 1, Punkty("21_wk11-"), 31, 34},
    {gm::Tm22, 1, Punkty("23ab_24+"), 35, 35},
    {gm::Tm23, 1, Punkty("29ab-"), 29, 30},
    {gm::Tm24, 1, Punkty("29ab+"), 29, 30},
    {gm::Tm25, 1, Punkty("wk13-"), 38, 38},
    {gm::Tm26, 1, Punkty("25_wk12-"), 34, 31},
}};

// The sections just inside the entry signals C, B, A, T and W: a train
// entering or passing them is reported to the line block it came from.
struct TOdcinekWjazdowy {
    int Obwod;
    TBlokada Blokada;
    int ObwodWewnetrzny;
};

inline constexpr std::array<TOdcinekWjazdowy, 5> OdcinkiWjazdowe{{
    {22, TBlokada::BLC1Z, 7},
    {4, TBlokada::BLC2Z, 1},
    {23, TBlokada::BLC1W, 0},
    {42, TBlokada::BLC1L, 41},
    {43, TBlokada::EAP2L, 40},
}};

// A point unit as the trailing check sees it: the desk buttons that let it
// be worked while occupied, the lamp that shows it run through and the
// element that carries the run-through mark. In the order of the check.
struct TRozprucieJednostki {
    int Jednostka;              // jz::
    std::array<int, 2> Obwody;  // track circuits; -1 none
    int Przycisk;               // point button
    int PrzyciskPiz;            // 'piz…' button
    int LampaKr;                // 'kr…' small lamp
    TElementPola Znakowany;     // marked by
};

inline constexpr std::array<TRozprucieJednostki, 21> RozprucieJednostek{{
    {jz::j1_2, {0, 1}, 136, 42, 104, Zw(0)},
    {jz::j3_wk1, {2, 46}, 139, 43, 111, Zw(2)},
    {jz::j4_5, {7, 8}, 137, 44, 105, Zw(4)},
    {jz::j6_7, {9, 10}, 138, 45, 106, Zw(5)},
    {jz::j51, {14, -1}, 140, 46, 107, Zw(12)},
    {jz::j8_9cd, {11, 12}, 109, 47, 108, Zw(7)},
    {jz::j9ab, {12, -1}, 141, 48, 109, Zw(8)},
    {jz::j10, {18, -1}, 9, 49, 110, Zw(13)},
    {jz::j11_wk2, {3, -1}, 10, 50, 112, Zw(14)},
    {jz::j21_wk11, {31, -1}, 154, 67, 118, Zw(43)},
    {jz::j22ab_26cd, {27, 32}, 160, 71, 120, Zw(20)},
    {jz::j22cd, {27, -1}, 156, 69, 119, Zw(21)},
    {jz::j23ab_24, {35, 33}, 159, 73, 121, Zw(29)},
    {jz::j23cd, {35, -1}, 158, 75, 122, Zw(30)},
    {jz::j25_wk12, {34, -1}, 155, 77, 123, Zw(42)},
    {jz::j26ab_27cd, {32, 30}, 161, 79, 124, Zw(24)},
    {jz::j27ab_29cd, {30, 29}, 162, 81, 125, Zw(33)},
    {jz::j28ab_30, {38, 37}, 164, 83, 126, Zw(38)},
    {jz::j28cd, {38, -1}, 157, 85, 127, Zw(39)},
    {jz::j29ab, {29, -1}, 163, 87, 128, Zw(44)},
    {jz::jwk13, {38, -1}, 177, 89, 129, Wk(0)},
}};

// The coupled throw: when the leading element reaches the end named, the
// follower is thrown to the same end. A switch-and-derailer unit moves
// towards plus switch first and towards minus derailer first.
struct TSprzezenie {
    TElementPola Wiodacy;
    bool NaPlus, NaMinus;  // the ends after which the follower is thrown
    TElementPola Nastepny;
};

inline constexpr std::array<TSprzezenie, 16> Sprzezenia{{
    {Zw(0), true, true, Zw(1)},
    {Zw(2), true, true, Zw(49)},
    {Zw(4), true, true, Zw(3)},
    {Zw(5), true, true, Zw(6)},
    {Zw(7), true, true, Zw(9)},
    {Zw(20), true, true, Zw(25)},
    {Zw(29), true, true, Zw(28)},
    {Zw(24), true, true, Zw(34)},
    {Zw(33), true, true, Zw(45)},
    {Zw(38), true, true, Zw(37)},
    {Zw(14), true, false, Wk(1)},
    {Zw(43), true, false, Wk(2)},
    {Zw(42), true, false, Wk(3)},
    {Wk(1), false, true, Zw(14)},
    {Wk(2), false, true, Zw(43)},
    {Wk(3), false, true, Zw(42)},
}};

// Drives switched off together when either of them overloads.
inline constexpr std::array<std::array<TElementPola, 2>, 13> PartnerzyPrzeciazenia{{
    {Zw(0), Zw(1)},
    {Zw(2), Zw(49)},
    {Zw(3), Zw(4)},
    {Zw(5), Zw(6)},
    {Zw(7), Zw(9)},
    {Zw(20), Zw(25)},
    {Zw(28), Zw(29)},
    {Zw(24), Zw(34)},
    {Zw(33), Zw(45)},
    {Zw(37), Zw(38)},
    {Zw(14), Wk(1)},
    {Zw(43), Wk(2)},
    {Zw(42), Wk(3)},
}};

inline constexpr int LampaOng1 = 162;    // drive groups switched off
inline constexpr int WskaznikAmper = 1;  // gauge 'A'
inline constexpr float PradPelnejSkali = 50.0f;
// The barriers of the station's crossing (the SKP post's N1..N4).
inline constexpr std::array<int, 4> RogatkiStacji{2, 3, 4, 5};

}  // namespace nemb
