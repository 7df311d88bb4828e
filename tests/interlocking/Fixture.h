#pragma once
// The whole built-in station started headless, as the program starts it,
// with helpers to find desk and field elements by their layout names, to
// work the desk's buttons as the mouse does, and to let time run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "../deskdata/Wbudowane.h"
#include "common/Resources.h"
#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"

namespace nemb::test {

// The names of the lines of one keyword of a built-in layout, in order: for
// the desk the last token in apostrophes ("" when the line has none), for
// the track layout the token after the keyword.
inline std::vector<std::string> NazwyElementow(std::string_view uklad, std::string_view slowo) {
    std::vector<std::string> out;
    for (const std::string& l : resourceLines(uklad)) {
        auto t = wb::tokeny(l);
        if (t.empty() || t[0] != slowo) continue;
        out.push_back(uklad == "UTR" ? (t.size() > 1 ? t[1] : "") : wb::nazwaLinii(l));
    }
    return out;
}

// The index of the first element of that name; throws when there is none.
inline int Indeks(std::string_view uklad, std::string_view slowo, std::string_view nazwa) {
    const auto nazwy = NazwyElementow(uklad, slowo);
    for (int i = 0; i < static_cast<int>(nazwy.size()); ++i)
        if (nazwy[i] == nazwa) return i;
    throw std::invalid_argument(std::string(uklad) + ": no " + std::string(slowo) + " '" + std::string(nazwa) + "'");
}

// Throws one element of a point unit as the interlocking does: the opposite
// command taken off first, since a drive holding both commands never shows
// detection.
inline void Przestaw(TSRK& s, const TElementPola& e, bool plus) {
    if (e.rodzaj == TElementPola::Zwrotnica) {
        plus ? s.ZwZdejmijMinus(e.n) : s.ZwZdejmijPlus(e.n);
        plus ? s.ZwPlus(e.n) : s.ZwMinus(e.n);
    } else {
        plus ? s.WkZdejmijA(e.n) : s.WkZdejmijB(e.n);
        plus ? s.WkPlus(e.n) : s.WkMinus(e.n);
    }
}

inline int Przycisk(std::string_view nazwa) { return Indeks("PULPIT", "button", nazwa); }
inline int LampaS(std::string_view nazwa) { return Indeks("PULPIT", "slight", nazwa); }
inline int Licznik(std::string_view nazwa) { return Indeks("PULPIT", "counter", nazwa); }
inline int Zwrotnica(std::string_view nazwa) { return Indeks("UTR", "switch", nazwa); }
inline int Wykolejnica(std::string_view nazwa) { return Indeks("UTR", "derailer", nazwa); }
inline int Sygnal(std::string_view nazwa) { return Indeks("UTR", "signall", nazwa); }

class StacjaTest : public ::testing::Test {
protected:
    StacjaTest() {
        ini = std::filesystem::path(::testing::TempDir()) /
              (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()) + ".ini");
        std::ofstream(ini) << "[Ustawienia]\nNazwisko=Nastawniczy\nUsterki=0\n";
        opcje.PlikUstawien = ini;
        opcje.Ziarno = 1;
        if (!st.Uruchom(opcje)) throw std::runtime_error("start-up failed");
        st.Komunikaty.Komunikaty.clear();
    }
    ~StacjaTest() override { std::filesystem::remove(ini); }

    // Lets `ms` of real time pass in 10 ms ticks at the speed set (1x after start-up).
    void Czekaj(int ms) {
        for (int t = 0; t < ms; t += 10) st.Krok(10);
    }

    // The desk's mouse over button n: its centre.
    std::pair<int, int> Srodek(int n) const {
        const TDeskButton& b = st.Pulpit.Przyciski().at(n);
        return {TPulpit::PunktPola(b.x) - 1, TPulpit::PunktPola(b.y) - 1};
    }
    // Presses (left button) or pulls (right button) desk button n and keeps
    // it held until Pusc.
    void Wcisnij(int n, TKlawisze k = {}) { mysz(n, TMouseButton::mbLeft, true, k); }
    void Wyciagnij(int n, TKlawisze k = {}) { mysz(n, TMouseButton::mbRight, true, k); }
    void PuscLewy(int n) { mysz(n, TMouseButton::mbLeft, false, {}); }
    void PuscPrawy(int n) { mysz(n, TMouseButton::mbRight, false, {}); }

    // Throws a point unit's members straight in the field and waits until
    // every member is detected there.
    void UstawJednostke(const TJednostka& j, bool plus) {
        for (int i = 0; i < j.Liczba; ++i) {
            const TElementPola& e = j.Elementy[i];
            Przestaw(st.SRK1, e, plus);
        }
        for (int t = 0; t < 30000 && !Wykryta(j, plus); t += 100) Czekaj(100);
        ASSERT_TRUE(Wykryta(j, plus)) << j.Nazwa;
    }
    bool Wykryta(const TJednostka& j, bool plus) const { return st.USRK.Wykryta(j, plus); }

    ScriptedUserInterface ui;
    Station st{ui};
    Zaleznosci& z = st.USRK;
    std::filesystem::path ini;
    TOpcjeStartu opcje;

private:
    void mysz(int n, TMouseButton b, bool wdol, TKlawisze k) {
        auto [x, y] = Srodek(n);
        if (wdol) st.Pulpit.MouseDown(b, x, y, k);
        else st.Pulpit.MouseUp(b, x, y, k);
    }
};

}  // namespace nemb::test

namespace nemb::test {

// The names of one kind of a built-in layout read once, for lookups by name
// inside loops over whole tables; throws for a name the layout lacks.
class NazwyUkladu {
public:
    NazwyUkladu(std::string_view uklad, std::string_view slowo)
        : uklad_(uklad), slowo_(slowo), nazwy_(NazwyElementow(uklad, slowo)) {}
    int operator()(std::string_view nazwa) const {
        for (int i = 0; i < static_cast<int>(nazwy_.size()); ++i)
            if (nazwy_[i] == nazwa) return i;
        throw std::invalid_argument(uklad_ + ": no " + slowo_ + " '" + std::string(nazwa) + "'");
    }

private:
    std::string uklad_, slowo_;
    std::vector<std::string> nazwy_;
};

}  // namespace nemb::test
