// The timetable's loading at start-up: which text, its tables, the posts'
// lines, and the sheet's data.
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "shell/Station.h"

namespace nemb {

namespace {

constexpr const char* TytulZewnetrznego = "Zewnętrzny rozkład jazdy";
constexpr const char* ZDomyslnym = ". Program uruchomiony został z domyślnym rozkładem jazdy.";

}  // namespace

void Station::ZaladujRozklad(std::vector<TKomunikat>& komunikaty) {
    auto przejmij = [this](TRozkladStacji&& r) {
        ParametryPociagow = std::move(r.ParametryPociagow);
        PozycjeRozkladu = std::move(r.PozycjeRozkladu);
        RozkladyPosterunkow = std::move(r.Posterunki);
    };
    RozkladZewnetrzny = false;

    std::string& plik = Ustawienia.W.Rozklad;
    if (!plik.empty()) {
        std::error_code ec;
        const std::string nazwa = "\"" + plik + "\"";
        if (!std::filesystem::exists(plik, ec)) {
            komunikaty.push_back({TytulZewnetrznego, "Nie znaleziono wybranego pliku: " + nazwa + ZDomyslnym});
        } else if (auto linie = WczytajPlikRozkladu(plik)) {
            // A bad line of the user's file is his to mend: he is told where,
            // and the program runs on the built-in timetable meanwhile.
            try {
                przejmij(CzytajRozklad(*linie));
                RozkladZewnetrzny = true;
                const TTrybStartu& tryb = Ustawienia.Tryb;
                const bool innyStart = tryb.CzasStartu != -1.0 || tryb.CzasPlikuStartowego != -1.0;
                komunikaty.push_back(
                    {TytulZewnetrznego,
                     "Wczytano rozkład jazdy z zewnętrznego pliku: " + nazwa +
                         (innyStart ? "."
                                    : ". Program uruchomiony został bez pamięci o stanie modułów i położeniach "
                                      "składów.")});
                return;
            } catch (const BladRozkladu& e) {
                const std::string tekst = "Błąd w pliku rozkładu jazdy " + nazwa + ", wiersz " +
                                          std::to_string(e.Wiersz()) + ", pole " + std::to_string(e.Pole()) +
                                          ": " + e.Powod() + ZDomyslnym;
                Loguj("ERR", tekst);
                komunikaty.push_back({TytulZewnetrznego, tekst});
            }
        } else {
            komunikaty.push_back({TytulZewnetrznego, "Nie można odczytać pliku: " + nazwa + ZDomyslnym});
        }
        plik.clear();
    }

    try {
        przejmij(CzytajRozklad(wczytajZasob("ROZKLAD")));
    } catch (const BladRozkladu& e) {
        SRK1.ZablokujPetle();
        throw std::runtime_error("Błąd przy wczytywaniu rozkładu jazdy na linii " + std::to_string(e.Wiersz()) +
                                 " (klasa wyjątku: \"BladRozkladu\", komunikat: \"" + e.what() + "\").");
    }
}

void Station::przygotujTabelke() {
    Tabelka = PrzygotujTabelke(PozycjeRozkladu, opcje_.SzerokoscTekstuTabelki ? opcje_.SzerokoscTekstuTabelki
                                                                              : SzerokoscTekstu(SzerokoscPrzyblizona));
}

}  // namespace nemb
