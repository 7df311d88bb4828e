#pragma once
// Element records of the station model, one struct per kind of layout line.
// Static fields come from the track-layout text; derived fields are computed
// by the loader. Dynamic state of a kind lives in the same record and is
// added by the behaviour area that owns it, with its load value as the
// member's default, so that a freshly read record already stands in its
// load state.
//
// Elements refer to one another by index; -1 (65535 in unsigned 16-bit
// fields) means none.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DebugLines.h"

namespace nemb {

// A point of the world plane in metres, y up.
struct TPunkt {
    float x = 0.0f;
    float y = 0.0f;
};

// A bounding box; the value BrakRamki in a slot means "not set yet".
inline constexpr float BrakRamki = -100000.0f;
struct TRamka {
    float xmin = BrakRamki;
    float ymin = BrakRamki;
    float xmax = BrakRamki;
    float ymax = BrakRamki;
};

// Capacities of the short strings of the records (characters).
inline constexpr int DlugoscNazwy = 16;
inline constexpr int DlugoscTekstu = 64;

// Equipment kinds of a track (TTrack::Wyposazenie).
enum : std::uint8_t {
    WyposazenieBrak = 0,
    WyposazenieGranica = 1,
    WyposazenieSpadek = 2,
    WyposazenieHamulec = 3,
    WyposazenieCzujnikZajetosci = 4,
    WyposazenieObrotnica = 5,
    WyposazeniePrzesuwnica = 6,
    WyposazenieRadar = 7,
    WyposazenieEON = 8,
};

// Track section: one cubic Bezier curve.
struct TTrack {
    TPunkt P0, P1, P2, P3;
    float Dlugosc = 0.0f;           // derived
    float Promien = 0.0f;           // derived; 0 straight
    std::uint8_t Wyposazenie = WyposazenieBrak;
    std::int16_t Obwod = -1;        // track circuit
    std::int16_t KodPredkosci = -1; // speed-code index
    std::int8_t Warstwa = 0;
    bool Siec = false;              // electrified
    TRamka Ramka;                   // derived
};

// A point: straight branch P0,P1,P2,P3 and diverging branch P0,P1,P2b,P3b.
struct TSwitch {
    std::string Nazwa;
    TPunkt P0, P1, P2, P3, P2b, P3b;
    float Dlugosc = 0.0f;           // derived, straight branch
    float Promien = 0.0f;           // derived, straight branch
    float PromienBoczny = 0.0f;     // derived, diverging branch
    std::int16_t Obwod = -1;
    std::int16_t Partner = -1;
    std::int16_t CzasPrzelozenia = 0;  // stroke time, ms
    std::int16_t Naped = -1;        // >= 0 drive group; -2 (65534) hand; -1 (65535) none
    std::int8_t Warstwa = 0;
    bool WPrawo = false;            // derived: diverging branch turns clockwise
    bool Spadek = false;            // named by a slope line
    bool Siec = false;
    bool Nierozpruwalna = false;    // negative stroke token
    // --- switch drives and detection ---
    std::int16_t Przeciazenie = 0;      // overload counter, ms-weighted
    std::uint16_t CzasBezKontroli = 0;  // ms without detection, up to 10000
    std::int16_t ZwlokaKontroli = 0;    // detection delay after an end is reached
    std::uint8_t Rozruch = 0;           // inrush timer, ms
    float Polozenie = 0.0f;             // 0.0 plus end, 1.0 minus end
    float GranicaMinus = 1.0f;          // travel limits of this sub-step
    float GranicaPlus = 1.0f;           // measured from the minus end
    float GranicaNapeduMinus = 1.0f;    // limits left by a drive fault
    float GranicaNapeduPlus = 1.0f;
    std::uint8_t Kierunek = 255;        // 0 towards plus, 1 towards minus, 255 idle
    std::uint8_t Korba = 0;             // the moving drive is cranked
    std::uint8_t Zablokowana = 0;       // jammed in this sub-step
    std::uint8_t Sterowana = 0;         // runs by power
    std::uint8_t Rozpruta = 0;          // run through
    std::uint8_t Spona = 0;             // clamp fitted
    std::uint8_t Zasilona = 1;          // drive power present
    std::uint8_t NastPlus = 1;
    std::uint8_t NastMinus = 0;
    std::uint8_t KPlus = 0, KMinus = 0, KBrak = 0;  // detection last reported
    std::uint8_t WPlus = 0, WMinus = 0;             // end position last reported
    std::uint8_t Usterka1 = 0;          // motor
    std::uint8_t Usterka2 = 0;          // no detection
    std::uint8_t Usterka3 = 0;          // damaged by a run-through
};

struct TDerailer {
    std::string Nazwa;
    std::uint16_t Tor = 0;
    float T = 0.0f;
    bool Zwrot = false;
    std::uint8_t Obecny = 1;        // always 1
    std::uint8_t Strona = 0;        // lowest bit: side to which a train is thrown off
    std::int16_t Partner = -1;
    std::int16_t CzasPrzelozenia = 0;
    std::int16_t Naped = -1;
    bool Odwrotny = false;          // plus is position 1.0
    // --- derailer drives and detection ---
    std::uint8_t Rozruch = 0;
    float Polozenie = 0.0f;             // position 0.0 .. 1.0 (not plus/minus)
    std::uint8_t Kierunek = 255;        // 0 towards 0.0, 1 towards 1.0, 255 idle
    std::uint16_t CzasBezKontroli = 0;
    std::int16_t ZwlokaKontroli = 0;
    std::uint8_t Korba = 0;
    std::uint8_t Sterowana = 0;
    std::uint8_t Rozpruta = 0;
    std::uint8_t Zasilona = 1;
    std::uint8_t Nast0 = 1;             // command towards position 0.0
    std::uint8_t Nast1 = 0;             // command towards position 1.0
    std::uint8_t KPlus = 0, KMinus = 0;
    std::uint8_t WPlus = 0, WMinus = 0;
    std::uint8_t KBrak = 0;
    std::uint8_t Usterka1 = 0, Usterka2 = 0, Usterka3 = 0;
};

// Sign types (TSign::Typ) with a meaning of their own.
enum : std::uint8_t { TypZnakuD1 = 2 };

// Lineside sign.
struct TSign {
    std::string Nazwa;
    std::uint16_t Tor = 0;
    float T = 0.0f;
    bool Zwrot = false;
    std::uint8_t Obecny = 1;
    float Przesuniecie = 0.0f;      // lateral drawing offset, m
    std::uint8_t Typ = 0;
    float Wartosc1 = 0.0f;
    float Wartosc2 = 0.0f;
    std::uint16_t Kod = 65535;      // code read by the drivers' look-ahead
};

// Colour-light signal.
struct TSignalL {
    std::string Nazwa;
    std::string Komory;             // lamp layout text
    std::uint16_t Tor = 0;
    float T = 0.0f;
    bool Zwrot = false;
    std::uint8_t Obecny = 1;
    float Przesuniecie = 0.0f;
    std::uint8_t Typ = 0;
    float UkladKomor = 0.0f;        // lamp-layout code
    float Vmax = 0.0f;
    // --- lamps, commands and indication ---
    std::array<std::uint8_t, 9> KomoryZadane{};    // commanded lamp code per chamber
    std::array<std::uint8_t, 9> KomoryWidoczne{255, 255, 255, 255, 255, 255, 255, 255, 255};
    std::array<std::uint8_t, 9> Przepalone{};      // lamp burnt out
    std::array<std::uint16_t, 9> ZmianaKomory{};   // ms since a shown code changed, from 500 down
    std::int32_t ZwlokaSterowania = 0;             // ms until the stored command applies; 0 none
    // The stored command.
    bool Zapalony = true;
    bool DrogaVmax = false, Droga100 = false, Droga60 = false, Droga40 = false;
    bool NastepnyVmax = false, Nastepny100 = false, Nastepny60 = false;
    bool Manewrowy = false;
    bool Sz = false;
    bool W24 = false;
    bool SzW24 = false;
    bool SzWidoczny = false;                       // a blinking white is shown
    // Detection from the lamps and the indication.
    bool Kpz = false, Kp = false, Kz = false;
    bool Kvm = false, Kv100 = false, Kv60 = false, Kv40 = false;
    std::uint16_t Wskazanie = 65535;               // indication code for drivers
    std::int16_t FazaZadana = -1, FazaSzZadana = -1;  // -1: taken from the clock
    std::int16_t Faza = 0, FazaSz = 0;             // blink phases in use, ms
    // Detection kept for 1000 ms after its lamps went dark.
    std::int16_t PodtrzymanieKpz = 0, PodtrzymanieKp = 0, PodtrzymanieKz = 0;
    std::int16_t PodtrzymanieKvm = 0, PodtrzymanieKv100 = 0, PodtrzymanieKv60 = 0,
                 PodtrzymanieKv40 = 0;
    std::uint16_t Brama = 65535;    // gantry
};

// Semaphore.
struct TSignalM {
    std::string Nazwa;
    std::uint16_t Tor = 0;
    float T = 0.0f;
    bool Zwrot = false;
    std::uint8_t Obecny = 1;
    float Przesuniecie = 0.0f;
    std::uint8_t Typ = 0;
    float Wartosc1 = 0.0f;
    float Wartosc2 = 0.0f;
    // --- arm and lamps ---
    std::array<std::uint8_t, 3> KomoryZadane{};
    std::array<std::uint8_t, 3> KomoryWidoczne{};
    std::array<std::uint8_t, 3> Przepalone{};
    std::array<std::uint16_t, 3> ZmianaKomory{};
    std::int16_t ZwlokaSterowania = 0;             // ms until the stored lamp command applies
    std::int16_t CzasRamienia = 1500;              // ms per unit of arm travel; 0 natural motion
    // The stored lamp command.
    bool Zapalony = false, Sz = false, Zielony = false, ZielonyMigajacy = false;
    bool PomaranczowyMigajacy = false, W24 = false;
    bool SzWidoczny = false;
    float Ramie = 0.0f;                            // arm: 0 stop, 1 proceed, 2 third, -1 lowered
    std::int8_t RamieZadane = -2;                  // arm command; -2 none
    std::uint16_t Wskazanie = 65535;
    std::int16_t FazaZadana = -1, FazaSzZadana = -1, Faza = 0, FazaSz = 0;
    std::uint16_t Brama = 65535;
};

// Signal gantry (drawn only).
struct TGantry {
    float X = 0.0f, Y = 0.0f, Kat = 0.0f;
    float Wartosc1 = 0.0f, Wartosc2 = 0.0f;
    bool Flaga = false;
    std::uint8_t Typ = 0;
};

// Track sensor.
struct TSensor {
    std::uint16_t Tor = 0;
    float T = 0.0f;
    bool Zwrot = false;
    std::uint8_t Obecny = 1;
    bool Widoczny = false;
    std::uint8_t OstatniKierunek = 0;  // run-report state
    std::string OstatniNumer;
};

// Edge of the modelled area on a track.
struct TBoundary {
    std::uint16_t Tor = 0;
    std::int16_t Numer = -1;        // -1: exit towards a neighbouring post
    float Wartosc = 0.0f;
};

// Kind of element a slope names, or a point leaves through one of its ends.
enum TRodzajElementu : std::uint8_t { ElementTor = 1, ElementZwrotnica = 2 };

struct TSlope {
    std::uint16_t Element = 0;
    std::uint8_t Rodzaj = 0;        // TRodzajElementu
    float Przyspieszenie = 0.0f;    // m/s^2
};

// Track brake.
struct TBrake {
    std::uint16_t Tor = 0;
    float Sila = 0.0f;
    float Czynny = 0.0f;            // factor of Sila in the motion
    float Przyspieszenie = 0.0f;
    float Predkosc = 0.0f;          // latched passing speed, km/h
};

struct TRadar {
    std::uint16_t Tor = 0;
    float Przyspieszenie = 0.0f;
    float Predkosc = 0.0f;          // latched passing speed, km/h
};

// Occupancy detector.
struct TOccDetector {
    std::uint16_t Tor = 0;
    float Zajetosc = 0.0f;
};

struct TTurntable {
    std::uint16_t Tor = 0;
    float Kat = 0.0f;               // degrees
    float KatZadany = 0.0f;         // degrees
    float PredkoscKatowa = 0.0f;    // rad/ms
};

struct TTraverser {
    std::uint16_t Tor = 0;
    float Przesuniecie = 0.0f;      // m
    float PrzesuniecieZadane = 0.0f;
    float Wartosc1 = 0.0f;          // from the layout line
    float Wartosc2 = 0.0f;
    float Predkosc = 0.0f;          // m/ms
};

struct TTrackCircuit {
    std::uint16_t LicznikOsi = 0;   // axles, + 10000 while held occupied
    std::uint16_t Migotanie = 0;    // ms to the next flicker change
    bool Wymuszony = false;
    bool StaleZajety = false;
    bool Jednorazowe = false;
    bool Wolny = false;             // free state last reported
};

// EON detector: two halves of one track.
struct TEon {
    std::uint16_t Tor = 0;
    bool Wolny1 = false, Wolny2 = false;
    bool Usterka1 = false, Usterka2 = false;
    std::string NumerPociagu;
};

// Where an axle point lies (TAxle::Rodzaj): on which kind of element, and on
// a switch, which branch.
enum TRodzajOsi : std::uint8_t {
    OsPozaTorem = 0,            // derailed: off every element
    OsNaTorze = 1,
    OsNaZwrotnicyProsto = 2,    // a switch's straight branch
    OsNaZwrotnicyBocznie = 3,   // a switch's diverging branch
};
constexpr bool RodzajNaZwrotnicy(std::uint8_t rodzaj) {
    return rodzaj == OsNaZwrotnicyProsto || rodzaj == OsNaZwrotnicyBocznie;
}

// One axle point of a train: where it lies on the track graph.
struct TAxle {
    std::uint16_t Element = 0;
    float T = 0.0f;
    bool Odwrotnie = false;
    std::uint8_t Rodzaj = OsPozaTorem;  // TRodzajOsi
    float X = 0.0f, Y = 0.0f;
    float Kierunek = 0.0f;
    float KatRysunku = 0.0f;
    std::int8_t Warstwa = 0;
    // Kierunek and KatRysunku are still to be worked out from the position
    // (TSRK::PrzeliczKierunkiOsi); not saved.
    bool KierunekOdlozony = false;

    bool PozaTorem() const { return Rodzaj == OsPozaTorem; }
    bool NaTorze() const { return Rodzaj == OsNaTorze; }
    bool NaZwrotnicy() const { return RodzajNaZwrotnicy(Rodzaj); }
    // Leaves the point where it stands, on no element (its track circuit is
    // the caller's: TSRK::ZrzucOs).
    void ZdejmijZToru() {
        Rodzaj = OsPozaTorem;
        Odwrotnie = false;
        T = -1.0f;
    }
};

// A speed restriction along the line, placed by line kilometres.
struct TRestriction {
    float KmOd = 0.0f;
    float KmDo = 0.0f;
    float Predkosc = 0.0f;          // km/h; 0 for the stop at a W5 sign
    bool Flaga = false;             // ends when the leading end passes KmDo
    std::uint8_t Stan1 = 0;         // kept by the driver logic
    std::uint8_t Stan2 = 0;
};

// A stop on the line.
struct TLineStop {
    float Km = 0.0f;                // -100 marks an entry already served
    float Postoj = 0.0f;            // minutes; negative: leave the other way
    float Predkosc = 0.0f;          // speed kept by the driver while stopped
};

// Kinds of vehicle (TTrain::RodzajPojazdu).
enum : std::uint8_t { RodzajWagon = 0, RodzajSpalinowy = 1, RodzajElektryczny = 2 };
// A powered vehicle: a locomotive or a multiple unit, diesel or electric.
constexpr bool JestLokomotywa(std::uint8_t rodzaj) { return rodzaj != RodzajWagon; }

// Train states (TTrain::Stan): loose stock unbraked or braked, or manned.
enum : std::uint8_t {
    StanLuzny = 0,
    StanZahamowany = 1,
    StanZMaszynista = 2,     // with a powered vehicle of kind 1
    StanElektryczny = 3,     // with an electric vehicle and no kind 1
};

// One train of the train table. Member defaults are the values of a freshly
// created train; the consist and the speeds are filled by the creation.
// Strings marked [64] hold at most 64 characters.
struct TTrain {
    std::int8_t Kierunek = 0;           // sign of the latest motion
    std::string Numer;                  // [64]
    std::string Postoje;                // [64] W4 stop numbers, comma list
    std::string CzekajNa = "none";      // [64] signals to wait at for Odjazd
    std::string SygnalWygasly;          // [64]
    std::string SygnalCiemny;           // [64]
    std::vector<TAxle> Osie;            // axle points in running order, 5 m apart
    float Predkosc = 0.0f;              // km/h, signed along the point order
    float PredkoscZadana = 0.0f;        // set speed
    float PredkoscDocelowa = 0.0f;      // target speed of a command
    float PredkoscPo2 = 0.0f;
    float PredkoscWarunek = 0.0f;
    float KodPredkosci1 = -1.0f;
    float KodPredkosci2 = -1.0f;
    float OgraniczenieManewru = 0.0f;
    float Vmax = 120.0f;
    float Odjazd = -1.0f;               // departure, days of the week; -1 none
    float Kilometr = -100.0f;           // line km; -100 none read yet
    float DrogaDodatkowa = 0.0f;        // m added to the next run
    float PrzyspieszenieSpadku = 0.0f;  // m/s^2 gathered by the motion
    float OpoznienieHamulca = 0.0f;     // m/s^2 gathered from track brakes
    bool Wykolejony = false;
    bool Manewr = false;
    bool Dojechal = false;
    bool Docisnij = false;
    bool Odrzuc = false;
    bool MinalManewrPrzod = false;
    bool MinalManewrTyl = false;
    bool MinalW40 = false;
    bool DojazdDoW4 = false;
    bool ManewrZaW5 = false;
    bool KierunekOdMnie = false;
    bool NakazRd1 = false;
    bool ZgodaSBL = false;
    bool PoRozkazieS = false;
    bool PoNakazieJazdy = false;
    bool MinalSBL = false;
    bool DoMnie = false;
    bool ZgodaSygnal = false;
    bool KilometrMalejaco = false;
    bool Odjechal = false;
    bool TrakcjaWlaczona = false;
    std::uint8_t Stan = StanLuzny;
    std::uint8_t LicznikKrokow = 20;
    std::int16_t GranicaWyjazdu = -1;   // boundary being left over; -1 none
    float PozycjaWyjazdu = 0.0f;        // m from the boundary track's start
    // Timers, ms.
    std::uint16_t TimerPostoju = 0;
    std::uint16_t TimerZglosRadioStop = 0;
    std::uint16_t TimerOgrSygnalu1 = 0;
    std::uint16_t TimerOgrSygnalu2 = 0;
    std::uint16_t TimerZglosRadio = 0;
    std::uint16_t TimerPotwRadio = 0;
    std::uint16_t TimerPowtorz = 0;
    std::uint16_t TimerKoniecSieci = 0;
    std::uint16_t TimerZglosWykol = 0;
    std::uint16_t TimerDefekt = 0;
    std::uint16_t CzasPostoju = 30000;
    std::uint16_t TimerSz = 0;
    std::uint16_t TimerPoZmianieNumeru = 0;
    std::uint16_t TimerWygasl = 0;
    std::int32_t OpoznienieReakcji = -1;
    std::int32_t OpoznienieReakcji2 = -1;
    std::int32_t BlokadaRuszenia = 0;
    std::int32_t TimerZapowiedzi = 0;
    std::int32_t TimerRozkazuS = 0;
    std::int32_t TimerStartu = 0;
    std::int32_t TimerWjazdu = 0;
    std::uint32_t ZnacznikiTrasy = 0;   // route marks, bits 1..32
    std::string TekstRozkazu;
    std::string SygnalyDozwolone;       // [64] ,S1,SBL,
    std::string SygnalyRozkazu;         // [64]
    std::string ManewrZa;               // [64]
    std::vector<TRestriction> Ograniczenia;
    std::vector<TLineStop> PunktyZatrzymania;
    std::vector<std::string> NazwyPojazdow;     // [64] each, with tags
    std::vector<std::uint8_t> PunktyPojazdu;    // axle points per vehicle, >= 2
    std::vector<std::uint8_t> RodzajPojazdu;    // RodzajWagon, RodzajSpalinowy, RodzajElektryczny
    // One per coupling, ms: positive an uncoupling pending, negative a
    // coupling still being made.
    std::vector<std::int16_t> TimeryRozprzegu;
    TLinieDebug DebugLinie;                     // debug text, not saved
    bool RozkazO = false;
    bool RozkazS = false;
    bool RozkazSPrzejechal = false;
    bool Wjechal = false;
    std::int16_t RampaManewru = -3000;  // above 1000 shunting, below -1000 train
    std::int16_t RampaKierunku = 3000;  // >= 0: the head is point 0
    std::int32_t CzasTrybuPociagu = 0;  // ms in train mode; 1815000 settled

    // Every signal the driver may pass at stop: his own permissions and those
    // of his written order, as one comma list.
    std::string WszystkieZgody() const { return SygnalyDozwolone + "," + SygnalyRozkazu; }
};

// Drawn curve.
struct TBezierLine {
    TPunkt P0, P1, P2, P3;
    std::int32_t Kolor = 0;
    float Wartosc1 = 0.0f, Wartosc2 = 0.0f, Wartosc3 = 0.0f;
    float Dlugosc = 0.0f;           // derived
    std::int8_t Warstwa = 0;
    TRamka Ramka;                   // derived
};

struct TPolygon {
    std::vector<TPunkt> Punkty;
    std::int32_t Kolor1 = 0;        // outline
    std::int32_t Kolor2 = 0;        // fill
    float Szerokosc = 0.0f;
    std::int8_t Warstwa = 0;
    TRamka Ramka;                   // derived
};

struct TPolyline {
    std::vector<TPunkt> Punkty;
    std::int32_t Kolor = 0;
    float Wartosc1 = 0.0f, Wartosc2 = 0.0f, Wartosc3 = 0.0f;
    std::int8_t Warstwa = 0;
    TRamka Ramka;                   // derived
};

struct TCircle {
    float X = 0.0f, Y = 0.0f, R = 0.0f;
    std::int32_t Kolor1 = 0, Kolor2 = 0;
    float Szerokosc = 0.0f;
    std::int8_t Warstwa = 0;
};

// Text styles (TText::Styl), a set of bits.
enum : std::uint8_t {
    StylPogrubiony = 1,
    StylKursywa = 2,
    StylPodkreslony = 4,
    StylPrzekreslony = 8,
};

struct TText {
    std::string Tekst;
    float X = 0.0f, Y = 0.0f;
    std::string Czcionka;
    float Rozmiar = 0.0f;
    std::uint8_t Styl = 0;
    std::int32_t Kolor = 0;
    std::int8_t Warstwa = 0;
    std::int8_t Wyrownanie = 0;     // -1 starts at the point, 0 centred, 1 ends at it
};

// Level-crossing barrier.
struct TBarrier {
    std::string Nazwa;
    float X = 0.0f, Y = 0.0f, Kat = 0.0f;
    std::int8_t Warstwa = 0;
    float Dlugosc = 0.0f;           // boom length, m; negative: other side
    std::uint16_t CzasRuchu = 0;    // ms from open to closed
    // --- boom motion and detection ---
    float Polozenie = 0.0f;         // 0.0 open (raised), 1.0 closed (lowered)
    std::uint8_t Komenda = 255;     // 1 close, 0 open, 255 none
    std::uint8_t Usterka1 = 0;      // motor: every command is lost
    std::uint8_t Usterka2 = 0;      // no end-position detection
    std::uint8_t Zamknieta = 0;     // detection last reported
    std::uint8_t Otwarta = 0;
};

// Road signal.
struct TSignalR {
    std::string Nazwa;
    float X = 0.0f, Y = 0.0f, Kat = 0.0f;
    std::int8_t Warstwa = 0;
    std::uint8_t Typ = 0;
    std::int32_t Blyski = 60;       // flashes per minute
    // --- lamp groups and detection ---
    std::uint16_t Faza1 = 0;        // ms of the simulated minute the flashing is aligned to
    std::uint16_t Faza2 = 0;
    std::uint8_t Grupa1 = 0, Grupa2 = 0;        // lamp groups switched on
    std::uint8_t UsterkaA = 0, UsterkaB = 0;    // lamp faults of group 1 / 2
    std::uint8_t K1 = 0, K2 = 0;                // detection
    std::uint8_t K1Poprzedni = 1, K2Poprzedni = 1;  // detection reported last
};

// Group of electric drives fed together; all zero when the table grows.
struct TDriveGroup {
    // --- group state ---
    std::uint8_t Wlaczona = 0;
    std::int32_t Prad = 0;          // current of this sub-step
    std::int32_t PradPoprzedni = 0; // current of the previous sub-step
};

}  // namespace nemb
