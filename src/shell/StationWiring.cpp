// The station's wiring: every component event bound to its handler, one line
// per event, and nowhere else. An event has room for one handler only, so a
// second binding elsewhere would silently drop this one. Handler bodies live
// in their owners; what the window needs is forwarded to the station's own
// events. Events a component offers that nothing answers yet are left
// unbound on purpose (the wiring test keeps the list).
#include <functional>
#include <utility>

#include "shell/Station.h"

namespace nemb {

namespace {

// Forwards a component's event to the station's event of the same
// signature, read when it fires: the window binds its events later.
template <class... A>
auto doOkna(const std::function<void(A...)>& zdarzenie) {
    return [&zdarzenie](A... a) {
        if (zdarzenie) zdarzenie(std::forward<A>(a)...);
    };
}

}  // namespace

void Station::powiaz() {
    // ---- The log ----
    Dziennik.OnCzas = std::bind_front(&TSRK::Czas, &SRK1);
    Dziennik.OnUruchomiony = [this] { return Uruchomiony; };

    // ---- The engine: the tick, its log and the start-up query ----
    SRK1.OnTimer = std::bind_front(&Station::SRK1Timer, this);
    SRK1.OnLog = std::bind_front(&Log::SRK1Log, &Dziennik);
    SRK1.OnRozruch = std::bind_front(&SzanseUsterek::SRK1Rozruch, &Szanse);

    // ---- The engine: the field's indications for the interlocking ----
    SRK1.OnKnZw = std::bind_front(&Zaleznosci::SRK1KnZw, &USRK);
    SRK1.OnKnWk = std::bind_front(&Zaleznosci::SRK1KnWk, &USRK);
    SRK1.OnKnZwM = std::bind_front(&Zaleznosci::SRK1KnZwM, &USRK);
    SRK1.OnKnWkM = std::bind_front(&Zaleznosci::SRK1KnWkM, &USRK);
    SRK1.OnPrzecZw = std::bind_front(&Zaleznosci::SRK1PrzecZw, &USRK);
    SRK1.OnStopZw = std::bind_front(&Zaleznosci::SRK1StopZw, &USRK);
    SRK1.OnStopWk = std::bind_front(&Zaleznosci::SRK1StopWk, &USRK);
    SRK1.OnPrzejZw = std::bind_front(&Zaleznosci::SRK1PrzejZw, &USRK);
    SRK1.OnZmianaPN = std::bind_front(&Zaleznosci::SRK1ZmianaPN, &USRK);
    SRK1.OnKnRg = std::bind_front(&Zaleznosci::SRK1KnRg, &USRK);
    SRK1.OnZmianaIt = std::bind_front(&Zaleznosci::SRK1ZmianaIt, &USRK);
    SRK1.OnKnSygnSw = std::bind_front(&Zaleznosci::SRK1KnSygnSw, &USRK);

    // ---- The main desk: buttons and bulbs for the interlocking ----
    Pulpit.OnWcisn = [this](TPulpit&, int n) { USRK.PulpitWcisn(n); };
    Pulpit.OnWyc = [this](TPulpit&, int n) { USRK.PulpitWyc(n); };
    Pulpit.OnZwoln = [this](TPulpit&, int n) { USRK.PulpitZwoln(n); };
    Pulpit.OnUsterka = [this](TPulpit&) { USRK.PulpitUsterka(); };

    // ---- The desks' pictures, shown by the window ----
    Pulpit.OnPaint = doOkna(OnOdswiezPulpit);
    PulpitTel.OnPaint = doOkna(OnOdswiezPulpit);
    PulpitRadio.OnPaint = doOkna(OnOdswiezPulpit);
    erp5p.OnPaint = doOkna(OnOdswiezPulpit);

    // ---- The settings: their queries and appliers ----
    Ustawienia.OnUruchomiony = [this] { return Uruchomiony; };
    Ustawienia.OnTempo = [this] { return static_cast<double>(SRK1.Tempo); };
    Ustawienia.OnLogowanie = [this] { return Dziennik.Logowanie; };
    Ustawienia.OnDebugTSRK = [this] { return SRK1.Debugmode; };
    Ustawienia.OnGlosnoscFal = std::bind_front(&Dzwieki::UstawGlosnosc, &Dzwiek);
    Ustawienia.OnPrUst = [this](float p) { Pulpit.PrUst = p; };
    Ustawienia.OnPokazPoziom = doOkna(OnPokazPoziom);
    Ustawienia.OnPrOp = [this](std::int32_t v) { for (TPostR* p : PosterunkiR()) p->PrOp = v; };
    Ustawienia.OnPrDod = [this](std::int32_t v) { for (TPostR* p : PosterunkiR()) p->PrDod = v; };

    // ---- The neighbouring stations: their log lines ----
    TestowoW.OnLog = [this](const std::string& m) { Loguj("TW", m); };
    TestowoZ.OnLog = [this](const std::string& m) { Loguj("TZ", m); };
    Wilamowice.OnLog = [this](const std::string& m) { Loguj("Wilamowice", m); };
    DEDIDO.OnLog = [this](const std::string& m) { Loguj("TM", m); };

    // ---- The speed: the engine takes it and the volume follows it ----
    Predkosc.OnTempo = [this](float s) { SRK1.Tempo = s; Ustawienia.OdswiezGlosnosc(); };
    Predkosc.OnZmiana = doOkna(OnZmianaPredkosci);
}

}  // namespace nemb
