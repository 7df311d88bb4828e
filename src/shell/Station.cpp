/*
 * Sets up the station's posts from their configurations, links the parts, and passes the parts'
 * service calls on to the station's log, sounds, settings and faults. The start time is handed to
 * the interlocking and to each post separately, so they must be set together.
 */
#include "shell/Station.h"

#include "posts/KonfiguracjaPosterunkow.h"
#include "posts/PostDKonfiguracja.h"
#include "shell/TimeTexts.h"

namespace nemb {

Station::Station(UserInterface& ui)
    : SRK1(ZegarRzeczywisty, Los), Szanse(Los, Ustawienia.W.Usterki), ui_(ui) {
    // The interlocking reads main signals' proceed detection with its 1000 ms hold.
    SRK1.OpKnSygn = true;
    // Post and configuration are paired by index alone, so PosterunkiR must list the posts in the
    // order of KonfiguracjePosterunkow and hold at least as many.
    for (std::size_t i = 0; i < KonfiguracjePosterunkow.size(); ++i)
        Konfiguruj(*PosterunkiR()[i], KonfiguracjePosterunkow[i]);
    Konfiguruj(PostSKPTW, KonfiguracjaPostSKPTW);
    Konfiguruj(Tecza, KonfiguracjaTeczy);
    powiaz();
}

void UslugiStacji::Loguj(std::string_view zrodlo, std::string_view tekst) { st_.Loguj(zrodlo, tekst); }
bool UslugiStacji::LosujZdarzenie(float p) { return st_.Szanse.LosujZdarzenie(p); }
void UslugiStacji::GrajDzwiek(int i) { st_.Dzwiek.GrajDzwiek(i); }
void UslugiStacji::ZatrzymajDzwiek(int i) { st_.Dzwiek.ZatrzymajDzwiek(i); }
bool UslugiStacji::DzwonekWylaczony() const { return st_.Ustawienia.W.WylDzw; }
void UslugiStacji::WyczyscUsterki() { st_.Usterki.Wyczysc(); }
void UslugiStacji::DodajUsterke(std::int32_t rodzaj, const std::string& nazwa, std::int32_t element,
                                std::int32_t partner, std::uint8_t flaga) {
    st_.Usterki.DodajUsterke(rodzaj, nazwa, element, partner, flaga);
}
bool UslugiStacji::JestUsterka(std::int32_t rodzaj, std::int32_t n) const { return st_.Usterki.JestUsterka(rodzaj, n); }
void UslugiStacji::OdswiezUsterki() { st_.Kontrola.OdswiezUsterki(); }

std::string Station::CzasTekst() const { return CzasNaTekst(SRK1.Czas()); }

void Station::UstawCzasStartu(double czas) {
    SRK1.UstawCzas(czas);
    for (TPostR* p : PosterunkiR()) p->UstawCzas(czas);
    // These two are set by name, as in the constructor; a post kept outside PosterunkiR needs its
    // own line here.
    PostSKPTW.UstawCzas(czas);
    Tecza.UstawCzas(czas);
}

}  // namespace nemb
