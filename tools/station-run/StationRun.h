#pragma once
// Headless runner of the whole built-in station: starts Station exactly as
// the program does (built-in data, default settings, seed 1, a user who
// answers every question with its default), then runs a script of commands
// and prints every log line of the station, every question put to the user
// and every query's answer as one line "t=<ms> <what> <key>=<value> ...",
// t being the real milliseconds since start-up. Ticks are driven directly,
// 10 ms each, never by sleeping.
//
// Commands are registered from their own source files:
//
//   static const stationrun::RejestracjaPolecenia mojePolecenie{
//       "name", "<args>: what it does",
//       [](stationrun::Kontekst& k, const stationrun::Argumenty& a) { ... }};
//
// Every .cpp file of this folder except main.cpp is linked whole into the
// tool and into the tests, so registrations in any of them take effect.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Skrypt.h"
#include "shell/Station.h"
#include "shell/UserInterface.h"

namespace nemb::stationrun {

using skrypt::Argumenty;
using skrypt::BladSkryptu;
using skrypt::Calkowita;
using skrypt::Liczba;
using skrypt::Slowo;

// One printed line, built word by word; printed when it goes out of scope.
class Linia {
public:
    Linia(std::ostream& out, std::uint32_t t, std::string_view co);
    ~Linia();
    Linia(const Linia&) = delete;
    Linia& operator=(const Linia&) = delete;

    Linia& Arg(std::string_view nazwa, int v);
    Linia& Arg(std::string_view nazwa, bool v);
    Linia& Arg(std::string_view nazwa, float v);
    Linia& Arg(std::string_view nazwa, const std::string& v);  // quoted

private:
    std::ostream& out_;
    std::ostringstream s_;
};

class Kontekst;
struct TPrzeladowanie;
class AutoDyzurny;
class LosowaReka;
class StraznikBezpieczenstwa;

// "#n" (or "#<prefix>n") names an element by its index as the printed lines
// give it (n=...); nothing when the word is not of that form.
std::optional<int> Indeks(std::string_view s, std::string_view przedrostek = "");

// A lamp of the main desk of any kind, its state as the desk shows it.
enum class RodzajLampy { Mala, Duza, Grupa };
struct TLampa {
    RodzajLampy rodzaj = RodzajLampy::Mala;
    int n = 0;
};
struct TStanLampy {
    int state = 0;       // the state, or while blinking the state it blinks with
    bool lit = false;    // lit now, or blinking
    bool blinking = false;
    std::string colour;  // what the state means: "dark" or the colour shown
    int burnt = 0;       // the fault mask
};
const char* NazwaRodzaju(RodzajLampy r);  // "small", "big", "group"

// The user of the run: every question gets its default answer (OK for a
// notice, Cancel or No otherwise, nothing for texts and files) and is printed.
class UzytkownikSkryptu : public UserInterface {
public:
    explicit UzytkownikSkryptu(Kontekst& k) : k_(k) {}
    MessageAnswer ask(const std::string& title, const std::string& text, MessageButtons buttons,
                      MessageIcon icon) override;
    std::optional<std::string> askLine(const std::string& caption, const std::string& text) override;
    std::optional<std::string> openFileName(const std::string& title, const std::string& filter) override;
    std::optional<std::string> saveFileName(const std::string& title, const std::string& filter,
                                            const std::string& suggestedName) override;

private:
    Kontekst& k_;
};

// Everything a command works with.
class Kontekst {
public:
    explicit Kontekst(std::ostream& out);
    ~Kontekst();

    UzytkownikSkryptu ui{*this};
    Station st{ui};

    // Starts the station as the program does; false when start-up failed.
    bool Uruchom();
    // Carries the run of `z` on in this context, started apart: z's station
    // is saved and this one loads the image as the user's "Wczytaj" does,
    // with the speed control's position and the program's generator, which
    // no file holds, taken over; the run's clock, held buttons, automatic
    // signaller and random hand come over from z and act here from now on.
    // Whatever the file forgets, this station lacks. A run with the safety
    // watch, the per-tick hook or quiet posts is not carried (logic_error).
    // Gives what PrzeladujStan gives; this context prints nothing of the
    // load, and z's lines not printed yet are printed to z's output first.
    TPrzeladowanie Przejmij(Kontekst& z);

    // Real milliseconds since start-up.
    std::uint32_t Czas() const { return czas_; }
    // Lets `ms` of real time pass in 10 ms ticks of the engine and of the
    // notice timer, printing the log lines as they come.
    void Przewin(std::uint32_t ms);
    // Prints the log lines not printed yet.
    void WypiszLog();
    // The station's log was replaced (a state file was loaded): only its
    // last `nowe` lines are still to be printed.
    void LogZastapiony(std::size_t nowe);

    Linia Wypisz(std::string_view co) { return Linia(out_, czas_, co); }

    // Elements by the layouts' own names or by index; BladSkryptu when none.
    int Przycisk(const std::string& s) const;  // main-desk button
    int LampaS(const std::string& s) const;    // main-desk small lamp
    // A lamp of any kind by its layout name (unique across kinds), a small
    // lamp's index, or "#n", "#dn", "#gn" for a small or big lamp or a group.
    TLampa Lampa(const std::string& s) const;
    const std::string& NazwaLampy(TLampa l) const;  // "" when it has none
    std::size_t LiczbaLamp(RodzajLampy r) const;
    TStanLampy StanLampy(TLampa l) const;
    int Obwod(const std::string& s) const;     // track circuit (the fault registry's names)
    int SygnalL(const std::string& s) const;   // light signal: the first of that name, or #n
    const std::string& NazwaPrzycisku(std::size_t n) const;  // main-desk button n's name, "" none
    // The layout's name of small lamp n, "" when it has none.
    const std::string& NazwaLampyS(std::size_t n) const;

    // The main desk's mouse over button n.
    void Mysz(int n, bool lewy, bool wdol, TKlawisze k = {});
    // Which mouse button holds a button held by "hold".
    std::map<int, bool> Trzymane;
    // Run after every tick, once its log lines are printed (the watch command).
    std::function<void()> PoKroku;
    // The automatic signaller, when the run has one; it acts after every
    // tick, before the watch.
    std::unique_ptr<AutoDyzurny> Dyzurny;
    // The neighbouring stations' timetables while they are kept quiet
    // (quiet-posts on); empty when they run their own.
    std::vector<std::vector<TPoc>> CichePosterunki;

    // Random operation of the desk and the safety watch, when the run has
    // them; the hand acts after the signaller, the watch after both.
    std::unique_ptr<LosowaReka> Reka;
    std::unique_ptr<StraznikBezpieczenstwa> Straznik;

private:
    std::ostream& out_;
    std::uint32_t czas_ = 0;
    std::size_t wypisanyLog_ = 0;
    std::vector<std::string> przyciski_, lampyS_, lampyD_, grupyD_;
};

// Saves the station and loads the image back as the user's "Wczytaj" does.
// What a load must change, it changes back: the speed control goes to 1x
// after any load, and the load logs itself (the line is taken out of the
// log again). The image saved after the load must be the very same bytes.
struct TPrzeladowanie {
    std::vector<std::uint8_t> obraz;   // saved before the load
    std::vector<std::uint8_t> znowu;   // saved after it
    std::string wpis;                  // the line the load logged, "" none
};
TPrzeladowanie PrzeladujStan(Kontekst& k);

// Adds a script command; a later registration of the same name wins.
using RejestracjaPolecenia = skrypt::Rejestracja<Kontekst>;

// Runs one script line (a command and its words; "#" starts a comment).
// Throws BladSkryptu or the command's own error.
void Wykonaj(Kontekst& k, std::string_view linia);

// Runs a script's lines in a started station; the first failing line is
// reported to `err` with its number and ends the run. False when one failed.
bool WykonajSkrypt(Kontekst& k, const std::vector<std::string>& skrypt, std::ostream& err);

// Starts the station and runs a script given as lines. Output goes to
// `out`, errors to `err`. Returns the process exit code: 0 success, 1
// start-up failed, 2 the script failed.
int Uruchom(const std::vector<std::string>& skrypt, std::ostream& out, std::ostream& err);
// The same with a file name; an empty name runs no script.
int UruchomPlik(const std::string& plikSkryptu, std::ostream& out, std::ostream& err);

}  // namespace nemb::stationrun
