// The timetable sheet's picture: cells, texts and the remarks under the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "posts/RysunekTabelki.h"

namespace nemb {
namespace {

// Ten pixels a byte; a line of text is 16 pixels high.
int Szerokosc(std::string_view t) { return 10 * static_cast<int>(t.size()); }
constexpr int WysokoscTekstu = 16;

// The last text drawn with these words (the remarks come after the rows,
// whose references read alike).
const TNapisTabelki* Napis(const TRysunekTabelki& r, const std::string& tekst) {
    for (auto n = r.Napisy.rbegin(); n != r.Napisy.rend(); ++n)
        if (n->Tekst == tekst) return &*n;
    return nullptr;
}

TRJItem Wiersz(std::string numer, std::string uwagi) {
    TRJItem r;
    r.NaTabelce = true;
    r.Numer = std::move(numer);
    r.KategoriaPelna = "ROJr";
    r.Tor = "2";
    r.Skad = "Wilamowice";
    r.Dokad = "Ślemień";
    r.Kolor = 255;
    r.Uwagi = std::move(uwagi);
    return r;
}

TEST(RysunekTabelki, LongRemarkIsDrawnLineByLineUnderTheTable) {
    // "Wilamowice - Ślemień" is 22 bytes: the sheet is 916 wide and a
    // remark line at most 866, i.e. 86 characters.
    const std::string dluga = std::string(60, 'a') + " " + std::string(30, 'b') + " " + std::string(40, 'c');
    std::vector<TRJItem> w = {Wiersz("34101", "krótka"), Wiersz("34102", dluga)};
    const TTabelkaRozkladu t = PrzygotujTabelke(w, Szerokosc);
    ASSERT_EQ(t.UwagiTabelki.size(), 2u);
    ASSERT_EQ(t.UwagiTabelki[1], std::string(60, 'a') + "\\" + std::string(30, 'b') + " " + std::string(40, 'c'));
    const TRysunekTabelki r = RysujTabelke(w, t, 800, Szerokosc, WysokoscTekstu);
    EXPECT_EQ(r.Szerokosc, 916);
    EXPECT_EQ(r.Wysokosc, 3 * 25 + 3 * 20 + 35);

    // Below the last row (y 50): the background to the bottom, "uwagi:",
    // then each remark's number with its lines 20 pixels apart.
    const TProstokatTabelki& tlo = r.Tla.back();
    EXPECT_EQ(tlo.Y, 75);
    EXPECT_EQ(tlo.Y + tlo.H, r.Wysokosc);
    struct Oczekiwany { std::string tekst; int x, y; };
    for (const Oczekiwany& o : std::vector<Oczekiwany>{
             {"uwagi:", 7, 75},
             {"1)", 7, 100},
             {"krótka", 35, 100},
             {"2)", 7, 120},
             {std::string(60, 'a'), 35, 120},
             {std::string(30, 'b') + " " + std::string(40, 'c'), 35, 140},
         }) {
        const TNapisTabelki* n = Napis(r, o.tekst);
        ASSERT_NE(n, nullptr) << o.tekst;
        EXPECT_EQ(n->X, o.x) << o.tekst;
        EXPECT_EQ(n->Y, o.y + 12 - 8) << o.tekst;
        EXPECT_EQ(n->Kolor, 0) << o.tekst;
    }
    EXPECT_EQ(Napis(r, "Wilamowice - Ślemień")->Kolor, 255) << "rows are written in their colour";
}

TEST(RysunekTabelki, ColumnsFollowThePicturesWidth) {
    std::vector<TRJItem> w = {Wiersz("34101", ""), Wiersz("X1", "")};
    w[1].Skad = "A";
    w[1].Dokad = "B";
    const TTabelkaRozkladu t = PrzygotujTabelke(w, Szerokosc);
    // A scroll box wider than the sheet widens the relation column.
    const TRysunekTabelki r = RysujTabelke(w, t, 1000, Szerokosc, WysokoscTekstu);
    EXPECT_EQ(r.Szerokosc, 1000);
    EXPECT_EQ(r.Wysokosc, 3 * 25 - 1) << "no remarks";
    ASSERT_EQ(r.Tla.size(), 3u * 13u);
    EXPECT_EQ(r.Tla[11].X, 542);
    EXPECT_EQ(r.Tla[11].W, 1000 - 682);
    EXPECT_EQ(r.Tla[12].X, 1000 - 139);
    EXPECT_EQ(r.Tla[12].W, 139);
    // Header titles centred: "rodz." is 50 wide in a 59 cell (30 - 25).
    EXPECT_EQ(Napis(r, "rodz.")->X, 5);
    EXPECT_EQ(Napis(r, "rodz.")->Y, 12 - 8);
    // The odd number stands left in its column, a number that is no integer
    // in the even column.
    const TNapisTabelki* nieparzysty = Napis(r, "34101");
    EXPECT_EQ(nieparzysty->X, 60 + 5);
    EXPECT_EQ(nieparzysty->Y, 25 + 4);
    EXPECT_EQ(Napis(r, "X1")->X, 120 + 5);
    // Track "2" is centred in 321..360: 321 + 20 (19.5 to even) - 5.
    EXPECT_EQ(Napis(r, "2")->X, 321 + 20 - 5);
}

}  // namespace
}  // namespace nemb
