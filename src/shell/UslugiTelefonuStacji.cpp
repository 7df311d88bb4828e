/*
 * Serves the telephone from the station's own parts: its log, clock, sounds, speed, messages,
 * settings and dialogs. Nothing is cached here, so a changed setting is seen at the telephone's
 * next question.
 */
#include "shell/UslugiTelefonuStacji.h"

#include "shell/Station.h"

namespace nemb {

void UslugiTelefonuStacji::Loguj(std::string_view zrodlo, std::string_view tekst) { st_.Loguj(zrodlo, tekst); }
double UslugiTelefonuStacji::Czas() const { return st_.SRK1.Czas(); }
void UslugiTelefonuStacji::GrajDzwiek(int i) { st_.Dzwiek.GrajDzwiek(i); }
void UslugiTelefonuStacji::ZatrzymajDzwiek(int i) { st_.Dzwiek.ZatrzymajDzwiek(i); }
bool UslugiTelefonuStacji::DzwiekGra(int i) const {
    // The index is checked against the list before it is read, so -1 or an index equal to the
    // list's size answers false.
    return i >= 0 && static_cast<std::size_t>(i) < st_.Dzwiek.Grane.size() && st_.Dzwiek.Grane[static_cast<std::size_t>(i)];
}
void UslugiTelefonuStacji::OgraniczPredkosc() { st_.Predkosc.Ogranicz(); }
void UslugiTelefonuStacji::DodajKomunikat(const std::string& tytul, const std::string& tekst) {
    st_.DodajKomunikat(tytul, tekst);
}
int UslugiTelefonuStacji::Glosnosc() const { return st_.Ustawienia.W.Glosnosc; }
std::string UslugiTelefonuStacji::NazwiskoDyzurnego() const { return st_.Ustawienia.W.Nazwisko; }
bool UslugiTelefonuStacji::PotwTel() const { return st_.Ustawienia.W.PotwTel; }
bool UslugiTelefonuStacji::BezTelKoniec() const { return st_.Ustawienia.W.BezTelKoniec; }
bool UslugiTelefonuStacji::BezPowtTel() const { return st_.Ustawienia.W.BezPowtTel; }
// True only for OK; Cancel and a closed box both count as a refusal.
bool UslugiTelefonuStacji::Potwierdz(const std::string& tytul, const std::string& tekst) {
    return st_.Uzytkownik().confirm(tytul, tekst);
}
// The caller must tell no answer (the dialog closed) from an empty line that was confirmed.
std::optional<std::string> UslugiTelefonuStacji::ZapytajLinie(const std::string& podpis, const std::string& tekst) {
    return st_.Uzytkownik().askLine(podpis, tekst);
}

}  // namespace nemb
