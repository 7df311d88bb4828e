// The timetable sheet's data: rows, remark references and the remark list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "posts/TabelkaRozkladu.h"

namespace nemb {
namespace {

// Ten pixels a byte: widths easy to count.
int SzerokoscTabelki(std::string_view t) { return 10 * static_cast<int>(t.size()); }

TRJItem WierszTabelki(bool naTabelce, std::string uwagi, std::string uwagi2 = "", std::string ladunek = "") {
    TRJItem r;
    r.NaTabelce = naTabelce;
    r.Skad = "A";
    r.Dokad = "B";
    r.DniOpis = "D";
    r.Uwagi = std::move(uwagi);
    r.Uwagi2 = std::move(uwagi2);
    r.Ladunek = std::move(ladunek);
    return r;
}

TEST(TabelkaRozkladu, BracesHideTextFromTheSheet) {
    EXPECT_EQ(UsunKlamry("a{b}c{d}e"), "ace");
    EXPECT_EQ(UsunKlamry("a}b"), "ab");
    EXPECT_EQ(UsunKlamry("{kursuje w (1)-(5)}"), "");
}

TEST(TabelkaRozkladu, RowsShareNumberedRemarks) {
    std::vector<TRJItem> w = {
        WierszTabelki(true, "luzak"),
        WierszTabelki(true, "{kursuje w (1)-(5)}"),
        WierszTabelki(true, "luzak"),
        WierszTabelki(true, "a", "{x}LUZ", "węgiel"),
        WierszTabelki(true, "", "", "węgiel"),
        WierszTabelki(false, "poza {tabelką}"),
    };
    w[1].DniOpis = "";
    const TTabelkaRozkladu t = PrzygotujTabelke(w, SzerokoscTabelki);
    EXPECT_EQ(t.UwagiTabelki, (std::vector<std::string>{"luzak", "a; LUZ; ładunek: węgiel", "ładunek: węgiel"}));
    EXPECT_EQ(w[0].Odsylacze, "D 1)");
    EXPECT_EQ(w[1].Odsylacze, "") << "only a braced remark: no reference";
    EXPECT_EQ(w[2].Odsylacze, "D 1)");
    EXPECT_EQ(w[3].Odsylacze, "D 2)");
    EXPECT_EQ(w[4].Odsylacze, "D 3)");
    EXPECT_EQ(w[5].Odsylacze, "") << "not on the sheet";
    // The train list shows braced text without its braces, on every row.
    EXPECT_EQ(w[1].Uwagi, "kursuje w (1)-(5)");
    EXPECT_EQ(w[3].Uwagi2, "xLUZ");
    EXPECT_EQ(w[5].Uwagi, "poza tabelką");
    // "A - B" is 50 pixels; the sheet's rows and the remarks' lines.
    EXPECT_EQ(t.SzerTabelki, 50 + 696);
    EXPECT_EQ(t.Wysokosc, 6 * 25 + 3 * 20 + 35);
}

TEST(TabelkaRozkladu, RemarksAreWrappedToTheSheetsWidth) {
    std::vector<TRJItem> w = {WierszTabelki(true, "aaa bbb ccc"), WierszTabelki(true, std::string(80, 'x') + " y")};
    w[0].Skad = std::string(4, 's');  // "ssss - B": 80 pixels, lines up to 726
    const TTabelkaRozkladu t = PrzygotujTabelke(w, [](std::string_view s) {
        return s.size() == 11 ? 1000 : SzerokoscTabelki(s);  // "aaa bbb ccc" is too wide
    });
    EXPECT_EQ(t.SzerTabelki, 80 + 696);
    ASSERT_EQ(t.UwagiTabelki.size(), 2u);
    EXPECT_EQ(t.UwagiTabelki[0], "aaa bbb\\ccc");
    EXPECT_EQ(t.UwagiTabelki[1], std::string(80, 'x') + "\\y") << "a longer word stands alone";
    EXPECT_EQ(t.Wysokosc, 3 * 25 + 4 * 20 + 35);
}

TEST(TabelkaRozkladu, SheetWithoutRowsIsOneHeaderRow) {
    std::vector<TRJItem> w = {WierszTabelki(false, "x")};
    const TTabelkaRozkladu t = PrzygotujTabelke(w, SzerokoscTabelki);
    EXPECT_EQ(t.Wysokosc, 24);
    EXPECT_EQ(t.SzerTabelki, 0);
    EXPECT_TRUE(t.UwagiTabelki.empty());
}

}  // namespace
}  // namespace nemb
