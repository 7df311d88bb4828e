#include "StanyStartowe.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <stdexcept>

#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"

namespace nemb::startstates {

const std::array<TStanStartowy, 4> StanyStartowe = {{
    {"START1", "1 06:00", "1 05:45"},
    {"START2", "1 18:00", "1 17:45"},
    {"START3", "6 06:00", "6 05:45"},
    {"START4", "6 18:00", "6 17:45"},
}};

namespace {

// Beyond this many simulated seconds before the moment the run is pushed
// back to the top speed whenever something held it down; closer in, the
// start-file mode's own slow-down brings it to the moment.
constexpr double PoczatekZwolnienia = 70.0;
// A run that has not written its file after this much real time has failed.
constexpr std::uint64_t NajdluzszyBieg = 8ull * 24 * 3600 * 1000 / 100;

}  // namespace

std::vector<std::uint8_t> ZrobStanStartowy(const TStanStartowy& s, const std::filesystem::path& folderRoboczy,
                                           std::ostream& raport) {
    std::filesystem::create_directories(folderRoboczy);
    const std::filesystem::path ini = folderRoboczy / "nemb.ini";
    std::ofstream(ini) << "[Debugowanie]\nStart=" << s.poczatek << "\nZapis=" << s.moment << "\n";

    ScriptedUserInterface ui;
    Station st(ui);
    TOpcjeStartu opcje;
    opcje.PlikUstawien = ini;
    opcje.Ziarno = 1;
    opcje.FolderZapisow = folderRoboczy;
    if (!st.Uruchom(opcje)) throw std::runtime_error(std::string(s.nazwa) + ": start-up failed");
    // The file's name is the start-file mode's own: pn0600.sav and the like.
    const std::set<std::filesystem::path> przed = [&] {
        std::set<std::filesystem::path> p;
        for (const auto& e : std::filesystem::directory_iterator(folderRoboczy)) p.insert(e.path());
        return p;
    }();

    const double& cel = st.Ustawienia.Tryb.CzasPlikuStartowego;
    if (cel == -1.0) throw std::runtime_error(std::string(s.nazwa) + ": the start-file mode is not on");
    // The mode turns itself off once it has written its file.
    for (std::uint64_t t = 0; st.Ustawienia.Tryb.CzasPlikuStartowego != -1.0; t += 10) {
        if (t > NajdluzszyBieg) throw std::runtime_error(std::string(s.nazwa) + ": no start file was written");
        double zostalo = cel - st.SRK1.Czas();
        if (zostalo < 0) zostalo += 7.0;
        if (zostalo * 86400.0 > PoczatekZwolnienia) st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
        st.Krok(10);
        st.Timer1Timer();
        if (st.SRK1.PetlaZablokowana())
            throw std::runtime_error(std::string(s.nazwa) + ": the run stopped on an error");
    }
    for (const std::string& l : st.Dziennik.Linie) raport << s.nazwa << " log " << l << '\n';
    for (const auto& r : ui.requests) raport << s.nazwa << " ask \"" << r.title << "\" \"" << r.text << "\"\n";

    std::filesystem::path plik;
    for (const auto& e : std::filesystem::directory_iterator(folderRoboczy))
        if (!przed.count(e.path()) && e.path().extension() == ".sav") plik = e.path();
    if (plik.empty()) throw std::runtime_error(std::string(s.nazwa) + ": the start file is missing");
    std::ifstream f(plik, std::ios::binary);
    std::vector<std::uint8_t> bajty{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::filesystem::remove(plik);
    std::filesystem::remove(ini);
    raport << s.nazwa << " made from " << plik.filename().string() << ", " << bajty.size() << " bytes\n";
    return bajty;
}

}  // namespace nemb::startstates
