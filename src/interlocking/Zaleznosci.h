#pragma once
// The station's relay interlocking: the route state, the desk button queue,
// the button actions, route setting, locking and release, signal aspects,
// the reactions to the field's indications and the desk's indications. It
// is the host's handler set for the engine and the main desk: the station
// binds their events to the handlers below and runs its step in the tick.
//
// Files by behaviour area:
//   Zaleznosci.cpp        construction, set-up, FlagaPrzebiegu
//   StanZapis.cpp         the state sections, the interlocking's memory beyond them
//   DaneZaleznosci.cpp    the automatic route-setting routes and the fault registry items
//   KolejkaPrzyciskow.cpp the held and release queues, hold times
//   AkcjeWcisniecia.cpp   press actions
//   AkcjeWyciagniecia.cpp pull and release actions
//   KrokZaleznosci.cpp    the interlocking step and automatic route setting
//   Drogi.cpp             the routes' paths over the layout and the conflicts they give
//                         (the route types in DrogaPrzebiegu.h); DrogiMarsz.cpp the walk,
//                         DrogiBoki.cpp the flank and clearance, DrogiZakladki.cpp the end
//                         and overlap, DrogiRzedy.cpp the rows' clauses
//   Skrajnia.cpp          the clearance between stretches of track
//   DrogiZaleznosci.cpp   what the paths forbid: conflicting routes, held points, tracks not free
//   BokiZaleznosci.cpp    the flank a route takes, gives up and takes back
//   PociagiZaleznosci.cpp the train in its route and at its end, for the ends' counts and
//                         the overlap's life (KresyDrog.h: kept behind a train until it stands)
//   DrogiDalej.h          the routes onwards a point at a route's end may lie (or go) for,
//                         and the ways they lead into, kept free; they read the
//                         interlocking through WidokDrogDalej.h
//   PoleZaleznosci.cpp    the field beside and beyond the train routes: its legs, the way
//                         beyond the end, what may stand or run there, the throws it holds
//   PoleDrogi.h           the walks over the track that find that field
//   RzutyJednostek.h      the points thrown: where to, how long ago, and their stroke times
//   ZwolnienieReczne.cpp  the release by hand, held under a train inside or on the approach
//   Sygnaly.cpp           signal aspects and the desk's signal lamps
//   Przebiegi.cpp         route evaluation and the delay lists
//   TablicaPociagowa.cpp  the train-route conditions
//   TablicaManewrowa.cpp  the shunting-route conditions
//   Warunki.cpp           the route tables compiled, and their evaluation
//   AkcjePrzyciskow.cpp   the point-locking, 'kr' and release-row tables the actions share
//   TabliceReakcji.h      the release, trailing and coupling tables of the reactions
//   OdmowaRzutu.h         why a point may not move now; PowodDrogi.h why a route may not stand
//   ZmianaIt.cpp          track-circuit reactions and route release
//   Zwrotnice.cpp         switch, derailer and barrier reactions
//   Wskazania.cpp         the desk's indication refresh
//
// Where it is decided
//   may a route be set, and keep its aspect: warunki::SprawdzPrzebiegi (Przebiegi.cpp)
//     evaluates every group's row (Warunki.cpp) and, beyond the row, PowodDrogi
//     (DrogiZaleznosci.cpp, its reason a TPowodDrogi, PowodDrogi.h; DrogaDozwolona
//     reads it): its branch and circuits, flank and overlap points (BokDrogi,
//     BokiZaleznosci.cpp; routes onwards, TDrogiDalej::Dla; a point in its stroke
//     both ways), its field (OslonaDozwolona, PoleZaleznosci.cpp) and Konflikt:
//     routes it meets, overlaps kept (KresyDrog.h), another route's field
//     (NaOslonie), the ways swung points keep free (Zastrzezenia); the aspect
//     follows the set byte (UstawSygnaly, Sygnaly.cpp). It runs on every change
//     of the field and buttons, and from the step (KrokZaleznosci) when a train
//     has stood, an overlap kept is let go or a point stopped short; after a
//     load only over the routes the file set (OsadzUstawionePrzebiegi, which
//     says of each it drops why, by TekstPowodu). The flank a route takes is
//     decided at the evaluation that set it (UstalBokiWUzyciu, BokiZaleznosci.cpp).
//   the field while a unit moves: LezenieTeraz (PoleZaleznosci.cpp) walks every
//     unit in its stroke both ways for what may stand or come onto the field;
//     only for the route's own train running past its end signal is a swing
//     for a route onwards taken where it goes.
//   may a point move: OdmowaPrzestawienia (AkcjePrzyciskow.cpp), one answer with
//     its reason (TOdmowaRzutu, OdmowaRzutu.h): the point-locking table, then
//     TrzymanieJednostki (DrogiZaleznosci.cpp): routes in use and overlaps kept
//     (KtoTrzyma, TrzymanaPrzezDroge; a point going back where its route wants
//     it, PociagDosiegnie, ZwolnienieReczne.cpp), a set route's row
//     (warunki::RzadPolegajacy) and the fields (OslonaTrzymajaca), then the
//     sections. The press refused (PrzestawJednostke) and the automatic
//     setting's step (KrokPN, KrokZaleznosci.cpp: PolecenieWykonalne, which
//     adds the signaller's hand on the button) both read it; TekstOdmowy words
//     it, NazwaPrzebiegu names the route, LogujOdmowe (KolejkaPrzyciskow.cpp)
//     says it once per hold, PowiedzPN once per request for the automatic
//     setting's lines (what it waits for, NiewykonalnePolecenie and
//     CzegoCzekaTrasa; why it does not take a request, NieprzyjetePN).
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ByteStream.h"
#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "interlocking/Drogi.h"
#include "interlocking/Grupy.h"
#include "interlocking/KresyDrog.h"
#include "interlocking/OdmowaRzutu.h"
#include "interlocking/PowodDrogi.h"
#include "interlocking/PoleDrogi.h"
#include "interlocking/RzutyJednostek.h"
#include "interlocking/Stan.h"
#include "interlocking/Uslugi.h"
#include "interlocking/Warunki.h"
#include "interlocking/WidokDrogDalej.h"

namespace nemb {

struct TZwolnienieRecznie;
class TIndeksDrogi;

class Zaleznosci final : private TWidokDrogDalej {
public:
    Zaleznosci(TSRK& srk, TPulpit& pulpit, UslugiZaleznosci& uslugi, BlokadyZaleznosci& blokady);
    ~Zaleznosci();
    Zaleznosci(const Zaleznosci&) = delete;
    Zaleznosci& operator=(const Zaleznosci&) = delete;

    // ---- Route state (stored in the sections "USRK" and "USRK - indywidualne") ----
    TFlagiPrzebiegow FlagiPrzebiegow;
    std::uint8_t RogatkiZamkniete = 0;  // all barriers of the station's crossing closed
    std::uint8_t ZamknietyRSTW = 0;     // one of the routes R, S, T, W is locked
    std::array<std::uint8_t, 28> StanERP5{};  // the local crossing panel's record, kept here

    // ---- Fields stored in the section "usterki, przyciski" ----
    std::vector<TTrzymanyPrzycisk> TrzymanePrzyciski;   // held queue
    std::vector<TTrzymanyPrzycisk> ZwolnionePrzyciski;  // release queue
    std::vector<TZwlokaFlagi> FlagiDoWyzerowania;       // bytes to clear when their time runs
    std::vector<TZwlokaFlagi> FlagiDoUstawienia;        // bytes to set when their time runs
    std::uint8_t OdliczanieRozprucia = 0;  // interlocking steps to the trailing check
    std::array<std::uint8_t, 8> AlarmyDzwonka{};  // 0 run-through, 1 BLC to W and Z moving, 2 BLC1L/EAP2L
    std::array<std::uint8_t, 8> FlagiPrzetw1{};   // reasons to light lamp 131 'przetw1'
    std::uint8_t StanDzwonka = 0;
    std::uint8_t StanPrzetw1 = 0;

    // ---- Automatic route setting (its requests stored with the memory) ----
    std::vector<TPrzebieg> PrzebiegiPN;
    std::vector<TPrzebiegZlozony> PrzebiegiZlozonePN;
    std::vector<TPrzebiegZlozony3> PrzebiegiZlozonePN3;
    std::uint8_t TrybPN = 0;
    std::uint8_t ZajetoscPN = 0;
    std::int32_t PauzaPN = 0;
    std::array<std::uint8_t, 300> ZatrzaskPN{};
    std::vector<std::int32_t> wcisnieteRobocze_;  // WybierzPN's work: what counts as pressed

    // ---- Set-up and queries (Zaleznosci.cpp) ----
    // Once at start-up, after the desk and track layouts are loaded.
    void InicjujZaleznosci();
    // The set byte of the train route whose start button is n; 0 for any other button.
    std::uint8_t FlagaPrzebiegu(std::int32_t n) const;
    // A switch or derailer detected in plus (or minus), and every member of
    // a point unit: detection, never the command, is what conditions read.
    bool Wykryty(const TElementPola& e, bool plus) const;
    bool Wykryta(const TJednostka& j, bool plus) const;
    // The answer to the crossing post's query: one of R, S, T, W is locked.
    bool PostSKPTWSprUtw() const { return ZamknietyRSTW != 0; }

    // ---- State sections (StanZapis.cpp) ----
    // Readers check every value and change nothing when the section does not
    // fit; `powod` then says why.
    void ZapiszUSRK(ByteWriter& out) const;
    bool WczytajUSRK(ByteReader& in, std::string* powod = nullptr);
    void ZapiszIndywidualne(ByteWriter& out) const;
    bool WczytajIndywidualne(ByteReader& in, std::string* powod = nullptr);
    // The interlocking's items of the section "usterki, przyciski": the
    // trailing countdown (written first there) and the rest (written after
    // the shell's own items).
    void ZapiszOdliczanie(ByteWriter& out) const;
    bool WczytajOdliczanie(ByteReader& in, std::string* powod = nullptr);
    void ZapiszPrzyciski(ByteWriter& out) const;
    bool WczytajPrzyciski(ByteReader& in, std::string* powod = nullptr);
    // What the interlocking remembers beyond those sections: the routes'
    // ends and the overlaps kept (KresyDrog.h), the flank each route in use
    // took, the points thrown and how long ago, and the automatic setting's
    // requests. Written after its header text, between "USRK -
    // indywidualne" and the file's closing header. A file without it
    // (older) loads, and these are then made afresh from what it holds.
    // The reader checks every index against the station's derived routes,
    // units and requests, and marks that a file held the section.
    static constexpr const char* NaglowekPamieci = "USRK - pamięć";
    void ZapiszPamiec(ByteWriter& out) const;
    bool WczytajPamiec(ByteReader& in, std::string* powod = nullptr);
    // What the automatic setting last said of each request (czekaPN_,
    // nieprzyjetePN_), after its own header text, after the memory: so a
    // line said before a save is not said again after the load. A file
    // without it loads, and the lines still true are said again.
    static constexpr const char* NaglowekKomunikatow = "USRK - komunikaty PN";
    void ZapiszKomunikaty(ByteWriter& out) const;
    bool WczytajKomunikaty(ByteReader& in, std::string* powod = nullptr);
    // After a state file was loaded; without the section above (no
    // WczytajPamiec since the last call) the memory is made afresh: among
    // it, the overlaps of trains running in towards a signal at stop are
    // kept until they have stood (ZachowajZakladkiPoWczytaniu). Then every
    // route set in the file is judged again (OsadzUstawionePrzebiegi).
    void PoWczytaniuStanu();
    // A moving train (or one about to start) whose walk ahead from its last
    // axle, over the points as they lie, meets light signal s within its
    // own length and `dalej` metres beyond; dalej < 0: its braking
    // distance (PociagNaDobiegu).
    bool PociagKuSygnalowi(int sygnal, float dalej) const;

    // ---- Desk button queue (KolejkaPrzyciskow.cpp) ----
    void PulpitWcisn(int n);
    void PulpitWyc(int n);
    void PulpitZwoln(int n);
    std::int32_t CzasTrzymaniaPrzycisku(std::int32_t n, bool wyciagniety, bool zwolnienie) const;
    bool PrzyciskWcisniety(std::int32_t n) const;
    // The held queue has an entry of button n: pressed or pulled on the
    // desk and not let go.
    bool WKolejce(std::int32_t n) const {
        return std::any_of(TrzymanePrzyciski.begin(), TrzymanePrzyciski.end(),
                           [n](const TTrzymanyPrzycisk& t) { return t.Przycisk == n; });
    }
    // Every button for which PrzyciskWcisniety holds, each once: only a held
    // press or a latched start may.
    void WcisnietePrzyciski(std::vector<std::int32_t>& wynik) const;
    bool PrzyciskWyciagniety(std::int32_t n) const;
    void PonowTrzymanePrzyciski(std::int32_t n);
    // A point button's throw refused: the line goes to the log once while
    // the button stays pressed (or pulled); the queue's re-arms try it
    // again on every change in the field and would repeat it.
    void LogujOdmowe(std::int32_t n, bool wyciagniety, const std::string& linia);
    // Phases 1 and 2 of the step: age both queues and run the actions due.
    void StarzejTrzymane(std::int32_t dt);
    void StarzejZwolnione(std::int32_t dt);

    // ---- Actions (AkcjeWcisniecia.cpp, AkcjeWyciagniecia.cpp) ----
    // `wpis` is the index of the held entry that fired, which an action may re-time.
    void AkcjaWcisniecia(std::int32_t n, std::int32_t wpis);
    void AkcjaWyciagniecia(std::int32_t n, std::int32_t wpis);
    void AkcjaZwolnienia(std::int32_t n);

    // ---- The step and automatic route setting (KrokZaleznosci.cpp) ----
    void KrokZaleznosci(std::int32_t dt);
    void PrzestawZwrotnicePoNazwie(const std::string& polecenie);
    bool ZwrotnicaWPolozeniu(const std::string& polecenie) const;
    // Phase 8 of the step, and its selection of the routes asked for.
    void KrokPN(std::int32_t dt);
    void WybierzPN();
    // The train alternatives the PN route i may take.
    std::vector<int> AlternatywyTrasyPN(std::size_t i) const;
    // Adds to every PN route's commands the flank and overlap points of its path, after its own.
    void DodajBocznePN();
    // The command names a unit its desk button would throw now: not held
    // by a route, not locked, its sections free, the button not held by
    // the signaller. ... and if not, why, as the log says it ("" it may).
    bool PolecenieWykonalne(const std::string& polecenie) const { return NiewykonalnePolecenie(polecenie).empty(); }
    std::string NiewykonalnePolecenie(const std::string& polecenie) const;
    // PN route i's points lie, its start given: what its route waits for ("" nothing).
    std::string CzegoCzekaTrasa(std::size_t i) const;
    // What the setting last said of each request (a line's fingerprint, 0
    // none): the point it waits for and why, and, while the signaller holds
    // its start and end, why it is not taken. Each line is said once, until
    // what it would say changes; kept in the state file.
    std::vector<std::uint32_t> czekaPN_, nieprzyjetePN_;
    void PowiedzPN(std::vector<std::uint32_t>& powiedziane, std::size_t i, const std::string& linia);
    // Requests the signaller asks for by hand that the setting does not
    // take: their start shows a route already, or another is being set.
    void NieprzyjetePN();

    // ---- Signal aspects (Sygnaly.cpp) ----
    void UstawSygnaly();
    void SRK1KnSygnSw(int n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb, bool ksz, bool kw24, bool kwz,
                      bool kvm, bool kv100, bool kv60, bool kv40);
    // The class signal s announces to the signal before it: 0, 46, 10 or -1.
    int KodSygnalu(int s) const;

    // ---- Route setting and locking (Przebiegi.cpp) ----
    void SprawdzPrzebiegi();
    // Every route set now judged again by this version's rules, as after
    // a load: one they no longer give is dropped (its signal to stop, its
    // lock kept), as when a condition fails under it; none is newly set.
    // Each one dropped gets its line, said by ZglosPoWczytaniu.
    void OsadzUstawionePrzebiegi();
    // The lines of the last load, after the load's own: the routes whose
    // aspect it took away, and why.
    void ZglosPoWczytaniu();
    void UstawFlagePoZwloce(TFlaga flaga);
    void KasujFlagePoZwloce(TFlaga flaga, std::int32_t czas, bool losowo);
    // The route tables compiled (Warunki.h); a table that does not parse
    // keeps the interlocking from being built.
    const warunki::TWarunki& WarunkiPrzebiegow = warunki::Warunki();

    // ---- Route paths (DrogiZaleznosci.cpp) ----
    // Derived from the track layout by InicjujZaleznosci; empty before (or
    // when the layout has no station signals), and then nothing beyond the
    // tables is checked.
    TDrogi Drogi;
    void WyprowadzDrogi();
    // Every unit detected as listed.
    bool PunktyLeza(const std::vector<TPunktDrogi>& punkty) const;
    // The branch of alternative a that its points give, -1 none.
    int GalazDrogi(int a) const override;
    // Alternative a (an index in WarunkiPrzebiegow.Alternatywy) is in use:
    // its group is set or locked and its points lie for it, or lie for no
    // alternative of the group (then every one counts).
    bool AlternatywaWUzyciu(int a) const override;
    // What the path of alternative a asks beyond its row: a branch whose
    // points lie for it, its circuits and those fouling it free, its flank
    // and overlap points lying for it (or for a route onwards from its end
    // signal), and no route it meets set or locked, nor the end of a route
    // released whose train may still run there. The first it lacks, with
    // what and whose; Brak when it may stand.
    TPowodDrogi PowodDrogi(int a) const;
    bool DrogaDozwolona(int a) const { return !PowodDrogi(a); }
    // A route it meets is set or locked, or a released route's train may
    // still run in the end circuit or overlap it meets, or it meets the way
    // a point swung at another route's end leads into.
    TPowodDrogi Konflikt(int a) const;
    bool DrogaWKonflikcie(int a) const { return static_cast<bool>(Konflikt(a)); }
    // The log's words for why a route does not stand ("zwrotnica 23cd+ nie
    // leży dla jego zakładki").
    std::string TekstPowodu(const TPowodDrogi& p) const;
    // The log's name of a point unit in a position ("23ab/24+").
    static std::string NazwaZwrotnicy(int j, bool plus);
    // What keeps point unit j (index in Jednostki) from being thrown to
    // plus (or minus), beyond its button's row of the point-locking table
    // and its sections: a set or locked route runs over it, or has it in
    // its overlap or flank and no route onwards takes it, or a train could
    // reach it before it is back where its route wants it, or a released
    // route's train may still run into the overlap it lies in, or a set
    // route's row would no longer hold, or a route's field holds it
    // (OslonaTrzymajaca). The first that holds, with its route.
    TOdmowaRzutu TrzymanieJednostki(int j, bool plus) const;
    bool JednostkaTrzymana(int j, bool plus) const { return static_cast<bool>(TrzymanieJednostki(j, plus)); }
    // The log's words for a refusal ("trzyma ją przebieg 3"); "" for one the
    // desk shows itself (the point's own section occupied) or none.
    std::string TekstOdmowy(const TOdmowaRzutu& o) const;
    // How the log names alternative a: as the automatic setting's lines
    // name the request that sets it ("3" for A into track 1a), or, for a
    // route it does not set, by its group and number ("P/5", "Tm3/1").
    std::string NazwaPrzebiegu(int a) const;
    // The ways points swung at routes' ends lead into (DrogiDalej.h) are
    // worked out again when next asked: whatever they depend on may
    // have changed (routes, points, circuits, overlaps kept, the clock).
    void ZmianaZastrzezen() const {
        zastrzezenia_.reset();
        oslony_.clear();
    }
    // A point unit thrown by its button (or the automatic setting).
    void Rzuc(int j, bool plus) {
        rzuty_.Rzuc(j, plus);
        ZmianaZastrzezen();
    }

    // ---- Flank protection (BokiZaleznosci.cpp) ----
    // The flank of alternative a: on each leg into the branch its points
    // give, the nearest element lying away, unless a route set or locked
    // needs it the other way, then the next one out. Decided when the route
    // is set and kept while it is in use; an element given up that comes to
    // lie away protects its leg again.
    TBokDrogi BokDrogi(int a) const override;
    // The flank of every route come into use and not yet decided, decided
    // now: at the evaluation that set it, not at whichever asks next.
    void UstalBokiWUzyciu();
    // Some other route in use needs unit p.Jednostka the other way than p.
    bool PotrzebnaInaczej(int a, TPunktDrogi p) const;
    // The flank alternative a took as it came into use, with the facing
    // points its overlap ends at as they lay then (a state file keeps it);
    // null while none is decided. Reading it decides nothing.
    const TBokDrogi* BokUstalony(int a) const {
        const auto i = static_cast<std::size_t>(a);
        return a >= 0 && i < boki_.size() && boki_[i].Ustalony ? &boki_[i] : nullptr;
    }

    // ---- The field beside and beyond the train routes (PoleZaleznosci.cpp) ----
    // What the walks over the field (PoleDrogi.h) found for train
    // alternative a in use, or keeping its overlap: the circuits of the
    // legs open into its way (a flank element not lying away), the way
    // beyond its end where a point there leads elsewhere than its own
    // overlap, and every unit whose throw would change either.
    struct TOslonaPola {
        std::vector<int> Nogi;
        std::vector<int> NogiDalej;  // of end legs a route onwards set over the end holds
        TSladPola Dalej;
        std::vector<int> Jednostki;
    };
    // As the points lie now, kept until something changes; for a train
    // alternative not in use, as it would stand were it set.
    const TOslonaPola& OslonaPola(int a) const;
    // ... were unit j thrown to plus (or minus), and whether it would be free.
    TOslonaPola OslonaPoRzucie(int a, int j, bool plus, bool* wolna = nullptr) const;
    // Nothing stands on the field a proves (its own circuits aside, where
    // its train runs), and no route in use nor overlap kept meets it:
    // routes onwards set over a's end follow it, and a route a flank point
    // was given up to runs where that point leads away from its leg.
    bool OslonaDozwolona(int a) const;
    // Route b, not in use, would run onto the field a route in use proves.
    bool NaOslonie(int b) const;
    // Unit j thrown to plus (or minus) would change the field a route in
    // use proves so that it is no longer free (Pole), or would let a train
    // running past the end signal run a point through (Rozprucie), or is
    // one of the points on the way beyond a route's end, held as they lie
    // (DrogaDalej), or is still on its way over the other way at a route's
    // end or in its field (Wraca); with the route whose field holds it.
    TOdmowaRzutu OslonaTrzymajaca(int j, bool plus) const;

    // ---- The overlap's life (KresyDrog.h) ----
    // Alternative a was released and its overlap is still kept.
    bool ZakladkaZachowana(int a) const { return kresy_.Zachowana(a); }

    // ---- Release by hand (ZwolnienieReczne.cpp) ----
    // The second stage of a release button's row.
    void ZwolnijRecznie(const TZwolnienieRecznie& r);
    // Timed releases: cancelled once their train is in the route, brought
    // forward once it has stopped in front of the signal or gone.
    void PilnujZwolnienCzasowych();
    // The alternatives of a group that are in use.
    std::vector<int> AlternatywyGrupyWUzyciu(bool manewrowa, int g) const;
    // A movement occupies the group's route short of its end.
    bool RuchWDrodze(bool manewrowa, int g) const;
    // A moving train could no longer stop in front of light signal s.
    bool PociagNaDobiegu(int sygnal) const override;
    bool ZwolnienieWstrzymane(bool manewrowa, int g) const;

    // ---- Track circuits and route release (ZmianaIt.cpp) ----
    // n = -1: everything re-evaluated after a delayed clear.
    void SRK1ZmianaIt(int n, bool wolny);

    // ---- Switches, derailers, drives, barriers (Zwrotnice.cpp) ----
    void SRK1KnZw(int n, bool pl, bool mi, bool bkn);
    void SRK1KnWk(int n, bool pl, bool mi, bool bkn);
    void SRK1KnZwM(int n, bool pl, bool mi);
    void SRK1KnWkM(int n, bool pl, bool mi);
    void SRK1PrzecZw(int n);
    void SRK1StopZw(int n);
    void SRK1StopWk(int n);
    void SRK1PrzejZw(int n, float v);
    void SRK1ZmianaPN(int n, int i);
    void SRK1KnRg(int n, bool otw, bool zamkn);
    void PulpitUsterka();
    void Button43Click();  // 'wN': drive groups on
    void Button48Click();  // 'oN': drive groups off
    // The trailing check; n a switch whose unit is run through at once, or -1.
    void SprawdzRozprucie(int n);

    // ---- Desk indications (Wskazania.cpp) ----
    void OdswiezWskazania(bool zamkniecia);

    // ---- What the interlocking works on ----
    TSRK& SRK1;
    TPulpit& Pulpit;
    UslugiZaleznosci& Uslugi;
    BlokadyZaleznosci& Blokady;

private:
    mutable std::unique_ptr<TIndeksDrogi> indeksDobiegu_;  // the approach walks' view of the layout, built when first needed
    // Per alternative, the flank decided when it came into use.
    mutable std::vector<TBokDrogi> boki_;
    void UstalBokiPoWczytaniu();
    // jakLeza: the route stood already (a state loaded), so each element
    // not lying away was given up before, and is held as it lies. For the
    // branch `galaz`, or the one its points give (-1).
    TBokDrogi WyznaczBok(int a, bool jakLeza = false, int galaz = -1) const;
    // An element given up that now lies away protects its leg again; what
    // was taken further out on that leg is no longer needed.
    void PrzywrocBok(int a, TBokDrogi& b) const;

    // Train route a has been entered, its signal is at stop and the train
    // has come to its end circuit.
    bool PociagDojechal(int a) const override;
    // ... and has come to a stand there, as far as the interlocking can
    // tell, its end signal to stay at stop: its overlap and flank are no
    // longer needed.
    bool PociagUKresu(int a) const override;
    // A route from light signal `sygnal` is set: the signal clears.
    bool SygnalOtwierany(int sygnal) const;
    // A train has entered route a (in use): it has passed the signal.
    bool PociagWDrodze(int a) const override;
    // Something occupies the circuit route a starts from, at its signal.
    bool PociagPrzedSygnalem(int a) const;
    // While the automatic setting throws a point, the train alternatives
    // of the route it works on: only for one of them as a route onwards may
    // a point at a route's end go over. Null while the hand throws.
    const std::vector<int>* rzutDla_ = nullptr;
    // Nothing stops a point at a's end from moving now: no train has passed
    // its signal, none stands at it, none comes that could no longer stop
    // in front of it.
    bool RzutNaKoncuWolny(int a) const override;
    // Unit j, thrown to plus (or minus), is held by alternative a in use
    // (Trzyma), or is going back where a wants it while a train could
    // reach it before it is there (Dojedzie); Brak when neither.
    // `scisle`: a point at its end is held as it needs it, whatever a route
    // onwards may want.
    TOdmowaRzutu::TPowod TrzymanaPrzezDroge(int a, int j, bool plus, bool scisle = false) const;
    // Held by a route in use or an overlap kept other than `pomin`.
    bool Trzymana(int j, bool plus, int pomin, bool scisle) const {
        return static_cast<bool>(KtoTrzyma(j, plus, pomin, scisle));
    }
    // ... which one, and how (Trzyma, Dojedzie, Zakladka).
    TOdmowaRzutu KtoTrzyma(int j, bool plus, int pomin, bool scisle) const;
    // A moving train (or one about to start) could reach unit j's track
    // sections, over the points as they lie, within the unit's stroke.
    bool PociagDosiegnie(int j) const;
    // The routes' ends counted and the overlaps kept behind trains, asking
    // the interlocking what they need through TWidokKresow.
    TKresyDrog kresy_;
    const TDrogi& DrogiPrzebiegow() const override { return Drogi; }
    const TPrzebiegPociagowy& GrupaPociagowa(int g) const override {
        return FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)];
    }
    bool ObwodWolny(int c) const override { return SRK1.ItWolny(c); }
    // What the routes onwards (TDrogiDalej) ask, through TWidokDrogDalej.
    bool PunktLezy(TPunktDrogi p) const override {
        return Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus);
    }
    std::vector<int> AlternatywyPociagoweWUzyciu(int g) const override { return AlternatywyGrupyWUzyciu(false, g); }
    TBokDrogi BokGdybyUstawiona(int a) const override { return WyznaczBok(a); }
    bool TrzymanaPoza(int j, bool plus, int pomin) const override { return Trzymana(j, plus, pomin, true); }
    // These two read the point-locking table and the route tables (DrogiZaleznosci.cpp).
    bool ZablokowanaPrzyPulpicie(int j, int pomin) const override;
    bool RzadMoznaSpelnic(int n, const std::function<bool(TPunktDrogi)>& punkt,
                          const std::vector<int>& pomin) const override;
    const std::vector<std::vector<int>>& ZastrzezoneDrogi() const override { return Zastrzezenia(); }
    const TKresyDrog& KresyDrog() const override { return kresy_; }
    const std::vector<int>* RzutDla() const override { return rzutDla_; }
    // The points thrown and their clocks, read off the field.
    TRzutyJednostek rzuty_;
    // WczytajPamiec took a section since the last PoWczytaniuStanu.
    bool pamiecWczytana_ = false;
    bool komunikatyWczytane_ = false;  // ... and WczytajKomunikaty
    std::vector<std::string> liniePoWczytaniu_;  // OsadzUstawionePrzebiegi's, for ZglosPoWczytaniu
    // After a load without the memory: each train route not in use that
    // ends at a main signal at stop, with a moving train running in towards
    // it in its end circuit or overlap, keeps its overlap and end flank as
    // if it had been released behind the train (StanZapis.cpp).
    void ZachowajZakladkiPoWczytaniu();
    // The ways points swung at routes' ends lead into (TDrogiDalej), kept
    // free as if their routes onwards were set; worked out once until
    // something changes (ZmianaZastrzezen).
    const std::vector<std::vector<int>>& Zastrzezenia() const;
    mutable std::optional<std::vector<std::vector<int>>> zastrzezenia_;
    // The train alternatives whose field is proved: in use, their train
    // not yet stood at their end; or keeping their overlap. With the
    // branch and flank each stands on, and whether only its end counts.
    struct TChroniona {
        int a;
        const TGalazDrogi* g;
        TBokDrogi bok;
        bool tylkoKoniec;
        // The routes onwards set over its end: each holds what it runs
        // over, its overlap and its flank, and proves its own field.
        std::vector<int> dalej;
    };
    std::vector<TChroniona> Chronione() const;
    std::optional<TChroniona> Chroniona(int a) const;
    // ... or, not in use, as it would be set now.
    std::optional<TChroniona> DoOslony(int a) const;
    bool OslonaWolna(const TChroniona& c, const TOslonaPola& o) const;
    // The routes onwards from a's end signal in use, their points lying for them.
    std::vector<int> NastepneWUzyciu(int a) const;
    // A route onwards set over c's end holds unit j itself.
    bool TrzymanaDalej(const TChroniona& c, int j) const;
    // ... or holds circuit c by its own locking: its way, its overlap or
    // the field it proves.
    bool TrzymanyDalej(const TChroniona& c, int obwod) const;
    // What occupies circuit c stands wholly on branch g's own track there.
    bool NaDrodze(int c, const TGalazDrogi& g) const;
    TOslonaPola WyznaczOslone(const TChroniona& c, const TPoleDrogi::TPolozenia& lezenie) const;
    // Each unit as the walks of c's field take it now: as detected; on its
    // way over, both ways for whatever may stand or come onto the field;
    // for whether c's own train running past its end signal would run a
    // point through, where it goes when it swings at c's end or beyond for
    // a route onwards.
    struct TLezenieTeraz {
        TPoleDrogi::TPolozenia pojazdy, pociag;
    };
    TLezenieTeraz LezenieTeraz(const TChroniona& c) const;
    TOslonaPola WyznaczOslone(const TChroniona& c, const TLezenieTeraz& lezenie) const;
    mutable std::unique_ptr<TPoleDrogi> pole_;
    mutable std::map<int, TOslonaPola> oslony_;  // as the points lie, until something changes
    // The refusals logged for point buttons still held (LogujOdmowe);
    // forgotten when the button is let go or goes over to the other position.
    struct TOdmowa {
        std::int32_t Przycisk;
        bool Wyciagniety;
        std::string Linia;
    };
    std::vector<TOdmowa> odmowy_;
    void ZapomnijOdmowy(std::int32_t n);
};

}  // namespace nemb
