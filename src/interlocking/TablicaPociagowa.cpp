// The station's train routes: for each group its alternatives in the order
// they are tried, each as its table row (points detected; free circuits;
// must not be; further conditions). Notation in Warunki.h. Kept as the
// signal engineer wrote them, oddities included.
#include "interlocking/Warunki.h"

namespace nemb {

// clang-format off
constinit const std::array<TWierszPrzebiegu, LiczbaAlternatywPociagowych> TablicaPociagowa{{
    // Route A
    {"A", 1, "1_2-, 4_5+, 6_7-, 8_9cd+, 51+", "0, 1, 8, 9, 10, 14, 15, 23", "Mm set, E locked, Em locked",
     "O locked → 26ab_27cd- or 23cd-; P locked → 23cd- or 23ab_24+ or 28ab_30-; 3_wk1- or 11_wk2+"},
    {"A", 2, "1_2-, 4_5+, 6_7+, 8_9cd+", "0, 1, 8, 9, 11, 17, 23", "Lm set, Fm locked, F locked",
     "P locked → 28ab_30- or 22ab_26cd- or 23ab_24-; O locked → 26ab_27cd+ or 22ab_26cd-; 3_wk1- or 11_wk2+"},
    {"A", 3, "1_2-, 4_5+, 6_7-, 8_9cd+, 51-", "0, 1, 8, 9, 10, 14, 16, 23", "N3m set, D3m locked, D3 locked",
     "O locked → 26ab_27cd- or 23cd+; P locked → 23cd+ or 23ab_24+ or 23cd- and 22a- or 28ab_30-; 3_wk1- or 11_wk2+"},
    {"A", 4, "1_2+, 3_wk1+, 8_9cd+, 9ab+, 11_wk2+", "0, 2, 12, 20, 21, 23", "Km set, Gm locked, G locked",
     "P locked → 22cd- or 28cd- or 22ab_26cd+ and 28ab_30+; O locked → 26ab_27cd+ or 22ab_26cd+ or 22a-"},
    {"A", 5, "1_2-, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab+, 11_wk2+", "0, 1, 8, 9, 11, 12, 21, 23", "Km set, Gm locked, G locked",
     "P locked → 22cd- or 28cd- or 22ab_26cd+ and 28ab_30+; O locked → 26ab_27cd+ or 22ab_26cd+ or 22a-"},
    {"A", 6, "1_2+, 3_wk1+, 8_9cd+, 9ab-, 10+, 11_wk2+", "0, 2, 12, 18, 19, 20, 23", "H6m locked, J6m set, H6 locked",
     "P locked → 22cd+ or 22ab_26cd+ and 28ab_30+; O locked → 26ab_27cd+ or 22a+"},
    {"A", 7, "1_2-, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab-, 10+, 11_wk2+", "0, 1, 8, 9, 11, 12, 18, 19, 23", "H6m locked, J6m set, H6 locked",
     "P locked → 22cd+ or 28cd- or 22ab_26cd+ and 28ab_30+; O locked → 26ab_27cd+ or 22a+"},
    {"A", 8, "1_2+, 3_wk1+, 8_9cd+, 9ab-, 10-, 11_wk2+, 21_wk11+, 25_wk12+, 28cd+", "0, 2, 3, 12, 13, 18, 20, 23", "H8m locked, H8m set, H8 locked",
     "P locked → 28ab_30+ or 28cd+"},
    {"A", 9, "1_2-, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab-, 10-, 11_wk2+, 21_wk11+, 25_wk12+, 28cd+", "0, 1, 3, 8, 9, 11, 12, 18, 19, 23", "H8m locked, H8m set, H8 locked",
     "P locked → 28ab_30+ or 28cd+"},
    // Route B
    {"B", 1, "1_2+, 4_5+, 6_7-, 8_9cd+, 51+", "1, 4, 8, 9, 10, 14, 15", "Mm set, E locked, Em locked",
     "O locked → 26ab_27cd- or 23cd-; P locked → 23cd- or 23ab_24+ or 28ab_30-; NpBLC2Z"},
    {"B", 2, "1_2+, 4_5+, 6_7+, 8_9cd+", "1, 4, 8, 9, 11, 17", "Lm set, Fm locked, F locked",
     "P locked → 28ab_30- or 22ab_26cd- or 23ab_24-; O locked → 26ab_27cd+ or 22ab_26cd-; NpBLC2Z"},
    {"B", 3, "1_2+, 4_5+, 6_7-, 8_9cd+, 51-", "1, 4, 8, 9, 10, 14, 16", "N3m set, D3m locked, D3 locked",
     "O locked → 26ab_27cd- or 23cd+; P locked → 23cd+ or 23ab_24+ or 23cd- and 22a- or 28ab_30-; NpBLC2Z"},
    {"B", 4, "1_2+, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab+, 11_wk2+", "1, 4, 8, 9, 11, 12, 20", "Km set, Gm locked, G locked",
     "P locked → 22cd- or 28cd- or 22ab_26cd+ and 28ab_30+; O locked → 26ab_27cd+ or 22ab_26cd+ or 22a-; NpBLC2Z"},
    {"B", 5, "1_2+, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab-, 10+, 11_wk2+", "1, 4, 8, 9, 11, 12, 18, 19", "H8m locked, H8m set, H6m locked, H6 locked, J6m set",
     "P locked → 22cd+ or 28cd- or 22ab_26cd+ and 28ab_30+; O locked → 26ab_27cd+ or 22a+; NpBLC2Z"},
    {"B", 6, "1_2+, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab-, 10-, 11_wk2+, 21_wk11+, 25_wk12+, 28cd+", "1, 3, 4, 8, 9, 11, 12, 13, 18", "H8m locked, H8m set, H8 locked",
     "P locked → 28ab_30+ or 28cd+; NpBLC2Z"},
    // Route C
    {"C", 1, "4_5+, 6_7+, 51+", "7, 10, 14, 15", "Mm set, E locked, Em locked",
     "O locked → 26ab_27cd- or 23cd-; P locked → 23cd- or 23ab_24+ or 28ab_30-; BLC1Z no entry; 22 free or C set"},
    {"C", 2, "1_2+, 4_5-, 6_7+, 8_9cd+", "7, 8, 9, 11, 17", "Lm set, Fm locked, F locked",
     "P locked → 28ab_30- or 22ab_26cd- or 23ab_24-; O locked → 26ab_27cd+ or 22ab_26cd-; BLC1Z no entry; 22 free or C set"},
    {"C", 3, "4_5+, 6_7+, 51-", "7, 10, 14, 16", "N3m set, D3m locked, D3 locked",
     "O locked → 26ab_27cd- or 23cd+; P locked → 23cd+ or 23ab_24+ or 23cd- and 22a- or 28ab_30-; BLC1Z no entry; 22 free or C set"},
    {"C", 4, "1_2+, 3_wk1+, 4_5-, 6_7+, 8_9cd-, 9ab+, 11_wk2+", "7, 8, 9, 11, 12, 20", "Km set, Gm locked, G locked",
     "P locked → 22cd- or 28cd- or 22ab_26cd+ and 28ab_30+; O locked → 26ab_27cd+ or 22ab_26cd+ or 22a-; BLC1Z no entry; 22 free or C set"},
    {"C", 5, "1_2+, 3_wk1+, 4_5-, 6_7+, 8_9cd-, 9ab-, 10+, 11_wk2+", "7, 8, 9, 11, 12, 18, 19", "H6m locked, J6m set, H6 locked",
     "P locked → 22cd+ or 28cd- or 22ab_26cd+ and 28ab_30+; O locked → 26ab_27cd+ or 22a+; BLC1Z no entry; 22 free or C set"},
    {"C", 6, "1_2+, 3_wk1+, 4_5-, 6_7+, 8_9cd-, 9ab-, 10-, 11_wk2+, 21_wk11+, 25_wk12+, 28cd+", "3, 7, 8, 9, 11, 12, 13, 18", "H8m locked, H8m set, H8 locked",
     "P locked → 28ab_30+ or 28cd+; BLC1Z no entry; 22 free or C set"},
    // Route D3
    {"D3", 1, "4_5+, 6_7+, 51-", "7, 10, 14, 22, 26", "D3m locked, C locked",
     "NoBLC1Z or D3 set"},
    {"D3", 2, "1_2+, 4_5+, 6_7-, 8_9cd+, 51-", "1, 4, 5, 8, 9, 10, 14", "D3m locked, B locked",
     "BLC2Z may send"},
    {"D3", 3, "1_2-, 4_5+, 6_7-, 8_9cd+, 51-", "0, 1, 8, 9, 10, 14, 23, 24, 25", "D3m locked, A locked",
     "3_wk1- or 11_wk2+; BLC1W may send"},
    // Route E
    {"E", 1, "4_5+, 6_7+, 51+", "7, 10, 14, 22, 26", "Em locked, C locked",
     "NoBLC1Z or E set"},
    {"E", 2, "1_2+, 4_5+, 6_7-, 8_9cd+, 51+", "1, 4, 5, 8, 9, 10, 14", "Em locked, B locked",
     "BLC2Z may send"},
    {"E", 3, "1_2-, 4_5+, 6_7-, 8_9cd+, 51+", "0, 1, 8, 9, 10, 14, 23, 24, 25", "Em locked, A locked",
     "3_wk1- or 11_wk2+; BLC1W may send"},
    // Route F
    {"F", 1, "1_2+, 4_5-, 6_7+, 8_9cd+", "7, 8, 9, 11, 22, 26", "Fm locked, C locked",
     "NoBLC1Z or F set"},
    {"F", 2, "1_2+, 4_5+, 6_7+, 51+", "1, 4, 5, 8, 9, 11", "Fm locked, B locked",
     "BLC2Z may send"},
    {"F", 3, "1_2-, 4_5+, 6_7+, 8_9cd+", "0, 1, 8, 9, 11, 23, 24, 25", "Fm locked, A locked",
     "3_wk1- or 11_wk2+; BLC1W may send"},
    // Route G
    {"G", 1, "1_2+, 3_wk1+, 4_5-, 6_7+, 8_9cd-, 9ab+, 11_wk2+", "7, 8, 9, 11, 12, 22, 26", "Gm locked, C locked",
     "NoBLC1Z or G set"},
    {"G", 2, "1_2+, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab+, 11_wk2+", "1, 4, 5, 8, 9, 11, 12", "Gm locked, B locked",
     "BLC2Z may send"},
    {"G", 3, "1_2+, 3_wk1+, 8_9cd+, 9ab+, 11_wk2+", "0, 2, 12, 20, 23, 24, 25", "Gm locked, A locked",
     "BLC1W may send"},
    {"G", 4, "1_2-, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab+, 11_wk2+", "0, 1, 8, 9, 11, 12, 23, 24, 25", "Gm locked, A locked",
     "BLC1W may send"},
    // Route H6
    {"H6", 1, "1_2+, 3_wk1+, 4_5-, 6_7+, 8_9cd-, 9ab-, 10+, 11_wk2+", "7, 8, 9, 11, 12, 18, 22, 26", "H6m locked, C locked",
     "NoBLC1Z or H6 set"},
    {"H6", 2, "1_2+, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab-, 10+, 11_wk2+", "1, 4, 5, 8, 9, 11, 12, 18", "H6m locked, B locked",
     "BLC2Z may send"},
    {"H6", 3, "1_2+, 3_wk1+, 8_9cd+, 9ab-, 10+, 11_wk2+", "0, 2, 12, 18, 20, 23, 24, 25", "H6m locked, A locked",
     "BLC1W may send"},
    {"H6", 4, "1_2-, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab-, 10+, 11_wk2+", "0, 1, 8, 9, 11, 12, 18, 23, 24, 25", "H6m locked, A locked",
     "BLC1W may send"},
    // Route H8
    {"H8", 1, "1_2+, 3_wk1+, 4_5-, 6_7+, 8_9cd-, 9ab-, 10-, 11_wk2+", "3, 7, 8, 9, 11, 12, 18, 22, 26", "H8m locked, C locked",
     "NoBLC1Z or H8 set"},
    {"H8", 2, "1_2+, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab-, 10-, 11_wk2+", "1, 4, 5, 8, 9, 11, 12, 18", "H8m locked, B locked",
     "BLC2Z may send"},
    {"H8", 3, "1_2+, 3_wk1+, 8_9cd+, 9ab-, 10-, 11_wk2+", "0, 2, 3, 12, 18, 20, 23, 24, 25", "H8m locked, A locked",
     "BLC1W may send"},
    {"H8", 4, "1_2-, 3_wk1+, 4_5+, 6_7+, 8_9cd-, 9ab-, 10-, 11_wk2+", "0, 1, 8, 9, 11, 12, 18, 23, 24, 25", "H8m locked, A locked",
     "BLC1W may send"},
    // Route J8
    {"J8", 1, "21_wk11+, 25_wk12+, 28ab_30-, 28cd-, wk13+", "31, 34, 37, 38, 39", "J8m locked, P locked, W locked",
     "-"},
    // Route J6
    {"J6", 1, "22ab_26cd-, 22cd-, 26ab_27cd+, 28ab_30+", "27, 32, 37, 39", "J6m locked, P locked, W locked",
     "28cd- or wk13+"},
    {"J6", 2, "22ab_26cd+, 22cd-, 28ab_30-, 28cd+, wk13+", "27, 37, 38, 39", "J6m locked, P locked, W locked",
     "25_wk12- or 21_wk11+"},
    {"J6", 3, "22ab_26cd-, 22cd-, 23ab_24+, 26ab_27cd-, 27ab_29cd+", "27, 28, 30, 32", "J6m locked, O locked, T locked",
     "28cd- or wk13+"},
    // Route K
    {"K", 1, "22ab_26cd-, 22cd+, 26ab_27cd+, 28ab_30+", "27, 32, 37, 39", "Km locked, P locked, W locked",
     "28cd- or wk13+"},
    {"K", 2, "22ab_26cd+, 22cd+, 28ab_30-, 28cd+, wk13+", "27, 37, 38, 39", "Km locked, P locked, W locked",
     "25_wk12- or 21_wk11+"},
    {"K", 3, "22ab_26cd-, 22cd+, 23ab_24+, 26ab_27cd-, 27ab_29cd+", "27, 28, 30, 32", "Km locked, O locked",
     "28cd- or wk13+"},
    // Route L
    {"L", 1, "22ab_26cd+, 23ab_24+, 26ab_27cd+, 28ab_30+", "32, 33, 37, 38, 39", "Lm locked, P locked, W locked",
     "-"},
    {"L", 2, "22ab_26cd+, 23ab_24+, 26ab_27cd-, 27ab_29cd+", "28, 30, 32, 33", "Lm locked, O locked, T locked",
     "-"},
    // Route M
    {"M", 1, "22ab_26cd+, 23ab_24-, 23cd+, 26ab_27cd+, 27ab_29cd+, 28ab_30+", "32, 33, 35, 37, 38, 39", "Mm locked, P locked, W locked",
     "-"},
    {"M", 2, "23ab_24+, 23cd+, 26ab_27cd+, 27ab_29cd+", "28, 30, 35", "Mm locked, O locked, T locked",
     "-"},
    // Route N3
    {"N3", 1, "22ab_26cd+, 23ab_24-, 23cd-, 26ab_27cd+, 27ab_29cd+, 28ab_30+", "32, 33, 35, 37, 38, 39", "O locked, P locked, N3m locked, W locked",
     "-"},
    {"N3", 2, "23ab_24+, 23cd-, 26ab_27cd+, 27ab_29cd+", "28, 30, 35", "N3m locked, O locked, T locked",
     "-"},
    // Route O
    {"O", 1, "23ab_24+, 23cd+, 26ab_27cd+, 27ab_29cd+", "15, 30, 35", "Mm locked, Em set, Om locked, M locked",
     "C locked → 4_5- or 51-; B locked → 6_7- or 51-; A locked → 1_2- or 6_7- or 51-"},
    {"O", 2, "22ab_26cd+, 23ab_24+, 26ab_27cd-, 27ab_29cd+", "17, 30, 32, 33", "Lm locked, Fm set, Om locked, L locked",
     "A locked → 1_2+ or 6_7- or 8_9cd-; B locked → 6_7- or 8_9cd-; C locked → 4_5+ or 8_9cd-"},
    {"O", 3, "23ab_24+, 23cd-, 26ab_27cd+, 27ab_29cd+", "16, 30, 35", "N3m locked, D3m set, Om locked, N3 locked",
     "C locked → 4_5- or 51+; B locked → 6_7- or 51+; A locked → 1_2- or 6_7- or 51+"},
    {"O", 4, "22ab_26cd-, 22cd+, 23ab_24+, 26ab_27cd-, 27ab_29cd+", "21, 27, 30, 32", "Km locked, Gm set, Om locked, K locked",
     "A locked → 1_2- or 9ab-; B locked → 6_7- or 8_9cd+ or 9ab-; C locked → 4_5+ or 8_9cd+ or 9ab-; 28cd- or wk13+"},
    {"O", 5, "22ab_26cd-, 22cd-, 23ab_24+, 26ab_27cd-, 27ab_29cd+", "19, 27, 30, 32", "J6m locked, H6m set, Om locked, J6 locked",
     "A locked → 1_2- or 9ab- or 10-; B locked → 6_7- or 8_9cd+ or 9ab+ or 10-; C locked → 4_5+ or 8_9cd+ or 9ab+ or 10-; 28cd- or wk13+"},
    // Route P
    {"P", 1, "22ab_26cd+, 23ab_24-, 23cd+, 26ab_27cd+, 27ab_29cd+, 28ab_30+", "15, 32, 33, 35, 37, 38", "Mm locked, Em set, Pm locked, M locked",
     "C locked → 4_5- or 51-; B locked → 6_7- or 51-; A locked → 1_2- or 6_7- or 51-"},
    {"P", 2, "22ab_26cd+, 23ab_24+, 26ab_27cd+, 28ab_30+", "17, 32, 33, 37, 38", "Lm locked, Fm set, Pm locked, L locked",
     "A locked → 1_2+ or 6_7- or 8_9cd-; B locked → 6_7- or 8_9cd-; C locked → 4_5+ or 8_9cd-"},
    {"P", 3, "22ab_26cd+, 23ab_24-, 23cd-, 26ab_27cd+, 27ab_29cd+, 28ab_30+", "16, 32, 33, 35, 37, 38", "N3m locked, D3m set, Pm locked, N3 locked",
     "C locked → 4_5- or 51+; B locked → 6_7- or 51+; A locked → 1_2- or 6_7- or 51+"},
    {"P", 4, "22ab_26cd+, 22cd+, 28ab_30-, 28cd+, wk13+", "21, 27, 37, 38", "Km locked, Gm set, Pm locked, K locked",
     "A locked → 1_2- or 9ab-; B locked → 6_7- or 8_9cd+ or 9ab-; C locked → 4_5+ or 8_9cd+ or 9ab-; 25_wk12- or 21_wk11+"},
    {"P", 5, "22ab_26cd-, 22cd+, 26ab_27cd+, 28ab_30+", "21, 27, 32, 37", "Km locked, Gm set, Pm locked, K locked",
     "A locked → 1_2- or 9ab-; B locked → 6_7- or 8_9cd+ or 9ab-; C locked → 4_5+ or 8_9cd+ or 9ab-; 28cd- or wk13+"},
    {"P", 6, "22ab_26cd+, 22cd-, 28ab_30-, 28cd+, wk13+", "19, 27, 37, 38", "J6m locked, H6m set, Pm locked, J6 locked",
     "A locked → 1_2- or 9ab- or 10-; B locked → 6_7- or 8_9cd+ or 9ab+ or 10-; C locked → 4_5+ or 8_9cd+ or 9ab+ or 10-; 25_wk12- or 21_wk11+"},
    {"P", 7, "22ab_26cd-, 22cd-, 26ab_27cd+, 28ab_30+", "19, 27, 32, 37", "J6m locked, H6m set, Pm locked, J6 locked",
     "A locked → 1_2- or 9ab- or 10-; B locked → 6_7- or 8_9cd+ or 9ab+ or 10-; C locked → 4_5+ or 8_9cd+ or 9ab+ or 10-; 28cd- or wk13+"},
    {"P", 8, "21_wk11+, 25_wk12+, 28ab_30-, 28cd-, wk13+", "13, 31, 34, 37, 38", "J8m locked, H8m set, Pm locked, J8 locked",
     "A locked → 9ab- or 10+ or 1_2- and 9c+; B locked → 6_7- or 8_9cd+ or 9ab+ or 10+; C locked → 4_5+ or 8_9cd+ or 9ab+ or 10+"},
    // Route R
    {"R", 1, "-", "40, 43", "W locked",
     "RogatkiZamkniete; NoEAPO2L or R set; EAP2L may send"},
    // Route S
    {"S", 1, "-", "41, 42", "T locked",
     "RogatkiZamkniete; BLC1L may send"},
    // Route T
    {"T", 1, "-", "28, 41", "Om locked, S locked",
     "RogatkiZamkniete; NpBLCO1L; BLC1L no entry; 42 free or T set"},
    // Route W
    {"W", 1, "-", "37, 39, 40", "Pm locked, R locked",
     "RogatkiZamkniete; EAP2L no entry; 43 free or W set"},
}};
// clang-format on

}  // namespace nemb
