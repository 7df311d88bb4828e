/*
 * Asks for a file, confirms an overwrite, then builds the page and writes it; each step that fails
 * or is refused ends with false.
 */
#include "app/EksportRozkladu.h"

#include <filesystem>

#include "common/BledyPlikow.h"
#include "posts/EksportHtml.h"

bool EksportujRozklad(nemb::UserInterface& ui, const std::vector<nemb::TRJItem>& pozycje,
                      const nemb::TTabelkaRozkladu& tabelka) {
    constexpr const char* Tytul = "Eksport rozkładu";
    int filtr = 0;
    auto wybrany = ui.saveFileNameWithFilter(Tytul, "*.html (*.html);;*.* (*.*)", "", filtr);
    if (!wybrany) return false;
    const std::string plik = nemb::NazwaPlikuStrony(*wybrany, filtr == 0);
    // With the error code `exists` does not throw: a path that cannot be examined counts as
    // absent, no question is asked, and the write itself decides.
    std::error_code ec;
    if (std::filesystem::exists(plik, ec) && !ui.confirm(Tytul, "Wybrany plik istnieje. Nadpisać?")) return false;
    if (const nemb::TBladZapisu blad = nemb::ZapiszStrone(plik, nemb::StronaRozkladu(pozycje, tabelka))) {
        // A page that was not written must not pass for a saved one.
        ui.inform(Tytul, nemb::NieMoznaZapisac(plik, blad), nemb::MessageIcon::Error);
        return false;
    }
    return true;
}
