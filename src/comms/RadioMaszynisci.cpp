// The drivers' phrases: each of the engine's radio occasions becomes one
// sentence of the driver in the log, worded at random among its variants.
#include <algorithm>
#include <cctype>

#include "comms/HostRadia.h"
#include "engine/Srk.h"

namespace nemb {

// The result carries no closing punctuation, so each caller adds the comma and the rest of the
// sentence.
std::string HostRadia::tfDo(const std::string& nr) const { return "Testowo Fabryczne do " + nr; }

// The last argument of MowRadio marks the sentence as one the user must notice: true calls
// OgraniczPredkosc and, unless StronaLacznosci is set, also posts the text as a message.
void HostRadia::SRK1ZglosRadio(int n) {
    const std::string nr = srk_.NumerPociagu(n);
    MowRadio(nr, los_.next(2) == 0 ? "Zgłasza się " + nr + "." : nr + " słucham.", true);
}

// A bare acknowledgement passes false, so it reaches the log and lights the receive lamp without
// touching the speed or posting a message.
void HostRadia::SRK1PotwRadio(int n) {
    MowRadio(srk_.NumerPociagu(n), jeden(std::array{"Przyjąłem.", "Zrozumiałem."}), false);
}

void HostRadia::SRK1MoznaDyktowac(int n) {
    const std::string nr = srk_.NumerPociagu(n);
    MowRadio(nr, "Testowo Fabryczne można dyktować rozkaz dla " + nr + ".", true);
    // Puts the train in the number field, ready for the next command button; wpiszNumer leaves the
    // field alone while it has the focus.
    wpiszNumer(nr);
}

void HostRadia::SRK1MoznaPodawacSz(int n) {
    const std::string nr = srk_.NumerPociagu(n);
    MowRadio(nr, "Testowo Fabryczne można podawać sygnał zastępczy dla " + nr + ".", true);
}

void HostRadia::SRK1PowtorzRadio(int n, const std::string& tresc) {
    MowRadio(srk_.NumerPociagu(n), "Przyjąłem, " + tresc, true);
}

void HostRadia::SRK1KoniecSieci(int n) {
    const std::string nr = srk_.NumerPociagu(n);
    MowRadio(nr, tfDo(nr) + ", wpuściłeś mnie na tor bez sieci.", true);
}

void HostRadia::SRK1ZglosWykol(int n) {
    const std::string nr = srk_.NumerPociagu(n);
    const std::array<std::string, 3> t{tfDo(nr) + ", doszło do wykolejenia.", tfDo(nr) + ", mamy wykolejenie.",
                                       nr + " wykolejony."};
    // The bound of the draw must equal the size of t; a new variant needs both changed.
    MowRadio(nr, t[static_cast<std::size_t>(los_.next(3))], true);
}

void HostRadia::SRK1ZglosRadioStop(int n) {
    const std::string nr = srk_.NumerPociagu(n);
    std::string tekst = los_.next(2) == 0 ? tfDo(nr) + ", skład zatrzymany" : nr + " zatrzymany";
    // The sentence is built from separate draws: opening, cause, closing. Two of the six causes
    // are a bare full stop, so the driver may give no cause, as in "... zatrzymany. Proszę o
    // dyspozycje."
    tekst += jeden(std::array{" sygnałem ALARM.", " przez sygnał ALARM.", " z powodu zadziałania Radiostopu.",
                              " Radiostopem.", ".", "."});
    tekst += jeden(std::array{" Czekam na dyspozycje.", " Proszę o dyspozycje.", ""});
    MowRadio(nr, tekst, true);
}

void HostRadia::SRK1Ciemny(int n, const std::string& sem) {
    const std::string nr = srk_.NumerPociagu(n);
    std::string poczatek = sem.substr(0, 2);
    // Only this two-byte copy is lowered, so sem is still spoken as given. The lambda takes
    // unsigned char because tolower is undefined for negative values, which bytes of non-ASCII
    // letters can be.
    std::transform(poczatek.begin(), poczatek.end(), poczatek.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The prefix picks the kind of signal: "To1" gives "to" and "tarcza ciemna", "SP2" gives "sp"
    // and "powtarzacz ciemny". Anything else, a one-letter name included, is called a semafor and
    // named in full.
    const std::string tekst = poczatek == "to"   ? ", tarcza ciemna."
                              : poczatek == "sp" ? ", powtarzacz ciemny."
                                                 : ", semafor " + sem + " ciemny.";
    MowRadio(nr, tfDo(nr) + tekst, true);
}

// The signal's name is left unnamed as a parameter because no variant of the sentence mentions it.
void HostRadia::SRK1Wygasl(int n, const std::string&) {
    const std::string nr = srk_.NumerPociagu(n);
    MowRadio(nr, tfDo(nr) + jeden(std::array{", semafor wygasł.", ", sygnał wygasł.", ", sygnał na semaforze wygasł."}),
             true);
}

void HostRadia::SRK1Gotow(int n) {
    const std::string nr = srk_.NumerPociagu(n);
    MowRadio(nr, nr + (srk_.PociagMaWagony(n) ? " odjazd." : " gotów do odjazdu."), false);
}

void HostRadia::SRK1Defekt(int n, bool sprawnypoj) {
    const std::string nr = srk_.NumerPociagu(n);
    std::string tekst = tfDo(nr) + jeden(std::array{", mam problemy techniczne", ", mam defekt pojazdu trakcyjnego"});
    // With sprawnypoj true the sentence simply ends; otherwise a second draw adds that the train
    // cannot go on.
    tekst += sprawnypoj ? "." : jeden(std::array{", nie mogę dalej jechać.", ", dalej nie pojadę."});
    MowRadio(nr, tekst, true);
}

}  // namespace nemb
