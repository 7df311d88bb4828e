// Start-up of the running station, in its fixed order, and the closing question.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/Resources.h"
#include "desk/PulpityWbudowane.h"
#include "shell/Station.h"
#include "shell/TimeTexts.h"

namespace nemb {

namespace {

std::uint64_t ZiarnoZZegara() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::optional<std::vector<std::string>> ZasobWbudowany(const std::string& nazwa) {
    if (!findResource(nazwa)) return std::nullopt;
    return resourceLines(nazwa);
}

// The key colour of a panel's surround.
constexpr Rgb KolorOtoczenia{0, 255, 128};

// How much of the key colour a pixel holds, 0..1, taking what it is mixed
// with as grey: the key is the only colour there with green far above red.
double UdzialOtoczenia(Rgb p) {
    if (p == KolorOtoczenia) return 1.0;
    return std::clamp((p.g - p.r) / 255.0, 0.0, 1.0);
}

// Gives a panel's surround the colour `tlo`: every pixel of the key colour,
// and the edge pixels smoothed into it (reached from such a pixel over
// pixels that still hold a visible share of it), get the key's share
// replaced, so no greenish rim stays at rounded corners.
void WypelnijOtoczenie(Raster& r, Rgb tlo) {
    const int w = r.width(), h = r.height();
    constexpr double Widoczny = 8.0 / 255.0;
    std::vector<char> odwiedzony(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> stos;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (r.pixel(x, y) == KolorOtoczenia) {
                odwiedzony[static_cast<std::size_t>(y) * w + x] = 1;
                stos.emplace_back(x, y);
            }
    std::vector<std::pair<int, int>> obszar;
    while (!stos.empty()) {
        const auto [x, y] = stos.back();
        stos.pop_back();
        obszar.emplace_back(x, y);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            char& o = odwiedzony[static_cast<std::size_t>(ny) * w + nx];
            if (o || UdzialOtoczenia(r.pixel(nx, ny)) < Widoczny) continue;
            o = 1;
            stos.emplace_back(nx, ny);
        }
    }
    auto skladowa = [](int p, double a, int z, int na) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(p + a * (na - z)), 0L, 255L));
    };
    for (const auto& [x, y] : obszar) {
        const Rgb p = r.pixel(x, y);
        const double a = UdzialOtoczenia(p);
        r.setPixel(x, y, {skladowa(p.r, a, KolorOtoczenia.r, tlo.r), skladowa(p.g, a, KolorOtoczenia.g, tlo.g),
                          skladowa(p.b, a, KolorOtoczenia.b, tlo.b)});
    }
}

}  // namespace

std::vector<std::string> Station::wczytajZasob(const std::string& nazwa) {
    auto linie = opcje_.Zasob ? opcje_.Zasob(nazwa) : ZasobWbudowany(nazwa);
    if (!linie) throw std::runtime_error("built-in resource \"" + nazwa + "\" is missing");
    return std::move(*linie);
}

void Station::zaladujPulpit(TPulpit& pulpit, const std::string& nazwa) {
    const TPulpitWbudowany* opis = PulpitWbudowany(nazwa);
    if (!opis) throw std::runtime_error("built-in desk \"" + nazwa + "\" is missing");
    std::vector<std::string> linie = wczytajZasob(nazwa);
    pulpit.WczytajObrazyStale();
    pulpit.SetTloZeZrodla([nazwa = std::string(opis->tlo)] { return obrazWbudowany(nazwa); });
    if (!opis->dodatki.empty()) pulpit.SetDodatki(obrazWbudowany(opis->dodatki));
    if (!opis->podswKn.empty()) pulpit.SetPodswKn(obrazWbudowany(opis->podswKn));
    if (!opis->podswSz.empty()) pulpit.SetPodswSz(obrazWbudowany(opis->podswSz));
    // The bulb failure chance stays the fault level's, set before the desks load.
    pulpit.DwaNaraz = opis->dwaNaraz;
    pulpit.WczytajUklad(linie);
}

bool Station::Uruchom(const TOpcjeStartu& opcje) {
    // The steps below keep their order; those of parts of the station not
    // built yet stand as named places where they belong.
    Uruchomiony = false;
    Dziennik.OdbudujLog = false;
    opcje_ = opcje;
    std::vector<TKomunikat> startowe;

    try {
        // Defaults: the members' own initial values.

        // Settings, then the levels pushed into the components.
        std::string bladUstawien;
        Ustawienia.Wczytaj(opcje_.PlikUstawien, &bladUstawien);
        Dziennik.Logowanie = Ustawienia.W.Logowanie;
        if (!bladUstawien.empty()) Loguj("ERR", bladUstawien);
        SRK1.Debugmode = Ustawienia.W.DebugTSRK;
        Ustawienia.ZastosujWszystko();
        // The check mark of "Wyłącz dzwonek": with the fault menu.

        // What saves killed half way in an earlier run left behind.
        usunPorzuconeZapisy();

        // The mode notice.
        const TTrybStartu& tryb = Ustawienia.Tryb;
        const bool plikStartowy = tryb.CzasPlikuStartowego != -1.0;
        if (!tryb.TrybTekst.empty()) {
            if (plikStartowy)
                startowe.push_back({"Tworzenie pliku startowego",
                                    "Program uruchomiony został w trybie tworzenia pliku startowego: " +
                                        tryb.TrybTekst + "."});
            else
                startowe.push_back({"Start od niestandardowej godziny",
                                    "Program uruchomiony został od niestandardowej godziny: " + tryb.TrybTekst +
                                        ". Brak pamięci o stanie modułów i położeniach składów."});
        }

        // Written orders: their archives and menu item, with the orders.

        // The generator; the numbers of the written orders and their blanks
        // are drawn right after it, with the orders.
        Los.setSeed(opcje_.Ziarno ? *opcje_.Ziarno : ZiarnoZZegara());
        Rozkazy.UstawDomyslne();

        // Further defaults (view, radio, telephone, technician, line-block
        // alarms, button queues) with their parts; the sounds' playing marks
        // start cleared.
        Dzwiek.Grane.fill(0);
        Komunikaty.PokazywanieKomunikatow = false;

        // Telephone lines and their names; the radio call points with the radio.
        Telefon.NazwijLinie();
        Radio.UstawDomyslne();

        // Telephone key panel.
        zaladujPulpit(PulpitTel, "KTE");
        // Radio panel; its surround takes the window's colour. The call
        // tone's length comes with the radio.
        zaladujPulpit(PulpitRadio, "RADIO");
        PulpitRadio.ZmienTlo([tlo = opcje_.KolorPrzycisku](Raster& r) { WypelnijOtoczenie(r, tlo); });
        // Local crossing panel, then its own set-up: surround, record, lamps.
        zaladujPulpit(erp5p, "ERP5");
        Przejazdy.InicjujERP5(opcje_.KolorOkna);
        // Remote crossing terminal with its sounds "rasp1" to "rasp3", and its crossing 1.
        Rasp.InicjujRASP(HostRASP::DzwiekiStacji[0], HostRASP::DzwiekiStacji[1], HostRASP::DzwiekiStacji[2]);
        Rasp.KonfigurujKM72034();
        // Main desk with its picture of lit lamps.
        zaladujPulpit(Pulpit, "PULPIT");

        // Track layout.
        SRK1.WczytajUklad(wczytajZasob("UTR"));

        // Timetable and the neighbour posts' timetables.
        ZaladujRozklad(startowe);

        // Custom start time.
        if (tryb.CzasStartu != -1.0) UstawCzasStartu(tryb.CzasStartu);

        // Timetable sheet.
        przygotujTabelke();

        // The interlocking and the fault registry.
        USRK.InicjujZaleznosci();
        // The fault dialog's lists take the registry's names.
        Kontrola.UtworzListy();

        // Speed 1x: the control stands there from the start; the engine is told directly.
        Predkosc.UstawPoczatkowa(TPredkosc::Normalna);
        SRK1.Tempo = 1.0f;

        // No built-in state is loaded: a plain start is Monday 00:00.

        if (Ustawienia.W.Nazwisko == TUstawienia{}.Nazwisko && !plikStartowy)
            startowe.push_back({TytulNazwiska, ""});
        for (auto& k : startowe) Komunikaty.Dodaj(std::move(k.Tytul), std::move(k.Tekst));

        // The register's first two scans at the first two ticks.
        Sepe.Rejestr.ZaplanujSkany();
        OstatniaMinutaZapisu = MinutaGodziny(SRK1.Czas());
        Uruchomiony = true;
        OdliczaniePoZapisie = 60000;
    } catch (const std::exception& e) {
        // Start-up ends at the failing step; the window stays, the simulation does not run.
        Loguj("ERR", e.what());
        ui_.ask(NazwaStacji, e.what(), MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    return true;
}

}  // namespace nemb
