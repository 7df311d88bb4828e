#pragma once
// The remote crossing terminal over an engine without a layout and the
// crossing system KM72034, with recording stand-ins for the shell's sounds
// and for the window that shows it. Input is scripted through the state
// the terminal polls; every step runs with the page shown unless told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Clock.h"
#include "line/HostPrzejazdow.h"
#include "line/HostRASP.h"

namespace nemb::test {

class UslugiRASP : public UslugiZaleznosci {
public:
    std::vector<std::string> dzwieki;  // "graj 12", "zatrzymaj 13"
    void Loguj(std::string_view, std::string_view) override {}
    bool LosujZdarzenie(float) override { return false; }
    void GrajDzwiek(int i) override { dzwieki.push_back("graj " + std::to_string(i)); }
    void ZatrzymajDzwiek(int i) override { dzwieki.push_back("zatrzymaj " + std::to_string(i)); }
    bool DzwonekWylaczony() const override { return false; }
    void WyczyscUsterki() override {}
    void DodajUsterke(std::int32_t, const std::string&, std::int32_t, std::int32_t, std::uint8_t) override {}
    bool JestUsterka(std::int32_t, std::int32_t) const override { return false; }
    void OdswiezUsterki() override {}
};

class OknoRASPTest : public TOknoRASP {
public:
    int malowania = 0, uwagi = 0, rysunkiUwagi = 0;
    bool memoWidoczne = false;
    std::vector<std::string> memo;
    void Maluj() override { ++malowania; }
    void PokazUwage() override { ++uwagi; }
    void RysujUwage() override { ++rysunkiUwagi; }
    void MemoWidoczne(bool w) override { memoWidoczne = w; }
    void MemoTekst(const std::vector<std::string>& l) override { memo = l; }
    void MemoDopisz(const std::string& l) override { memo.push_back(l); }
};

class RaspTest : public ::testing::Test {
protected:
    void SetUp() override {
        rasp.Okno = &okno;
        rasp.InicjujRASP(12, 13, 14);
        rasp.KonfigurujKM72034();
        // Monday 06:15:00, a new second at the next step.
        srk.UstawCzas(6.25 / 24.0);
        srk.Tempo = 1.0f;
        rasp.Stan.Odliczanie = 0;
    }

    void Krok(int dt = 10, bool pokazany = true) { rasp.RASPObsluz(dt, pokazany); }
    // A press and, one step later, a release of what `ustaw` sets down.
    template <class F>
    void Nacisnij(F ustaw, bool pokazany = true) {
        TWejscieRASP& w = rasp.Wejscie;
        ustaw(w);
        Krok(10, pokazany);
        w.Lewy = w.Prawy = w.Enter = w.Escape = w.LewyCtrl = w.PrawyCtrl = false;
        Krok(10, pokazany);
    }
    // Ctrl + right click in the middle of a command's button.
    void Wybierz(TPolecenieRASP p, bool pokazany = true) {
        const TObszarRASP& o = OpisPolecenia(p).obszar;
        Nacisnij([&](TWejscieRASP& w) {
            w.x = o.x + o.w / 2, w.y = o.y + o.h / 2;
            w.Prawy = w.LewyCtrl = true;
        }, pokazany);
    }
    void Enter(bool ctrl = false) {
        Nacisnij([&](TWejscieRASP& w) { w.Enter = true, w.PrawyCtrl = ctrl; });
    }
    void Escape() {
        Nacisnij([](TWejscieRASP& w) { w.Escape = true; });
    }
    void LewyKlik(TObszarRASP o) {
        Nacisnij([&](TWejscieRASP& w) { w.x = o.x + 1, w.y = o.y + 1, w.Lewy = true; });
    }
    // Crossing k's log: the kind letter and the text of every line, the
    // clock left out ("P Wybrano polecenie: ...").
    std::vector<std::string> Log(int k = 1) const {
        std::vector<std::string> out;
        for (const std::string& l : rasp.RASPZdarzenia[static_cast<std::size_t>(k - 1)])
            out.push_back(l.substr(0, 1) + " " + l.substr(l.find("      ", 9) + 6));
        return out;
    }
    std::vector<std::string> NoweLinie(std::size_t& od, int k = 1) const {
        std::vector<std::string> l = Log(k);
        std::vector<std::string> nowe(l.begin() + static_cast<std::ptrdiff_t>(od), l.end());
        od = l.size();
        return nowe;
    }
    TPrzejazdRASP& P(int k = 1) { return rasp.Stan.Przejazdy[static_cast<std::size_t>(k - 1)]; }

    ManualClock zegar;
    Random los{1};
    TSRK srk{zegar, los};
    UslugiRASP uslugi;
    TSSP km{UstawieniaKM72034};
    HostRASP rasp{srk, uslugi, los, km};
    OknoRASPTest okno;
};

}  // namespace nemb::test
