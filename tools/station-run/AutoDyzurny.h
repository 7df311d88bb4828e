#pragma once
// A simple automatic signaller for long headless runs: it does the duty
// officer's part of the timetable with the same hands a user has, the
// desk's buttons, the telephone's keys and phrase buttons and the fault
// dialog, and nothing else. Every tick it looks at the station afresh:
//
//  - it picks up a ringing line, answers a neighbour's request for the way
//    with "droga jest wolna", reads back what it is asked to and ends the
//    call;
//  - it takes each timetabled train standing at a signal one route further
//    towards its track at the station (a free one off the platforms when
//    that is taken) and, once the train may leave, on towards the line its
//    timetable names, asking the neighbour for the way first where the line
//    needs it and announcing it to the crossing keeper and Wilamowice; it
//    lays only a route that could then be set, and holds the points of a
//    route it is laying against its other routes;
//  - it works the line blocks' ends the station owes: the end block behind
//    an arrival, the permission a neighbour needs, the start block behind a
//    departure;
//  - it reports every fault the fault dialog shows to the technician.
//
// Trains the timetable sends into the factory siding or onto track 22 need
// shunting movements, which it does not make: once such a train stands at
// the station it is taken off the layout, and the report counts it apart.
// DEDIDO's own trips, which enter on signal Y's substitute signal, wait.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nemb {
struct TRJItem;
struct TTrain;
}

namespace nemb::stationrun {

class Kontekst;

class AutoDyzurny {
public:
    explicit AutoDyzurny(Kontekst& k);

    // Called after every tick of the run.
    void Krok();
    // The station was loaded under the signaller: what it knew of calls,
    // held buttons, routes, tries and the trains in the area belongs to the
    // state before, and goes; the record of runs that left and the counts
    // stay. Krok calls it by itself when the clock jumps.
    void PoWczytaniu();
    // The run carries on in context k, whose station took over this one's
    // state: the signaller goes on there with all it knows, its hands and
    // calls too; only what pointed into the old station goes.
    void Przenies(Kontekst& k);
    // The signaller leaves the desk: the buttons in its hands are let go.
    void Pusc();

    // What the run has seen of the timetabled trains, for the report.
    struct TPociag {
        std::string Numer;
        double Wjazd = -1.0;   // first seen in the area, days of the week
        double Wyjazd = -1.0;  // left the area; -1 still in it
        double Postoj = 0.0;   // the longest wait in one place, days, but for a timetabled stop's time
        double PostojOd = -1.0;  // when that wait began, days of the week
        bool PostojDoWyjazdu = false;  // it stood at its track then, for its way out
        std::string Gdzie;     // where it waited longest
        bool Manewrowy = false;  // its timetable needs shunting the signaller here does not do
        bool Przemianowany = false;  // it went on under its next number
        bool Dotarl = false;         // it has stood on its track at the station
        bool DoBocznicy = false;     // taken off the layout for the factory siding or track 22
    };
    // Every run of a timetabled train seen so far: those that left in the
    // order they left, then those still in the area.
    std::vector<TPociag> Pociagi() const;
    int Przebiegi() const { return przebiegi_; }
    int Usterki() const { return usterki_; }
    int Rozmowy() const { return rozmowy_; }

private:
    // The telephone lines the signaller talks on, and its phrase buttons.
    static constexpr int LiniaSKP = 3, LiniaTW = 5, LiniaTZ = 6, LiniaWilamowic = 9;
    enum Fraza { SluchamKoniec = 0, Powtarzam = 1, ZapytajODroge = 2, DrogaWolna = 4, Odjechal = 6, Wjedzie = 7 };

    // True, and remembered, when `co` was not tried within `odstep` days.
    bool Proba(const std::string& co, double odstep);

    // ---- Hands on the desk (one move at a time, each held a while) ----
    struct TRuch {
        std::vector<int> przyciski;
        bool lewy = true;
        double puscPo = 0.0;  // simulated time when they are let go, days
        int ticki = 0;        // ticks they have been held
    };
    // Held a second and a half of simulated time, and two ticks at least:
    // long enough for the desk, short enough that the automatic route
    // setting does not take the same route a second time.
    void Wcisnij(std::vector<int> przyciski, bool lewy = true);
    bool RekaWolna() const { return !ruch_; }
    void KrokRak();

    // ---- Trains and routes (AutoDyzurny.cpp) ----
    void KrokPociagow();
    // True when it took the train off the layout.
    bool ProwadzPociag(std::size_t n, const TRJItem& r);
    bool NastawPrzebieg(const std::string& sygnal, const std::string& koniec, const TTrain& pociag);
    // Every point unit (name -> plus) a route of the automatic setting
    // needs: its own list and what its table row wants besides.
    static const std::map<std::string, bool>& ZwrotniceTrasy(const std::string& sygnal, const std::string& koniec);
    static std::map<std::string, bool> WyznaczZwrotniceTrasy(const std::string& sygnal, const std::string& koniec);
    // One of them not lying as wanted (its desk button, and plus).
    std::optional<std::pair<int, bool>> ZwrotnicaPrzedPrzebiegiem(const std::map<std::string, bool>& zwrotnice) const;
    // Each of them that does not lie as wanted may be thrown now.
    bool Przestawialne(const std::map<std::string, bool>& zwrotnice) const;
    // How many of them do not lie as wanted.
    int Brakujace(const std::map<std::string, bool>& zwrotnice) const;
    // A route the signaller set, or another whose points it is laying,
    // wants one of them the other way.
    bool KolidujeZNastawionymi(const std::map<std::string, bool>& zwrotnice, const std::string& trasa);
    // Every alternative the route may take meets a route in use: it cannot
    // be set whatever its points do.
    bool WKonflikcie(const std::string& sygnal, const std::string& koniec) const;
    struct TNastawiony {
        std::map<std::string, bool> zwrotnice;
        double kiedy = 0.0;
    };
    std::map<std::string, TNastawiony, std::less<>> nastawione_;  // route group -> the points it holds
    // A route whose points the hand is laying ("A>3_p"): it holds them
    // against the other routes until it is set, its train no longer asks
    // for it, or it comes no nearer for a minute (a point it needs does not
    // come over), when it is given up for a few minutes.
    struct TUkladany {
        std::map<std::string, bool> zwrotnice;
        double pytany = 0.0;  // last asked for, days
        double postep = 0.0;  // last had a point fewer to lay, days
        int brakuje = 0;      // points then not lying as wanted
    };
    std::map<std::string, TUkladany> ukladane_;
    std::map<std::string, double> porzucone_;  // route -> given up when, days
    std::map<std::string, double, std::less<>> zawieszone_;       // route group -> locked without its signal since
    bool TorWolny(std::string_view tor) const;
    bool PrzebiegZamkniety(std::string_view sygnal) const;
    bool ObwodWolny(int obwod) const;
    const TRJItem* Pozycja(const std::string& numer) const;
    // Days from now to the train's departure, within half a day either way.
    double DoOdjazdu(const TRJItem& r) const;
    // Its driver waits at a signal for the timetable's time, longer than that.
    bool CzekaNaCzas(const TTrain& p, double dluzejNiz = 0.0) const;
    void Obserwuj();

    // ---- Routes in the way (AutoDyzurnyWDrodze.cpp) ----
    // Train group g is set or locked, and no train is in it or coming to
    // its signal.
    bool Nieuzywana(int g) const;
    // Every step: since when each train group has stood so.
    void ObserwujNieuzywane();
    std::map<int, double> nieuzywane_;  // train group -> since, days
    // The route from `sygnal` to `koniec` (points `zwrotnice`) for `pociag`
    // cannot be laid: a route in use that meets it, or holds one of its
    // points, and has stood unused a while with no other train at its
    // signal, is released by its button. True when the hand went to one.
    bool ZwolnijWDrodze(const std::string& sygnal, const std::string& koniec,
                        const std::map<std::string, bool>& zwrotnice, const TTrain& pociag);

    // ---- Line blocks (AutoDyzurnyBlokady.cpp) ----
    void KrokBlokad();
    // A route the signaller set that stays locked while its signal cannot
    // clear (a condition fell away after setting), or that its train has
    // left and that still stays locked, is released by hand.
    void ZwolnijZawieszone();
    // The line onto which a departure may go now, asking for it if needed.
    bool SzlakGotowy(const std::string& szlak, const std::string& numer);

    // ---- Faults (AutoDyzurnyUsterki.cpp) ----
    void ZglaszajUsterki();
    int usterki_ = 0;

    // ---- Telephone (AutoDyzurnyTelefon.cpp) ----
    struct TWypowiedz {
        int fraza = 0;
        std::string numer;
        std::string tor;
    };
    struct TRozmowa {
        int linia = -1;
        bool wychodzaca = false;
        std::deque<TWypowiedz> doPowiedzenia;
        double poczatek = 0.0;     // days
        double ostatnio = 0.0;     // the last thing said on the line, days
        bool przedstawiony = false;
        bool koniec = false;       // the station has said "Koniec"
        std::size_t przeczytane = 0;  // log lines read so far
        std::string klucz;            // recorded in skonczone_ once the call is over
    };
    void KrokTelefonu();
    void Zadzwon(int linia, std::vector<TWypowiedz> co, std::string klucz = "");
    void Powiedz(const TWypowiedz& w);
    void Usluchaj(TRozmowa& r);
    void KlawiszLinii(int linia);

    Kontekst* k_;
    std::optional<TRuch> ruch_;
    std::optional<TRozmowa> rozmowa_;
    std::deque<TRozmowa> wywolania_;  // calls waiting to be made
    std::map<std::string, double> proby_;  // what was tried -> when, days
    std::map<std::string, TPociag> pociagi_;  // the runs in the area, by number
    std::vector<TPociag> przejazdy_;          // the runs that have left
    // Forgets what the calls, tries and waits knew of a number that left.
    void Zapomnij(const std::string& numer);
    std::map<std::string, std::pair<std::pair<int, int>, double>> miejsca_;  // number -> element and since when
    struct TIndeksRozkladu {
        const TRJItem* dane = nullptr;
        std::size_t rozmiar = 0;
        std::unordered_map<std::string, const TRJItem*> wiersze;
    };
    mutable TIndeksRozkladu indeksRozkladu_;
    std::set<std::string> zapowiedziane_;  // "who:number" calls made or answered
    std::map<std::string, double> skonczone_;  // calls with a key -> when they ended, days
    std::set<int> zgodyDane_;                   // lines whose post was promised the way
    std::map<int, std::string> wyslane_;        // line -> the last train sent towards its post
    std::map<std::string, double, std::less<>> zajeteTory_;  // track -> when a route to it was set, days
    static constexpr double ZajecieToru = 300.0 / 86400.0;
    std::optional<double> pnZajetyOd_;  // the automatic route setting busy since
    int przebiegi_ = 0;
    int rozmowy_ = 0;
    std::optional<double> ostatniCzas_;  // the clock at the last step, days
    std::vector<int> obwodyPociagu_;     // ProwadzPociag's work: the circuits of its train
    std::vector<std::string_view> obecne_;  // Obserwuj's work: the numbers in the area
};

}  // namespace nemb::stationrun
