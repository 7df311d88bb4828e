#pragma once
// The running station without its window: it owns every component and one
// host module per subsystem for the whole run, and keeps the orders: start-up,
// the tick's phases, the error trap. Handler bodies live in their owners (the
// interlocking's in Zaleznosci); every component event is bound to its
// handler in one place, StationWiring.cpp, one line per event. The window
// presents the station through the station's own events below and forwards
// the user's input; the user is reached only through UserInterface.
// Behaviour areas live in their own files: Station.cpp (components and the
// shell's services for the interlocking), StationWiring.cpp (the events),
// StationStartup.cpp (start-up), StationTick.cpp (the tick and its error
// trap), StationNotices.cpp (the notice timer), StationTimetable.cpp (the
// timetable's loading at start-up), StateFile.cpp (the state file; its
// main-window sections in StateFileSections.cpp), StateFileMenus.cpp (its
// menus and the closing question), Autosave.cpp (the autosave, the start
// files and error.sav).
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "comms/HostRadia.h"
#include "comms/HostTelefonu.h"
#include "comms/TelefonPostD.h"
#include "comms/TelefonPostR.h"
#include "desk/Pulpit.h"
#include "desk/Raster.h"
#include "engine/Srk.h"
#include "interlocking/Zaleznosci.h"
#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/BlokadyLinii.h"
#include "line/HostBlokad.h"
#include "posts/PostD.h"
#include "line/HostPrzejazdow.h"
#include "line/HostRASP.h"
#include "line/Ssp.h"
#include "posts/PostR.h"
#include "posts/HostSepe.h"
#include "posts/Rozklad.h"
#include "posts/TabelkaRozkladu.h"
#include "shell/FaultChances.h"
#include "shell/KontrolaUsterek.h"
#include "shell/Log.h"
#include "shell/Notices.h"
#include "shell/RejestrUsterek.h"
#include "shell/SettingsControl.h"
#include "shell/Sounds.h"
#include "shell/SpeedControl.h"
#include "shell/StateFileLogi.h"
#include "shell/UslugiRadiaStacji.h"
#include "shell/UslugiRozkazowStacji.h"
#include "shell/UslugiTelefonuStacji.h"
#include "shell/HostPosterunkow.h"
#include "shell/HostPostowLiniowych.h"
#include "shell/HostZdarzenPola.h"
#include "shell/UserInterface.h"
#include "shell/ZapisWTle.h"
#include "view/HostWidoku.h"

namespace nemb {

// The station's name: the window's title and the caption of its error boxes.
inline constexpr const char* NazwaStacji = "Testowo Fabryczne";

// What start-up takes from outside the program.
struct TOpcjeStartu {
    // The settings file; a missing one gives every default.
    std::filesystem::path PlikUstawien;
    // The seed of the generator; the system clock when not given.
    std::optional<std::uint64_t> Ziarno;
    // The built-in text of a name as lines; nothing when the program has no
    // such text, which ends start-up. Unset: the program's own built-in data.
    std::function<std::optional<std::vector<std::string>>(const std::string& nazwa)> Zasob;
    // The window's face colour where the radio panel stands (its box as the
    // style draws it), which the panel's surround takes.
    Rgb KolorPrzycisku{240, 240, 240};
    // The window's face colour where the local crossing panel stands, which
    // the panel's corners take.
    Rgb KolorOkna{240, 240, 240};
    // The width of a text in the timetable sheet's font, which the sheet is
    // laid out by. Unset: an estimate (SzerokoscPrzyblizona).
    SzerokoscTekstu SzerokoscTekstuTabelki;
    // Where autosaves, start files and error.sav go; unset: the program's
    // folder, or the user's data folder when that cannot be written.
    std::filesystem::path FolderZapisow;
    // The bytes of a built-in start state ("START1".."START4"); nothing when
    // the program has none. Unset: the program's own built-in data.
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string& nazwa)> StanWbudowany;
};

class Station;

// The shell's services as the interlocking asks for them.
class UslugiStacji : public UslugiZaleznosci {
public:
    explicit UslugiStacji(Station& st) : st_(st) {}
    void Loguj(std::string_view zrodlo, std::string_view tekst) override;
    bool LosujZdarzenie(float p) override;
    void GrajDzwiek(int i) override;
    void ZatrzymajDzwiek(int i) override;
    bool DzwonekWylaczony() const override;
    void WyczyscUsterki() override;
    void DodajUsterke(std::int32_t rodzaj, const std::string& nazwa, std::int32_t element, std::int32_t partner,
                      std::uint8_t flaga) override;
    bool JestUsterka(std::int32_t rodzaj, std::int32_t n) const override;
    void OdswiezUsterki() override;

private:
    Station& st_;
};

class Station {
public:
    explicit Station(UserInterface& ui);
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // ---- Components, in their order of construction ----
    // Real time as the window measured it; the engine reads it through its clock.
    ManualClock ZegarRzeczywisty;
    Random Los;  // the program's one generator
    Log Dziennik;
    TSRK SRK1;
    UstawieniaProgramu Ustawienia;
    Dzwieki Dzwiek;
    SzanseUsterek Szanse;
    TPredkosc Predkosc;
    TKolejkaKomunikatow Komunikaty;
    // The four desks: the main desk, the telephone keys, the radio panel and
    // the local panel of the level crossing at km 69.708.
    TPulpit Pulpit{Los};
    TPulpit PulpitTel{Los};
    TPulpit PulpitRadio{Los};
    TPulpit erp5p{Los};
    TRejestrUsterek Usterki;
    // The relay line blocks: the single track to TestowoW, the two tracks
    // to TestowoZ (arrivals, departures) and the track to Wilamowice past
    // the block post Tęcza.
    TBLC BLC1W{2.0f, true};
    TBLC BLC1Z{2.0f, true};
    TBLC BLC2Z{2.0f, false};
    TBLCOds BLC1L{3.0f, false};
    // The semi-automatic block on track 2 to Wilamowice past Tęcza.
    TEapOds EAP2L;
    // The four neighbouring stations, configured at construction
    // (KonfiguracjePosterunkow); their timetables come at start-up.
    TPostR TestowoW{Los};
    TPostR TestowoZ{Los};
    TPostR Wilamowice{Los};
    TPostR DEDIDO{Los};
    // The same, in the order tw, tz, wi, tm of their timetable codes.
    std::array<TPostR*, 4> PosterunkiR() { return {&TestowoW, &TestowoZ, &Wilamowice, &DEDIDO}; }
    // The two line posts toward Wilamowice, configured at construction: the
    // crossing keeper "Posterunek SKP" and the block post "Tęcza odst.".
    TPostD PostSKPTW{Los};
    TPostD Tecza{Los};
    // The interlocking and what it is given: the shell's services and the
    // line blocks, which pass the line requests of EAP2L on to Wilamowice;
    // then the blocks' host, which answers the blocks from the interlocking.
    // Each is built after everything it is given.
    UslugiStacji UslugiUSRK{*this};
    BlokadyLinii BlokadyUSRK{BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L, Wilamowice};
    Zaleznosci USRK{SRK1, Pulpit, UslugiUSRK, BlokadyUSRK};
    HostBlokad Blokady{SRK1, Pulpit, USRK, BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L};
    // ---- The timetable (StationTimetable.cpp) ----
    // Read at start-up from the external file the setting Rozklad names, or
    // from the built-in "ROZKLAD": every line's train parameters, and the
    // station's rows of the lines on the sheet or in the register. Made
    // before the hosts below, which keep references to its rows.
    TParametryPociagow ParametryPociagow;
    std::vector<TRJItem> PozycjeRozkladu;
    // The lines each neighbouring station is handed, in the order tw, tz,
    // wi, tm; each post takes its own with its timetable intake.
    std::array<TRozkladPosterunku, 4> RozkladyPosterunkow;
    // The timetable sheet's layout and remarks, prepared after the start time.
    TTabelkaRozkladu Tabelka;
    // An external timetable is in force: the built-in start states, made
    // with the built-in one, are not offered.
    bool RozkladZewnetrzny = false;

    // ---- The terrain view and the crossings ----
    // The terrain view's fields and handlers: navigation, following, the
    // field actions (its parameter table is the timetable's, above).
    HostWidoku Widok{SRK1, ParametryPociagow};
    // The three automatic level crossings and their station side.
    TSSP KM1044{UstawieniaKM1044};
    TSSP KM69708{UstawieniaKM69708};
    TSSP KM72034{UstawieniaKM72034};
    // With the local panel ERP5 of KM69708 on the desk erp5p.
    HostPrzejazdow Przejazdy{SRK1, UslugiUSRK, KM1044, KM69708, KM72034, erp5p, Los};

    // ---- The telephone ----
    // The neighbouring stations as the telephone talks to them, its
    // services, and the telephone itself; the line posts join it with their class.
    TelefonPostR TelTestowoW{TestowoW};
    TelefonPostR TelTestowoZ{TestowoZ};
    TelefonPostR TelWilamowice{Wilamowice};
    TelefonPostR TelDEDIDO{DEDIDO};
    TelefonPostD<TPostD> TelPostSKPTW{PostSKPTW};
    TelefonPostD<TPostD> TelTecza{Tecza};
    UslugiTelefonuStacji UslugiTel{*this};
    HostTelefonu Telefon{PulpitTel, UslugiTel, Los,
                         {&TelDEDIDO, &TelPostSKPTW, &TelTestowoW, &TelTestowoZ, &TelWilamowice, &TelTecza}};
    // The station's side of the four neighbouring stations: their trains
    // entering and leaving, their queries, their words on the telephone,
    // their signals and their ends of the line blocks.
    HostPosterunkow Posterunki{SRK1, TestowoW, TestowoZ, Wilamowice, DEDIDO, BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L, Telefon,
                               {TelTestowoW, TelTestowoZ, TelWilamowice, TelDEDIDO}, Tecza,
                               Pulpit, ParametryPociagow, UslugiTel};
    // The running register, the platform watch and the train list (they
    // read the timetable above).
    HostSepe Sepe{SRK1, Los, ParametryPociagow, PozycjeRozkladu};
    // The remote crossing terminal RASP-UZK; it commands KM72034.
    HostRASP Rasp{SRK1, UslugiUSRK, Los, KM72034};
    // Fault control: the fault dialog's lists and the technician.
    KontrolaUsterek Kontrola{Usterki, SRK1, Pulpit, {&BLC1W, &BLC1Z, &BLC2Z}, {&KM69708, &KM72034}, Los,
                             Szanse, Komunikaty, Ustawienia.W.BezzwlUsuwUst};

    // ---- The train radio ----
    // Its services, and the radio itself; it reads the timetable's trains
    // when one passes a call point.
    UslugiRadiaStacji UslugiRadio{*this};
    HostRadia Radio{SRK1, PulpitRadio, UslugiRadio, Los, ParametryPociagow};

    // ---- Written orders ----
    // Dictated over the radio or handed over at the vehicle; the window
    // shows the blanks through the services.
    UslugiRozkazowStacji UslugiRozkazy{*this};
    HostRozkazow Rozkazy{SRK1, Radio, UslugiRozkazy, Los};

    // ---- The line posts and the engine's reports from the line ----
    // The station's side of PostSKPTW and Tęcza: their crossings, Tęcza's
    // block signals and blocks, their words on the telephone.
    HostPostowLiniowych PostyLiniowe{SRK1, {PostSKPTW, Tecza, TelPostSKPTW, TelTecza, Wilamowice}, BLC1L, EAP2L,
                                     Telefon, USRK, Predkosc, ParametryPociagow};
    // Detection points to the posts and the blocks; barrier detections to
    // the crossing terminal, the desk and the interlocking.
    HostZdarzenPola ZdarzeniaPola{SRK1, Pulpit, USRK, UslugiUSRK, Los, Rasp,
                                  {TestowoW, TestowoZ, Wilamowice, PostSKPTW, Tecza},
                                  {BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L}};

    // ---- Run-time fields ----
    // Start-up has finished; until then the tick and the notice timer do nothing.
    bool Uruchomiony = false;
    // Engine steps per second of real time over the last ten steps.
    float SumaFPS = 0.0f;
    int LicznikFPS = 0;
    int FPS = 0;
    // One main step at 1x, then stop ("Krok").
    bool KrokPojedynczy = false;
    // Simulated ms after start-up, a save or a load during which the
    // start-state menus do not ask.
    std::int32_t OdliczaniePoZapisie = 0;
    // The texts of the day and clock labels, set by the phase "widok".
    std::string TekstDnia = "Pn";
    std::string TekstZegara = "00:00:00";
    // The save dialog's file name; empty until the first "save as".
    std::string NazwaPlikuStanu;
    // The minute of the hour of the last autosave.
    std::int32_t OstatniaMinutaZapisu = 0;

    // ---- Events for the window (the components' own events are the wiring's) ----
    // A phase of the tick begins (its name).
    std::function<void(const std::string& faza)> OnFaza;
    // The window's part of the phase "widok": show the labels and whatever
    // else follows the simulated time.
    std::function<void()> OnWidok;
    // What the speed controls show changed: the position, its label or the
    // pause mark (TPredkosc).
    std::function<void()> OnZmianaPredkosci;
    // After start-up a settings applier moved a level: the settings dialog's
    // bar and the sound mark follow it.
    std::function<void(TPoziom p, int v)> OnPokazPoziom;
    // A desk's picture changed and its view repaints the changed areas
    // (TPulpit::ZmianyDoPokazania).
    std::function<void(TPulpit& pulpit)> OnOdswiezPulpit;
    // The telephone's log, fields or talk button changed (HostTelefonu).
    std::function<void()> OnTelefon;
    // The radio's log or number field changed (HostRadia).
    std::function<void()> OnRadio;
    // The window's part of the phase "debug": the debug window's log memo
    // is rebuilt when `odbudujLog`, and its module picture drawn while shown.
    std::function<void(bool odbudujLog)> OnDebug;

    // ---- Start-up (StationStartup.cpp) and closing (StateFileMenus.cpp) ----
    // The whole start-up. An error that ends it early is logged and shown;
    // the program keeps running with the simulation stopped (false).
    bool Uruchom(const TOpcjeStartu& opcje);
    // The window is about to close: true when the user agrees, after the
    // offer to save the state.
    bool FormClose();
    // The timetable step of start-up: the external file when the settings
    // name a readable and valid one, else the built-in text; fills the
    // tables above and hands the posts their lines. A notice about the
    // external file goes to `komunikaty`. A built-in text that cannot be
    // read locks the engine's loop and throws, ending start-up.
    void ZaladujRozklad(std::vector<TKomunikat>& komunikaty);

    // ---- The tick (StationTick.cpp) ----
    // One main step of the engine after `msRzeczywiste` of real time. Any
    // error inside it, in a phase of the tick or in a pass of a sub-step and
    // the handlers it runs, is caught here: reported with its place, logged,
    // and the engine's loop is locked. Nothing escapes.
    void Krok(std::uint32_t msRzeczywiste);
    // The engine's OnTimer: the phases of the tick in their fixed order.
    void SRK1Timer(int dt, int dtr, double czas);
    // The hidden "Krok" button: one main step at 1x, then stop.
    void Button60Click();
    // The report of an error caught by the tick at `miejsce`.
    static std::string RaportBledu(const std::string& miejsce, const std::exception* e);

    // ---- State files (StateFile.cpp; menus in StateFileMenus.cpp, the
    // autosave and start files in Autosave.cpp) ----
    // The whole state file, built in memory; the second form builds it in
    // `obraz`, reusing its capacity.
    std::vector<std::uint8_t> ObrazStanu();
    void ObrazStanu(std::vector<std::uint8_t>& obraz);
    // Writes the state file: a temporary file beside the target, renamed
    // over it only when complete. Throws std::runtime_error.
    void ZapiszStan(const std::filesystem::path& plik);
    // Waits for an autosave still being written; its error is logged.
    void DokonczZapis();
    // Loads a state file, or with zPliku false the built-in state of that
    // name. The whole file is read and checked before anything changes: on
    // failure the station is as it was, the error is logged and thrown as
    // std::runtime_error with the user's message.
    void WczytajStan(const std::string& nazwa, bool zPliku);
    // A button the file has held by a hand springs back once the state is
    // in, but for those the hands hold now: `wRece`, or, when null, those
    // held on this desk before the load (PrzyciskiWRece).
    void WczytajObrazStanu(std::span<const std::uint8_t> obraz, const std::string& nazwa, bool zPliku,
                           const std::vector<int>* wRece = nullptr);
    // The main desk's buttons a hand keeps pressed or pulled now: out,
    // neither held with Shift nor of two positions, and in the held queue
    // (a button the desk's layout shows pushed in is held by no hand).
    std::vector<int> PrzyciskiWRece() const;
    // The lines the last load put in the log after the file's own: its own
    // line and what the interlocking says of the routes it judged.
    std::size_t LinieWczytania = 0;
    // Whether the built-in start state n (1..4) exists.
    bool JestStanStartowy(int n) const;
    // Whether "Rozpocznij od ..." may load it: it exists and the timetable
    // is the built-in one (the menu entries are disabled otherwise).
    bool StanStartowyDostepny(int n) const;
    // Menus: "Zapisz stan symulacji", "Zapisz stan symulacji jako..."
    // (false when the user backed out), "Wczytaj stan symulacji...",
    // "Rozpocznij od ..." (START1..START4). Errors are shown to the user.
    void Zapiszstansymulacji1Click();
    bool Zapiszstansymulacjijako1Click();
    void Wczytajstansymulacji1Click();
    void Rozpocznijod(int n);
    // The folder of the autosaves' folder, the start files and error.sav.
    std::filesystem::path FolderZapisow() const;

    // ---- Notices (StationNotices.cpp) ----
    void DodajKomunikat(std::string tytul, std::string tekst);
    // The notice timer: shows the queued notices one by one, holding the
    // speed at 1x or less.
    void Timer1Timer();

    // ---- Helpers ----
    void Loguj(std::string_view zrodlo, std::string_view tekst) { Dziennik.Loguj(zrodlo, tekst); }
    // The user, for the services that ask.
    UserInterface& Uzytkownik() { return ui_; }
    // The simulated time as hh:nn.
    std::string CzasTekst() const;
    // Moves the simulated clock to `czas` (days from Monday 00:00), as a
    // custom start time does.
    void UstawCzasStartu(double czas);

private:
    // Binds every component event to its handler (StationWiring.cpp).
    void powiaz();
    // The built-in text of a name; throws when the program has none.
    std::vector<std::string> wczytajZasob(const std::string& nazwa);
    // Loads a built-in desk with its pictures; throws when its data is missing or bad.
    void zaladujPulpit(TPulpit& pulpit, const std::string& nazwa);
    // The timetable sheet's data from the rows, in the sheet's font.
    void przygotujTabelke();
    void faza(std::string_view nazwa);
    void fazaDebug(int dtr);
    void fazaWidok(int dt, double czas);
    std::string miejsceBledu() const;
    void wykolejenie(const std::exception* e);
    void fazaAutozapis(int dt);
    // Writes error.sav after an error of the tick; the sentence for the report.
    std::string zapiszStanAwaryjny();
    // Removes the temporary files that saves killed half way left beside
    // the autosaves, the start files, error.sav and the settings file.
    void usunPorzuconeZapisy();
    // The autosave: the image is built on the tick, the file written behind it.
    void autozapis(const std::filesystem::path& plik);
    // Runs "save as" when the user answers Yes to `pytanie`: false when the
    // action is to stop (Cancel, or Yes and then no file saved).
    bool zapytajOZapis(const std::string& tytul);

    UserInterface& ui_;
    TOpcjeStartu opcje_;
    // The phase of the tick now running; empty outside the engine's OnTimer.
    std::string_view faza_;  // a phase's name: a literal
    long long sekundaTekstow_ = -1;  // the second TekstDnia and TekstZegara show
    // The logs as the last image wrote them: the next converts only what was added.
    TLogiZapisu logiZapisu_;
    // Last, so that a file still being written is waited for first at close.
    TZapisWTle zapisWTle_;
};

}  // namespace nemb
