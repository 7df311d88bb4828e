#pragma once
// Random operation of the desk and a watch over what must never happen,
// for long headless runs beside the automatic signaller:
//
//  - LosowaReka: every minute or two of simulated time one random action on
//    the main desk: a route asked for by its start and end buttons (the
//    automatic route setting's pairs), an exit onto a line asked for (most
//    often in front of a train standing at its signal), a point button
//    pressed or pulled, the release button of a set or locked route group
//    pulled (at random, of a route with a train approaching it or inside
//    it, or of one with a train standing at its signal), a point button of
//    a unit on, beside or beyond a set route (its flank and overlap points
//    among them), the automatic setting's cancel button, the automatic setting
//    switched off and on again, and, when asked for, a shunting route from
//    its start button (now and then on purpose in front of a train standing
//    at its signal);
//  - StraznikBezpieczenstwa: after every tick counts, by kind, derailments,
//    points moving under a set or locked route or under a train, signals
//    showing proceed (or the shunting aspect) without their route standing
//    whole, two such signals whose routes meet, and, from the engine alone
//    (BezpieczenstwoPola.cpp): a vehicle within the clearance of the way
//    such a signal opens, points run through, and points moving within
//    braking distance ahead of a moving train, points moving on the way an
//    aspect shows, or on a proceed aspect's overlap or end flank but for a
//    way onwards or back while nothing comes, or beyond such a swing but to
//    lie for a way onwards over it, points lying undetected
//    there, a proceed aspect whose flank switch lies into its way
//    unprotected, a train passing a signal at stop with no order for
//    it, and a proceed aspect kept while a vehicle stands on, or comes
//    along, what a switch in its stroke opens into its overlap, onto the
//    way past its end or into its way from beside. Each episode is
//    counted and printed once.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "SciezkiPola.h"
#include "desk/Pulpit.h"

namespace nemb {
struct TGalazDrogi;
}  // namespace nemb

namespace nemb::stationrun {

class Kontekst;

// Blades lying still without detection this long under a proceed aspect
// count. The interlocking puts the aspect to stop as soon as a drive stops
// short of its end; the watch sees only the blades, and a unit's second
// switch lies still, commanded, while the first one goes over.
inline constexpr std::int32_t CzasBezRuchuZwrotnicy = 3000;  // ms

class LosowaReka {
public:
    LosowaReka(Kontekst& k, std::uint32_t ziarno, bool manewrowe);
    // Called after every tick of the run.
    void Krok();
    long Ruchy() const { return ruchy_; }
    // The run carries on in context k, whose station took over this one's
    // state: the hand goes on there as it was, a move under way too.
    void Przenies(Kontekst& k);
    // The hand leaves the desk: the buttons it holds are let go.
    void Pusc();
    // The buttons held now, none between actions.
    std::vector<int> Trzymane() const { return ruch_ ? ruch_->przyciski : std::vector<int>{}; }

    // Whose release the hand pulls: any set or locked group's but an exit's;
    // one with a train approaching its route or in it; one with a train
    // standing in front of its signal, which may be about to start.
    enum class TKtoreZwolnienie { Losowe, PodPociagiem, PrzyStojacym };
    // Pulls the release button of such a group, when there is one. False
    // when there was none.
    bool Zwolnij(TKtoreZwolnienie ktore);
    // Throws a point unit on, beside (its leg leading into the way's
    // clearance) or beyond (in the overlap) the way of a set or locked route,
    // as the points lie: towards the way for one beside it, to the other side
    // for the rest. False when there was none.
    bool ZwrotnicaPrzyDrodze();

private:
    void Dzialaj();
    void Trzymaj(std::vector<int> przyciski, bool lewy, TKlawisze klawisze = {});
    // A shunting route's start button, the automatic setting switched off
    // first when it is on (it would take the button for its own).
    void StartManewrowy(std::size_t grupa);
    // A train stands still within a few metres in front of light signal s.
    bool StoiPrzed(int s);
    // A train runs towards signal s within the approach, or a vehicle lies
    // on the way the signal leads to, up to the next main signal.
    bool PociagNaDrodze(int s);

    Kontekst* k_;
    SciezkiPola pole_;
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
    std::optional<std::size_t> manewrowyNastepny_;  // the setting was switched off for this group's start
    std::optional<double> wlaczPN_;  // when to switch the automatic setting on again
    std::optional<double> czekajNaPociag_;  // until when the hand waits for a route to release under a train
    TKtoreZwolnienie czekajNa_ = TKtoreZwolnienie::PodPociagiem;  // and for which
    double nastepnaProba_ = 0.0;
    long ruchy_ = 0;
    int przyciskPN_;   // 'pn_w': pulled off, pressed on
    int kasowaniePN_;  // 'pn_pk'
};

// The way a light signal's proceed aspect (or its shunting aspect) opens,
// walked over the points as they lie: to the next main signal facing the
// movement, for a shunting movement also to a shunting signal or a shunting
// limit sign, or to a track's end, the area's edge or the end of the track
// circuits.
struct TOdcinekSkrajni {
    TKawalek kawalek;
    std::vector<TPunkt> punkty;  // its centre line
    TRamka ramka;                // of the points, widened by the clearance
    std::vector<TRamka> ramkiPaczek;  // the same for each run of a few chords, in order
    bool wjazd = false;          // the plain track beyond the last points, which a shunting movement may find occupied
    // Near the way's ends, what lies beyond the plane across the way
    // through its first or last point lies outside it.
    struct TCiecie {
        TPunkt punkt, naZewnatrz;  // a point of the plane, and its unit normal pointing out of the way
    };
    std::vector<TCiecie> ciecia;
};
// A switch beside a way: off the way, its toe outside the way's clearance,
// and exactly one of its legs, with up to 50 m beyond its heel (as far as
// the next facing points), within it. A movement that comes over it by that
// leg runs into the way's flank.
struct TBokDrogi {
    int zwrotnica = 0;
    bool bocznie = false;  // the leg into the way is the diverging one
};
// The clearance of a stretch of track, with no planes across its ends.
struct TSkrajnia {
    std::vector<TOdcinekSkrajni> odcinki;
    TRamka ramka;
};
struct TDrogaAspektu {
    std::vector<TOdcinekSkrajni> odcinki;
    std::vector<TGalaz> galezie;  // as walked
    std::vector<TKawalek> przed;  // the metres in front of the signal where its own movement is
    TRamka ramka;
    std::vector<int> sygnalyKonca;  // the light signals its branches end at
    std::vector<int> zwrotnice;     // the switches it runs over, partners included, sorted
    // A proceed aspect's only:
    std::vector<TKawalek> zakladka;  // beyond the end signal, the rest of its circuit and the next circuit
    std::vector<std::vector<TKawalek>> galezieZakladki;  // the same, each way it forks on its own
    std::vector<int> zwrotniceZakladki;  // those of the overlap not on the way, sorted
    // The end of the way (its part on the circuit it ends on) with the
    // overlap, and the switches beside them: off the way and the overlap,
    // their toe outside both's clearance, exactly one of whose legs leads
    // into the way or the overlap, and that one into the end or the overlap.
    TSkrajnia koniec;
    std::vector<TBokDrogi> bokiKonca;
    // With the whole flank only:
    std::vector<TBokDrogi> boki;
    std::vector<std::size_t> otwarte;  // of boki: lying into the way, nothing further out protecting the way
};
// The branches of that way, walked as `pole` walks: over the points as they
// lie, or as it has been told they lie.
std::vector<TGalaz> GalezieAspektu(const TSRK& c, SciezkiPola& pole, int sygnal, bool manewrowy);
// For a proceed aspect also its overlap and the flank at its end; with
// `zBokami` its whole flank.
TDrogaAspektu WyznaczDrogeAspektu(const TSRK& c, SciezkiPola& pole, int sygnal, bool manewrowy, bool zBokami);
// The least distance between the line and the way's centre line, within
// the planes across the way's ends (BezpieczenstwoPola.cpp).
float OdlegloscOdDrogi(const TDrogaAspektu& d, const std::vector<TPunkt>& linia);
float OdlegloscOdSkrajni(const TSkrajnia& s, const std::vector<TPunkt>& linia);
// With `ciac`, what lies beyond the plane across the last part's end lies outside.
TSkrajnia WyznaczSkrajnie(SciezkiPola& pole, const std::vector<TKawalek>& kawalki, bool ciac);
// A proceed aspect's overlap and the flank at its end, and with `wszystkie`
// every flank switch and the open flanks, as the points and derailers lie
// (BezpieczenstwoBoki.cpp).
void WyznaczBokiDrogi(const TSRK& c, SciezkiPola& pole, int sygnal, TDrogaAspektu& d, bool wszystkie);
// Switch z as a flank switch of the way: off it, its toe outside its
// clearance, exactly one leg leading into it.
std::optional<TBokDrogi> BokDrogi(SciezkiPola& pole, int sygnal, const TDrogaAspektu& d, int z);
// The switch's blades are not wholly over to its other leg: it lies for
// the diverging leg (`bocznie`) or the straight one, or between.
bool LezyNa(const TSwitch& z, bool bocznie);
// The switch lies for its leg into the way, and walking out from its toe as
// the points lie, no switch lying away from the walk and no derailer on
// the rail is met within 100 m.
bool BokOtwarty(const TSRK& c, SciezkiPola& pole, const TBokDrogi& b);
// The switches the way runs over, and with zZakladka its overlap, partners
// included.
std::vector<int> ZwrotniceDrogi(const TSRK& c, const TDrogaAspektu& d, bool zZakladka = true);
// A vehicle stands or runs on the way, or in front of the signal.
bool PociagNaDrodze(const TSRK& c, const TDrogaAspektu& d);

// An aspect that lets a movement onto a way: a main signal's proceed or a
// main or shunting signal's shunting aspect. Its key is signal * 2 + shunting.
struct TAspekt {
    int sygnal;
    bool manewrowy;
    int klucz;
};
// Every such aspect showing now, in the order of the signals.
std::vector<TAspekt> PokazywaneAspekty(const TSRK& c);

class StraznikBezpieczenstwa {
public:
    enum Rodzaj {
        Wykolejenie,
        ZwrotnicaPodPrzebiegiem,
        SygnalBezDrogi,
        SygnalyWKonflikcie,
        PojazdWSkrajni,
        Rozprucie,
        ZwrotnicaPrzedPociagiem,
        ZwrotnicaPodSygnalem,
        OtwartyBok,
        MinietySygnal,
        PojazdPrzyPrzekladanej,
        LiczbaRodzajow
    };
    static const std::array<const char*, LiczbaRodzajow> Nazwy;  // as printed

    // `boki`: also proceed aspects whose flank lies open.
    StraznikBezpieczenstwa(Kontekst& k, bool boki);
    // Called after every tick of the run.
    void Krok();
    // A state was loaded: what the watch remembered of the swings at the
    // aspects' ends belongs to the state before, and is made again from the
    // state loaded, as for the aspects already showing when it began.
    void PoWczytaniu();
    const std::array<long, LiczbaRodzajow>& Naruszenia() const { return naruszenia_; }
    long Suma() const;
    long Ticki() const { return ticki_; }
    // Simulated days watched, and those of them in which a train moved.
    double Czas() const { return czas_; }
    double CzasRuchu() const { return czasRuchu_; }

private:
    // The alternatives of a set or locked group that hold their points: the
    // one whose points lie as it needs, or all of the group's when none does.
    std::vector<int> AlternatywyWUzyciu(bool manewrowa, int g) const;
    bool PunktyLeza(int a) const;
    // The branch of alternative a its points give, null none.
    const TGalazDrogi* GalazLezaca(int a) const;
    bool ObwodyWolne(int a) const;
    // The alternative a signal's proceed (or shunting) aspect stands on, -1 none.
    int DrogaSygnalu(int s, bool manewrowy) const;
    void Zglos(Rodzaj r, const std::string& klucz, const std::string& opis);
    // The checks of the interlocking's own tables, after every tick.
    void SprawdzPrzebiegi();

    // ---- From the engine alone (BezpieczenstwoPola.cpp) ----
    // A vehicle where the watch sees it this tick.
    struct TPojazd {
        int n = 0;                   // in the train table
        std::vector<TPunkt> punkty;  // its axle points
        TRamka ramka;
    };
    void SprawdzPole();
    void ZbierzPojazdy();
    // The way as cached while no point moves.
    const TDrogaAspektu& DrogaAspektu(int s, bool manewrowy);
    void SkrajniaDrog();
    void Rozprucia();
    void ZwrotnicePrzedPociagami();
    // Per aspect (signal * 2 + shunting), at a tick: the switches of its
    // way, and of a proceed aspect's overlap and end flank.
    struct TRole {
        std::vector<int> droga, zakladka;
        std::vector<TBokDrogi> bokiKonca;
    };
    // Points moved on an aspect's way, or on a proceed aspect's overlap or
    // end flank but for a way onwards or back, blades stalled or undetected
    // there, and with the whole flank proceed aspects with a flank switch
    // lying into their way (BezpieczenstwoBoki.cpp).
    void BokiIZakladki();
    // Its steps. `ciagly`: the last tick's positions compare with these.
    // Since when each switch's blades lie still without detection.
    void BladyBezKontroli(bool ciagly);
    // Each proceed or shunting aspect's switches by role this tick
    // (`role`), with the stalled ones among them and the open flanks
    // reported; gives the aspects showing.
    std::set<int> RoleAspektow(std::map<int, TRole>& role);
    // Switches that moved since the last tick under an aspect that showed
    // then and shows still, and are not excused.
    void RuszonePodAspektami(bool ciagly, const std::set<int>& pokazuja);
    // Switch z counts under aspect `klucz`, for the reason given (": ..." or "").
    void ZglosRuszona(int klucz, int z, const std::string& dlaczego);
    // The ways onwards swung switches keep, checked while their aspect shows.
    void DrogiDalejPrzelozonych(const std::set<int>& pokazuja);
    // Swings and ways back that came to rest, or whose aspect went, forgotten.
    void ZapomnijPrzelozenia(bool ciagly, const std::set<int>& pokazuja);
    // ---- Swings for a way onwards (BezpieczenstwoPrzelozenia.cpp) ----
    // Where switch z is going: true minus; none when its drive stands uncommanded.
    std::optional<bool> CelZwrotnicy(int z) const;
    // Where switch z of the overlap of signal s's proceed aspect lay (true
    // minus) when its train route was set, as the interlocking keeps it in
    // the state: the overlap's points as the route needs them, the facing
    // points it ends at as they lay. None when it does not say.
    std::optional<bool> ZakladkaPrzyUstawieniu(int s, int z) const;
    // Why switch z of the overlap or end flank (bok) of aspect `klucz`,
    // moving, is not excused; "" when it is: going back where the aspect
    // found it or away from the way, or swung for a way onwards, while
    // nothing comes.
    std::string PrzelozenieNaKoncu(int klucz, int z, const std::optional<TBokDrogi>& bok);
    // The same for switch z going back to `minus` at the end of signal s's
    // way, where the aspect found it: no train could come onto it before it
    // is over. Remembered for the move.
    std::string PowrotNaKoncu(int s, int z, bool minus);
    // A moving train that could come onto switch z within its stroke (and
    // its partner's): why, or "".
    std::string DojedzieWPrzelozeniu(int z);
    // The same for a swing to `minus` of the end of signal s's way: a way
    // onwards from its end signal wants that position, nothing stands at
    // the signal or on its way or comes that could not stop in front of
    // it, and the way onwards is free. Remembered for the move.
    std::string PrzelozeniePrzyDrodze(int s, int z, bool minus, const std::optional<TBokDrogi>& bok);
    // A way onwards from light signal `sygnal`, walked over the switches at
    // `polozenia`, or with up to `rozwidlenia` facing points it meets turned
    // the other way, runs over switch z lying so, or has it on its flank
    // lying away.
    bool DrogaDalejChce(int sygnal, std::vector<float>& polozenia, int z, bool minus, int rozwidlenia);
    // The same for a way that runs over each of `przez` (switch, lying to
    // minus), and over z, if at all, lying so; none of them turned.
    bool DrogaDalejPrzez(int sygnal, std::vector<float>& polozenia, const std::vector<std::pair<int, bool>>& przez,
                         std::pair<int, bool> z, int rozwidlenia);
    // Where the switches lie, those on the move at the ends their drives go to.
    std::vector<float> PolozeniaDokad() const;
    // A way onwards from the end signal of signal s's way wants switch z
    // (or its partner) lying to `minus`, the moving switches at the ends
    // their drives go to.
    bool DlaDrogiDalej(int s, int z, bool minus);
    // End-flank switches of the proceed aspects showing (`pokazuja`) that
    // lie for their leg into the way, not swung under the aspect (it found
    // them so): one a way onwards wants so is taken as swung for it, and
    // that way is the aspect's protection as for a swing. `ruszyly`: a
    // switch or derailer moved since the last tick.
    void BokiKoncaDlaDrogiDalej(const std::set<int>& pokazuja, bool ruszyly);
    std::string CosNadjezdza(int s, const TDrogaAspektu& d);
    // What stands, runs towards the way or shows on the way onwards the end
    // of signal s's way has been swung for (with `nowa` a switch now
    // swinging to `minus`, as a flank switch `bok` or of the overlap): ""
    // none.
    std::string DrogaDalejZajeta(int s, int nowa, bool minus, const std::optional<TBokDrogi>& bok);
    // Its steps: that way onwards, each part walked out from the way; a
    // vehicle on it, and another aspect's way on it.
    std::vector<TKawalek> OchronaDalej(int s, int nowa, bool minus, const std::optional<TBokDrogi>& bok);
    std::string PojazdNaDrodzeDalej(int s, const std::vector<TKawalek>& dalej) const;
    std::string AspektNaDrodzeDalej(int s, const std::vector<TKawalek>& dalej);
    // The way a train that overruns the end signal of signal s's way takes,
    // from the end signal on to the end of the way onwards, with the
    // overlap's switches swung (switch, to minus) lying as they were swung,
    // and every other switch as it lies, or both ways while it moves or
    // lies undetected.
    std::vector<TGalaz> ZaKoncem(int s, const std::vector<std::pair<int, bool>>& przelozone);
    // Why switch z, moving on the way a train overrunning the end signal of
    // signal s's way takes beyond a switch of the overlap swung for a way
    // onwards and met facing, is not excused; "" when it goes to lie for a
    // way onwards over the swung switches as swung (where that way runs
    // over it), nothing comes and the way onwards as it then leads is free.
    // Remembered for the move. None when z lies beyond no such swing.
    std::optional<std::string> RuchZaPrzelozona(int s, int z);
    // The moving switches of a unit at the end of signal s's route are all
    // swung so.
    bool JednostkaPrzelozonaDalej(int s, int jednostka);
    // A train's head passing a main or shunting signal facing it that
    // showed neither proceed, the shunting aspect nor Sz, with no written
    // order or permission naming it (BezpieczenstwoMijania.cpp).
    void MijaniaSygnalow();
    // Something the field or the desk shows that calls for signal s's
    // proceed aspect to drop now: a start or release button of its routes
    // pulled, a circuit of its way or overlap occupied, a vehicle within
    // the way's clearance, a switch of its way, overlap or flank moving,
    // commanded anew or undetected, or its flank open.
    bool PowodZrzucenia(int s);
    // ---- Points in their stroke (BezpieczenstwoNogi.cpp) ----
    // A proceed aspect that shows on for 0.3 s while a vehicle stands on,
    // or runs towards the aspect along, what either position of a switch
    // in its stroke opens: into its overlap, onto the way a train running
    // past its end signal takes where that leaves the overlap as the
    // aspect found it, the legs into these, and the leg of a flank switch
    // of its way or end.
    void NogiWSkoku(const std::set<int>& pokazuja);
    // A part of that, walked out from the aspect, and the switch in its
    // stroke that opens it.
    struct TNoga {
        TKawalek kawalek;
        int zwrotnica = -1;
    };
    // Signal s's, with the switches at `polozenia` (0.5 those in their stroke).
    std::vector<TNoga> WyznaczNogi(int s, int klucz, std::vector<float>& polozenia);

    Kontekst& k_;
    bool boki_;
    SciezkiPola pole_;
    std::array<long, LiczbaRodzajow> naruszenia_{};
    long ticki_ = 0;
    std::set<std::string> trwajace_, terazTrwaja_;  // episodes going on
    std::vector<float> polozenia_, polozeniaWk_;
    std::vector<char> trzymane_, trzymaneWk_;  // held by a route or a train at the last tick
    std::set<std::string> wykolejone_;
    std::map<int, double> bezDrogiOd_;  // signal -> since when its aspect lacks its route, days
    double czas_ = 0.0;                 // simulated days since the watch began
    double czasRuchu_ = 0.0;            // of which with a train moving
    double poprzedni_ = 0.0;
    double krok_ = 0.0;                 // simulated days of the last tick

    std::vector<TPojazd> pojazdy_;
    std::map<int, TDrogaAspektu> drogiAspektow_;  // signal * 2 + shunting -> its way, while the points stay
    std::vector<float> polozeniaDrog_;            // the switches' and derailers' positions those ways were walked with
    std::map<int, double> aspektOd_;              // signal * 2 + shunting -> since when it shows, days
    std::map<int, std::set<std::string>> wlasneRuchy_;  // the trains the aspect let go, while it shows
    std::map<std::string, double> wSkrajniOd_;    // signal and vehicle -> since when it fouls the way, days
    std::vector<float> polozeniaPola_, polozeniaWkPola_;  // positions at the last tick
    std::vector<std::uint8_t> kierunkiZw_, kierunkiWk_;   // drives' directions at the last tick
    std::vector<std::uint8_t> rozpruteZw_, rozpruteWk_;   // run-through marks at the last tick
    // A point within braking distance ahead of a moving train: the nearest
    // such train and how far ahead of its head the point lies.
    struct TPrzedPociagiem {
        std::string pociag;  // "" none
        float predkosc = 0.0f, odl = 0.0f;
    };
    std::vector<TPrzedPociagiem> przedZw_, przedWk_;  // at the last tick
    double rozprucieKolami_ = -1.0;                       // when wheels last moved blades, days
    std::map<int, TRole> role_;  // at the last tick
    std::map<int, std::map<int, bool>> wlasne_;  // aspect -> overlap switch -> lay minus when the aspect was first seen
    // The aspects showing now were there when the watch began or a state
    // was loaded: it did not see them come up.
    bool zastane_ = true;
    // (signal, switch) -> swung for a way onwards, to minus or plus, as a flank switch or of the overlap.
    struct TPrzelozona {
        bool minus = false;
        std::optional<TBokDrogi> bok;
    };
    std::map<std::pair<int, int>, TPrzelozona> przelozone_;
    // (signal, switch) -> moving towards that way onwards, to minus or plus, judged.
    std::map<std::pair<int, int>, bool> ruchyDalej_;
    std::map<std::pair<int, int>, bool> powroty_;  // (signal, switch) -> going back, to minus or plus, judged
    // (signal, end-flank switch) found lying into the way for no way onwards, while no point moves.
    std::set<std::pair<int, int>> bezDrogiDalej_;
    std::vector<double> bezKontroliOd_;  // per switch: since when its blades lie still undetected, days; < 0 not
    std::map<std::string, double> otwartyOd_;  // aspect -> since when a flank of it lies open, days
    std::map<std::string, int> ruszonePodSygnalem_;  // signal and switch moved under its aspect -> the aspect
    struct TCzolo {
        TAxle os;
        float predkosc = 0.0f;  // km/h, unsigned
        bool manewr = false;
    };
    std::map<std::string, TCzolo> czola_;      // train -> its head, speed and mode at the last tick
    std::vector<char> zezwalaly_;              // per light signal: it let movements past at the last tick
    std::map<int, double> zezwalalDo_;         // light signal -> when it last did, days
    std::vector<char> jazdy_;                  // per light signal: it showed proceed at the last tick
    std::map<int, double> zwolnienieOd_;       // light signal -> when a start or release button of its routes was last pulled
    std::set<int> zrzuconeBezPowodu_;          // light signals last put back from proceed with nothing calling for it
    std::vector<double> zmianaZwOd_;           // per switch: when its blades or its command last changed, days
    std::vector<std::uint8_t> nastawieniaZw_;  // per switch: its command at the last tick
    // Light signal -> each train's speed when the signal last stopped
    // letting movements past (the faster of that tick and the one before).
    std::map<int, std::map<std::string, float>> predkosciPrzyZrzuceniu_;
    // Per proceed aspect, what switches in their stroke open, while they
    // stay as they are (`polozeniaNog_`), and which elements it lies on.
    struct TNogiAspektu {
        std::vector<TNoga> nogi;
        std::vector<char> elementy;
    };
    std::map<int, TNogiAspektu> nogiAspektow_;
    std::vector<float> polozeniaNog_;
    std::map<std::string, double> naNodzeOd_;  // aspect and vehicle -> since when it is there, days
};

}  // namespace nemb::stationrun
