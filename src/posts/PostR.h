#pragma once
// A neighbouring station: its staff on duty, its own weekly timetable and
// trains, its end of each line block towards the station and its side of
// the telephone conversation. It never calls another component: it asks and
// reports through its events, which the station binds, and advances only
// when the station's tick calls SymulujDo.
// Behaviour areas live in their own files: PostR.cpp (the model, the track
// table, the small operations), PostRRozklad.cpp (timetable intake and the
// clock), PostRKrok.cpp (the step: trains and track queues),
// PostRZdarzenia.cpp (the dialogue event queue and the call timer),
// PostRTory.cpp (the line tracks and departures), PostRWjazd.cpp (entry
// routes, hand-over and permission), PostRFrazy.cpp (the train phrases),
// PostRUstawienia.cpp (the working-rule phrases, crossing restrictions,
// queries and the read-back list), PostRPanel.cpp (the status panel),
// PostRStan.cpp (the state block).
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/ByteStream.h"
#include "common/Random.h"
#include "posts/Powtorzenia.h"

namespace nemb {

class Plotno;

// Fixed widths of the post's strings (string[k]): longer texts are cut.
inline constexpr std::size_t DlNapisu8 = 8;
inline constexpr std::size_t DlNapisu16 = 16;
inline constexpr std::size_t DlNapisu32 = 32;
inline constexpr std::size_t DlNapisu64 = 64;
inline constexpr std::size_t DlNapisu128 = 128;

// A text cut to at most k bytes of its code-page-1250 form, as a string[k]
// of the state file holds it.
std::string PrzytnijNapis(std::string_view s, std::size_t k);

// One train of the post; the timetable, the waiting list, the received list
// and the track queues all hold it.
struct TPoc {
    std::vector<std::int32_t> tracks;  // line-track indices, in order of preference
    bool doKm = false;                 // a trip to a kilometre point of the line and back
    bool zmkOk = false;                // queues only on a track whose ZMK equals this
    std::string days;                  // ",1,2,3," (1 Monday), string[16]
    double appear = 0.0;               // moment of the day the post starts handling it
    std::int32_t runPct = 0;
    std::int32_t earlyPct = 0;
    std::int32_t latePct = 0;
    std::int32_t earlyMax = 0;  // minutes, stored negative
    std::int32_t lateMax = 0;
    std::int32_t priority = 0;  // larger is more important
    std::int32_t speed = 0;     // km/h, handed to the station
    std::int32_t dayIdx = -1;   // day (0 Monday) of a run waiting for its consist
    std::string number;         // string[64]
    std::string waitFor = "0";  // the arriving train whose consist it takes over; "0" none
    std::int32_t turnMin = 0;
    std::string consist;
    std::string stops;  // string[16]
    std::string wait4;  // string[16]
    std::string odj;    // string[16]
    // ms: in the timetable a lock-out; in the waiting list and the queues the
    // time relative to the train's (delayed) time, negative before it; in
    // the received list the time since arrival.
    std::int32_t timer = 0;
    // Timetable: the appearance moment moved to the previous day; other
    // lists: the record is to be removed.
    bool mark = false;
    bool announced = false;
    bool asked = false;
    bool reported = false;
    bool wblSent = false;
    bool nmpSent = false;
};

// One line track of the post.
struct TTor {
    bool exists = false;
    std::string name;  // string[8]
    std::int32_t lods = 0;
    bool kw = false;
    bool kn = false;
    bool bl = false;
    bool wblOnDemand = false;
    bool oneWayBlock = false;
    bool lodsZero = false;
    bool waitsForMK = false;
    bool R2K = false;
    bool TZP = false;
    bool ZMK = false;
    bool WWP = false;
    std::vector<TPoc> queue;
    std::string lineTrain, kmTrip, kmAnnounced;  // string[64] each
    std::vector<std::string> expected;           // string[64] each
    std::int32_t t = 0;
    std::int32_t mode = 0;
    std::int32_t tp = 0;
    std::int32_t modep = 0;
    std::int32_t departWait = 0;
    std::int32_t szCounter = 0;
    std::int32_t askTimer = 0;
    bool semWj = false, semWyj = false, utwWj = false, utwWyj = false;
    bool lastSemWj = false, lastSemWyj = false, lastUtwWj = false, lastUtwWyj = false;
    bool eonBusy = false;
    bool wantSemWyj = false, wantUtwWyj = false;
    bool lastMW = false, lastMO = false, lastSZ = false, lastMK = false;
    bool spareFlag = false;
    std::string wyp;  // string[64]
    bool szl = false;
    std::string poz;  // string[64]
    bool wbl = false;
    std::string arrivalNo, arrivalTime, releasedNo, releasedTime, lastDepNo, lastDepTime, fcno;  // string[64]
    std::vector<std::string> released;  // the last trains (at most 8) seen off the line, oldest first
};

// One timed dialogue event: its kind (TRodzajZdarzenia), the ms left and
// three strings of 128 bytes at most.
struct TZdarzenieTel {
    std::int32_t kind = 0;
    std::int32_t timer = 0;
    std::string s1, s2, s3;
};

// A level-crossing speed restriction dictated to the post.
struct TOgrSSP {
    std::string text;    // string[32]
    std::string tracks;  // string[32]; empty or "," for every track
};

// The kinds of the dialogue events, by what they do when due.
enum TRodzajZdarzenia : std::int32_t {
    ZdOdbierz = 1,            // the post answers the telephone
    ZdZrozumial = 2,          // confirms what it was told
    ZdBLPo = 3,               // start block
    ZdJakiNr = 4,             // asks which number
    ZdJakiTor = 5,            // asks which track
    ZdZatrzymany = 6,         // a train held back
    ZdStoj = 7,               // the station must hold or stop its train
    ZdBLZwbl = 8,
    ZdBLoWbl = 9,             // withdraws its line request
    ZdCoWyjechalo = 10,       // asks what has left towards it
    ZdPrzekazanie = 11,       // hand-over re-check
    ZdZBlok = 12,             // asks for the start block
    ZdBLWbl = 13,
    ZdBLAZK = 14,
    ZdLiniaZajeta = 15,       // the line went occupied with nothing known on it
    ZdNieMoznaWyprawic = 16,  // cannot send a train
    ZdZapowiadanie = 17,      // telephone announcing on or off
    ZdDwukierunkowy = 18,     // two-way working on or off
    ZdZamkniecie = 19,        // track closed or opened
    ZdWstrzymanie = 20,       // departures held or released
    ZdDwukierunkowyBL = 22,   // two-way working with the block's direction
    ZdZapytajPozwolenia = 23, // asks permission for its train
    ZdZnacznikPytania = 24,   // a marker: the question what has left was asked
    ZdOdjazdSn = 25,          // departure report within its own call
    ZdOdjazdKmSn = 26,
    ZdDzwoni = 27,            // rings the station
    ZdOdjedzie = 28,          // announcement of a coming departure
    ZdOdjedzieKm = 29,
    ZdPorzucWjazd = 30,       // an entry is dropped
    ZdOdjazd = 31,            // departure report
    ZdOdjazdKm = 32,
    ZdNieMoznaBD = 33,        // cannot send until a train has arrived
    ZdPrzedstawia = 35,       // introduces itself on its own call
    ZdKoniecSn = 36,          // ends its own call
    ZdZatrzymanyZam = 37,     // a train held back, its track closed or held
    ZdZatrzymanySn = 38,      // a train held back, within its own call
};

// The timetable intake could not read a line: its place among the lines
// given (from 1) and the train's number.
class BladRozkladuPosterunku : public std::runtime_error {
public:
    BladRozkladuPosterunku(int linia, const std::string& numer, const std::string& powod);
    int Linia() const { return linia_; }
    const std::string& Numer() const { return numer_; }
    const std::string& Powod() const { return powod_; }

private:
    int linia_;
    std::string numer_;
    std::string powod_;
};

// The call timer's values below 1.
inline constexpr std::int32_t BrakRozmowy = -2;
inline constexpr std::int32_t RozmowaCzekaNaFraze = -1;

// How many surnames the duty pool holds.
inline constexpr int LiczbaDyzurnych = 296;

class TPostR {
public:
    explicit TPostR(Random& los);

    // ---- Configuration (set before the timetable is loaded) ----
    std::int32_t PrOp = 100;   // delay level, percent
    std::int32_t PrDod = 100;  // extra-traffic level, percent
    bool ZZPoz = false;
    bool ZZPozT = false;
    std::int32_t CzasPrzej = 0;  // minutes between the post and the station
    std::int32_t Pojemnosc = 0;  // trains the track queues may hold at once (at least 1)
    std::int32_t WyprzZPoz = 5;  // minutes before its time a train may enter a queue
    // The line tracks: records "name,index,lods,direction,block" separated
    // by ";". Setting it rebuilds the track table.
    void SetTory(const std::string& tory);
    const std::string& Tory() const { return tory_; }

    // ---- Events ----
    // A line for the log.
    std::function<void(const std::string& msg)> OnLog;
    // Telephone: the post answers, confirms, hangs up, asks.
    std::function<void()> OnTelZglos;
    std::function<void()> OnTelZrozum;
    std::function<void()> OnTelKoniec;
    std::function<void()> OnTelJakiNr;
    std::function<void()> OnTelJakiTor;
    std::function<void()> OnTelCoWyjechalo;
    std::function<void(const std::string& numer, std::int32_t t)> OnTelOpoznienie;
    // The register: a run delayed by t minutes, or running or cancelled, on day d.
    std::function<void(const std::string& numer, std::int32_t d, std::int32_t t)> OnOpoznienie;
    std::function<void(const std::string& numer, std::int32_t d, bool k)> OnKursowanie;
    std::function<void(const std::string& numer, const std::string& tor, bool dokm)> OnTelZPoz;
    std::function<void(const std::string& numer, const std::string& pmtor)> OnTelDPoz;
    std::function<void(const std::string& numer, const std::string& numerbd)> OnTelStoj;
    std::function<void(const std::string& numer, const std::string& numerbd)> OnTelNMWypBD;
    std::function<void(const std::string& numer, const std::string& numerbd)> OnTelZatrzymac;
    std::function<void(const std::string& numer)> OnTelZatrzymany;
    std::function<void(const std::string& numer)> OnTelZatrzymanySn;
    std::function<void(const std::string& numer)> OnTelCoZ;
    std::function<void()> OnDzwSn;
    std::function<void()> OnTelPrzedstSn;
    using TOnTelOdjazd =
        std::function<void(const std::string& numer, bool dokm, const std::string& godz, const std::string& pmtor)>;
    TOnTelOdjazd OnTelOdjazdSn;
    std::function<void()> OnTelKoniecSn;
    TOnTelOdjazd OnTelOdjazd;
    TOnTelOdjazd OnTelOdjedzie;
    std::function<void(const std::string& numer, const std::string& godz, const std::string& pmtor)> OnTelPrzyjazd;
    std::function<void(const std::string& numer, const std::string& godz)> OnTelPrzejazd;
    std::function<void(const std::string& tor)> OnTelZBlok;
    std::function<void(const std::string& numer)> OnTelNMPWyj;
    std::function<void(const std::string& tor, bool wpr, bool dwutor, const std::string& numer,
                       const std::string& godz)>
        OnUstawR2K;
    // Block queries of track n; unassigned ones give the defaults of SprMW.. below.
    std::function<bool(int n)> OnSprMW;
    std::function<bool(int n)> OnSprMO;
    std::function<bool(int n)> OnSprOP;
    // 1 yes, 0 no, -1 no answer.
    std::function<int(int n)> OnSprMP;
    std::function<bool(int n)> OnSprSZ;
    std::function<bool(int n)> OnSprMK;
    // Signals and routes of the post on track n.
    std::function<void(int nt, const std::string& numer, bool s)> OnSemWj;
    std::function<void(int n, bool s)> OnSemWyj;
    std::function<void(int n, bool s)> OnUtwWj;
    std::function<void(int n, bool s)> OnUtwWyj;
    // The post's block controls on track n.
    std::function<void(int n)> OnBLPo;
    std::function<void(int n)> OnBLKo;
    std::function<void(int n)> OnBLPoz;
    std::function<void(int n)> OnBLWbl;
    std::function<void(int n)> OnBLoWbl;
    std::function<void(int n)> OnBLZwbl;
    std::function<void(int n)> OnBLAZK;
    // A train of the post leaves onto line track nt towards the station.
    std::function<void(int nt, std::int32_t vwyj, const std::string& numer, const std::string& zestaw,
                       const std::string& stops, const std::string& wait4, const std::string& ogr, bool unsbl,
                       bool pc2, float odj2)>
        OnWyjazd;

    // ---- Timetable and clock (PostRRozklad.cpp) ----
    // Appends the trains of the lines (timetable text lines) and sorts the
    // timetable. A line naming none of the post's tracks is logged and
    // dropped; any other unreadable line throws BladRozkladuPosterunku and
    // leaves the timetable as it was.
    void WczytajRozklad(const std::vector<std::string>& linie, const std::string& etykieta = "");
    // The trains of the lines as WczytajRozklad would append them, unsorted;
    // throws as it does. Nothing of the post changes.
    std::vector<TPoc> CzytajRozklad(const std::vector<std::string>& linie, const std::string& etykieta = "") const;
    // Appends trains read by CzytajRozklad and sorts the timetable.
    void PrzyjmijRozklad(std::vector<TPoc> nowe);
    // Empties the timetable, for a start-up run again.
    void UsunRozklad() {
        rozklad_.clear();
        liczaceZnane_ = false;
    }
    // Advances the post's clock to t (days in [0, 7)) in sub-steps of at most one second.
    void SymulujDo(double t);
    // Sets the clock without running anything.
    void UstawCzas(double t) { czas_ = t; }
    double Czas() const { return czas_; }

    // ---- The step (PostRKrok.cpp) ----
    // One sub-step from t0 to t1 of the post's clock.
    void Krok(double t0, double t1);
    // May the queued train of priority p with timer tau on track n be asked for now.
    bool MoznaWyprawic(int n, std::int32_t p, std::int32_t tau) const;
    // Trains in the queues of all existing tracks.
    int WKolejkach() const;

    // ---- Dialogue events and the call (PostRZdarzenia.cpp) ----
    void DodajZdarzenie(std::int32_t kind, std::int32_t delay, const std::string& s1 = "",
                        const std::string& s2 = "", const std::string& s3 = "");
    void OtworzRozmowe() { koniec_ = RozmowaCzekaNaFraze; }
    void UzbrojKoniecRozmowy();
    void PosterunekMowi(bool b);
    void Wywolanie();
    void Przedstawienie();
    void KoniecRozmowy();
    void ZglosZatrzymanie(const std::string& numer);

    // ---- Line tracks and departures (PostRTory.cpp) ----
    // Milliseconds after a departure at which the post takes its train as
    // past its end of the line by itself, for a line whose end at the post
    // has no detection point; 0: only ZmianaEON or PociagMinalKoniec end it.
    std::int32_t CzasOdjazdu = 0;

    // ---- Entry routes, hand-over and permission (PostRWjazd.cpp) ----
    // The entry signal on track n is clear; True for a track that is not there.
    bool SemWjPodany(int n) const;
    // The detection point at the post's end of track n changed; free: both halves free.
    void ZmianaEON(int n, bool free);
    // The post's departed train numer is past the post's end of track n, for
    // a line end without a detection point: the departure ends.
    void PociagMinalKoniec(int n, const std::string& numer);
    // Train numer has reached the post on track nt (an invalid index: no track).
    void PrzyjmijPociag(const std::string& numer, int nt);
    // Train numer approaches the post on track n.
    void ZblizaSiePociag(const std::string& numer, int n);
    // One step of taking over train numer on track n.
    void PrzekazaniePociagu(const std::string& numer, int n, bool approaching);
    // The station worked or withdrew its line request on track n.
    void PrzyjmijWbl(int n);
    void PrzyjmijOWbl(int n);

    // ---- What the signaller says (PostRFrazy.cpp, PostRUstawienia.cpp) ----
    // Each changes what the post knows and queues its spoken answer.
    void ZadaniePozwolenia(const std::string& numer, const std::string& tor, bool dokm);
    void DaniePozwolenia(const std::string& numer, bool answer);
    void Stoj(const std::string& numer);
    void Zatrzymac(const std::string& numer);
    void Zatrzymany(const std::string& numer);
    void Przyjazd(const std::string& numer, bool answer);
    void Odjazd(const std::string& numer, const std::string& tor, bool answer);
    void Przejazd();
    void ZapowiadanieTel(const std::string& tor, bool on, float minutes);
    void RuchDwukierunkowy(const std::string& tor, bool on, float minutes, bool request, bool bothTracks);
    void ZamkniecieToru(const std::string& tor, bool on, float minutes);
    void WstrzymanieWyprawiania(const std::string& tor, bool on, float minutes);
    void DodajOgrSSP(const std::string& text, const std::string& tracks);
    void UsunOgrSSP(const std::string& text, const std::string& tracks);
    // The track named tor (any case), or with an empty name the only one;
    // False when there is none.
    bool CzyZapowiadanieTel(const std::string& tor) const;
    bool CzyRuchDwukierunkowy(const std::string& tor) const;
    bool CzyTorZamkniety(const std::string& tor) const;
    // The read-back list.
    void DodajPowtorzenie(const std::string& value, const std::string& kind);
    void UsunPowtorzenie(const std::string& kind);
    std::string TekstPowtorzenia() const;
    void WyczyscPowtorzenia() { powtorzenia_.clear(); }

    // ---- Status panel (PostRPanel.cpp) ----
    // Draws the post's inner state on the canvas, laid out to its size.
    void RysujStan(Plotno& p, const std::string& title) const;

    // ---- State block (PostRStan.cpp) ----
    void ZapiszStan(ByteWriter& w) const;
    // Reads a block; on any failure nothing changes, the reader stays where
    // it was and `powod` says why.
    bool WczytajStan(ByteReader& r, std::string* powod = nullptr);
    // Reads a block only to check it.
    bool SprawdzStan(ByteReader& r, std::string* powod = nullptr) const;

    // ---- Small operations ----
    void Loguj(const std::string& msg) const {
        if (OnLog) OnLog(msg);
    }
    std::string NazwaToru(int n) const;
    std::string Dyzurny() const;
    void NowyDyzurny() { dyzurny_ = los_->next(LiczbaDyzurnych); }
    static std::string UsunBiale(std::string_view s);
    bool SprMW(int n) const { return OnSprMW ? OnSprMW(n) : false; }
    bool SprMO(int n) const { return OnSprMO ? OnSprMO(n) : false; }
    bool SprOP(int n) const { return OnSprOP ? OnSprOP(n) : false; }
    bool SprMK(int n) const { return OnSprMK ? OnSprMK(n) : true; }
    // The line of n read as occupied for 10 s without a break; dt 0 only reads.
    bool SprSZ(int n, std::int32_t dt);
    // An existing track n.
    bool JestTor(int n) const;

    // ---- What the status panel, the tools and the tests read ----
    const std::vector<TPoc>& Rozklad() const { return rozklad_; }
    const std::vector<TPoc>& Przyjete() const { return przyjete_; }
    const std::vector<TPoc>& Odjazdy() const { return odjazd_; }
    const std::vector<TTor>& TablicaTorow() const { return tory_t_; }
    std::vector<TTor>& TablicaTorow() { return tory_t_; }
    const std::vector<TZdarzenieTel>& Zdarzenia() const { return zdarzenia_; }
    const std::vector<TOgrSSP>& Ograniczenia() const { return ograniczenia_; }
    const std::vector<TPowtTel>& Powtorzenia() const { return powtorzenia_; }
    std::int32_t KoniecRozmowyTimer() const { return koniec_; }
    std::int16_t OchlodzeniePytania() const { return ochlodzenie_; }
    int IndeksDyzurnego() const { return dyzurny_; }

private:
    friend struct PolaPostu;  // the state block's field list
    friend class TPostRTest;  // tests set up inner state directly

    // The step's parts.
    void zmianaDyzuru(double t0, double t1);
    void krokRozmowy(std::int32_t dt);
    void krokRozkladu(double t0, double t1, std::int32_t dt);
    void krokOdjazdow(std::int32_t dt);
    void krokPrzyjetych(std::int32_t dt);
    void krokZdarzen(double t1, std::int32_t dt);
    void krokTorow(double t0, double t1, std::int32_t dt);
    // The delay draw in minutes.
    std::int32_t losujOpoznienie(const TPoc& p);
    // The running draw: the run takes place.
    bool losujKurs(const TPoc& p);
    // The sub-steps from c to t, n of them.
    void podkroki(double c, double t);
    // A due event's action; false when it set a new timer and stays.
    void wykonajZdarzenie(TZdarzenieTel& z, double t1);
    void zapytajCoWyjechalo(const TZdarzenieTel& z);
    void dwukierunkowyBL(TZdarzenieTel& z);
    // The line tracks' step.
    void krokToru(int n, double t1, std::int32_t dt);
    void zadaniaOdjazdu(int n, bool& odjazdTrwa);
    void podajWyjazd(int n);
    void fazaToru(int n, double t1);
    void wyjazdPociagu(int n, double t1);
    void odwolanieWyjazdu(int n);
    // The line requests that go with an agreed departure.
    void zadajLinii(int n);
    // Track n is worked by telephone announcing.
    bool telefoniczny(const TTor& t) const { return t.TZP || (t.R2K && t.oneWayBlock); }
    // The line of n is clear for a departure of the post.
    bool liniaWolna(int n);
    // Entry work and the permission dialogue.
    bool testWjazdu(int n);
    void fazaWjazdu(int n);
    void zgloszeniePrzyjazdu(int n);
    void krokPozwolenia(int n, std::int32_t dt);
    void koniecOdjazdu(TTor& t);
    // Phrases: the three recurring answers.
    void zrozumial();
    void jakiNumer();
    void jakiTor();
    // A track by name (the last of that name) or, unnamed, the only one meeting `warunek`; -1 when none.
    int wybierzTor(const std::string& tor, const std::function<bool(const TTor&)>& warunek) const;
    // The track a train of the station runs on towards the post: by name, or
    // unnamed the only one not of the post's own direction and open (closed
    // too at a one-track post); -1 when none.
    int torKuPosterunkowi(const std::string& tor) const;
    // A train reported on the line: the post hangs on and drops its questions.
    void zgloszenieRuchu();
    // The number is one of the post's own trains (waiting or queued).
    bool wlasnyPociag(const std::string& numer) const;
    void usunZdarzenia(const std::function<bool(const TZdarzenieTel&)>& ktore);
    // Drops the hand-over re-checks of train numer and the start-block requests of track n.
    void usunPrzekazanie(const std::string& numer, int n);
    int istniejaceTory() const;
    // Nudge: an idle track is looked at again 8 to 12 s later.
    void szturchnij(TTor& t);
    // A track index carried in s1; -1 when it is none.
    int torZdarzenia(const std::string& s1) const;

    Random* los_;
    double czas_ = 0.0;
    int dyzurny_ = 0;
    std::vector<TPoc> rozklad_;
    // The timetable rows whose timer is not zero, in no order; worked out
    // again from the rows when not known (after loading or adding rows).
    std::vector<std::size_t> liczace_;
    bool liczaceZnane_ = false;
    std::vector<std::size_t> dueRobocze_;
    // Where each day's run of due rows began at the last step: only where
    // the search starts, so any value gives the same rows.
    std::array<std::size_t, 7> poczatkiDue_{};
    std::vector<TPoc> przyjete_;
    std::vector<TPoc> odjazd_;  // FOdjazd
    std::vector<TTor> tory_t_;
    std::vector<TZdarzenieTel> zdarzenia_;
    std::vector<TOgrSSP> ograniczenia_;
    std::string tory_;
    std::int16_t ochlodzenie_ = 0;
    std::int32_t koniec_ = BrakRozmowy;  // FKoniec
    std::vector<TPowtTel> powtorzenia_;
};

}  // namespace nemb
