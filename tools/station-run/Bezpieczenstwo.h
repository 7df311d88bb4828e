#pragma once
// Random operation of the desk and a watch over what must never happen,
// for long headless runs beside the automatic signaller:
//
//  - LosowaReka: every minute or two of simulated time one random action on
//    the main desk: a route asked for by its start and end buttons (the
//    automatic route setting's pairs), a point button pressed or pulled,
//    the release button of a set or locked route group pulled, the
//    automatic setting's cancel button, the automatic setting switched off
//    and on again, and, when asked for, a shunting route from its start
//    button;
//  - StraznikBezpieczenstwa: after every tick counts, by kind, derailments,
//    points moving under a set or locked route or under a train, signals
//    showing proceed (or the shunting aspect) without their route standing
//    whole, and two such signals whose routes meet. Each episode is counted
//    and printed once.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "desk/Pulpit.h"

namespace nemb::stationrun {

class Kontekst;

class LosowaReka {
public:
    LosowaReka(Kontekst& k, std::uint32_t ziarno, bool manewrowe);
    // Called after every tick of the run.
    void Krok();
    long Ruchy() const { return ruchy_; }

private:
    void Dzialaj();
    void Trzymaj(std::vector<int> przyciski, bool lewy, TKlawisze klawisze = {});

    Kontekst& k_;
    std::mt19937 los_;
    bool manewrowe_;
    double nastepny_ = -1.0;  // simulated time of the next action, days
    double poprzedni_ = 0.0;
    double uplynelo_ = 0.0;   // simulated days since the hand began
    struct TRuch {
        std::vector<int> przyciski;
        bool lewy = true;
        double puscPo = 0.0;
        int ticki = 0;
    };
    std::optional<TRuch> ruch_;
    bool manewrowyNastepny_ = false;  // the setting was switched off for a shunting start
    std::optional<double> wlaczPN_;  // when to switch the automatic setting on again
    long ruchy_ = 0;
    int przyciskPN_;   // 'pn_w': pulled off, pressed on
    int kasowaniePN_;  // 'pn_pk'
};

class StraznikBezpieczenstwa {
public:
    enum Rodzaj { Wykolejenie, ZwrotnicaPodPrzebiegiem, SygnalBezDrogi, SygnalyWKonflikcie, LiczbaRodzajow };
    static const std::array<const char*, LiczbaRodzajow> Nazwy;  // as printed

    explicit StraznikBezpieczenstwa(Kontekst& k);
    // Called after every tick of the run.
    void Krok();
    const std::array<long, LiczbaRodzajow>& Naruszenia() const { return naruszenia_; }
    long Suma() const;
    long Ticki() const { return ticki_; }

private:
    // The alternatives of a set or locked group that hold their points: the
    // one whose points lie as it needs, or all of the group's when none does.
    std::vector<int> AlternatywyWUzyciu(bool manewrowa, int g) const;
    bool PunktyLeza(int a) const;
    bool ObwodyWolne(int a) const;
    // The alternative a signal's proceed (or shunting) aspect stands on, -1 none.
    int DrogaSygnalu(int s, bool manewrowy) const;
    void Zglos(Rodzaj r, const std::string& klucz, const std::string& opis);

    Kontekst& k_;
    std::array<long, LiczbaRodzajow> naruszenia_{};
    long ticki_ = 0;
    std::set<std::string> trwajace_, terazTrwaja_;  // episodes going on
    std::vector<float> polozenia_, polozeniaWk_;
    std::vector<char> trzymane_, trzymaneWk_;  // held by a route or a train at the last tick
    std::set<std::string> wykolejone_;
    std::map<int, double> bezDrogiOd_;  // signal -> since when its aspect lacks its route, days
    double czas_ = 0.0;                 // simulated days since the watch began
    double poprzedni_ = 0.0;
};

}  // namespace nemb::stationrun
