#pragma once
// The built-in station with a second interlocking over its engine and desk,
// whose shell services and line blocks record what they are asked and
// answer the fault draws from a script. The engine's field events reach
// this interlocking instead of the station's own.
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"

namespace nemb::test {

class UslugiNagrywane : public UslugiZaleznosci {
public:
    std::vector<float> Losowania;  // the chances drawn, in order
    std::deque<bool> Odpowiedzi;   // answers to the next draws; false once used up
    std::set<std::pair<int, int>> Zarejestrowane;  // (kind, element) in the fault registry
    int Odswiezenia = 0;

    void Loguj(std::string_view, std::string_view) override {}
    bool LosujZdarzenie(float p) override {
        Losowania.push_back(p);
        if (Odpowiedzi.empty()) return false;
        const bool b = Odpowiedzi.front();
        Odpowiedzi.pop_front();
        return b;
    }
    void GrajDzwiek(int) override {}
    void ZatrzymajDzwiek(int) override {}
    bool DzwonekWylaczony() const override { return false; }
    void WyczyscUsterki() override { Zarejestrowane.clear(); }
    void DodajUsterke(std::int32_t rodzaj, const std::string&, std::int32_t element, std::int32_t,
                      std::uint8_t) override {
        Zarejestrowane.insert({rodzaj, element});
    }
    bool JestUsterka(std::int32_t rodzaj, std::int32_t n) const override {
        return Zarejestrowane.count({rodzaj, n}) != 0;
    }
    void OdswiezUsterki() override { ++Odswiezenia; }
};

class BlokadyNagrywane : public BlokadyZaleznosci {
public:
    std::vector<std::pair<std::string, TBlokada>> Wywolania;
    void ZajecieOdcinka1(TBlokada b) override { Wywolania.emplace_back("Zajecie", b); }
    void ZwolnienieOdcinka1(TBlokada b) override { Wywolania.emplace_back("Zwolnienie", b); }
};

// The station with its point drives fed, as the interlocking's set-up leaves them.
class StacjaReakcji : public StacjaTest {
protected:
    StacjaReakcji() {
        st.SRK1.WlaczGrupeNapedow(1);
        st.SRK1.WlaczGrupeNapedow(2);
    }
};

class StacjaNagrywana : public StacjaReakcji {
protected:
    StacjaNagrywana() {
        TSRK& s = st.SRK1;
        s.OnZmianaIt = [this](int n, bool w) { zn.SRK1ZmianaIt(n, w); };
        s.OnKnZw = [this](int n, bool pl, bool mi, bool bkn) { zn.SRK1KnZw(n, pl, mi, bkn); };
        s.OnKnWk = [this](int n, bool pl, bool mi, bool bkn) { zn.SRK1KnWk(n, pl, mi, bkn); };
        s.OnKnZwM = [this](int n, bool pl, bool mi) { zn.SRK1KnZwM(n, pl, mi); };
        s.OnKnWkM = [this](int n, bool pl, bool mi) { zn.SRK1KnWkM(n, pl, mi); };
        s.OnPrzecZw = [this](int n) { zn.SRK1PrzecZw(n); };
        s.OnStopZw = [this](int n) { zn.SRK1StopZw(n); };
        s.OnStopWk = [this](int n) { zn.SRK1StopWk(n); };
        s.OnPrzejZw = [this](int n, float v) { zn.SRK1PrzejZw(n, v); };
        s.OnZmianaPN = [this](int n, int i) { zn.SRK1ZmianaPN(n, i); };
        s.OnKnRg = [this](int n, bool otw, bool zamkn) { zn.SRK1KnRg(n, otw, zamkn); };
    }

    UslugiNagrywane uslugi;
    BlokadyNagrywane blokady;
    Zaleznosci zn{st.SRK1, st.Pulpit, uslugi, blokady};
};

// Whether the delayed clear of route bytes does its work yet: the release
// tests look at what it queued.
inline bool KasowanieDziala(Zaleznosci& z) {
    z.KasujFlagePoZwloce(FlagaZamknietyP(0), 1, false);
    const bool dziala = !z.FlagiDoWyzerowania.empty();
    z.FlagiDoWyzerowania.clear();
    return dziala;
}

inline bool LampaZapalona(const TPulpit& p, int n) { return p.LampyS().at(n).state % 2 == 1; }

}  // namespace nemb::test
