#pragma once
// The timetable sheet as an HTML page: the sheet's rows, columns and
// numbered remarks, in its font and the rows' colours, in ISO-8859-2.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/BledyPlikow.h"
#include "posts/Rozklad.h"
#include "posts/TabelkaRozkladu.h"

namespace nemb {

// A text as HTML cell content: &, < and > become entities.
std::string TekstHtml(std::string_view tekst);

// A built line of the page with every empty cell given "&nbsp;", so that it
// keeps its borders.
std::string KomorkaHtml(std::string_view linia);

// The table line of one sheet row.
std::string WierszHtml(const TRJItem& r);

// The page's lines (UTF-8): the fixed head, the header row, one line per
// sheet row in table order, and the remarks when there are any.
std::vector<std::string> StronaRozkladu(const std::vector<TRJItem>& pozycje, const TTabelkaRozkladu& tabelka);

// The file name the export writes to: with the dialog's first filter
// ("*.html") ".html" is appended when the file's own name (not its
// folders') has no ".htm" in it, in any case; a name saved with "*.*" is
// kept as it is.
std::string NazwaPlikuStrony(std::string nazwa, bool filtrHtml = true);

// The page's bytes as written: ISO-8859-2, each line ended by CR LF.
std::string BajtyStrony(const std::vector<std::string>& linie);

// Writes the page whole or not at all, as the safe writer does: nothing,
// or why it failed, and then an existing file is as it was and a new one
// is not made.
TBladZapisu ZapiszStrone(const std::filesystem::path& plik, const std::vector<std::string>& linie);

}  // namespace nemb
