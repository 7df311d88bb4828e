#pragma once
// Route evaluation on the built-in station's field and desk, with an
// interlocking of the test's own over them: its line blocks and shell
// services are recording fakes, and nothing but the test touches its state.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Nagrywanie.h"
#include "interlocking/Warunki.h"

namespace nemb::test {

// Buttons held as the test says.
struct PrzyciskiTestu : warunki::TPrzyciskiPrzebiegow {
    std::set<int> wcisniete, wyciagniete;
    bool Wcisniety(int n) const override { return wcisniete.count(n) != 0; }
    bool Wyciagniety(int n) const override { return wyciagniete.count(n) != 0; }
};

class PrzebiegiTest : public StacjaTest {
protected:
    PrzebiegiTest() {
        // One tick first, as the program's timer gives it at once: the field
        // reports where its points stand before the test commands any.
        Czekaj(10);
        Zeruj();
    }

    // Every route byte 0 and the delay lists empty; every permission given
    // and the crossing's barriers closed, so that only the test's own change
    // can refuse a route.
    void Zeruj() {
        z2.FlagiPrzebiegow = {};
        z2.FlagiDoUstawienia.clear();
        z2.FlagiDoWyzerowania.clear();
        z2.FlagiPrzebiegow.NpBLC2Z = z2.FlagiPrzebiegow.NpBLCO1L = 1;
        z2.FlagiPrzebiegow.NoEAPO2L = z2.FlagiPrzebiegow.NoBLC1Z = 1;
        z2.RogatkiZamkniete = 1;
    }

    const warunki::TWarunki& W() const { return z2.WarunkiPrzebiegow; }
    const warunki::TAtom& Atom(int i) const { return W().Atomy.at(i); }

    // The route group of an alternative set with its start button held.
    bool Nastaw(const warunki::TAlternatywa& a) {
        // The points were laid and the flags set by hand, not through the
        // field's reports: what the interlocking worked out of them before
        // is stale.
        z2.ZmianaZastrzezen();
        const warunki::TPrzyciskiGrupy start{true, false, false};
        if (a.Manewrowa) warunki::OcenGrupeManewrowa(z2, a.Grupa, start);
        else warunki::OcenGrupePociagowa(z2, a.Grupa, start);
        return Ustawiony(a);
    }
    bool Ustawiony(const warunki::TAlternatywa& a) const {
        return (a.Manewrowa ? z2.FlagiPrzebiegow.Manewrowe[a.Grupa].Ustawiony
                            : z2.FlagiPrzebiegow.Pociagowe[a.Grupa].Ustawiony) != 0;
    }
    void Zamknij(const warunki::TAlternatywa& a) {
        (a.Manewrowa ? z2.FlagiPrzebiegow.Manewrowe[a.Grupa].Zamkniety
                     : z2.FlagiPrzebiegow.Pociagowe[a.Grupa].Zamkniety) = 1;
    }
    static std::string Nazwa(const warunki::TAlternatywa& a) {
        return std::string(a.Manewrowa ? GrupyManewrowe[a.Grupa].Nazwa : GrupyPociagowe[a.Grupa].Nazwa) + "/" +
               std::to_string(a.Numer);
    }

    // The point unit a switch or derailer belongs to.
    static int JednostkaElementu(const warunki::TAtom& a) {
        const bool zw = a.Test == warunki::TTest::ZwPlus || a.Test == warunki::TTest::ZwMinus;
        for (int j = 0; j < static_cast<int>(Jednostki.size()); ++j)
            for (int i = 0; i < Jednostki[j].Liczba; ++i)
                if (Jednostki[j].Elementy[i].n == a.n &&
                    (Jednostki[j].Elementy[i].rodzaj == TElementPola::Zwrotnica) == zw)
                    return j;
        return -1;
    }
    static bool JestPunktem(const warunki::TAtom& a) {
        using warunki::TTest;
        return a.Test == TTest::ZwPlus || a.Test == TTest::ZwMinus || a.Test == TTest::WkPlus ||
               a.Test == TTest::WkMinus;
    }
    static bool Plus(const warunki::TAtom& a) {
        return a.Test == warunki::TTest::ZwPlus || a.Test == warunki::TTest::WkPlus;
    }

    // Throws the units to the positions asked (all at once, by the drives)
    // and waits until each is detected there.
    void UstawJednostki(const std::vector<std::pair<int, bool>>& chce) {
        for (auto [j, plus] : chce) {
            if (Wykryta(Jednostki[j], plus)) continue;
            for (int i = 0; i < Jednostki[j].Liczba; ++i) {
                const TElementPola& e = Jednostki[j].Elementy[i];
                Przestaw(st.SRK1, e, plus);
            }
        }
        auto wszystkie = [&] {
            return std::all_of(chce.begin(), chce.end(), [&](auto c) { return Wykryta(Jednostki[c.first], c.second); });
        };
        for (int t = 0; t < 30000 && !wszystkie(); t += 100) Czekaj(100);
        ASSERT_TRUE(wszystkie());
    }

    // A clause of further conditions holds now.
    bool KlauzulaSpelniona(int k) const {
        const warunki::TZakres kl = W().Klauzule.at(k);
        for (int s = kl.Od; s < kl.Od + kl.Ile; ++s)
            if (warunki::Wszystkie(z2, W(), W().Skladniki[s])) return true;
        return false;
    }

    // Puts the field in the state an alternative asks for: its points, then,
    // for each further condition that does not hold, the points of its first
    // term made of points alone that does not contradict those already chosen.
    void UstawPole(const warunki::TAlternatywa& a) {
        std::vector<std::pair<int, bool>> chce;
        auto dodaj = [&](const warunki::TAtom& t) { chce.emplace_back(JednostkaElementu(t), Plus(t)); };
        for (int i = a.Zwrotnice.Od; i < a.Zwrotnice.Od + a.Zwrotnice.Ile; ++i) dodaj(Atom(i));
        UstawJednostki(chce);
        for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
            if (KlauzulaSpelniona(k)) continue;
            const warunki::TZakres kl = W().Klauzule[k];
            for (int s = kl.Od; s < kl.Od + kl.Ile; ++s) {
                const warunki::TZakres sk = W().Skladniki[s];
                bool pasuje = true;
                for (int i = sk.Od; i < sk.Od + sk.Ile; ++i) {
                    const auto& t = Atom(i);
                    pasuje = pasuje && JestPunktem(t) &&
                             std::none_of(chce.begin(), chce.end(), [&](auto c) {
                                 return c.first == JednostkaElementu(t) && c.second != Plus(t);
                             });
                }
                if (!pasuje) continue;
                for (int i = sk.Od; i < sk.Od + sk.Ile; ++i) dodaj(Atom(i));
                break;
            }
            UstawJednostki(chce);
        }
    }

    UslugiNagrywane uslugi;
    BlokadyNagrywane blokady;
    Zaleznosci z2{st.SRK1, st.Pulpit, uslugi, blokady};
};

}  // namespace nemb::test
