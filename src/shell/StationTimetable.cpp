// The timetable's loading at start-up: which text, its tables, the posts'
// lines, and the sheet's data.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "common/BledyPlikow.h"
#include "shell/Station.h"

namespace nemb {

namespace {

constexpr const char* TytulZewnetrznego = "Zewnętrzny rozkład jazdy";
constexpr const char* ZDomyslnym = ". Program uruchomiony został z domyślnym rozkładem jazdy.";

constexpr std::array<const char*, 4> NazwyPosterunkow = {"TestowoW", "TestowoZ", "Wilamowice", "DEDIDO"};

// The trains each neighbouring station reads from its lines, or the
// messages of the lines it could not read, each naming the post, the line
// of the text and the train. Every post is tried, whatever the others did.
struct TRozkladyPosterunkow {
    std::array<std::vector<TPoc>, 4> Pociagi;
    std::vector<std::string> Bledy;
};

TRozkladyPosterunkow CzytajPosterunki(const std::array<TPostR*, 4>& posterunki,
                                     const std::array<TRozkladPosterunku, 4>& linie) {
    TRozkladyPosterunkow w;
    for (std::size_t i = 0; i < posterunki.size(); ++i) {
        try {
            w.Pociagi[i] = posterunki[i]->CzytajRozklad(linie[i].Linie);
        } catch (const BladRozkladuPosterunku& e) {
            const auto k = static_cast<std::size_t>(e.Linia() - 1);
            const int wiersz = k < linie[i].Wiersze.size() ? linie[i].Wiersze[k] : e.Linia();
            w.Bledy.push_back("Błąd przy wczytywaniu rozkładu jazdy posterunku " + std::string(NazwyPosterunkow[i]) +
                              " na linii " + std::to_string(wiersz) + ", pociąg " + e.Numer() + ": " + e.Powod());
        }
    }
    return w;
}

}  // namespace

void Station::ZaladujRozklad(std::vector<TKomunikat>& komunikaty) {
    auto przejmij = [this](TRozkladStacji&& r) {
        ParametryPociagow = std::move(r.ParametryPociagow);
        PozycjeRozkladu = std::move(r.PozycjeRozkladu);
        RozkladyPosterunkow = std::move(r.Posterunki);
    };
    RozkladZewnetrzny = false;

    // The user's timetable taken over when every line of it reads, the
    // posts' lines too; false when one does not (it is logged).
    auto zewnetrzny = [&](const std::vector<std::string>& linie, const std::string& nazwa) {
        TRozkladStacji r = CzytajRozklad(linie);
        TRozkladyPosterunkow posterunki = CzytajPosterunki(PosterunkiR(), r.Posterunki);
        if (posterunki.Bledy.empty()) {
            przejmij(std::move(r));
            for (std::size_t i = 0; i < posterunki.Pociagi.size(); ++i) {
                PosterunkiR()[i]->UsunRozklad();
                PosterunkiR()[i]->PrzyjmijRozklad(std::move(posterunki.Pociagi[i]));
            }
            RozkladZewnetrzny = true;
            const TTrybStartu& tryb = Ustawienia.Tryb;
            const bool innyStart = tryb.CzasStartu != -1.0 || tryb.CzasPlikuStartowego != -1.0;
            komunikaty.push_back(
                {TytulZewnetrznego,
                 "Wczytano rozkład jazdy z zewnętrznego pliku: " + nazwa +
                     (innyStart ? "."
                                : ". Program uruchomiony został bez pamięci o stanie modułów i "
                                  "położeniach składów.")});
            return true;
        }
        // The posts' lines are the file's lines too: a bad one
        // refuses the file like any other bad line.
        for (const std::string& b : posterunki.Bledy) Loguj("ERR", b);
        komunikaty.push_back({TytulZewnetrznego, "Błąd w pliku rozkładu jazdy " + nazwa + ": " +
                                                     posterunki.Bledy.front() + ZDomyslnym});
        return false;
    };

    std::string& plik = Ustawienia.W.Rozklad;
    if (!plik.empty()) {
        std::error_code ec;
        const std::string nazwa = "\"" + plik + "\"";
        // A name that cannot be looked at is read for its reason.
        if (!std::filesystem::exists(plik, ec) && !ec) {
            const std::string tekst = "Nie znaleziono wybranego pliku: " + nazwa + ZDomyslnym;
            Loguj("ERR", tekst);
            komunikaty.push_back({TytulZewnetrznego, tekst});
        } else {
            // A bad line of the user's file is his to mend: he is told where,
            // and the program runs on the built-in timetable meanwhile.
            try {
                int blad = 0;
                const auto linie = WczytajPlikRozkladu(plik, &blad);
                if (!linie || linie->empty()) {
                    // A folder, an unreadable or an empty file.
                    const std::string tekst =
                        !linie ? "Nie można odczytać pliku " + nazwa + ": " + PowodBleduPliku(blad) + ZDomyslnym
                               : "Błąd w pliku rozkładu jazdy " + nazwa + ": plik jest pusty, nie ma w nim pociągów" +
                                     ZDomyslnym;
                    Loguj("ERR", tekst);
                    komunikaty.push_back({TytulZewnetrznego, tekst});
                } else if (zewnetrzny(*linie, nazwa)) {
                    return;
                }
            } catch (const BladRozkladu& e) {
                const std::string tekst = "Błąd w pliku rozkładu jazdy " + nazwa + ", wiersz " +
                                          std::to_string(e.Wiersz()) + ", pole " + std::to_string(e.Pole()) +
                                          ": " + e.Powod() + ZDomyslnym;
                Loguj("ERR", tekst);
                komunikaty.push_back({TytulZewnetrznego, tekst});
            }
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
    // Every post gets the lines it can read; a line one cannot read is
    // logged and ends start-up as the station's own bad lines do.
    TRozkladyPosterunkow posterunki = CzytajPosterunki(PosterunkiR(), RozkladyPosterunkow);
    for (std::size_t i = 0; i < posterunki.Pociagi.size(); ++i) {
        PosterunkiR()[i]->UsunRozklad();
        PosterunkiR()[i]->PrzyjmijRozklad(std::move(posterunki.Pociagi[i]));
    }
    if (!posterunki.Bledy.empty()) {
        for (const std::string& b : posterunki.Bledy) Loguj("ERR", b);
        SRK1.ZablokujPetle();
        std::string tekst;
        for (const std::string& b : posterunki.Bledy) tekst += (tekst.empty() ? "" : "\n") + b + ".";
        throw std::runtime_error(tekst);
    }
}

void Station::przygotujTabelke() {
    Tabelka = PrzygotujTabelke(PozycjeRozkladu, opcje_.SzerokoscTekstuTabelki ? opcje_.SzerokoscTekstuTabelki
                                                                              : SzerokoscTekstu(SzerokoscPrzyblizona));
}

}  // namespace nemb
