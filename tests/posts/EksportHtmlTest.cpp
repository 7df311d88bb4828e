// The timetable sheet as an HTML page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/CodePage.h"
#include "posts/EksportHtml.h"
#include "posts/WierszTabelki.h"

namespace nemb {
namespace {

TRJItem Wiersz(std::string numer, std::int32_t kolor) {
    TRJItem r;
    r.NaTabelce = true;
    r.KategoriaPelna = "ROJr";
    r.Numer = std::move(numer);
    r.Kolor = kolor;
    r.KodSkad = "wi";
    r.KodDokad = "tw";
    r.OdjazdPoprz = "23:56";
    r.Przyjazd = "00:04";
    r.Tor = "2";
    r.Postoj = "8";
    r.Odjazd = "00:12";
    r.PrzyjazdNast = "00:15";
    r.Skad = "Wilamowice";
    r.Dokad = "Ślemień";
    r.DniOpis = "D";
    return r;
}

// A small timetable: an odd and an even train in red and blue, a train
// without a track and times in black, one that is not on the sheet, and
// remarks with markup characters in them.
std::vector<TRJItem> MalyRozklad() {
    std::vector<TRJItem> w = {Wiersz("34101", 255), Wiersz("34102", 16711680), Wiersz("LZ1", 0),
                              Wiersz("34104", 0)};
    w[0].Uwagi = "kursuje <do> Ślemienia & z powrotem";
    w[1].Ladunek = "węgiel";
    w[2].Tor = "";
    w[2].Przyjazd = "";
    w[2].Postoj = "";
    w[2].KodSkad = "none";
    w[2].Skad = "Testowo <Fabryczne>";
    w[2].Uwagi = "kursuje <do> Ślemienia & z powrotem";
    w[3].NaTabelce = false;
    return w;
}

std::string Plik(const std::string& nazwa) {
    std::ifstream f(std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(EksportHtml, SmallTimetableMatchesTheGoldenPage) {
    std::vector<TRJItem> w = MalyRozklad();
    // Widths that wrap the first remark on the sheet: the page joins its
    // lines again.
    const TTabelkaRozkladu t = PrzygotujTabelke(w, [](std::string_view s) {
        return static_cast<int>(s.size()) * (s.rfind("kursuje", 0) == 0 ? 40 : 10);
    });
    ASSERT_NE(t.UwagiTabelki.at(0).find('\\'), std::string::npos);
    const std::string bajty = BajtyStrony(StronaRozkladu(w, t));
    EXPECT_EQ(bajty, Plik("rozklad.html.expected"));
}

TEST(EksportHtml, RowCellsAndColours) {
    TRJItem r = Wiersz("34101", 255);
    r.Tor = "";
    const std::string w = WierszHtml(r);
    EXPECT_NE(w.find("<td align=center style=\"color: #FF0000\">ROJr</td>"), std::string::npos) << w;
    EXPECT_NE(w.find("<td style=\"color: #FF0000\">34101</td><td style=\"color: #FF0000\">&nbsp;</td>"),
              std::string::npos)
        << w;
    EXPECT_NE(w.find("<td align=center style=\"border-left: solid 1px #000000; color: #FF0000\">00:04</td>"),
              std::string::npos)
        << w;
    EXPECT_NE(w.find("<td align=center style=\"color: #FF0000\">&nbsp;</td>"), std::string::npos)
        << "no track: the cell keeps its borders";
    r.Kolor = 16711680;
    EXPECT_NE(WierszHtml(r).find("color: #0000FF"), std::string::npos);
    r.Kolor = 0;
    const std::string czarny = WierszHtml(r);
    EXPECT_EQ(czarny.find("color"), std::string::npos) << czarny;
    EXPECT_NE(czarny.find("<td align=center style=\"border-left: solid 1px #000000\">00:04</td>"), std::string::npos);
}

TEST(EksportHtml, TextIsEscapedAndWrittenInIso88592) {
    TRJItem r = Wiersz("1", 0);
    r.Skad = "Testowo <Fabryczne> & co";
    EXPECT_NE(WierszHtml(r).find("<td>Testowo &lt;Fabryczne&gt; &amp; co - Ślemień</td>"), std::string::npos);
    // Ś and ą differ between the two Polish code pages; ń does not.
    EXPECT_EQ(BajtyStrony({"Ślemień ą ź Ą Ź ś"}), "\xA6lemie\xF1 \xB1 \xBC \xA1 \xAC \xB6\r\n");
}

TEST(EksportHtml, ExternalTimetableLineWithMarkupIsEscaped) {
    // A user's timetable file, in code page 1250, with "<" in its relation
    // and its remark.
    const std::string linia =
        "1,2 0 1-5 04:02 80 100 2 10 -3 30 34101 4 none none 0 EN57,13,2 1,4 S,R 04:07 none none none none none tz "
        "wi none S5 0 ROJr 04:02 04:06 1b 04:10 <Zachód> Wilamowice D a_<_b_&_c 1 1 none none "
        "Stałego_kursowania Roczny 0 0 0";
    const auto plik = std::filesystem::path(::testing::TempDir()) / "rozklad-znaczniki.txt";
    std::ofstream(plik, std::ios::binary) << utf8ToCp1250(linia) << "\r\n";
    const auto linie = WczytajPlikRozkladu(plik);
    std::filesystem::remove(plik);
    ASSERT_TRUE(linie);
    TRozkladStacji r = CzytajRozklad(*linie);
    const TTabelkaRozkladu t = PrzygotujTabelke(r.PozycjeRozkladu, SzerokoscPrzyblizona);
    const std::string bajty = BajtyStrony(StronaRozkladu(r.PozycjeRozkladu, t));
    EXPECT_NE(bajty.find("<td>&lt;Zach\xF3" "d&gt; - Wilamowice</td>"), std::string::npos) << bajty;
    EXPECT_NE(bajty.find("\r\n1) a &lt; b &amp; c<br>\r\n"), std::string::npos) << bajty;
    EXPECT_EQ(bajty.find("<Zach"), std::string::npos);
}

TEST(EksportHtml, StationCodesAndFileNames) {
    for (auto [kod, skrot] : std::vector<std::pair<const char*, const char*>>{
             {"none", ""}, {"wi", "Wi"}, {"tz", "TZ"}, {"sl", "Śl"}, {"SL", "Śl"}, {"tw", "tw"}, {"TM", "tm"}})
        EXPECT_EQ(SkrotStacji(kod), skrot) << kod;
    // With "*.html" chosen every file whose own name has no ".htm" in it,
    // in any case, gets ".html" (a folder's says nothing); with "*.*"
    // every name stays as it is.
    const struct {
        const char* nazwa;
        bool filtrHtml;
        const char* plik;
    } nazwy[] = {
        {"rozklad", true, "rozklad.html"},
        {"rozklad.txt", true, "rozklad.txt.html"},
        {"rozklad.", true, "rozklad..html"},
        {"katalog.v2/rozklad", true, "katalog.v2/rozklad.html"},
        {"/a/strony.htm/rozklad", true, "/a/strony.htm/rozklad.html"},
        {"Stare.HTML/r.Htm", true, "Stare.HTML/r.Htm"},
        {"rozklad.html", true, "rozklad.html"},
        {"rozklad.HTM", true, "rozklad.HTM"},
        {"r.Htm.txt", true, "r.Htm.txt"},
        {"rozklad", false, "rozklad"},
        {"rozklad.txt", false, "rozklad.txt"},
    };
    for (const auto& n : nazwy) EXPECT_EQ(NazwaPlikuStrony(n.nazwa, n.filtrHtml), n.plik) << n.nazwa;
}

}  // namespace
}  // namespace nemb
