#pragma once
// Recording stand-ins for the shell's services and the line blocks, for
// tests that build an interlocking of their own over the built-in station's
// engine and desk; and that station with the engine's field events led to
// such an interlocking instead of the station's own.
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Fixture.h"

namespace nemb::test {

class UslugiNagrywane : public UslugiZaleznosci {
public:
    std::vector<std::string> log;      // "[source] text"
    std::vector<std::string> dzwieki;  // "graj 7", "zatrzymaj 7"
    bool wylaczony = false;            // the user's bell-off setting
    std::vector<float> losowania;      // the chances drawn, in order
    std::deque<bool> odpowiedzi;       // answers to the next draws
    bool awaria = false;               // the answer once those are used up
    std::set<std::pair<int, int>> zarejestrowane;  // (kind, element) in the fault registry
    int odswiezenia = 0;

    void Loguj(std::string_view zrodlo, std::string_view tekst) override {
        log.push_back("[" + std::string(zrodlo) + "] " + std::string(tekst));
    }
    bool LosujZdarzenie(float p) override {
        losowania.push_back(p);
        if (odpowiedzi.empty()) return awaria;
        const bool b = odpowiedzi.front();
        odpowiedzi.pop_front();
        return b;
    }
    void GrajDzwiek(int i) override { dzwieki.push_back("graj " + std::to_string(i)); }
    void ZatrzymajDzwiek(int i) override { dzwieki.push_back("zatrzymaj " + std::to_string(i)); }
    bool DzwonekWylaczony() const override { return wylaczony; }
    void WyczyscUsterki() override { zarejestrowane.clear(); }
    void DodajUsterke(std::int32_t rodzaj, const std::string&, std::int32_t element, std::int32_t,
                      std::uint8_t) override {
        zarejestrowane.insert({rodzaj, element});
    }
    bool JestUsterka(std::int32_t rodzaj, std::int32_t n) const override {
        return zarejestrowane.count({rodzaj, n}) != 0;
    }
    void OdswiezUsterki() override { ++odswiezenia; }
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

// Records every operation as "operation block" (or "operation n" for the
// post) and answers the queries as the test sets them.
class BlokadyNagrywane : public BlokadyZaleznosci {
public:
    std::vector<std::string> wywolania;
    std::vector<std::pair<TBlokada, bool>> sem;  // exit routes reported, in order
    bool wbl = true;                 // what the line-request operations answer
    std::set<TBlokada> wstrzymane;   // blocks that may not send now
    std::set<TBlokada> wjazdy;       // blocks with a train passage registered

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
    void UstawSem1(TBlokada b, bool s) override { sem.emplace_back(b, s); }
    bool MoznaWyprawic1(TBlokada b) override { return !wstrzymane.count(b); }
    bool BrakWjazdu1(TBlokada b) override { return !wjazdy.count(b); }
    void ZajecieOdcinka1(TBlokada b) override { zapisz("ZajecieOdcinka1", b); }
    void ZwolnienieOdcinka1(TBlokada b) override { zapisz("ZwolnienieOdcinka1", b); }
    void PrzyjmijWbl(int n) override { wywolania.push_back("PrzyjmijWbl " + std::to_string(n)); }
    void PrzyjmijOWbl(int n) override { wywolania.push_back("PrzyjmijOWbl " + std::to_string(n)); }

private:
    void zapisz(const char* op, TBlokada b) { wywolania.push_back(std::string(op) + " " + NazwaBlokady(b)); }
};

// The built-in station as its start-up leaves it, for the reaction tests.
class StacjaReakcji : public StacjaTest {};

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
