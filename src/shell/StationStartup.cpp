// Start-up of the running station, in its fixed order, and the closing question.
#include <chrono>

#include "common/Resources.h"
#include "desk/PulpityWbudowane.h"
#include "shell/Station.h"

namespace nemb {

namespace {

std::uint64_t ZiarnoZZegara() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::optional<std::vector<std::string>> ZasobWbudowany(const std::string& nazwa) {
    if (!findResource(nazwa)) return std::nullopt;
    return resourceLines(nazwa);
}

}  // namespace

std::optional<std::vector<std::string>> Station::wczytajZasob(const std::string& nazwa) {
    auto linie = opcje_.Zasob ? opcje_.Zasob(nazwa) : ZasobWbudowany(nazwa);
    if (!linie) {
        // A station built without some of its data still runs; the user is
        // told what is missing.
        Loguj("ERR", "Brak wbudowanych danych „" + nazwa + "”");
        brakujaceZasoby_.push_back(nazwa);
    }
    return linie;
}

bool Station::zaladujPulpit(TPulpit& pulpit, const std::string& nazwa) {
    const TPulpitWbudowany* opis = PulpitWbudowany(nazwa);
    auto linie = wczytajZasob(nazwa);
    if (!opis || !linie) return false;
    try {
        pulpit.WczytajObrazyStale();
        pulpit.SetTlo(obrazWbudowany(opis->tlo));
        if (!opis->dodatki.empty()) pulpit.SetDodatki(obrazWbudowany(opis->dodatki));
        if (!opis->podswKn.empty()) pulpit.SetPodswKn(obrazWbudowany(opis->podswKn));
        if (!opis->podswSz.empty()) pulpit.SetPodswSz(obrazWbudowany(opis->podswSz));
    } catch (const std::exception& e) {
        // A desk without its pictures stays empty; the rest of the station runs.
        Loguj("ERR", e.what());
        brakujaceZasoby_.push_back(nazwa);
        return false;
    }
    // The bulb failure chance is the fault level's, set before the desks load.
    pulpit.DwaNaraz = opis->dwaNaraz;
    pulpit.WczytajUklad(*linie);
    return true;
}

bool Station::Uruchom(const TOpcjeStartu& opcje) {
    Uruchomiony = false;
    Dziennik.OdbudujLog = false;
    opcje_ = opcje;
    brakujaceZasoby_.clear();
    std::vector<TKomunikat> startowe;

    try {
        // Settings, then the levels pushed into the components.
        Ustawienia.Wczytaj(opcje_.PlikUstawien);
        Dziennik.Logowanie = Ustawienia.W.Logowanie;
        SRK1.Debugmode = Ustawienia.W.DebugTSRK;
        Ustawienia.ZastosujWszystko();

        const TTrybStartu& tryb = Ustawienia.Tryb;
        bool plikStartowy = tryb.CzasPlikuStartowego != -1.0;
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

        Los.setSeed(opcje_.Ziarno ? *opcje_.Ziarno : ZiarnoZZegara());

        zaladujPulpit(PulpitTel, "KTE");
        if (zaladujPulpit(PulpitRadio, "RADIO")) {
            // The radio panel's surround takes the window's colour.
            const Rgb tlo = opcje_.KolorPrzycisku;
            PulpitRadio.ZmienTlo([tlo](Raster& r) {
                for (int y = 0; y < r.height(); ++y)
                    for (int x = 0; x < r.width(); ++x)
                        if (r.pixel(x, y) == Rgb{0, 255, 128}) r.setPixel(x, y, tlo);
            });
        }
        // The crossing panel's own set-up (the surround in the window's
        // colour, its record, flashing and lamps) joins its layout here with
        // the level-crossing systems.
        zaladujPulpit(erp5p, "ERP5");
        zaladujPulpit(Pulpit, "PULPIT");

        if (auto utr = wczytajZasob("UTR")) SRK1.WczytajUklad(*utr);

        if (tryb.CzasStartu != -1.0) SRK1.UstawCzas(tryb.CzasStartu);

        // The speed control stands at 1x from the start; the engine is told directly.
        Predkosc.UstawPoczatkowa(TPredkosc::Normalna);
        SRK1.Tempo = 1.0f;

        if (!brakujaceZasoby_.empty()) {
            std::string lista;
            for (const auto& n : brakujaceZasoby_) lista += (lista.empty() ? "„" : ", „") + n + "”";
            startowe.push_back({"Brak danych stacji", "Program nie zawiera wbudowanych danych: " + lista +
                                                          ". Te części stacji pozostaną puste."});
        }
        if (Ustawienia.W.Nazwisko == TUstawienia{}.Nazwisko && !plikStartowy)
            startowe.push_back({TytulNazwiska, ""});
        for (auto& k : startowe) Komunikaty.Dodaj(std::move(k.Tytul), std::move(k.Tekst));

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

bool Station::FormClose() {
    // The offer to save the state comes with the state files.
    return ui_.confirm("Zakończenie", "Na pewno chcesz zakończyć?");
}

}  // namespace nemb
