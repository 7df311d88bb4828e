#include "shell/Station.h"

#include "shell/TimeTexts.h"

namespace nemb {

Station::Station(UserInterface& ui)
    : SRK1(ZegarRzeczywisty, Los), Szanse(Los, Ustawienia.W.Usterki), ui_(ui) {
    // The interlocking reads main signals' proceed detection with its 1000 ms hold.
    SRK1.OpKnSygn = true;
    powiaz();
}

void Station::powiaz() {
    Dziennik.OnCzas = [this] { return SRK1.Czas(); };
    Dziennik.OnUruchomiony = [this] { return Uruchomiony; };

    SRK1.OnTimer = [this](int dt, int dtr, double czas) { SRK1Timer(dt, dtr, czas); };
    SRK1.OnLog = [this](const std::string& msg) { Loguj("TSRK", msg); };
    SRK1.OnRozruch = [this](int, bool, float f, float m, bool& wygas, bool& defekt) {
        Szanse.SRK1Rozruch(f, m, wygas, defekt);
    };

    Ustawienia.OnUruchomiony = [this] { return Uruchomiony; };
    Ustawienia.OnTempo = [this] { return static_cast<double>(SRK1.Tempo); };
    Ustawienia.OnLogowanie = [this] { return Dziennik.Logowanie; };
    Ustawienia.OnDebugTSRK = [this] { return SRK1.Debugmode; };
    Ustawienia.OnGlosnoscFal = [this](std::int32_t g) { Dzwiek.UstawGlosnosc(g); };
    Ustawienia.OnPrUst = [this](float p) { Pulpit.PrUst = p; };

    // The interlocking: the main desk's buttons and the field's indications.
    Pulpit.OnWcisn = [this](TPulpit&, int n) { USRK.PulpitWcisn(n); };
    Pulpit.OnWyc = [this](TPulpit&, int n) { USRK.PulpitWyc(n); };
    Pulpit.OnZwoln = [this](TPulpit&, int n) { USRK.PulpitZwoln(n); };
    Pulpit.OnUsterka = [this](TPulpit&) { USRK.PulpitUsterka(); };
    SRK1.OnKnZw = [this](int n, bool pl, bool mi, bool bkn) { USRK.SRK1KnZw(n, pl, mi, bkn); };
    SRK1.OnKnWk = [this](int n, bool pl, bool mi, bool bkn) { USRK.SRK1KnWk(n, pl, mi, bkn); };
    SRK1.OnKnZwM = [this](int n, bool pl, bool mi) { USRK.SRK1KnZwM(n, pl, mi); };
    SRK1.OnKnWkM = [this](int n, bool pl, bool mi) { USRK.SRK1KnWkM(n, pl, mi); };
    SRK1.OnPrzecZw = [this](int n) { USRK.SRK1PrzecZw(n); };
    SRK1.OnStopZw = [this](int n) { USRK.SRK1StopZw(n); };
    SRK1.OnStopWk = [this](int n) { USRK.SRK1StopWk(n); };
    SRK1.OnPrzejZw = [this](int n, float v) { USRK.SRK1PrzejZw(n, v); };
    SRK1.OnZmianaPN = [this](int n, int i) { USRK.SRK1ZmianaPN(n, i); };
    SRK1.OnKnRg = [this](int n, bool otw, bool zamkn) { USRK.SRK1KnRg(n, otw, zamkn); };
    SRK1.OnZmianaIt = [this](int n, bool wolny) { USRK.SRK1ZmianaIt(n, wolny); };
    SRK1.OnKnSygnSw = [this](int n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb, bool ksz, bool kw24,
                             bool kwz, bool kvm, bool kv100, bool kv60, bool kv40) {
        USRK.SRK1KnSygnSw(n, kcn, ko, kpz, kp, kz, kb, ksz, kw24, kwz, kvm, kv100, kv60, kv40);
    };

    // The volume follows the speed: a stopped simulation is silent.
    Predkosc.OnTempo = [this](float s) {
        SRK1.Tempo = s;
        Ustawienia.UstawGlosnosc(Ustawienia.W.Glosnosc);
    };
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
// The fault dialog comes with its own part; nothing lists the faults yet.
void UslugiStacji::OdswiezUsterki() {}

std::string Station::CzasTekst() const { return CzasNaTekst(SRK1.Czas()); }

}  // namespace nemb
