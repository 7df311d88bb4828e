/*
 * Passes each request of the train radio straight on to the station, keeping no state of its own.
 * Time, sounds, speed, messages and dialogs therefore come from the same objects the rest of the
 * station uses.
 */
#include "shell/UslugiRadiaStacji.h"

#include "shell/Station.h"

namespace nemb {

double UslugiRadiaStacji::Czas() const { return st_.SRK1.Czas(); }
void UslugiRadiaStacji::GrajDzwiek(int i) { st_.Dzwiek.GrajDzwiek(i); }
void UslugiRadiaStacji::ZatrzymajDzwiek(int i) { st_.Dzwiek.ZatrzymajDzwiek(i); }
void UslugiRadiaStacji::OgraniczPredkosc() { st_.Predkosc.Ogranicz(); }
void UslugiRadiaStacji::DodajKomunikat(const std::string& tytul, const std::string& tekst) {
    st_.DodajKomunikat(tytul, tekst);
}
bool UslugiRadiaStacji::Potwierdz(const std::string& tytul, const std::string& tekst) {
    return st_.Uzytkownik().confirm(tytul, tekst);
}
// Nothing means the dialog was closed without confirming; an empty string is a confirmed empty
// line.
std::optional<std::string> UslugiRadiaStacji::ZapytajLinie(const std::string& podpis, const std::string& tekst) {
    return st_.Uzytkownik().askLine(podpis, tekst);
}

}  // namespace nemb
