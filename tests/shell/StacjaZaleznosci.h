#pragma once
// The built-in station run through station-run for the interlocking's
// tests: routes by name laid and set, what their signals show, vehicles
// put down where a rule alone stands between them and harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StationRun.h"
#include "interlocking/Grupy.h"
#include "interlocking/Warunki.h"

namespace nemb {

class StacjaZaleznosci {
public:
    StacjaZaleznosci() {
        EXPECT_TRUE(k.Uruchom());
        // The start button alone sets the route whose points lie.
        Wykonaj("pull pn_w 500");
    }
    void Wykonaj(const std::string& l) { stationrun::Wykonaj(k, l); }
    // The line's crossing keeper lowers his barriers: the routes in from
    // line L (T, W) need them down.
    void ZamknijPrzejazd() {
        Wykonaj("postd-crossing SKPTW close");
        Wykonaj("advance 30000");
    }

    int Droga(const std::string& nazwa) const {
        const TDrogi& d = k.st.USRK.Drogi;
        for (std::size_t i = 0; i < d.Drogi.size(); ++i)
            if (TDrogi::Nazwa(d.Drogi[i]) == nazwa) return static_cast<int>(i);
        ADD_FAILURE() << "nie ma przebiegu " << nazwa;
        return 0;
    }
    const TDrogaPrzebiegu& Opis(const std::string& nazwa) const {
        return k.st.USRK.Drogi.Drogi[static_cast<std::size_t>(Droga(nazwa))];
    }
    // Each unit pressed towards plus or pulled towards minus, as far as the
    // interlocking lets it move.
    void Poloz(const std::vector<TPunktDrogi>& punkty) {
        for (const TPunktDrogi& p : punkty)
            Wykonaj((p.Plus ? "press " : "pull ") + std::string(Jednostki[static_cast<std::size_t>(p.Jednostka)].Nazwa) +
                    " 1500");
        Wykonaj("advance 4000");
    }
    void Start(const std::string& nazwa) {
        const TDrogaPrzebiegu& d = Opis(nazwa);
        Wykonaj("press " + std::string(d.Manewrowa ? GrupyManewrowe[static_cast<std::size_t>(d.Grupa)].Nazwa
                                                   : GrupyPociagowe[static_cast<std::size_t>(d.Grupa)].Nazwa) +
                " 1000");
        Wykonaj("advance 3000");
    }
    // Lays the points of the route's first branch, its overlap's and its
    // flank points, and presses its start button.
    void Nastaw(const std::string& nazwa) {
        const TGalazDrogi& g = Opis(nazwa).Galezie.front();
        std::vector<TPunktDrogi> punkty = g.Punkty;
        punkty.insert(punkty.end(), g.Zakladka.begin(), g.Zakladka.end());
        punkty.insert(punkty.end(), g.Boczne.begin(), g.Boczne.end());
        Poloz(punkty);
        Start(nazwa);
    }
    // The automatic setting switched on and asked for a route by its start
    // and end buttons, held together `trzymaj` ms.
    void ZadajPN(const std::string& start, const std::string& koniec, int trzymaj = 1500) {
        for (const std::string& l : {std::string("press pn_w 500"), std::string("advance 1000"), "hold " + start,
                                     "hold " + koniec, "advance " + std::to_string(trzymaj), "letgo " + koniec,
                                     "letgo " + start})
            Wykonaj(l);
    }
    bool Ustawiony(const std::string& nazwa) const {
        const TDrogaPrzebiegu& d = Opis(nazwa);
        const TFlagiPrzebiegow& f = k.st.USRK.FlagiPrzebiegow;
        const auto g = static_cast<std::size_t>(d.Grupa);
        return d.Manewrowa ? f.Manewrowe[g].Ustawiony != 0 : f.Pociagowe[g].Ustawiony != 0;
    }
    // Its group is set or locked with the points lying for this alternative.
    bool WUzyciu(const std::string& nazwa) const { return k.st.USRK.AlternatywaWUzyciu(Droga(nazwa)); }
    // Its start signal shows proceed (the shunting aspect for a shunting route).
    bool Zezwala(const std::string& nazwa) const {
        const TDrogaPrzebiegu& d = Opis(nazwa);
        const TSignalL& s = k.st.SRK1.SygnalyL[static_cast<std::size_t>(d.SygnalStartu)];
        return d.Manewrowa ? s.Manewrowy : (s.DrogaVmax || s.Droga100 || s.Droga60 || s.Droga40);
    }
    float Polozenie(int jednostka) const {
        return k.st.SRK1.Zwrotnice[static_cast<std::size_t>(Jednostki[static_cast<std::size_t>(jednostka)].Elementy[0].n)]
            .Polozenie;
    }
    std::set<int> Zajete() const {
        std::set<int> z;
        for (std::size_t c = 0; c < k.st.SRK1.Obwody.size(); ++c)
            if (!k.st.SRK1.ItWolny(static_cast<int>(c))) z.insert(static_cast<int>(c));
        return z;
    }
    // A locomotive put down where, of all circuits, it occupies circuit c
    // alone; false when no place on c's tracks does.
    bool PojazdTylkoNa(int c) {
        if (!Zajete().empty()) return false;
        const auto& tory = k.st.SRK1.Tory;
        for (std::size_t t = 0; t < tory.size(); ++t) {
            if (tory[t].Obwod != c) continue;
            for (float m = 2.0f; m < tory[t].Dlugosc; m += std::max(2.0f, tory[t].Dlugosc / 10.0f))
                for (const char* wstecz : {" 0", " 1"}) {
                    Wykonaj("train-on 99001 " + std::to_string(t) + " " + std::to_string(static_cast<int>(m)) + wstecz +
                            " SM42,4,1");
                    Wykonaj("advance 500");
                    if (Zajete() == std::set<int>{c}) return true;
                    k.st.SRK1.UsunPociag(static_cast<int>(k.st.SRK1.Pociagi.size()) - 1);
                    Wykonaj("advance 500");
                }
        }
        return false;
    }
    // The route's own table row holds as the points and circuits stand.
    bool WierszPozwala(const std::string& nazwa) const {
        const auto& w = k.st.USRK.WarunkiPrzebiegow;
        return warunki::Spelniona(k.st.USRK, w, w.Alternatywy[static_cast<std::size_t>(Droga(nazwa))]);
    }
    bool Wykolejenie() const {
        return std::any_of(k.st.SRK1.Pociagi.begin(), k.st.SRK1.Pociagi.end(), [](const TTrain& p) { return p.Wykolejony; });
    }
    // The route stays at stop for `sekundy` s while the vehicle there stands,
    // and nothing derails; the vehicle taken off, the route sets and clears
    // (points under it could not be thrown before).
    void NaStojDopokiStoiPojazd(const std::string& nazwa, int sekundy) {
        for (int i = 0; i < sekundy; ++i) {
            EXPECT_FALSE(Zezwala(nazwa));
            Wykonaj("advance 1000");
        }
        EXPECT_FALSE(Wykolejenie());
        k.st.SRK1.UsunPociag(0);
        Wykonaj("advance 1000");
        Nastaw(nazwa);
        EXPECT_TRUE(Zezwala(nazwa));
    }
    // A/1 set with 23a/24 in minus (its overlap's facing point, held as it
    // lies), 901 running in at 60 km/h: released behind it while it still
    // runs towards M at stop.
    void PociagZaZwolnionaDroga() {
        Poloz({{jz::j23ab_24, false}, {jz::j26ab_27cd, true}});
        Nastaw("A/1");
        ASSERT_TRUE(Zezwala("A/1"));
        const TPrzebiegPociagowy& a = k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A];
        Wykonaj("train-on 901 90 60 1 EU07,4,2,Wagon,4,0 100");
        bool wjechal = false;
        for (int i = 0; i < 300 && !(wjechal && a.Zamkniety == 0); ++i) {
            Wykonaj("advance 500");
            wjechal = wjechal || a.Wykorzystany;
        }
        ASSERT_EQ(a.Zamkniety, 0) << "released behind the train";
        ASSERT_GT(k.st.SRK1.Pociagi.front().Predkosc, 0.0f) << "the train still runs";
    }
    bool Rozprucie() const {
        return std::any_of(k.st.SRK1.Zwrotnice.begin(), k.st.SRK1.Zwrotnice.end(),
                           [](const TSwitch& z) { return z.Rozpruta != 0; });
    }

    std::ostringstream out;
    stationrun::Kontekst k{out};
};

}  // namespace nemb
