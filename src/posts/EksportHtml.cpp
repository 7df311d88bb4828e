/*
 * Builds the timetable page as a list of UTF-8 text lines and writes it out as ISO-8859-2.
 * StronaRozkladu puts the fixed head and header row first, then calls WierszHtml for each row
 * marked for the sheet, then adds the numbered remarks. Text passes through TekstHtml before any
 * markup is put around it, and KomorkaHtml fills empty cells only on the finished line.
 * ZapiszStrone takes the list, has BajtyStrony join and convert it, and hands the bytes to the
 * file writer.
 */
#include "posts/EksportHtml.h"

#include <cstdio>

#include "common/CodePage.h"
#include "common/TextHelpers.h"
#include "common/ZapisPliku.h"
#include "posts/WierszTabelki.h"

namespace nemb {

namespace {

constexpr const char* Krawedz = "border-left: solid 1px #000000";

// The colour as RRGGBB; the value holds red in its low byte.
std::string KolorHtml(std::int32_t kolor) {
    // Unsigned, so that the shifts and the %X conversions are well defined. 0x000000FF, pure red,
    // gives "FF0000".
    const auto k = static_cast<std::uint32_t>(kolor);
    char b[8];
    std::snprintf(b, sizeof b, "%02X%02X%02X", k & 0xFFu, (k >> 8) & 0xFFu, (k >> 16) & 0xFFu);
    return b;
}

void ZamienWszystkie(std::string& s, std::string_view co, std::string_view na) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. The
    // searched text must not be empty, or the loop would not end.
    for (std::size_t p = s.find(co); p != std::string::npos; p = s.find(co, p + na.size())) s.replace(p, co.size(), na);
}

}  // namespace

std::string TekstHtml(std::string_view tekst) {
    std::string w;
    w.reserve(tekst.size());
    // One pass over the input, so the "&" of an entity just produced is not escaped again. UTF-8
    // letters pass through bytewise, as their bytes never equal these three characters.
    for (char c : tekst) {
        switch (c) {
            case '&': w += "&amp;"; break;
            case '<': w += "&lt;"; break;
            case '>': w += "&gt;"; break;
            default: w += c;
        }
    }
    return w;
}

std::string KomorkaHtml(std::string_view linia) {
    std::string w(linia);
    // Works only on escaped text: a cell ending in ">" has become "&gt;" by then, so "></td>" can
    // only be an opening tag with nothing after it.
    ZamienWszystkie(w, "></td>", ">&nbsp;</td>");
    return w;
}

std::string WierszHtml(const TRJItem& r) {
    const std::string kolor = KolorHtml(r.Kolor);
    const std::string a = r.Kolor == 0 ? "" : " style=\"color: #" + kolor + "\"";
    // Border and colour share one style attribute, because HTML ignores a second one on the same
    // tag.
    const std::string b =
        std::string(" style=\"") + Krawedz + (r.Kolor == 0 ? "" : "; color: #" + kolor) + "\"";
    // The cells must come in the order of the header row in StronaRozkladu, since alignment and
    // borders below go by index.
    const auto komorki = KomorkiWiersza(r);
    std::string w = "<tr>";
    for (std::size_t i = 0; i < komorki.size(); ++i) {
        w += "<td";
        // The two number cells and the relation and remarks stand at the left.
        if (i != 1 && i != 2 && i < komorki.size() - 2) w += " align=center";
        // "prz." and "prz.s." draw the double line before them.
        w += (i == 5 || i == 9) ? b : a;
        w += '>';
        w += TekstHtml(komorki[i]);
        w += "</td>";
    }
    return KomorkaHtml(w + "</tr>");
}

std::vector<std::string> StronaRozkladu(const std::vector<TRJItem>& pozycje, const TTabelkaRozkladu& tabelka) {
    const std::string czcionka = "font-family: Verdana; font-size: 10pt; font-style: italic";
    // The charset named here must stay the one BajtyStrony converts to.
    std::vector<std::string> s = {
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
        "<html><head>",
        "<title>Rozkład jazdy</title>",
        "<meta name=\"Generator\" content=\"NEMB\">",
        "<meta http-equiv=\"Content-type\" content=\"text/html; charset=iso-8859-2\">",
        "<style type=\"text/css\"><!--",
        "td{border-right: solid 1px #000000; border-bottom: solid 1px #000000; " + czcionka + "}",
        "body{" + czcionka + "}",
        "--></style>",
        "</head><body>",
        "<table cellpadding=5 cellspacing=0 border=0 style=\"border-left: solid 1px #000000; border-top: solid 1px "
        "#000000\">",
        "<tr><td width=50 align=center>rodz.</td><td width=55 align=center>nieparz.</td><td width=55 "
        "align=center>parz.</td><td width=35 align=center>z</td><td width=40 align=center>odj.s.</td><td width=40 "
        "align=center style=\"border-left: solid 1px #000000\">prz.</td><td width=35 align=center>tor</td><td "
        "width=35 align=center>post.</td><td width=40 align=center>odj.</td><td width=40 align=center "
        "style=\"border-left: solid 1px #000000\">prz.s.</td><td width=35 "
        "align=center>do</td><td>relacja</td><td width=130 align=center>uwagi</td></tr>",
    };
    for (const TRJItem& r : pozycje)
        if (r.NaTabelce) s.push_back(WierszHtml(r));
    s.push_back("</table><br>");
    if (!tabelka.UwagiTabelki.empty()) {
        s.push_back("uwagi:<br><br>");
        for (std::size_t i = 0; i < tabelka.UwagiTabelki.size(); ++i) {
            // The sheet's wrapped lines flow again as one text.
            std::string uwaga = tabelka.UwagiTabelki[i];
            for (char& c : uwaga)
                if (c == '\\') c = ' ';
            s.push_back(std::to_string(i + 1) + ") " + KomorkaHtml(TekstHtml(uwaga)) + "<br>");
        }
    }
    s.push_back("</body></html>");
    return s;
}

std::string NazwaPlikuStrony(std::string nazwa, bool filtrHtml) {
    // A folder's ".htm" says nothing of the file.
    const std::size_t ukosnik = nazwa.rfind('/');
    // "a.htm/plan" is judged by "plan" and becomes "a.htm/plan.html", while "plan.HTM" stays as it
    // is.
    const std::string wlasna = ukosnik == std::string::npos ? nazwa : nazwa.substr(ukosnik + 1);
    if (filtrHtml && MaleAscii(wlasna).find(".htm") == std::string::npos) nazwa += ".html";
    return nazwa;
}

std::string BajtyStrony(const std::vector<std::string>& linie) {
    std::string tekst;
    for (const std::string& l : linie) tekst += l + "\r\n";
    return utf8ToIso88592(tekst);
}

TBladZapisu ZapiszStrone(const std::filesystem::path& plik, const std::vector<std::string>& linie) {
    const std::string bajty = BajtyStrony(linie);
    return ZapiszPlik(plik, bajty.data(), bajty.size());
}

}  // namespace nemb
