// The state-file menus, the start-state menu and the closing question.
#include <filesystem>
#include <stdexcept>

#include "shell/Station.h"

namespace nemb {

namespace {
constexpr const char* FiltrStanu = "Stan symulacji (*.sav)";
constexpr const char* PytanieOZapis = "Czy chcesz zapisać stan symulacji?";
}  // namespace

void Station::Zapiszstansymulacji1Click() {
    if (NazwaPlikuStanu.empty()) {
        Zapiszstansymulacjijako1Click();
        return;
    }
    try {
        ZapiszStan(NazwaPlikuStanu);
        OdliczaniePoZapisie = 60000;
    } catch (const std::exception& e) {
        Loguj("ERR", e.what());
        ui_.ask(NazwaStacji, e.what(), MessageButtons::Ok, MessageIcon::Error);
    }
}

bool Station::Zapiszstansymulacjijako1Click() {
    std::optional<std::string> wybrany =
        ui_.saveFileName("Zapisz stan symulacji jako...", FiltrStanu, NazwaPlikuStanu);
    if (!wybrany) return false;
    std::string nazwa = *wybrany;
    if (MaleLitery(nazwa).find(".sav") == std::string::npos) nazwa += ".sav";
    // An overwrite declined leaves the name held before, as a cancelled
    // dialog does: the next "Zapisz stan symulacji" must not replace the
    // file the user has just chosen to keep.
    std::error_code ec;
    if (std::filesystem::exists(nazwa, ec) && !ui_.confirm("Zapis stanu", "Wybrany plik istnieje, nadpisać?"))
        return false;
    NazwaPlikuStanu = nazwa;
    try {
        ZapiszStan(nazwa);
    } catch (const std::exception& e) {
        Loguj("ERR", e.what());
        ui_.ask(NazwaStacji, e.what(), MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    OdliczaniePoZapisie = 60000;
    return true;
}

void Station::Wczytajstansymulacji1Click() {
    std::optional<std::string> nazwa = ui_.openFileName("Wczytaj stan symulacji", FiltrStanu);
    if (!nazwa) return;
    try {
        std::error_code ec;
        // A name that cannot be looked at is not "not found": the reader says why.
        if (!std::filesystem::exists(*nazwa, ec) && !ec) throw std::runtime_error("Nie znaleziono pliku.");
        WczytajStan(*nazwa, true);
    } catch (const std::exception& e) {
        ui_.ask(NazwaStacji, e.what(), MessageButtons::Ok, MessageIcon::Error);
    }
}

bool Station::zapytajOZapis(const std::string& tytul) {
    switch (ui_.ask(tytul, PytanieOZapis, MessageButtons::YesNoCancel, MessageIcon::Question)) {
        case MessageAnswer::Yes:
            // A save dialog given up gives the whole action up: the state
            // the user wanted to keep is not to be lost.
            return Zapiszstansymulacjijako1Click();
        case MessageAnswer::No: return true;
        default: return false;
    }
}

bool Station::StanStartowyDostepny(int n) const {
    // The built-in states were made with the built-in timetable: another
    // timetable's rows would not fit them.
    return n >= 1 && n <= 4 && !RozkladZewnetrzny && JestStanStartowy(n);
}

void Station::Rozpocznijod(int n) {
    if (!StanStartowyDostepny(n)) return;
    if (OdliczaniePoZapisie == 0 && !zapytajOZapis("Wybór godziny rozpoczęcia")) return;
    try {
        WczytajStan("START" + std::to_string(n), false);
    } catch (const std::exception& e) {
        ui_.ask(NazwaStacji, e.what(), MessageButtons::Ok, MessageIcon::Error);
    }
}

bool Station::FormClose() {
    if (!ui_.confirm("Zakończenie", "Na pewno chcesz zakończyć?")) return false;
    return zapytajOZapis("Zapis stanu");
}

}  // namespace nemb
