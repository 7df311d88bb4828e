// The station's shunting routes: for each group its alternatives in the
// order they are tried (points detected; free circuits; must not be). The
// groups at main signals also need that signal's Sz timer at 0, which
// GrupyManewrowe names. Notation in Warunki.h.
#include "interlocking/Warunki.h"

namespace nemb {

// clang-format off
constinit const std::array<TWierszPrzebiegu, LiczbaAlternatywManewrowych> TablicaManewrowa{{
    {"D3m", 1, "51-", "14", "D3 locked"},
    {"Em", 1, "51+", "14", "E locked"},
    {"Fm", 1, "8_9cd+", "11", "F locked"},
    {"Gm", 1, "9ab+", "12", "G locked"},
    {"H6m", 1, "10+", "18", "H6 locked"},
    {"H8m", 1, "10-, 11_wk2+", "3", "H8 locked"},
    {"J8m", 1, "21_wk11+", "31", "J8 locked"},
    {"J6m", 1, "22cd-", "27", "J6 locked"},
    {"Km", 1, "22cd+", "27", "K locked"},
    {"Lm", 1, "23ab_24+", "33", "L locked"},
    {"Mm", 1, "23cd+", "35", "M locked"},
    {"N3m", 1, "23cd-", "35", "N3 locked"},
    {"Om", 1, "27ab_29cd+", "30", "O locked, T locked"},
    {"Pm", 1, "-", "37", "P locked, W locked"},
    {"Tm2", 1, "1_2+, 3_wk1+", "1, 2", "-"},
    {"Tm2", 2, "1_2-, 4_5+", "0, 8", "-"},
    {"Tm3", 1, "1_2+, 4_5+", "1, 8", "-"},
    {"Tm4", 1, "4_5-", "7, 8", "-"},
    {"Tm4", 2, "4_5+", "7", "-"},
    {"Tm5", 1, "8_9cd+, 9ab+", "11, 12", "-"},
    {"Tm5", 2, "8_9cd+, 9ab-, 10+", "11, 12, 18", "-"},
    {"Tm5", 3, "8_9cd+, 9ab-, 10+, 11_wk2+", "3, 11, 12, 18", "-"},
    {"Tm5", 4, "8_9cd+, 9ab-, 10+, 11_wk2-", "3, 11, 12, 18", "-"},
    {"Tm6", 1, "-", "9", "-"},
    {"Tm7", 1, "6_7+, 51+", "9, 14", "-"},
    {"Tm7", 2, "6_7+, 51-", "9, 14", "-"},
    {"Tm8", 1, "1_2-, 4_5+", "0, 1", "-"},
    {"Tm8", 2, "1_2+, 4_5+", "1", "-"},
    {"Tm9", 1, "1_2+, 3_wk1+", "0, 2", "-"},
    {"Tm9", 2, "3_wk1-", "2", "-"},
    {"Tm11", 1, "11_wk2-", "-", "-"},
    {"Tm21", 1, "21_wk11-", "31", "-"},
    {"Tm22", 1, "23ab_24+", "35", "-"},
    {"Tm23", 1, "27ab_29cd-, 29ab-", "29, 30", "Tm24 locked"},
    {"Tm24", 1, "27ab_29cd-, 29ab+", "29, 30", "Tm23 locked"},
    {"Tm25", 1, "28ab_30+, wk13-", "38", "-"},
    {"Tm26", 1, "25_wk12-", "34", "-"},
}};
// clang-format on

}  // namespace nemb
