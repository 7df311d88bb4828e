#pragma once
// A straight line 4000 m long (track 0, kilometres growing along it) with
// light signals placed by name, distance and direction, and a separate
// hidden track 1 outside the area. Trains are put on track 0 with point 0
// `m` metres from its start, facing towards the growing distance.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"

namespace nemb::testy {

struct TSygnalLinii {
    const char* nazwa;
    float m;       // metres from the start of track 0
    bool wstecz;   // applies to movements towards the start
    int kod;       // indication for drivers: 0 stop, 1..360 proceed at that speed
};

inline std::vector<std::string> UkladLinii(const std::vector<TSygnalLinii>& sygnaly) {
    std::vector<std::string> l = {
        "track 0 0 1333.3333 0 2666.6667 0 4000 0 -1 -1 0 1",
        "track 0 100 1000 100 2000 100 3000 100 -1 -1 -1 1",
    };
    for (const TSygnalLinii& s : sygnaly) {
        char w[160];
        std::snprintf(w, sizeof w, "signall %s 0 %.6f %d 2.5 65535 1 zpcpb 100", s.nazwa,
                      s.m / 4000.0f, s.wstecz ? 1 : 0);
        l.emplace_back(w);
    }
    return l;
}

class Linia {
public:
    explicit Linia(const std::vector<TSygnalLinii>& sygnaly = {}, std::uint64_t ziarno = 1)
        : los(ziarno), srk(zegar, los) {
        srk.WczytajUklad(UkladLinii(sygnaly));
        for (std::size_t i = 0; i < sygnaly.size(); ++i)
            srk.SygnalyL[i].Wskazanie = static_cast<std::uint16_t>(sygnaly[i].kod);
    }

    int Dodaj(const std::string& numer, const std::string& sklad, float m, float v = 0.0f,
              bool manewr = false, int tor = 0) {
        return srk.DodajPociag(numer, sklad, "", "", tor, m, false, false, manewr, v, v, -1.0f);
    }
    TTrain& P(int n) { return srk.Pociagi[static_cast<std::size_t>(n)]; }

    ManualClock zegar;
    Random los;
    TSRK srk;
};

// What a command may change in a train, to tell that it changed nothing.
struct TStanPolecen {
    float vd;
    std::int32_t reakcja, blokada, zapowiedz, rozkazS, start;
    std::uint16_t potw, zglos, sz, powtorz, postoj, radiostop;
    bool manewr, rd1, odMnie, doMnie, odrzuc, docisnij;
    std::int8_t kierunek;
    std::size_t ograniczenia, punkty;
    std::vector<std::string> nazwy;
    std::string dozwolone, rozkazu, tekst, manewrZa;

    explicit TStanPolecen(const TTrain& p)
        : vd(p.PredkoscDocelowa), reakcja(p.OpoznienieReakcji), blokada(p.BlokadaRuszenia),
          zapowiedz(p.TimerZapowiedzi), rozkazS(p.TimerRozkazuS), start(p.TimerStartu),
          potw(p.TimerPotwRadio), zglos(p.TimerZglosRadio), sz(p.TimerSz),
          powtorz(p.TimerPowtorz), postoj(p.TimerPostoju), radiostop(p.TimerZglosRadioStop),
          manewr(p.Manewr), rd1(p.NakazRd1), odMnie(p.KierunekOdMnie), doMnie(p.DoMnie),
          odrzuc(p.Odrzuc), docisnij(p.Docisnij), kierunek(p.Kierunek),
          ograniczenia(p.Ograniczenia.size()), punkty(p.PunktyZatrzymania.size()),
          nazwy(p.NazwyPojazdow), dozwolone(p.SygnalyDozwolone), rozkazu(p.SygnalyRozkazu),
          tekst(p.TekstRozkazu), manewrZa(p.ManewrZa) {}

    bool operator==(const TStanPolecen&) const = default;
};

}  // namespace nemb::testy
