// The tick: the engine's main step driven by the window, the phases that
// answer its OnTimer, and the one trap for every error inside the step.
#include <algorithm>

#include "common/Rounding.h"
#include "shell/Station.h"
#include "shell/TextHelpers.h"
#include "shell/TimeTexts.h"

namespace nemb {

void Station::Krok(std::uint32_t msRzeczywiste) {
    ZegarRzeczywisty.advance(msRzeczywiste);
    faza_ = {};
    try {
        SRK1.Krok();
    } catch (const std::exception& e) {
        wykolejenie(&e);
    } catch (...) {
        wykolejenie(nullptr);
    }
}

std::string Station::miejsceBledu() const {
    // The sub-steps run after OnTimer has returned, so a pass standing means
    // the error came from the pass or from a handler it fired.
    if (SRK1.Przebieg != 0) return "TSRK." + std::string(TSRK::NazwaPrzebiegu(SRK1.Przebieg));
    if (!faza_.empty()) return std::string(faza_);
    return "TSRK.Krok";
}

std::string Station::RaportBledu(const std::string& miejsce, const std::exception* e) {
    std::string r = "Nastąpiło wykolejenie programu w głównej procedurze czasowej, miejsce: " + miejsce;
    if (e) r += " (klasa wyjątku: \"" + NazwaKlasy(*e) + "\", komunikat: \"" + e->what() + "\")";
    r += ".";
    return r;
}

void Station::wykolejenie(const std::exception* e) {
    std::string miejsce = miejsceBledu();
    faza_ = {};
    // The engine stays frozen at the moment of the failure until the user
    // unlocks it; what follows must not throw again.
    try {
        SRK1.ZablokujPetle();
    } catch (...) {
        SRK1.ZdalnaBlokada = true;
    }
    std::string raport = RaportBledu(miejsce, e);
    try {
        Loguj("ERR", raport);
    } catch (...) {
    }
    // The state at the moment of the failure goes to "error.sav"; the
    // outcome adds a sentence to the report.
    try {
        raport += zapiszStanAwaryjny();
    } catch (...) {
    }
    try {
        ui_.ask(NazwaStacji, raport, MessageButtons::Ok, MessageIcon::Error);
    } catch (...) {
    }
}

void Station::faza(std::string_view nazwa) {
    faza_ = nazwa;
    if (OnFaza) OnFaza(std::string(faza_));
}

void Station::SRK1Timer(int dt, int dtr, double czas) {
    if (!Uruchomiony) return;

    faza("debug");
    fazaDebug(dtr);
    faza("autozapis");
    fazaAutozapis(dt);
    faza("pulpit");
    Pulpit.Krok(dt, czas);
    PulpitRadio.Krok(dt, czas);
    PulpitTel.Krok(dt, czas);
    faza("blokady");
    Blokady.KrokBlokad(dt);
    faza("SSP");
    Przejazdy.KrokPrzejazdow(dt);
    faza("UZK");
    Przejazdy.KrokERP5(dt, czas);
    Rasp.RASPObsluz(dt, Rasp.StronaPokazana);
    faza("AI");
    Wilamowice.SymulujDo(czas);
    DEDIDO.SymulujDo(czas);
    TestowoW.SymulujDo(czas);
    TestowoZ.SymulujDo(czas);
    PostSKPTW.Krok(dt, czas);
    Tecza.Krok(dt, czas);
    faza("USRK");
    USRK.KrokZaleznosci(dt);
    faza("widok");
    fazaWidok(dt, czas);
    faza("łączność telefoniczna");
    Telefon.KrokTelefonu(dt);
    faza("radiotelefon");
    Radio.KrokRadia(dt);
    faza("AZN");
    Telefon.KrokJazdDo(dt);
    Sepe.KrokAzn(dt);
    faza("usterki");
    Kontrola.KrokUsterek(dt, czas);
    faza("SEPE");
    Sepe.KrokSepe(dt);

    // "Krok" lets exactly one main step run at 1x.
    if (KrokPojedynczy) {
        Predkosc.UstawPozycje(0);
        KrokPojedynczy = false;
    }
    faza_ = {};
}

void Station::fazaDebug(int dtr) {
    SumaFPS += static_cast<float>(dtr);
    ++LicznikFPS;
    if (LicznikFPS >= 10) {
        if (SumaFPS != 0.0f) FPS = static_cast<int>(roundEven(10000.0 / SumaFPS));
        SumaFPS = 0.0f;
        LicznikFPS = 0;
    }
    const bool odbuduj = Dziennik.OdbudujLog;
    Dziennik.OdbudujLog = false;
    if (OnDebug) OnDebug(odbuduj);
}

void Station::fazaWidok(int dt, double czas) {
    // The texts change once a second: written only then, not every step.
    if (const long long sekunda = SekundaTygodnia(czas); sekunda != sekundaTekstow_) {
        sekundaTekstow_ = sekunda;
        TekstDnia = DzienTygodnia(czas);
        TekstZegara = CzasZSekundami(czas);
    }
    Widok.KrokWidoku(dt);
    Telefon.CzasWidoku();
    if (OnWidok) OnWidok();
    if (OdliczaniePoZapisie > 0) OdliczaniePoZapisie = std::max(0, OdliczaniePoZapisie - dt);
}

void Station::Button60Click() {
    KrokPojedynczy = true;
    Predkosc.UstawPozycje(TPredkosc::Normalna);
}

}  // namespace nemb
