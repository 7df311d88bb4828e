#pragma once
// A second interlocking over the built-in station's engine and main desk,
// with recording fakes for the shell's services and the line blocks, for
// tests that call the button actions and the step directly.
#include <string>
#include <vector>

#include "Fixture.h"
#include "interlocking/AkcjePrzyciskow.h"

namespace nemb::test {

class UslugiZapis : public UslugiZaleznosci {
public:
    void Loguj(std::string_view zrodlo, std::string_view tekst) override {
        log.push_back("[" + std::string(zrodlo) + "] " + std::string(tekst));
    }
    bool LosujZdarzenie(float) override { return false; }
    void GrajDzwiek(int i) override { dzwieki.push_back("graj " + std::to_string(i)); }
    void ZatrzymajDzwiek(int i) override { dzwieki.push_back("zatrzymaj " + std::to_string(i)); }
    bool DzwonekWylaczony() const override { return wylaczony; }
    void WyczyscUsterki() override {}
    void DodajUsterke(std::int32_t, const std::string&, std::int32_t, std::int32_t, std::uint8_t) override {}
    bool JestUsterka(std::int32_t, std::int32_t) const override { return false; }
    void OdswiezUsterki() override {}

    std::vector<std::string> log, dzwieki;
    bool wylaczony = false;
};

inline const char* NazwaBlokady(TBlokada b) {
    switch (b) {
        case TBlokada::BLC1W: return "BLC1W";
        case TBlokada::BLC1Z: return "BLC1Z";
        case TBlokada::BLC2Z: return "BLC2Z";
        case TBlokada::BLC1L: return "BLC1L";
        case TBlokada::EAP2L: return "EAP2L";
    }
    return "?";
}

// Records every call as "operation block" (or "operation n" for the post).
class BlokadyZapis : public BlokadyZaleznosci {
public:
    void WcisnijKo1(TBlokada b) override { zapisz("WcisnijKo1", b); }
    bool BlokujKo1(TBlokada b) override { zapisz("BlokujKo1", b); return true; }
    void BlokujPo1(TBlokada b) override { zapisz("BlokujPo1", b); }
    void NadajPoz1(TBlokada b) override { zapisz("NadajPoz1", b); }
    void WyciagnijDPo1(TBlokada b) override { zapisz("WyciagnijDPo1", b); }
    void ZwolnijDPo1(TBlokada b) override { zapisz("ZwolnijDPo1", b); }
    void WyciagnijDKo1(TBlokada b) override { zapisz("WyciagnijDKo1", b); }
    void WyciagnijDSkp1(TBlokada b) override { zapisz("WyciagnijDSkp1", b); }
    void KasujPwl1(TBlokada b) override { zapisz("KasujPwl1", b); }
    void KasujPwl2(TBlokada b) override { zapisz("KasujPwl2", b); }
    bool WcisnijWbl1(TBlokada b) override { zapisz("WcisnijWbl1", b); return wbl; }
    bool WyciagnijWbl1(TBlokada b) override { zapisz("WyciagnijWbl1", b); return wbl; }
    void PrzyjmijWbl(int n) override { wywolania.push_back("PrzyjmijWbl " + std::to_string(n)); }
    void PrzyjmijOWbl(int n) override { wywolania.push_back("PrzyjmijOWbl " + std::to_string(n)); }

    std::vector<std::string> wywolania;
    bool wbl = true;  // what the line-request operations answer

private:
    void zapisz(const char* op, TBlokada b) { wywolania.push_back(std::string(op) + " " + NazwaBlokady(b)); }
};

class AkcjeTest : public StacjaTest {
protected:
    // The drives get their power as the interlocking's set-up gives it.
    AkcjeTest() {
        st.SRK1.WlaczGrupeNapedow(1);
        st.SRK1.WlaczGrupeNapedow(2);
    }

    // A held entry of button n, as the queue keeps it once its hold time ran.
    int Wpis(int n, bool wyciagniety) {
        zr.TrzymanePrzyciski.push_back({n, 0, static_cast<std::uint8_t>(wyciagniety), 0});
        return static_cast<int>(zr.TrzymanePrzyciski.size()) - 1;
    }
    int Wcisnieto(int n) {
        const int w = Wpis(n, false);
        zr.AkcjaWcisniecia(n, w);
        return w;
    }
    int Wyciagnieto(int n) {
        const int w = Wpis(n, true);
        zr.AkcjaWyciagniecia(n, w);
        return w;
    }
    bool Zapalona(int lampa) const { return st.Pulpit.LampyS().at(lampa).state % 2 == 1; }
    bool Toczy(int licznik) const { return st.Pulpit.Liczniki().at(licznik).rolling; }
    int Stan(int licznik) const { return st.Pulpit.Liczniki().at(licznik).value; }
    // The desk button queue is in place (it answers real hold times).
    bool KolejkaGotowa() { return z.CzasTrzymaniaPrzycisku(21, false, false) != 1; }

    UslugiZapis uslugi;
    BlokadyZapis blokady;
    Zaleznosci zr{st.SRK1, st.Pulpit, uslugi, blokady};
};

}  // namespace nemb::test
