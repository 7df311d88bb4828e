#pragma once
// The simulation engine: the station model read from the track layout, the
// weekly clock and the real-time main step, and every report of the field
// through events. Behaviour areas are separate source files implementing
// members of TSRK; each section of the class below names its files.
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/Clock.h"
#include "common/LayoutLine.h"
#include "common/Random.h"
#include "engine/Contacts.h"
#include "engine/Elements.h"
#include "engine/LookAhead.h"
#include "engine/LookAheadIndex.h"
#include "engine/MotionIndex.h"

namespace nemb {

class ByteReader;
class ByteWriter;

// Event types. The engine is a single component, so no sender is passed.
using TOnTimer = std::function<void(int dt, int dtr, double czas)>;
using TOnN = std::function<void(int n)>;
using TOnNV = std::function<void(int n, float v)>;
using TOnKn = std::function<void(int n, bool pl, bool mi, bool bkn)>;
using TOnKnM = std::function<void(int n, bool pl, bool mi)>;
using TOnRuch = std::function<void(int n, float pol)>;
using TOnRuchR = std::function<void(int n, float pol, bool rz)>;
using TOnJazda = std::function<void(int n, float v, const std::string& numer)>;
using TOnZmianaIt = std::function<void(int n, bool wolny)>;
using TOnZmianaEON = std::function<void(int n, bool pw1, bool pw2, bool w1, bool w2)>;
using TOnZajTorK = std::function<void(int n, float z)>;
using TOnPrzyjazd = std::function<void(int n, const std::string& num, const std::string& sett)>;
using TOnPrzyjazdMulti = std::function<void(int n, const std::string& params)>;
using TOnKnSygnSw =
    std::function<void(int n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb, bool ksz,
                       bool kw24, bool kwz, bool kvm, bool kv100, bool kv60, bool kv40)>;
using TOnKnSygnToP = std::function<void(int n, bool osp1, bool osp2)>;
using TOnKnSygnTr = std::function<void(int n, bool k1, bool k2, bool k3, bool k4, bool k5, bool k6,
                                       bool k7, bool k3p, bool k4p, bool k5p)>;
using TOnKnSygnKsS = std::function<void(int n, bool ko, bool kpz, bool ksz, bool kw24)>;
using TOnStykRam = std::function<void(int n, int styk)>;
using TOnKnRg = std::function<void(int n, bool otw, bool zamkn)>;
using TOnZmianaPN = std::function<void(int n, int i)>;
// Start-up query: the handler may set wygas and defekt; left alone they keep
// the values the engine passed in.
using TOnRozruch =
    std::function<void(int n, bool e, float f, float m, bool& wygas, bool& defekt)>;
using TOnZmianaNrSk = std::function<void(int z, int na)>;
using TOnDefekt = std::function<void(int n, bool sprawnypoj)>;
using TOnZglRadio = std::function<void(int n, const std::string& sem)>;
using TOnPowtorzRadio = std::function<void(int n, const std::string& tresc)>;
using TOnKnSygnDrog = std::function<void(int n, bool k)>;
using TOnLog = std::function<void(const std::string& msg)>;

// A composition text that cannot make a train: the message says which
// vehicle and why.
class BladSkladu : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The element tables of the station, in their fixed order. A layout is read
// into a fresh model and taken over whole only when every line was read.
struct TModelStacji {
    std::vector<TTrack> Tory;
    std::vector<TSwitch> Zwrotnice;
    std::vector<TDerailer> Wykolejnice;
    std::vector<TSign> Wskazniki;
    std::vector<TSignalL> SygnalyL;
    std::vector<TSignalM> SygnalyM;
    std::vector<TGantry> Bramy;
    std::vector<TSensor> Czujniki;
    std::vector<TBoundary> Granice;
    std::vector<TSlope> Spadki;
    std::vector<TBrake> Hamulce;
    std::vector<TRadar> Radary;
    std::vector<TOccDetector> CzujnikiZajetosci;
    std::vector<TTurntable> Obrotnice;
    std::vector<TTraverser> Przesuwnice;
    std::vector<TTrackCircuit> Obwody;
    std::vector<TEon> Eony;
    std::vector<float> KodyPredkosci;  // -1.0 none
    std::vector<TTrain> Pociagi;
    std::vector<TBezierLine> Krzywe;
    std::vector<TPolygon> Wielokaty;
    std::vector<TPolyline> Lamane;
    std::vector<TCircle> Okregi;
    std::vector<TText> Teksty;
    std::vector<TBarrier> Rogatki;
    std::vector<TSignalR> SygnalyDrogowe;
    std::vector<TDriveGroup> GrupyNapedow;
    // The largest drawing layer met while loading, never below 0.
    std::uint8_t NajwyzszaWarstwa = 0;

    static constexpr int LiczbaTabel = 27;
    // Name and size of every table, in table order.
    std::array<std::pair<const char*, std::size_t>, LiczbaTabel> RozmiaryTabel() const;
};


class TSRK : public TModelStacji {
public:
    // Real time is read from `zegar`; random draws come from `los`, the
    // program's one generator, which the owner seeds.
    TSRK(MonotonicClock& zegar, Random& los);
    TSRK(const TSRK&) = delete;
    TSRK& operator=(const TSRK&) = delete;

    // ---- Events, in their fixed order. An unassigned event is skipped. ----
    TOnTimer OnTimer;
    TOnKn OnKnZw;
    TOnKnM OnKnZwM;
    TOnRuchR OnRuchZw;
    TOnN OnRozpZw;
    TOnN OnBlokZw;
    TOnN OnStopZw;
    TOnN OnPrzecZw;
    TOnNV OnPrzejZw;
    TOnN OnPrzekorbowanaZw;
    TOnN OnUszkodzenieZw;
    TOnKn OnKnWk;
    TOnKnM OnKnWkM;
    TOnRuchR OnRuchWk;
    TOnNV OnPrzejWk;
    TOnN OnRozpWk;
    TOnN OnStopWk;
    TOnN OnPrzekorbowanaWk;
    TOnNV OnCzujnik;
    TOnJazda OnJazda;
    TOnZmianaIt OnZmianaIt;
    TOnZmianaEON OnZmianaEON;
    TOnRuch OnRuchObr;
    TOnN OnBlokObr;
    TOnRuch OnRuchPrzes;
    TOnN OnBlokPrzes;
    TOnNV OnRadarHam;
    TOnNV OnRadar;
    TOnZajTorK OnZajTorK;
    TOnPrzyjazd OnPrzyjazd;
    TOnPrzyjazdMulti OnPrzyjazdMulti;
    TOnRuch OnRuchSygnKs;
    TOnKnSygnSw OnKnSygnSw;
    TOnKnSygnToP OnKnSygnToP;
    TOnKnSygnTr OnKnSygnTr;
    TOnKnSygnKsS OnKnSygnKsS;
    TOnStykRam OnStykRam;
    TOnKnRg OnKnRg;
    TOnRuch OnRuchRg;
    TOnZmianaPN OnZmianaPN;
    TOnN OnWykolejenie;
    TOnN OnZglosRadio;
    TOnN OnPotwRadio;
    TOnN OnGotow;
    TOnN OnRozlacz;
    TOnRozruch OnRozruch;
    TOnZmianaNrSk OnZmianaNrSk;
    TOnDefekt OnDefekt;
    TOnZglRadio OnWygasl;
    TOnZglRadio OnCiemny;
    TOnN OnMoznaDyktowac;
    TOnN OnMoznaPodawacSz;
    TOnPowtorzRadio OnPowtorzRadio;
    TOnN OnZglosWykol;
    TOnN OnZglosRadioStop;
    TOnN OnKoniecSieci;
    TOnKnSygnDrog OnKnSygnDrogK1;
    TOnKnSygnDrog OnKnSygnDrogK2;
    TOnLog OnLog;

    // ---- Fields ----
    double czas = 0.0;        // days since Monday 00:00, kept in [0, 7) by the step
    float Tempo = 0.0f;       // speed factor, clamped to [0, 100] by the step
    bool Debugmode = false;
    bool OpKnSygn = false;
    bool Zajety = false;          // busy: a step runs, or the loop is locked
    bool ZdalnaBlokada = false;   // set by ZablokujPetle
    std::int32_t WstrzymanieRadia = 0;  // ms before another derailment report
    std::uint32_t OstatniTakt = 0;      // clock reading at the end of the last step
    // The pass of the sub-step now running (1..LiczbaPrzebiegow, by the
    // pass table in Srk.cpp); 0 while no pass runs. A pass that throws
    // leaves it standing, so the host can tell where a failed step stopped.
    int Przebieg = 0;

    // ---- Frame (Srk.cpp) ----
    // The main step; the host calls it every 10 ms of real time.
    void Krok();
    void Log(const std::string& msg);
    void UstawCzas(double c) { czas = c; }
    double Czas() const { return czas; }
    void ZablokujPetle();
    void OdblokujPetle();
    // The main loop will not step until OdblokujPetle.
    bool PetlaZablokowana() const { return Zajety || ZdalnaBlokada; }

    // Sub-step arithmetic of the main step, exposed for the host and tests.
    // Simulated milliseconds of a step from real milliseconds and the speed.
    static int KrokSymulowany(std::uint32_t rzeczywisty, float tempo);
    struct PodzialKroku {
        int liczba;  // sub-steps to run (0: none)
        int dt;      // ms of each
    };
    static PodzialKroku Podziel(int dt);

    // ---- The passes of one sub-step; their order is the pass table in Srk.cpp ----
    // Each lives with its behaviour area; the train passes in TrainPasses.cpp.
    void KrokPociagi1(int dt);            // trains: look-ahead and driver decisions
    void KrokGraniceZwrotnic(int dt);     // switch branch limits from the drive limits
    void KrokPociagi2(int dt);            // trains: timers, dynamics, motion, leave test
    void KrokWstrzymanieRadia(int dt);    // radio hold-off countdown
    void KrokWyjazdy(int dt);             // trains leaving the area
    void KrokKontaktySkladow(int dt);     // trains touching and colliding
    void KrokWykolejoneSklady(int dt);    // derailed trains split
    void KrokKontrolaZwrotnic(int dt);    // switch detection
    void KrokKontrolaWykolejnic(int dt);  // derailer detection
    void KrokHamulce(int dt);             // brakes
    void KrokRadary(int dt);              // radars
    void KrokCzujnikiZajetosci(int dt);   // occupancy detectors
    void KrokMigotanieIt(int dt);         // track-circuit flicker
    void KrokEON(int dt);                 // EON detectors
    void KrokTimeryZwrotnic(int dt);      // switch timers
    void KrokTimeryWykolejnic(int dt);    // derailer timers
    void KrokNapedyZwrotnic(int dt);      // switch drives
    void KrokNapedyWykolejnic(int dt);    // derailer drives
    void KrokGrupyNapedow(int dt);        // drive groups
    void KrokSemafory1(int dt);           // semaphore lamps
    void KrokSygnalySwietlne(int dt);     // light signals
    void KrokSemafory2(int dt);           // semaphore arms
    void KrokObrotnice(int dt);           // turntables
    void KrokPrzesuwnice(int dt);         // traversers
    void KrokSygnalyDrogowe(int dt);      // road signals
    void KrokRogatki(int dt);             // barriers
    static constexpr int LiczbaPrzebiegow = 26;
    // Every pass of one sub-step, in the order of the table in Srk.cpp.
    void PodKrok(int dt);
    // The name of pass n ("KrokPociagi1" for 1 ...); empty for any other n.
    static std::string_view NazwaPrzebiegu(int n);

    // ---- Layout text and station model (LayoutLoader.cpp) ----
    // Loads a layout. On success the clock, Tempo and every table start
    // afresh; a line that cannot be read throws BladUkladu and leaves the
    // engine as it was.
    void WczytajUklad(const std::vector<std::string>& linie, const std::string& wariant = "");
    // Number token: "," or "." as the decimal mark; 0 when it does not convert.
    static float CzytajLiczbe(std::string_view s);
    // Name token: "none" reads as empty when zNone is set.
    static std::string CzytajNazwe(std::string_view s, bool zNone);
    static bool JestLiczba(std::string_view s);
    // D1 discs placed and removed by the user at run time.
    void PostawD1(int tor, float t);
    void UsunD1(int n);

    // Load values of the dynamic state of one element, called by the loader
    // (through TabeleModelu) for every element of the kind in index order, after the tables are
    // taken over and before welding. Each lives with its behaviour area.
    void InicjujZwrotnice(int n);
    void InicjujWykolejnice(int n);
    void InicjujSygnalL(int n);
    void InicjujSemafor(int n);
    void InicjujRogatke(int n);
    void InicjujSygnalDrogowy(int n);

    // ---- Geometry (Geometry.cpp) ----
    // World position and heading of an axle position; Rodzaj other than
    // 1..3 gives 0, 0, 0.
    void PunktNaTorze(const TAxle& poz, float& x, float& y, float& kat) const;
    // The same split in two: the position alone, and the heading alone.
    void PolozenieNaTorze(const TAxle& poz, float& x, float& y) const;
    float KierunekNaTorze(const TAxle& poz) const;
    void PoprawTor(int n);
    void PoprawZwrotnice(int n);
    static void ZlaczPunkty(TPunkt& a, TPunkt& b);
    void ZlaczKonce();
    // Leading member of a coupled pair: the smaller index (m = -1: none).
    static int ZwrotnicaWiodaca(int n, int m) { return (n <= m || m == -1) ? n : m; }

    // ---- Track circuits (TrackCircuits.cpp) ----
    // Reports a change of circuit n's free state through OnZmianaIt.
    void AktualizujIt(int n);
    // Queries answer False (empty) and commands do nothing for an index
    // outside the table.
    bool ItWolny(int n) const;
    void ItZajmij(int n, bool zajmij);        // forced occupation on or off
    bool ItZajetyWymuszony(int n) const;
    void ItUszkodzZajety(int n);              // fault: permanently occupied
    void ItUszkodzZaklocenie(int n);          // fault: flicker until repaired
    bool ItUsterka(int n) const;
    void ItNapraw(int n);                     // repair; forced occupation stays
    // EON detectors.
    bool EONWolny1(int n) const;
    bool EONWolny2(int n) const;
    std::string NumerPociaguEON(int n) const;
    void UstawUsterkeEON1(int n, bool u);
    void UstawUsterkeEON2(int n, bool u);
    bool UsterkaEON1(int n) const;
    bool UsterkaEON2(int n) const;
    // Recomputes both halves of every detector from the axles on its track.
    void AktualizujEON();
    // Bits 1..32 of a train's route-mark mask.
    static bool BitUstawiony(std::uint32_t maska, std::uint8_t k);
    static void UstawBit(std::uint32_t& maska, std::uint8_t k);
    static void ZerujBit(std::uint32_t& maska, std::uint8_t k);

    // ---- Switches, derailers and drive groups (Switches.cpp, Derailers.cpp, Drives.h,
    // DriveGroups.cpp) ----
    // Every operation first turns n into the leading member of its coupled
    // pair (the clamp operations excepted); an invalid n does nothing and a
    // query answers False (the drive kind -1).
    void ZwPlus(int n);
    void ZwMinus(int n);
    void ZwNastawPlus(int n);
    void ZwNastawMinus(int n);
    void ZwZdejmijPlus(int n);
    void ZwZdejmijMinus(int n);
    void ZwKorbujPlus(int n);
    void ZwKorbujMinus(int n);
    void ZwZalozSpone(int n);
    void ZwZdejmijSpone(int n);
    void ZwStop(int n);
    void ZwZasil(int n);
    bool ZwZasilona(int n) const;
    void ZwRozpruj(int n);
    void ZwNaprawRozprucie(int n);
    bool ZwRozpruta(int n) const;
    void ZwUszkodz1(int n);
    void ZwUszkodz2(int n);
    void ZwUszkodz3(int n);
    void ZwNaprawUsterki(int n);
    bool ZwUsterka(int n) const;
    bool ZwUsterka12(int n) const;
    void ZwUszkodzNaped(int n);
    void ZwNaprawNaped(int n);
    bool ZwNapedUszkodzony(int n) const;
    // 0 hand-operated, 1 no drive, 2 electric, -1 otherwise.
    int ZwRodzajNapedu(int n) const;
    bool ZwSterowana(int n) const;
    // Its drive runs but the blades are held (a drive fault's limit, a vehicle): they do not move.
    bool ZwZablokowana(int n) const;
    bool ZwKorbowana(int n) const;
    bool ZwKontrolaPlus(int n) const;
    bool ZwKontrolaMinus(int n) const;
    bool ZwBrakKontroli(int n) const;
    bool ZwWPlus(int n) const;
    bool ZwWMinus(int n) const;
    bool ZwNastawionaPlus(int n) const;
    bool ZwNastawionaMinus(int n) const;

    void WkPlus(int n);
    void WkMinus(int n);
    void WkNastaw(int n);
    void WkZdejmijB(int n);   // clears the plus command
    void WkZdejmijA(int n);   // clears the minus command
    void WkKorbujPlus(int n);
    void WkKorbujMinus(int n);
    void WkStop(int n);
    void WkZasil(int n);
    bool WkZasilona(int n) const;
    void WkRozpruj(int n);
    void WkNaprawRozprucie(int n);
    bool WkRozpruta(int n) const;
    void WkUszkodz1(int n);
    void WkUszkodz2(int n);
    void WkNaprawUsterki(int n);
    bool WkUsterka(int n) const;
    bool WkUsterka12(int n) const;
    int WkRodzajNapedu(int n) const;
    bool WkSterowana(int n) const;
    bool WkKorbowana(int n) const;
    bool WkKontrolaPlus(int n) const;
    bool WkKontrolaMinus(int n) const;
    bool WkBrakKontroli(int n) const;
    bool WkWPlus(int n) const;
    bool WkWMinus(int n) const;
    bool WkNastawionaPlus(int n) const;
    bool WkNastawionaMinus(int n) const;

    void WlaczGrupeNapedow(int n);
    void WylaczGrupeNapedow(int n);
    // True for an index outside the table: points without an electric drive
    // always count as fed. Asked for every drive in every sub-step: inline.
    bool GrupaNapedowWlaczona(int n) const {
        if (n < 0 || n >= static_cast<int>(GrupyNapedow.size())) return true;
        return GrupyNapedow[n].Wlaczona != 0;
    }

    // ---- Light signals (LightSignals.cpp) ----
    // n is the signal's index; an index outside the table does nothing and a
    // query answers False.
    // Stores an aspect to be shown after `zwloka` ms (at least 1). The same
    // command and phase while one waits changes nothing.
    void UstawSterowanieSygnalu(int n, bool zapalony, bool drogaVmax, bool droga100, bool droga60,
                                bool droga40, bool nastepnyVmax, bool nastepny100,
                                bool nastepny60, bool manewrowy, bool w24, int zwloka,
                                std::int16_t faza);
    // Substitute signal Sz on or off, with the W24 lamp; applies the stored
    // aspect again at the next light-signal pass.
    void UstawSz(int n, bool wlaczony, bool w24, std::int16_t faza);
    // Chooses the lamp codes of an aspect at once.
    void UstawSygnal(int n, bool zapalony, bool drogaVmax, bool droga100, bool droga60,
                     bool droga40, bool nastepnyVmax, bool nastepny100, bool nastepny60,
                     bool manewrowy, bool sz, bool w24);
    // Commanded codes per chamber (-1 keeps one) and blink phases, then evaluates.
    void UstawKomory(int n, const std::array<int, 9>& kody, std::int16_t faza,
                     std::int16_t fazaSz);
    // Crossing warning disc: 0 dark, 1 orange, 2 white.
    void SterujToP(int n, int tryb);
    // Shown codes, indication and detection from the commanded codes and
    // the defects; reports a change (or always, with `wymus`).
    void AktualizujSygnal(int n, bool wymus);
    void WskazanieSygnalu(int n);
    struct TKontrolaSygnalu {
        std::array<std::uint8_t, 9> komory{};  // shown codes
        bool kcn = false, ko = false, kpz = false, kp = false, kz = false, kb = false;
        bool ksz = false, kw24 = false, kwz = false;
        bool kvm = false, kv100 = false, kv60 = false, kv40 = false;
    };
    // The detection contacts the interlocking reads (the holds included).
    TKontrolaSygnalu KontrolaSygnalu(int n);
    // Burns out the lamp of a chamber (-1: a random one) and evaluates.
    void UszkodzZarowke(int n, int komora);
    bool SygnalUszkodzony(int n) const;
    bool UsterkaToPb(int n) const;  // a white lamp of a warning disc (chamber 0 or 1)
    bool UsterkaToPp(int n) const;  // an orange lamp of a warning disc (chamber 2 or 3)
    void NaprawSygnal(int n);
    bool SprKc(int n) const;
    bool SprKpz(int n) const;
    bool SprKz(int n) const;
    bool SprKvm(int n) const;
    bool SprKv100(int n) const;
    bool SprKv60(int n) const;
    bool SprSz(int n) const;
    bool SprSzPotw(int n) const;

    // ---- Semaphores (Semaphores.cpp) ----
    // n is the semaphore's index; an index outside the table does nothing.
    // Arm command (-2 none) and its travel time in ms per unit (0 natural).
    void UstawRamie(int n, int polecenie, std::int16_t czasRamienia);
    // Arm contact class 2, 1, 0 or -1; -2 for an invalid index.
    int PolozenieRamienia(int n) const;
    // Arm position; -2.0 for an invalid index.
    float RamieSemafora(int n) const;
    void ObrazSemafora(int n);
    void UstawSemafor(int n, bool zapalony, bool sz, bool zielony, bool zielonyMigajacy,
                      bool pomaranczowyMigajacy, bool w24);
    void UstawKomorySemafora(int n, int k0, int k1, int k2, std::int16_t faza,
                             std::int16_t fazaSz);
    void AktualizujSemafor(int n);
    struct TKontrolaSemafora {
        std::array<std::uint8_t, 3> komory{};  // shown codes
        bool ko = false, kpz = false, ksz = false, kw24 = false;
    };
    TKontrolaSemafora WskazanieSemafora(int n) const;

    // ---- Drivers (LookAhead.cpp, DriverDecisions.cpp, DriverStarts.cpp) ----
    // Appends to `rec` what a driver walking from a position (rodzaj 1 track,
    // 2 and 3 a switch branch; element; t) towards decreasing t (wstecz) or
    // increasing t would meet: signs, signals, derailers on the rail, ends of
    // trains, switches, the end of the catenary and of the track. Distances
    // start at `odl`; no element is entered at or beyond `limit`. `przeciwne`
    // collects what faces the other way; `tylkoToP` only shunting indicator
    // commands and switches. Everything beyond a switch trailed against its
    // blade reads as stop (as does everything when `zablokowana` is set).
    void SkanujDroge(TSigRec& rec, std::uint8_t rodzaj, float odl, float limit, float t,
                     std::uint16_t element, bool wstecz, bool zablokowana, bool przeciwne,
                     bool tylkoToP) const;
    // The walk and the motion read indexes of the layout. A table replaced or
    // resized is noticed; whoever changes elements in place (a track's
    // points, length, catenary or boundary mark; the track, place or facing
    // of a sign, signal, derailer or sensor) calls this.
    void UkladZmieniony() {
        indeksDrogi_.Uniewaznij();
        indeksRuchu_.Uniewaznij();
    }
    // Calls a handler from within the drivers' pass, where the trains' ends
    // are filed once for all walks: the handler may move trains, so its own
    // walks, and those after it, file them anew.
    template <class F>
    void ZdarzenieMaszynisty(F&& zdarzenie) {
        struct TOdpiecie {
            explicit TOdpiecie(TIndeksDrogi& i) : indeks(i), przypiete(i.przypiete) {
                indeks.przypiete = false;
            }
            ~TOdpiecie() {
                indeks.przypiete = przypiete;
                indeks.konceStale = true;
            }
            TIndeksDrogi& indeks;
            bool przypiete;
        } odpiecie(indeksDrogi_);
        zdarzenie();
    }

    // ---- Road signals and barriers (RoadEquipment.cpp) ----
    void SterSD(int n, bool grupa1, bool grupa2, bool wTakt);
    void KontrolaSD(int n, bool& k1, bool& k2) const;
    void UszkodzSD(int n, int grupa);   // grupa 1, 2, or -1 for a random one
    bool UsterkaSDA(int n) const;
    bool UsterkaSDB(int n) const;
    void NaprawSD(int n);
    void ZamknijRg(int n);
    void OtworzRg(int n);
    bool RgZamknieta(int n) const;
    bool RgOtwarta(int n) const;
    void UszkodzRg1(int n);
    void UszkodzRg2(int n);
    void NaprawRg(int n);
    bool UsterkaRg(int n) const;

    // ---- Turntables and traversers (Turntables.cpp) ----

    // ---- Trains (Trains.cpp, TrainComposition.cpp, DriverIdentity.cpp, SpeedLimits.cpp) ----
    // Creates a train from a composition text ("name,points,kind,..."), its
    // point 0 `pozycja` metres from the first control point of track `tor`
    // and the others 5 m apart behind it (towards t = 1 when `odwrotnie`).
    // Returns its index, or -1 for an invalid track. A composition that
    // cannot be read throws BladSkladu and leaves the table as it was.
    int DodajPociag(const std::string& numer, const std::string& sklad,
                    const std::string& postoje, const std::string& czekajNa, int tor,
                    float pozycja, bool odwrotnie, bool zahamowany, bool manewr, float predkosc,
                    float predkoscZadana, float odjazd);
    // Removes train n; the last train moves into its slot. Every change of
    // index is reported through OnZmianaNrSk.
    void UsunPociag(int n);
    int LiczbaPociagow() const { return static_cast<int>(Pociagi.size()); }
    bool PociagIstnieje(int n) const { return n >= 0 && n < LiczbaPociagow(); }
    bool PociagZMaszynista(int n) const;
    bool PociagMaWagony(int n) const;
    bool PociagZSygnalemKonca(int n) const;
    bool PociagManewrowy(int n) const;
    std::string NumerPociagu(int n) const;
    // Lookup by number, then vehicle name, then a part of either; -1 none.
    int ZnajdzPociag(const std::string& tekst) const;
    // The same among manned trains and their powered vehicles.
    int ZnajdzPociagZMaszynista(const std::string& tekst) const;
    bool IstniejePociag(const std::string& numer) const;
    // tryb 0 point 0, 1 the last point, 2 the leading end, 3 the trailing
    // end, 4 the middle. An invalid n leaves x and y alone.
    void PozycjaPociagu(float& x, float& y, int n, int tryb) const;
    bool PociagPozaStrefa(int n) const;
    bool TorPozaStrefa(int tor) const;
    float DlugoscToru(int tor) const;
    float PredkoscPociagu(int n) const;
    void ZmienNumerPociagu(int n, const std::string& numer);
    void UstawDanePociagu(int n, const std::string& postoje, const std::string& czekajNa,
                          float odjazd);
    bool PociagLuzny(int n) const;
    void ZahamujOdprzeg(int n);
    // The vehicle name without its driver suffix "|i;o;s;n".
    static std::string NazwaPojazdu(const std::string& nazwa);
    struct TDaneMaszynisty {
        std::string odczyt;     // read-back text
        int numer = -1;         // the order number advanced; -1 none
        std::string nazwisko;
        std::string nowaNazwa;  // the name with the completed suffix
    };
    // Completes or creates the driver suffix of a powered vehicle's name;
    // rodzaj 0, 1, 2 advances the number of order O, S, N, any other value
    // only completes the suffix.
    TDaneMaszynisty DaneMaszynisty(const std::string& nazwa, int rodzaj);
    // Train n's maximum speed from its vehicle names.
    void ObliczVmax(int n);

    // ---- Commands to drivers (DriverCommands.cpp) ----
    // n is a train index; `radio` gives the command by radio, so that the
    // driver acknowledges it (TimerPotwRadio); x, y are the signaller's point
    // in metres. A command to an invalid index or an unmanned train does
    // nothing; all but the stops do nothing for a derailed train either.
    // Each only arms the driver's reaction (PredkoscDocelowa after
    // OpoznienieReakcji).
    void NakazJazdyRd1(int n, bool radio, float x, float y, float v);  // hand signal Rd1
    void NakazJazdy(int n, bool radio, float v);                       // "Nakaz jazdy"
    void StojD2(int n, bool radio);
    void DoMnieRm1(int n, bool radio, float x, float y);
    void OdeMnieRm2(int n, bool radio, float x, float y);
    void ZwolnijRm3(int n, bool radio);
    void StojRm4(int n, bool radio);
    void OdrzucicRm5(int n, bool radio);
    void DocisnacRm6(int n, bool radio, float x, float y);

    // ---- Radio exchanges (Radio.cpp) ----
    // The train is named by a number or a vehicle name as typed; a text that
    // names no manned train, or a derailed one, makes the call ineffective.
    void WywolajMaszyniste(const std::string& tekst);  // the driver answers (OnZglosRadio)
    void ZapowiedzRozkaz(const std::string& tekst);    // he gets ready to write (OnMoznaDyktowac)
    void JazdaNaSz(const std::string& tekst);          // leave to pass a signal showing Sz
    void PotwierdzRadio(const std::string& tekst);     // "Wjazd podany", "Czekaj"
    // Every manned train inside the area brakes to a stand and is held.
    void RadioStop();

    // ---- Written orders (WrittenOrders.cpp) ----
    // Every operation does nothing for an invalid index, an unmanned or a
    // derailed train. The orders answer the order number given to the
    // driver and his surname; -1 and empty when the driver got no number.
    struct TWynikRozkazu {
        int numer = -1;
        std::string nazwisko;
    };
    // Order O: restriction lines "km-from km-to speed" (a negative speed
    // ends the restriction at the leading end). `tekst` is the dictated
    // text ("" in writing; "-" for restrictions only, without a number).
    TWynikRozkazu RozkazO(int n, const std::vector<std::string>& linie, bool znacznik,
                          const std::string& tekst);
    // Orders S and N: leave to pass the signals named (comma list) at stop,
    // optionally every automatic-block signal; the permission starts at
    // once in writing, after the dictation when dictated, or at the hand
    // signal Rd1. `linieO` are restriction lines as for order O.
    TWynikRozkazu RozkazS(int n, const std::string& sygnaly, bool wszystkieSBL, bool autostart,
                          bool czekajNaRd1, bool znacznik, const std::vector<std::string>& linieO,
                          const std::string& tekst, bool dyktowany);
    TWynikRozkazu RozkazN(int n, const std::string& sygnaly, bool wszystkieSBL, bool autostart,
                          bool czekajNaRd1, const std::vector<std::string>& linieO,
                          const std::string& tekst, bool dyktowany);
    // A stop on the line at km for `minuty` (leaving the other way after it
    // when `odwrotnie`).
    void DodajPunktRozkazu(int n, bool odwrotnie, float km, float minuty, bool radio);
    void ManewrZaSygnal(int n, const std::string& sygnal, bool radio);
    void ManewrZaW5(int n, const std::string& km, bool radio);
    // Cancels every order, permission, restriction and line stop.
    void OdwolajPolecenia(int n, bool radio);

    // ---- Motion over the track graph (Motion.cpp, PassedItems.cpp) ----
    // Moves point p of train n (`os` is that point) by d metres along its
    // forward direction: real motion (ruch) or placing over 0 m.
    void Przesun(TAxle& os, int n, int p, int dt, float d, bool ruch);
    // Runs every point of train n over dt ms at its speed, in parts of at
    // most 5 m, and then its extra distance.
    void JazdaPociagu(int n, int dt);
    // Within a main step the headings of moved points wait (only the drawing
    // and a derailment read them); these work out the waiting ones of every
    // train, or of one, from the points' positions.
    void PrzeliczKierunkiOsi();
    void PrzeliczKierunkiOsi(TTrain& p);

    // ---- Driver timers and train modes (DriverTimers.cpp, TrainModes.cpp) ----
    // The first steps of train n's second pass: activity counter, crew
    // readiness, departure direction and the mode ramps, uncoupling timers,
    // standing time, the per-train timers with the drivers' reports, and a
    // fresh derailment. Handlers run inside and may change the table.
    void TimeryMaszynisty(int n, int dt);

    // ---- Train dynamics (Dynamics.cpp, TractionTable.cpp) ----
    // The rest of train n's second pass: caps on the set speed, the motion
    // gate, coupling spacing, the new speed, the motion and the leave test.
    void DynamikaPociagu(int n, int dt);

    // ---- Locomotive start-up and defects (LocoStartup.cpp) ----
    // Start-up attempt of train n at the first sub-step with traction: e for
    // an electric train, f the tractive force (kN), m the mass (t).
    void ProbaRozruchu(int n, bool e, float f, float m);

    // ---- Trains leaving and entering the area (Boundaries.cpp) ----
    // Marks train n for leaving when it runs out over a boundary.
    void TestWyjazdu(int n);
    // Creates a train sent by a neighbouring post on boundary n's track.
    // `ograniczenia` holds lines "km-from km-to speed" separated by ";".
    // Returns its index, or -1.
    int WjazdPociagu(const std::string& numer, const std::string& sklad,
                     const std::string& postoje, const std::string& czekajNa,
                     const std::string& ograniczenia, bool sbl, bool rozkazS, bool wjazd,
                     bool manewr, int n, float predkosc, float predkoscZadana, float odjazd);
    // The composition text handed over with a leaving train, in running order.
    std::string TekstSkladu(int n) const;
    // The description record of a train leaving into a further area.
    std::string OpisPociagu(int n, int numerWyjscia) const;

    // ---- Coupling and uncoupling (Coupling.cpp) ----
    // Couples train n at its first point (koniec 0) or its last (koniec 1)
    // with the first train, in index order, whose end point stands 5 m from
    // it, both points on the track. The absorbed train leaves the table
    // (reported through OnZmianaNrSk). Other values do nothing.
    void PolaczPociagi(int n, int koniec);
    // Which ends meet in a join: n's first point with m's first (A) or last
    // (B), n's last point with m's first (C) or last (D).
    enum class TPrzypadekLaczenia { A, B, C, D };
    // Uncouples train n behind its vehicle k - 1: by the staff after a delay
    // (obsluga), or at once and unbraked.
    void RozlaczPociag(int n, int k, bool obsluga);
    // Splits train n behind its vehicle k - 1 (1 <= k < vehicles): the front
    // keeps index n, the rear is appended to the table. hamuj brakes the
    // parts without a driver. Fires OnRozlacz(n) first.
    void OdczepWagony(int n, int k, bool hamuj);

    // ---- Re-railing (Rerailing.cpp) ----
    // Lays train n on the track again, in line around its first point on an
    // element (or its middle point, put on the nearest track), slides it
    // clear of other trains and clears its derailed state.
    void WkolejPociag(int n);

    // ---- Engine state block (StateBlock.cpp, StateBlockTrains.cpp) ----
    // Appends the dynamic state of the engine and its trains. The busy flag
    // is set while writing and gets its former value back afterwards.
    void ZapiszStan(ByteWriter& out);
    // Reads a block written by ZapiszStan for a layout with the same numbers
    // of elements. The block is read whole into copies and checked before
    // anything is taken over: on false nothing of the engine has changed,
    // `in` stands where it stood and `powod` (when given) says why. On
    // success `in` stands after the block, the busy flag is clear, the radio
    // hold-off is 0 and the next step measures its time from now.
    bool WczytajStan(ByteReader& in, std::string* powod = nullptr);
    // Reads and checks a block as WczytajStan does, taking nothing over: on
    // true `in` stands after the block and the engine is as it was.
    bool SprawdzStan(ByteReader& in, std::string* powod = nullptr);

    MonotonicClock& Zegar() { return zegar_; }
    Random& Los() { return los_; }

    // Track circuit of the element a point lies on; -1 none or off the track.
    int ObwodOsi(const TAxle& os) const;

private:
    bool czytajStan(ByteReader& in, std::string* powod, bool przejmij);
    // Post-processing of a freshly taken-over layout.
    void PoWczytaniu();

    // Train table helpers (Trains.cpp).
    // Refuses a change of the train table while points are being moved or a
    // train is being removed: those hold references into the table.
    void SprawdzZmianeTabeli(const char* operacja) const;
    struct TBlokadaTabeli {
        explicit TBlokadaTabeli(int& licznik) : licznik_(licznik) { ++licznik_; }
        ~TBlokadaTabeli() { --licznik_; }
        TBlokadaTabeli(const TBlokadaTabeli&) = delete;
        TBlokadaTabeli& operator=(const TBlokadaTabeli&) = delete;
        int& licznik_;
    };
    // Counts an axle onto or off a circuit; returns the new count (an
    // invalid circuit gives -1).
    int DodajOs(int obwod);
    int OdejmijOs(int obwod);

    // Motion helpers (Motion.cpp, PassedItems.cpp).
    void PrzesunOs(TAxle& os, int n, int p, int dt, float d, bool ruch);
    void WykolejOs(TAxle& os, int n, int p, int dt, float d, bool ruch);
    bool WykolejenieNaLuku(float promien, float predkosc, int dt);
    void RuchNaTorze(TAxle& os, int n, int p, int dt, float d, float dWywolania, bool ruch);
    void RuchNaZwrotnicy(TAxle& os, int n, int p, int dt, float d, float dWywolania, bool ruch);
    void RuchWykolejonej(TAxle& os, int n, int p, float d);
    void Kontynuacja(TAxle& os, int n, int p, int dt, float r, float dWywolania, bool ruch,
                     int rodzajOpuszczony, int elementOpuszczony, int koniecOpuszczony,
                     int obwodOpuszczony);
    void PrzejechaneElementy(int n, int tor, float t0, float t1, float d);
    void NaprawDefekty(int n);
    // A point about to leave the rails takes the heading of its position at
    // the start of the move under way, if that was still waiting.
    void KierunekPrzedWykolejeniem(TAxle& os);
    // Driver timers and modes (DriverTimers.cpp, TrainModes.cpp).
    // The time of day lies within `granica` days of a departure time,
    // across midnight too.
    bool OdjazdBliski(float odjazd, double granica) const;
    // Train n's wanted direction w, and whether it is about to depart.
    void KierunekOdjazdu(int n, float& w, bool& odjazd);
    void RampyTrybu(int n, int dt, float w, bool odjazd);
    void TimeryRozprzeguKrok(int n, int dt);
    // Counts the per-train timers and fires the reports; false when a
    // handler removed train n.
    bool TimeryZgloszen(int n, int dt);

    // Dynamics helpers (Dynamics.cpp, LocoStartup.cpp).
    void LimitySzybkosci(TTrain& p);
    void RozerwanieSprzegow(int n);
    bool KontaktZSiecia(const TTrain& p) const;
    // An electric start makes a neighbouring circuit flicker once.
    void ZaklocenieRozruchu(int n);

    // Written order S of an entering train (SBL permission, restrictions).
    void RozkazWjazdu(int n, const std::string& ograniczenia, bool sbl, bool rozkazS);

    // Coupling helpers (Coupling.cpp).
    void LaczPociagi(int n, int m, TPrzypadekLaczenia przypadek);
    void ScalPociagi(int n, int m, bool odwrocony);
    // The prefix followed by the smallest number from 1 that no train bears.
    std::string NazwaZNumerem(const std::string& przedrostek) const;
    // Takes an axle point off its element where it stands (Collisions.cpp):
    // its heading is settled and its circuit counts it off, reported when
    // that frees the circuit. A point already off stays as it is.
    void ZrzucOs(TAxle& os);
    // Re-railing: moves every point of train n 5 m along the track,
    // towards its last point or towards its first.
    void PrzesunWzdluz(int n, bool kuOstatniej);
    float DlugoscElementu(const TAxle& os) const;

    int blokadaTabeli_ = 0;  // moves and removals under way
    int zlaczaRuchu_ = 0;    // joints crossed by the point being moved

    // Working storage of the trains' contact pass (Collisions.cpp).
    TSasiedztwoSkladow sasiedztwo_;
    TPamiecStykow pamiecStykow_;
    std::vector<TSasiedztwoSkladow::TPara> paryKontaktow_;

    // Working storage of the look-ahead walk (LookAhead.cpp), kept between
    // calls to spare allocations; the walk calls no handler, so no call
    // can come within another.
    struct TOdcinekDrogi {   // one element still to be walked: where it is entered and how
        std::uint8_t rodzaj;
        std::uint16_t element;
        float t;
        float odl;
        bool wstecz;
        bool zablokowana;
        // Elements of no length entered one after another: such a chain longer
        // than the whole graph can only be a cycle, which the walk leaves.
        std::size_t zerowe;
    };
    mutable std::vector<TOdcinekDrogi> stosDrogi_;
    mutable TIndeksDrogi indeksDrogi_;
    TIndeksRuchu indeksRuchu_;  // derailers and sensors by track (Motion.cpp)
    // Light signals the step visits (LightSignals.cpp), a bit each: set by
    // every member that changes a command, a lamp or a detection flag,
    // cleared by the step once the signal has nothing left to count down.
    // A table not the one the bits were made for wakes every signal.
    std::vector<std::uint64_t> sygnalyLCzynne_;
    const void* sygnalyLDane_ = nullptr;
    std::size_t sygnalyLRozmiar_ = 0;
    void ObudzSygnalL(int n);
    void ObudzSygnalyL();
    // The first woken signal from `od`; the table's size when none.
    std::size_t CzynnySygnalL(std::size_t od) const;
    TSigRec widokMaszynisty_;  // the drivers' look-ahead, its storage kept between passes
    // What the trains' axles tell each EON (TrackCircuits.cpp), and the EONs
    // filed by track to find it in one sweep over the axles; kept for storage.
    struct TStanEon {
        bool zajety1, zajety2;
        std::int32_t pociag;  // the train of the last axle met, -1 none
    };
    std::vector<TStanEon> stanEonow_;
    std::vector<std::int32_t> eonyToru_;    // per track up to the highest EON track
    std::vector<std::int32_t> eonyDalej_;   // per EON, the next one on its track
    const TAxle* przedRuchem_ = nullptr;  // that point as the move found it
    int odlozoneKierunki_ = 0;  // main steps under way: headings wait till their end

    MonotonicClock& zegar_;
    Random& los_;
};

// One element table of the station model.
template <class T>
struct TTabelaModelu {
    const char* nazwa;
    std::vector<T> TModelStacji::*pole;
    bool stan;             // the engine's state block restores it
    const char* licznik;   // the state block opens with its count, named so; nullptr none
    void (TSRK::*inicjuj)(int n);  // load values of element n's state; nullptr none
};
template <class T>
TTabelaModelu(const char*, std::vector<T> TModelStacji::*, bool, const char*, void (TSRK::*)(int))
    -> TTabelaModelu<T>;

// Every element table, in table order: the one list behind the table sizes,
// the dynamic state a load starts from, the state block's counts (in this
// order), its copy and its take-over.
inline constexpr auto TabeleModelu = std::tuple{
    TTabelaModelu{"Tory", &TModelStacji::Tory, false, nullptr, nullptr},
    TTabelaModelu{"Zwrotnice", &TModelStacji::Zwrotnice, true, "zwrotnic", &TSRK::InicjujZwrotnice},
    TTabelaModelu{"Wykolejnice", &TModelStacji::Wykolejnice, true, "wykolejnic",
                  &TSRK::InicjujWykolejnice},
    TTabelaModelu{"Wskazniki", &TModelStacji::Wskazniki, true, nullptr, nullptr},
    TTabelaModelu{"SygnalyL", &TModelStacji::SygnalyL, true, "semaforów świetlnych",
                  &TSRK::InicjujSygnalL},
    TTabelaModelu{"SygnalyM", &TModelStacji::SygnalyM, true, "semaforów kształtowych", &TSRK::InicjujSemafor},
    TTabelaModelu{"Bramy", &TModelStacji::Bramy, false, nullptr, nullptr},
    TTabelaModelu{"Czujniki", &TModelStacji::Czujniki, true, "czujników", nullptr},
    TTabelaModelu{"Granice", &TModelStacji::Granice, false, nullptr, nullptr},
    TTabelaModelu{"Spadki", &TModelStacji::Spadki, false, nullptr, nullptr},
    TTabelaModelu{"Hamulce", &TModelStacji::Hamulce, true, "hamulców", nullptr},
    TTabelaModelu{"Radary", &TModelStacji::Radary, true, "radarów", nullptr},
    TTabelaModelu{"CzujnikiZajetosci", &TModelStacji::CzujnikiZajetosci, true, "czujników zajętości",
                  nullptr},
    TTabelaModelu{"Obrotnice", &TModelStacji::Obrotnice, true, "obrotnic", nullptr},
    TTabelaModelu{"Przesuwnice", &TModelStacji::Przesuwnice, true, "przesuwnic", nullptr},
    TTabelaModelu{"Obwody", &TModelStacji::Obwody, true, "obwodów torowych", nullptr},
    TTabelaModelu{"Eony", &TModelStacji::Eony, true, "czujników EON", nullptr},
    TTabelaModelu{"KodyPredkosci", &TModelStacji::KodyPredkosci, true, "kodów prędkości", nullptr},
    TTabelaModelu{"Pociagi", &TModelStacji::Pociagi, true, nullptr, nullptr},
    TTabelaModelu{"Krzywe", &TModelStacji::Krzywe, false, nullptr, nullptr},
    TTabelaModelu{"Wielokaty", &TModelStacji::Wielokaty, false, nullptr, nullptr},
    TTabelaModelu{"Lamane", &TModelStacji::Lamane, false, nullptr, nullptr},
    TTabelaModelu{"Okregi", &TModelStacji::Okregi, false, nullptr, nullptr},
    TTabelaModelu{"Teksty", &TModelStacji::Teksty, false, nullptr, nullptr},
    TTabelaModelu{"Rogatki", &TModelStacji::Rogatki, true, "rogatek", &TSRK::InicjujRogatke},
    TTabelaModelu{"SygnalyDrogowe", &TModelStacji::SygnalyDrogowe, true, "sygnalizatorów drogowych",
                  &TSRK::InicjujSygnalDrogowy},
    TTabelaModelu{"GrupyNapedow", &TModelStacji::GrupyNapedow, true, "grup napędów", nullptr},
};
static_assert(std::tuple_size_v<decltype(TabeleModelu)> == TModelStacji::LiczbaTabel);

// Calls f with every entry of TabeleModelu, in table order.
template <class F>
constexpr void KazdaTabelaModelu(F&& f) {
    std::apply([&](const auto&... tabela) { (f(tabela), ...); }, TabeleModelu);
}

}  // namespace nemb
