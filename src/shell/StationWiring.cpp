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
    // The capture refers to the station's own event object, not to a copy, so a handler the window
    // sets after powiaz() is still found when the component fires. The event must therefore live
    // as long as the component that holds this lambda. While the event is empty the call is simply
    // dropped. A is deduced from the std::function itself, so arguments passed by value are moved
    // on and references stay references.
    return [&zdarzenie](A... a) {
        if (zdarzenie) zdarzenie(std::forward<A>(a)...);
    };
}

}  // namespace

// Stores handlers in the components; the component calls themselves sit inside lambdas and run
// when an event fires. bind_front and the lambdas hold the addresses of this Station and its
// members, so the object must stay in place once wired: a moved or copied Station would carry
// handlers that point into the old one. Most statements are independent of each other, but the
// local aliases and the table of posts must come before the lines that use them.
void Station::powiaz() {
    // ---- The log ----
    Dziennik.OnCzas = std::bind_front(&TSRK::Czas, &SRK1);
    // The flag is read at each query through this, so the log sees its present value and not the
    // one it had during wiring. The settings ask for the same flag in the same way.
    Dziennik.OnUruchomiony = [this] { return Uruchomiony; };

    // ---- The engine: the tick, its log and the start-up query ----
    SRK1.OnTimer = std::bind_front(&Station::SRK1Timer, this);
    SRK1.OnLog = std::bind_front(&Log::SRK1Log, &Dziennik);
    SRK1.OnRozruch = std::bind_front(&SzanseUsterek::SRK1Rozruch, &Szanse);

    // ---- The engine: the field's indications for the interlocking ----
    SRK1.OnKnZw = std::bind_front(&Zaleznosci::SRK1KnZw, &USRK);
    // Only the object is bound here, so the engine's own arguments reach the handler unchanged and
    // in their order. A change to the signature of an engine event has to be matched in the
    // Zaleznosci method of the same name.
    SRK1.OnKnWk = std::bind_front(&Zaleznosci::SRK1KnWk, &USRK);
    SRK1.OnKnZwM = std::bind_front(&Zaleznosci::SRK1KnZwM, &USRK);
    SRK1.OnKnWkM = std::bind_front(&Zaleznosci::SRK1KnWkM, &USRK);
    SRK1.OnPrzecZw = std::bind_front(&Zaleznosci::SRK1PrzecZw, &USRK);
    SRK1.OnStopZw = std::bind_front(&Zaleznosci::SRK1StopZw, &USRK);
    SRK1.OnStopWk = std::bind_front(&Zaleznosci::SRK1StopWk, &USRK);
    SRK1.OnPrzejZw = std::bind_front(&Zaleznosci::SRK1PrzejZw, &USRK);
    SRK1.OnZmianaPN = std::bind_front(&Zaleznosci::SRK1ZmianaPN, &USRK);
    // A barrier's position reaches the crossing terminal first, then the desk and the interlocking.
    SRK1.OnKnRg = std::bind_front(&HostZdarzenPola::SRK1KnRg, &ZdarzeniaPola);
    // This goes straight to the interlocking, unlike OnKnRg above, which passes through
    // ZdarzeniaPola because several parties need it. An event that gains a second listener needs
    // such a go-between, as assigning another handler would replace this one.
    SRK1.OnZmianaIt = std::bind_front(&Zaleznosci::SRK1ZmianaIt, &USRK);
    SRK1.OnKnSygnSw = std::bind_front(&Zaleznosci::SRK1KnSygnSw, &USRK);

    // ---- The engine: trains renumbered and split, for the terrain view ----
    SRK1.OnZmianaNrSk = std::bind_front(&HostWidoku::SRK1ZmianaNrSk, &Widok);
    SRK1.OnRozlacz = std::bind_front(&HostWidoku::SRK1Rozlacz, &Widok);

    // ---- The main desk: buttons and bulbs for the interlocking ----
    Pulpit.OnWcisn = [this](TPulpit&, int n) { USRK.PulpitWcisn(n); };
    // The desk reference is dropped because this handler serves the main desk alone; only the
    // button number goes on. The other desks have handlers of their own further down, so equal
    // button numbers on two desks do not meet.
    Pulpit.OnWyc = [this](TPulpit&, int n) { USRK.PulpitWyc(n); };
    Pulpit.OnZwoln = [this](TPulpit&, int n) { USRK.PulpitZwoln(n); };
    Pulpit.OnUsterka = [this](TPulpit&) { USRK.PulpitUsterka(); };

    // ---- The desks' pictures, shown by the window ----
    Pulpit.OnPaint = doOkna(OnOdswiezPulpit);
    // All four desks end in the same station event, so the window's one handler must cope with a
    // repaint asked for by whichever desk fired.
    PulpitTel.OnPaint = doOkna(OnOdswiezPulpit);
    PulpitRadio.OnPaint = doOkna(OnOdswiezPulpit);
    erp5p.OnPaint = doOkna(OnOdswiezPulpit);

    // ---- The settings: their queries and appliers ----
    Ustawienia.OnUruchomiony = [this] { return Uruchomiony; };
    // Predkosc.OnTempo, bound below, stores the new speed in SRK1.Tempo before it calls
    // Ustawienia.OdswiezGlosnosc(). With the two steps swapped, a speed query made during that
    // refresh would still return the old value here.
    Ustawienia.OnTempo = [this] { return static_cast<double>(SRK1.Tempo); };
    Ustawienia.OnLogowanie = [this] { return Dziennik.Logowanie; };
    Ustawienia.OnDebugTSRK = [this] { return SRK1.Debugmode; };
    Ustawienia.OnGlosnoscFal = std::bind_front(&Dzwieki::UstawGlosnosc, &Dzwiek);
    // The value is written only to the main desk; the telephone, radio and erp5p desks are left as
    // they are.
    Ustawienia.OnPrUst = [this](float p) { Pulpit.PrUst = p; };
    Ustawienia.OnPokazPoziom = doOkna(OnPokazPoziom);
    // One setting is copied to the four neighbouring stations that PosterunkiR() lists, at the
    // moment the setting is applied. PostSKPTW and Tecza are not in that list and are not touched.
    Ustawienia.OnPrOp = [this](std::int32_t v) { for (TPostR* p : PosterunkiR()) p->PrOp = v; };
    Ustawienia.OnPrDod = [this](std::int32_t v) { for (TPostR* p : PosterunkiR()) p->PrDod = v; };

    // ---- The neighbouring stations: their log lines ----
    TestowoW.OnLog = [this](const std::string& m) { Loguj("TW", m); };
    // The first argument is the tag the line is logged under. It need not match the component's
    // name: DEDIDO logs as TM, the same letters as its HostPosterunkow constant, while Wilamowice
    // is written out in full.
    TestowoZ.OnLog = [this](const std::string& m) { Loguj("TZ", m); };
    Wilamowice.OnLog = [this](const std::string& m) { Loguj("Wilamowice", m); };
    DEDIDO.OnLog = [this](const std::string& m) { Loguj("TM", m); };

    // ---- The line posts: their log lines ----
    PostSKPTW.OnLog = [this](const std::string& m) { Loguj("SKPTW", m); };
    Tecza.OnLog = [this](const std::string& m) { Loguj("Te", m); };

    // ---- The relay line blocks: queries, indications, route answers ----
    using std::bind_front;
    // B is only a short name for the member Blokady. &B is the member's own address, so the
    // handlers stay valid after this function returns and the alias is gone.
    HostBlokad& B = Blokady;
    BLC1W.OnKontrola1 = bind_front(&HostBlokad::BLC1WKontrola1, &B);
    // The number after &B is stored in the handler and handed over as its first argument, so one
    // host method can serve many signals. For BLC1W the queries ending in 1 ask about signal 0 and
    // those ending in 2 about signal 1. The Kc, Kpz and Sz queries of one end must keep the same
    // number, or the block would combine answers about different signals.
    BLC1W.OnSprKc1 = bind_front(&HostBlokad::SygnalStoj, &B, 0);
    BLC1W.OnSprKpz1 = bind_front(&HostBlokad::SygnalKpz, &B, 0);
    // The route is named by a string literal. bind_front keeps just the pointer, which is sound
    // because a literal lasts for the whole run; a pointer into a temporary string would not.
    BLC1W.OnSprS1 = bind_front(&HostBlokad::TrasaUstawiona, &B, "A");
    BLC1W.OnSprSz1 = bind_front(&HostBlokad::SygnalSz, &B, 0);
    BLC1W.OnSprSzWyj1 = bind_front(&HostBlokad::SzWyjazdowe, &B);
    BLC1W.OnSprKc2 = bind_front(&HostBlokad::SygnalStoj, &B, 1);
    BLC1W.OnSprKpz2 = bind_front(&HostBlokad::SygnalKpz, &B, 1);
    // This question goes to the neighbouring station itself and not to the host. The indices do
    // not restart at each station: TestowoW is asked about 0, TestowoZ about 1 and 2, Wilamowice
    // about 3 and 4.
    BLC1W.OnSprS2 = [this] { return TestowoW.SemWjPodany(0); };
    // Each of the five blocks binds its OnSprSz2 to this one handler with no signal number,
    // whereas OnSprSz1 passes the number of its signal.
    BLC1W.OnSprSz2 = bind_front(&HostBlokad::Nigdy, &B);
    // The same handler is bound for all five blocks and no block is named in the binding. It
    // cannot tell from the bound values which of them has changed.
    BLC1W.OnZmObwS = bind_front(&HostBlokad::BlokadaZmObwS, &B);

    BLC1Z.OnKontrola1 = bind_front(&HostBlokad::BLC1ZKontrola1, &B);
    BLC1Z.OnSprKc1 = bind_front(&HostBlokad::SygnalStoj, &B, 23);
    BLC1Z.OnSprKpz1 = bind_front(&HostBlokad::SygnalKpz, &B, 23);
    BLC1Z.OnSprS1 = bind_front(&HostBlokad::TrasaUstawiona, &B, "C");
    BLC1Z.OnSprSz1 = bind_front(&HostBlokad::SygnalSz, &B, 23);
    BLC1Z.OnSprSzWyj1 = bind_front(&HostBlokad::SzWyjazdowe, &B);
    // BLC1Z is the one block here with a second indication handler; the other four bind only
    // OnKontrola1.
    BLC1Z.OnKontrola2 = bind_front(&HostBlokad::BLC1ZKontrola2, &B);
    BLC1Z.OnSprKc2 = bind_front(&HostBlokad::SygnalStoj, &B, 31);
    BLC1Z.OnSprKpz2 = bind_front(&HostBlokad::SygnalKpz, &B, 31);
    BLC1Z.OnSprS2 = [this] { return TestowoZ.SemWjPodany(2); };
    BLC1Z.OnSprSz2 = bind_front(&HostBlokad::Nigdy, &B);
    BLC1Z.OnZmObwS = bind_front(&HostBlokad::BlokadaZmObwS, &B);

    BLC2Z.OnKontrola1 = bind_front(&HostBlokad::BLC2ZKontrola1, &B);
    BLC2Z.OnSprKc1 = bind_front(&HostBlokad::SygnalStoj, &B, 22);
    BLC2Z.OnSprKpz1 = bind_front(&HostBlokad::SygnalKpz, &B, 22);
    BLC2Z.OnSprS1 = bind_front(&HostBlokad::TrasaUstawiona, &B, "B");
    BLC2Z.OnSprSz1 = bind_front(&HostBlokad::SygnalSz, &B, 22);
    BLC2Z.OnSprSzWyj1 = bind_front(&HostBlokad::SzWyjazdowe, &B);
    // The far end of BLC2Z is answered by another pair of host methods than the far ends of the
    // other blocks, which use SygnalStoj and SygnalKpz. Both halves of the pair must get the same
    // index, here 1.
    BLC2Z.OnSprKc2 = bind_front(&HostBlokad::RamieWKlasie0, &B, 1);
    BLC2Z.OnSprKpz2 = bind_front(&HostBlokad::RamieNieWKlasie0, &B, 1);
    BLC2Z.OnSprS2 = [this] { return TestowoZ.SemWjPodany(1); };
    BLC2Z.OnSprSz2 = bind_front(&HostBlokad::Nigdy, &B);
    BLC2Z.OnZmObwS = bind_front(&HostBlokad::BlokadaZmObwS, &B);

    BLC1L.OnKontrola1 = bind_front(&HostBlokad::BLC1LKontrola1, &B);
    // The bound number picks the button that is queried: 104 for this block and 131 for EAP2L.
    // Swapping them would compile and tie each block to the other's button.
    BLC1L.OnSprdSKP1 = bind_front(&HostBlokad::PrzyciskWyciagniety, &B, 104);
    BLC1L.OnSprKc1 = bind_front(&HostBlokad::SygnalStoj, &B, 42);
    BLC1L.OnSprKpz1 = bind_front(&HostBlokad::SygnalKpz, &B, 42);
    BLC1L.OnSprS1 = bind_front(&HostBlokad::TrasaUstawiona, &B, "T");
    BLC1L.OnSprSz1 = bind_front(&HostBlokad::SygnalSz, &B, 42);
    // Here the query names a single signal, 41, next to the block's own 42. The three blocks above
    // bind SzWyjazdowe instead, which takes no number from the binding.
    BLC1L.OnSprSzWyj1 = bind_front(&HostBlokad::SygnalSz, &B, 41);
    BLC1L.OnSprKc2 = bind_front(&HostBlokad::SygnalStoj, &B, 61);
    BLC1L.OnSprKpz2 = bind_front(&HostBlokad::SygnalKpz, &B, 61);
    BLC1L.OnSprS2 = [this] { return Wilamowice.SemWjPodany(3); };
    BLC1L.OnSprSz2 = bind_front(&HostBlokad::Nigdy, &B);
    // BLC1L has two further pairs of queries, for signals 55 and 56. They pair SygnalStoj with
    // SygnalKz, not with SygnalKpz as the first two ends do, so these lines cannot be copied from
    // those above without changing the method.
    BLC1L.OnSprKc3 = bind_front(&HostBlokad::SygnalStoj, &B, 55);
    BLC1L.OnSprKz3 = bind_front(&HostBlokad::SygnalKz, &B, 55);
    BLC1L.OnSprKc4 = bind_front(&HostBlokad::SygnalStoj, &B, 56);
    BLC1L.OnSprKz4 = bind_front(&HostBlokad::SygnalKz, &B, 56);
    BLC1L.OnZmObwS = bind_front(&HostBlokad::BlokadaZmObwS, &B);

    // ---- The level crossings: sensor pulses in, road signals, barriers and
    // warning discs out; their reports wait for the crossing panels ----
    HostPrzejazdow& P = Przejazdy;
    SRK1.OnCzujnik = bind_front(&HostPrzejazdow::SRK1Czujnik, &P);
    // All three crossings share these four handlers and none is named in the binding, so whatever
    // tells the crossings apart has to come in the event's own arguments.
    KM1044.OnSterSD = bind_front(&HostPrzejazdow::SterSD, &P);
    KM1044.OnSprSygnDrog = bind_front(&HostPrzejazdow::SprSygnDrog, &P);
    KM1044.OnSprUsterkaSDA = bind_front(&HostPrzejazdow::SprUsterkaSDA, &P);
    KM1044.OnSprUsterkaSDB = bind_front(&HostPrzejazdow::SprUsterkaSDB, &P);
    KM69708.OnSterSD = bind_front(&HostPrzejazdow::SterSD, &P);
    KM69708.OnSprSygnDrog = bind_front(&HostPrzejazdow::SprSygnDrog, &P);
    KM69708.OnSprUsterkaSDA = bind_front(&HostPrzejazdow::SprUsterkaSDA, &P);
    KM69708.OnSprUsterkaSDB = bind_front(&HostPrzejazdow::SprUsterkaSDB, &P);
    KM72034.OnSterSD = bind_front(&HostPrzejazdow::SterSD, &P);
    KM72034.OnSprSygnDrog = bind_front(&HostPrzejazdow::SprSygnDrog, &P);
    KM72034.OnSprUsterkaSDA = bind_front(&HostPrzejazdow::SprUsterkaSDA, &P);
    KM72034.OnSprUsterkaSDB = bind_front(&HostPrzejazdow::SprUsterkaSDB, &P);
    // From here on the handlers belong to KM72034 alone, as their names show. The other two
    // crossings bind none of these events.
    KM72034.OnSterRg = bind_front(&HostPrzejazdow::KM72034SterRg, &P);
    KM72034.OnSprRgZmk = bind_front(&HostPrzejazdow::KM72034SprRgZmk, &P);
    KM72034.OnSprRgOtw = bind_front(&HostPrzejazdow::KM72034SprRgOtw, &P);
    KM72034.OnSprUsterkaRg = bind_front(&HostPrzejazdow::KM72034SprUsterkaRg, &P);
    KM72034.OnSterToPP = bind_front(&HostPrzejazdow::KM72034SterToPP, &P);
    KM72034.OnSterToPN = bind_front(&HostPrzejazdow::KM72034SterToPN, &P);
    KM72034.OnSprUsterkaToPb = bind_front(&HostPrzejazdow::KM72034SprUsterkaToPb, &P);
    KM72034.OnSprUsterkaToPp = bind_front(&HostPrzejazdow::KM72034SprUsterkaToPp, &P);
    // ---- The crossings' reports: the local panel, the remote terminal, the
    // random system fault; the local panel's buttons ----
    KM1044.OnUZK = bind_front(&HostPrzejazdow::KM1044UZK, &P);
    // The reports do not share a handler: each crossing has its own method, and so needs no
    // crossing number in the binding.
    KM69708.OnUZK = bind_front(&HostPrzejazdow::KM69708UZK, &P);
    KM72034.OnUZK = bind_front(&HostPrzejazdow::KM72034UZK, &P);
    // P is itself a reference, so capturing it by reference reaches the member Przejazdy and not a
    // local that ends with this function.
    erp5p.OnWcisn = [&P](TPulpit&, int n) { P.erp5pWcisn(n); };
    erp5p.OnZwoln = [&P](TPulpit&, int n) { P.erp5pZwoln(n); };
    // ---- The remote crossing terminal: the engine's road signals and warning discs ----
    SRK1.OnKnSygnToP = bind_front(&HostRASP::SRK1KnSygnToP, &Rasp);
    SRK1.OnKnSygnDrogK1 = bind_front(&HostRASP::SRK1KnSygnDrogK1, &Rasp);
    SRK1.OnKnSygnDrogK2 = bind_front(&HostRASP::SRK1KnSygnDrogK2, &Rasp);
    // KM72034's report, passed on by the crossings' host, is the terminal's crossing 1.
    Przejazdy.OnRASPStanUZK = bind_front(&HostRASP::RASPStanUZK, &Rasp);
    // ---- The semi-automatic block: its desk lamps and route answers ----
    EAP2L.OnKontrola1 = bind_front(&HostBlokad::EAP2LKontrola1, &B);
    // The wiring of EAP2L is split: these two events are bound here and its queries further down.
    // Look in both places before adding a binding, since a second one would replace the first.
    EAP2L.OnZmObwS = bind_front(&HostBlokad::BlokadaZmObwS, &B);
    // ---- The telephone: its key panel, and what the window shows ----
    PulpitTel.OnWcisn = [this](TPulpit&, int n) { Telefon.PulpitTelWcisn(n); };
    PulpitTel.OnZwoln = [this](TPulpit&, int n) { Telefon.PulpitTelZwoln(n); };
    Telefon.OnZmiana = doOkna(OnTelefon);
    // The neighbouring stations answer the station's call and hang up.
    TestowoW.OnTelZglos = std::bind_front(&HostPosterunkow::TelZglos, &Posterunki, HostPosterunkow::TW);
    // The bound constant arrives ahead of the event's arguments and is how the host knows the
    // caller. It must match the component on the left: with TW here, TestowoZ would be answered as
    // if it were TestowoW.
    TestowoZ.OnTelZglos = std::bind_front(&HostPosterunkow::TelZglos, &Posterunki, HostPosterunkow::TZ);
    Wilamowice.OnTelZglos = std::bind_front(&HostPosterunkow::TelZglos, &Posterunki, HostPosterunkow::Wi);
    DEDIDO.OnTelZglos = std::bind_front(&HostPosterunkow::TelZglos, &Posterunki, HostPosterunkow::TM);
    TestowoW.OnTelKoniec = std::bind_front(&HostPosterunkow::TelKoniec, &Posterunki, HostPosterunkow::TW);
    TestowoZ.OnTelKoniec = std::bind_front(&HostPosterunkow::TelKoniec, &Posterunki, HostPosterunkow::TZ);
    Wilamowice.OnTelKoniec = std::bind_front(&HostPosterunkow::TelKoniec, &Posterunki, HostPosterunkow::Wi);
    DEDIDO.OnTelKoniec = std::bind_front(&HostPosterunkow::TelKoniec, &Posterunki, HostPosterunkow::TM);

    // ---- The train radio: its panel, the drivers' words, the call points ----
    PulpitRadio.OnWcisn = [this](TPulpit&, int n) { Radio.PulpitRadioWcisn(n); };
    SRK1.OnZglosRadio = bind_front(&HostRadia::SRK1ZglosRadio, &Radio);
    SRK1.OnPotwRadio = bind_front(&HostRadia::SRK1PotwRadio, &Radio);
    SRK1.OnMoznaDyktowac = bind_front(&HostRadia::SRK1MoznaDyktowac, &Radio);
    SRK1.OnMoznaPodawacSz = bind_front(&HostRadia::SRK1MoznaPodawacSz, &Radio);
    SRK1.OnPowtorzRadio = bind_front(&HostRadia::SRK1PowtorzRadio, &Radio);
    SRK1.OnKoniecSieci = bind_front(&HostRadia::SRK1KoniecSieci, &Radio);
    SRK1.OnZglosWykol = bind_front(&HostRadia::SRK1ZglosWykol, &Radio);
    SRK1.OnZglosRadioStop = bind_front(&HostRadia::SRK1ZglosRadioStop, &Radio);
    SRK1.OnCiemny = bind_front(&HostRadia::SRK1Ciemny, &Radio);
    SRK1.OnWygasl = bind_front(&HostRadia::SRK1Wygasl, &Radio);
    SRK1.OnGotow = bind_front(&HostRadia::SRK1Gotow, &Radio);
    SRK1.OnDefekt = bind_front(&HostRadia::SRK1Defekt, &Radio);
    SRK1.OnJazda = bind_front(&HostRadia::SRK1Jazda, &Radio);
    Radio.OnZmiana = doOkna(OnRadio);
    // The radio's call points tell the posts of approaching trains.
    Radio.OnZblizaSiePociag = [this](int post, const std::string& n, int tor) { PosterunkiR()[post]->ZblizaSiePociag(n, tor); };
    // Tecza is not among the stations in PosterunkiR(), so it cannot be reached through the post
    // index used above and is bound directly, with one event for each of its two handlers.
    Radio.OnZblizaSiePociagP = std::bind_front(&TPostD::ZblizaSiePociagP, &Tecza);
    Radio.OnZblizaSiePociagN = std::bind_front(&TPostD::ZblizaSiePociagN, &Tecza);
    Radio.OnKorektaToru = std::bind_front(&TPostD::KorektaToru, &PostSKPTW);

    // ---- The running register: its log, the watch's notices, renamed trains ----
    Sepe.OnLog = [this](const std::string& t) { Loguj("SEPE", t); };
    // The notice goes back to the station's own method, so the register needs no knowledge of who
    // shows it.
    Sepe.OnKomunikat = std::bind_front(&Station::DodajKomunikat, this);
    Widok.OnUstawKursowanie = std::bind_front(&HostSepe::WidokUstawKursowanie, &Sepe);
    // The neighbouring stations report runs; all but DEDIDO report delays.
    for (TPostR* p : PosterunkiR()) p->OnKursowanie = std::bind_front(&HostSepe::PostKursowanie, &Sepe);
    // No post constant is bound for runs or delays, unlike in the HostPosterunkow handlers, so the
    // register must work from the event's arguments alone.
    for (TPostR* p : {&TestowoW, &TestowoZ, &Wilamowice})
        p->OnOpoznienie = std::bind_front(&HostSepe::PostOpoznienie, &Sepe);

    // ---- The neighbouring stations: their trains enter, their queries ----
    using HP = HostPosterunkow;
    TestowoW.OnWyjazd = std::bind_front(&HP::Wyjazd, &Posterunki, HP::TW);
    TestowoZ.OnWyjazd = std::bind_front(&HP::Wyjazd, &Posterunki, HP::TZ);
    Wilamowice.OnWyjazd = std::bind_front(&HP::Wyjazd, &Posterunki, HP::Wi);
    DEDIDO.OnWyjazd = std::bind_front(&HP::Wyjazd, &Posterunki, HP::TM);
    // Six queries are bound for each of three stations. DEDIDO has its OnWyjazd bound above but
    // none of these.
    TestowoW.OnSprMK = std::bind_front(&HP::SprMK, &Posterunki, HP::TW);
    TestowoW.OnSprMO = std::bind_front(&HP::SprMO, &Posterunki, HP::TW);
    TestowoW.OnSprMW = std::bind_front(&HP::SprMW, &Posterunki, HP::TW);
    TestowoW.OnSprOP = std::bind_front(&HP::SprOP, &Posterunki, HP::TW);
    TestowoW.OnSprSZ = std::bind_front(&HP::SprSZ, &Posterunki, HP::TW);
    TestowoW.OnSprMP = std::bind_front(&HP::SprMP, &Posterunki, HP::TW);
    TestowoZ.OnSprMK = std::bind_front(&HP::SprMK, &Posterunki, HP::TZ);
    TestowoZ.OnSprMO = std::bind_front(&HP::SprMO, &Posterunki, HP::TZ);
    TestowoZ.OnSprMW = std::bind_front(&HP::SprMW, &Posterunki, HP::TZ);
    TestowoZ.OnSprOP = std::bind_front(&HP::SprOP, &Posterunki, HP::TZ);
    TestowoZ.OnSprSZ = std::bind_front(&HP::SprSZ, &Posterunki, HP::TZ);
    TestowoZ.OnSprMP = std::bind_front(&HP::SprMP, &Posterunki, HP::TZ);
    Wilamowice.OnSprMK = std::bind_front(&HP::SprMK, &Posterunki, HP::Wi);
    Wilamowice.OnSprMO = std::bind_front(&HP::SprMO, &Posterunki, HP::Wi);
    Wilamowice.OnSprMW = std::bind_front(&HP::SprMW, &Posterunki, HP::Wi);
    Wilamowice.OnSprOP = std::bind_front(&HP::SprOP, &Posterunki, HP::Wi);
    Wilamowice.OnSprSZ = std::bind_front(&HP::SprSZ, &Posterunki, HP::Wi);
    Wilamowice.OnSprMP = std::bind_front(&HP::SprMP, &Posterunki, HP::Wi);

    // ---- The neighbouring stations: their speech, their signals, their
    // block ends; the trains leaving the area reach them and the register ----
    const std::pair<TPostR*, HP::Post> posty[] = {
        {&TestowoW, HP::TW}, {&TestowoZ, HP::TZ}, {&Wilamowice, HP::Wi}, {&DEDIDO, HP::TM}};
    // bind_front copies p into every handler, so each keeps its own post after the loop variable
    // has moved on. DEDIDO leaves at the continue with 11 handlers, while the other three stations
    // go on to 18. An event that DEDIDO needs too must be placed above that line.
    for (auto [pr, p] : posty) {
        pr->OnTelZrozum = std::bind_front(&HP::TelZrozum, &Posterunki, p);
        pr->OnTelJakiNr = std::bind_front(&HP::TelJakiNr, &Posterunki, p);
        pr->OnTelCoWyjechalo = std::bind_front(&HP::TelCoWyjechalo, &Posterunki, p);
        pr->OnTelCoZ = std::bind_front(&HP::TelCoZ, &Posterunki, p);
        pr->OnTelDPoz = std::bind_front(&HP::TelDPoz, &Posterunki, p);
        pr->OnTelZPoz = std::bind_front(&HP::TelZPoz, &Posterunki, p);
        pr->OnTelStoj = std::bind_front(&HP::TelStoj, &Posterunki, p);
        pr->OnTelOdjazd = std::bind_front(&HP::TelOdjazd, &Posterunki, p);
        pr->OnTelOdjedzie = std::bind_front(&HP::TelOdjedzie, &Posterunki, p);
        pr->OnTelPrzyjazd = std::bind_front(&HP::TelPrzyjazd, &Posterunki, p);
        pr->OnSemWj = std::bind_front(&HP::SemWj, &Posterunki, p);
        if (p == HP::TM) continue;  // DEDIDO has none of the rest
        pr->OnTelJakiTor = std::bind_front(&HP::TelJakiTor, &Posterunki, p);
        pr->OnTelZatrzymac = std::bind_front(&HP::TelZatrzymac, &Posterunki, p);
        pr->OnTelNMWypBD = std::bind_front(&HP::TelNMWypBD, &Posterunki, p);
        pr->OnTelNMPWyj = std::bind_front(&HP::TelNMPWyj, &Posterunki, p);
        pr->OnTelZatrzymany = std::bind_front(&HP::TelZatrzymany, &Posterunki, p);
        pr->OnTelZBlok = std::bind_front(&HP::TelZBlok, &Posterunki, p);
        pr->OnSemWyj = std::bind_front(&HP::SemWyj, &Posterunki, p);
    }
    // From here the stations differ in the events that are bound, so they are wired singly and not
    // in the loop. For example, Wilamowice has five block events, TestowoZ two and TestowoW one.
    TestowoW.OnTelOpoznienie = std::bind_front(&HP::TelOpoznienie, &Posterunki, HP::TW);
    TestowoZ.OnTelOpoznienie = std::bind_front(&HP::TelOpoznienie, &Posterunki, HP::TZ);
    TestowoZ.OnTelPrzedstSn = std::bind_front(&HP::TelPrzedstSn, &Posterunki, HP::TZ);
    TestowoZ.OnUstawR2K = std::bind_front(&HP::UstawR2K, &Posterunki, HP::TZ);
    TestowoW.OnBLPoz = std::bind_front(&HP::BLPoz, &Posterunki, HP::TW);
    TestowoZ.OnBLPo = std::bind_front(&HP::BLPo, &Posterunki, HP::TZ);
    TestowoZ.OnBLKo = std::bind_front(&HP::BLKo, &Posterunki, HP::TZ);
    Wilamowice.OnBLPo = std::bind_front(&HP::BLPo, &Posterunki, HP::Wi);
    Wilamowice.OnBLKo = std::bind_front(&HP::BLKo, &Posterunki, HP::Wi);
    Wilamowice.OnBLPoz = std::bind_front(&HP::BLPoz, &Posterunki, HP::Wi);
    Wilamowice.OnBLWbl = std::bind_front(&HP::BLWbl, &Posterunki, HP::Wi);
    Wilamowice.OnBLoWbl = std::bind_front(&HP::BLoWbl, &Posterunki, HP::Wi);
    // The order matters: Przyjazd is asked first and the register hears of the train only when it
    // returns true. With false the register is not told. The event's third argument is left
    // unnamed because neither step uses it.
    SRK1.OnPrzyjazd = [this](int n, const std::string& num, const std::string&) {
        if (Posterunki.Przyjazd(n, num)) Sepe.PociagOddany(n, num);
    };

    // ---- The speed: the engine takes it and the volume follows it ----
    Predkosc.OnTempo = [this](float s) { SRK1.Tempo = s; Ustawienia.OdswiezGlosnosc(); };
    // The window is told through this separate event, so the engine gets its speed from OnTempo
    // even while no window handler is bound.
    Predkosc.OnZmiana = doOkna(OnZmianaPredkosci);

    // ---- The semi-automatic block: the station's answers to its queries ----
    EAP2L.OnSprdSKP1 = bind_front(&HostBlokad::PrzyciskWyciagniety, &B, 131);
    // The near end is signal 43 with route W, the far end signal 60 with Wilamowice's index 4.
    // Signals 54 and 57 serve the third and fourth pairs, in the same pattern as BLC1L.
    EAP2L.OnSprKc1 = bind_front(&HostBlokad::SygnalStoj, &B, 43);
    EAP2L.OnSprKpz1 = bind_front(&HostBlokad::SygnalKpz, &B, 43);
    EAP2L.OnSprS1 = bind_front(&HostBlokad::TrasaUstawiona, &B, "W");
    EAP2L.OnSprSz1 = bind_front(&HostBlokad::SygnalSz, &B, 43);
    EAP2L.OnSprKc2 = bind_front(&HostBlokad::SygnalStoj, &B, 60);
    EAP2L.OnSprKpz2 = bind_front(&HostBlokad::SygnalKpz, &B, 60);
    EAP2L.OnSprS2 = [this] { return Wilamowice.SemWjPodany(4); };
    EAP2L.OnSprSz2 = bind_front(&HostBlokad::Nigdy, &B);
    EAP2L.OnSprKc3 = bind_front(&HostBlokad::SygnalStoj, &B, 54);
    EAP2L.OnSprKz3 = bind_front(&HostBlokad::SygnalKz, &B, 54);
    EAP2L.OnSprKc4 = bind_front(&HostBlokad::SygnalStoj, &B, 57);
    EAP2L.OnSprKz4 = bind_front(&HostBlokad::SygnalKz, &B, 57);

    // ---- The engine's detection points: the posts and the line blocks ----
    SRK1.OnZmianaEON = bind_front(&HostZdarzenPola::SRK1ZmianaEON, &ZdarzeniaPola);

    // ---- The line posts: crossings, Tęcza's block post, the telephone ----
    using HL = HostPostowLiniowych;
    HL& L = PostyLiniowe;
    // SterRg is bound without a post although both line posts use it, while SterSD just below
    // receives HL::SKPTW or HL::Te. Keep that difference, because a bound constant becomes an
    // extra first argument that the method must accept.
    PostSKPTW.OnSterRg = bind_front(&HL::SterRg, &L);
    Tecza.OnSterRg = bind_front(&HL::SterRg, &L);
    PostSKPTW.OnSterSD = bind_front(&HL::SterSD, &L, HL::SKPTW);
    Tecza.OnSterSD = bind_front(&HL::SterSD, &L, HL::Te);
    PostSKPTW.OnSprUtw = bind_front(&HL::SprUtw, &L);
    PostSKPTW.OnSprAwrRgSD = bind_front(&HL::SprAwrRgSD, &L, HL::SKPTW);
    Tecza.OnSprAwrRgSD = bind_front(&HL::SprAwrRgSD, &L, HL::Te);
    PostSKPTW.OnBLSKPN = bind_front(&HL::BLSKPN, &L);
    // Most of Tecza's events come in pairs ending in P and N, each bound to the method with the
    // same ending. Where both signatures agree, a crossed pair would still compile, so check the
    // last letter on both sides.
    Tecza.OnSemOdsP = bind_front(&HL::SemOdsP, &L);
    Tecza.OnSemOdsN = bind_front(&HL::SemOdsN, &L);
    Tecza.OnBLPoKoP = bind_front(&HL::BLPoKoP, &L);
    Tecza.OnBLPoKoN = bind_front(&HL::BLPoKoN, &L);
    Tecza.OnBLdPoKoP = bind_front(&HL::BLdPoKoP, &L);
    Tecza.OnBLdPoKoN = bind_front(&HL::BLdPoKoN, &L);
    Tecza.OnRozkazSP = bind_front(&HL::RozkazSP, &L);
    Tecza.OnRozkazSN = bind_front(&HL::RozkazSN, &L);
    Tecza.OnoWblP = bind_front(&HL::oWblP, &L);
    Tecza.OnoWblN = bind_front(&HL::oWblN, &L);
    Tecza.OnSprMPP = bind_front(&HL::SprMPP, &L);
    Tecza.OnSprMPN = bind_front(&HL::SprMPN, &L);
    Tecza.OnSprMKP = bind_front(&HL::SprMKP, &L);
    Tecza.OnSprMKN = bind_front(&HL::SprMKN, &L);
    Tecza.OnSprSZP = bind_front(&HL::SprSZP, &L);
    Tecza.OnSprSZN = bind_front(&HL::SprSZN, &L);
    Tecza.OnSprAwrSemP = bind_front(&HL::SprAwrSemP, &L);
    Tecza.OnSprAwrSemN = bind_front(&HL::SprAwrSemN, &L);
    PostSKPTW.OnTelZglos = bind_front(&HL::TelZglos, &L, HL::SKPTW);
    Tecza.OnTelZglos = bind_front(&HL::TelZglos, &L, HL::Te);
    PostSKPTW.OnTelZrozum = bind_front(&HL::TelZrozum, &L, HL::SKPTW);
    Tecza.OnTelZrozum = bind_front(&HL::TelZrozum, &L, HL::Te);
    PostSKPTW.OnTelKoniec = bind_front(&HL::TelKoniec, &L, HL::SKPTW);
    Tecza.OnTelKoniec = bind_front(&HL::TelKoniec, &L, HL::Te);
    PostSKPTW.OnTelJakiNr = bind_front(&HL::TelJakiNr, &L, HL::SKPTW);
    Tecza.OnTelJakiNr = bind_front(&HL::TelJakiNr, &L, HL::Te);
    PostSKPTW.OnTelJakiTor = bind_front(&HL::TelJakiTor, &L, HL::SKPTW);
    Tecza.OnTelJakiTor = bind_front(&HL::TelJakiTor, &L, HL::Te);
    // Only Tecza binds this event, yet the post is still passed, because the method takes it as
    // its first argument like the other shared telephone handlers.
    Tecza.OnTelZBlok = bind_front(&HL::TelZBlok, &L, HL::Te);
    PostSKPTW.OnTelAwrRgSD = bind_front(&HL::TelAwrRgSD, &L, HL::SKPTW);
    Tecza.OnTelAwrRgSD = bind_front(&HL::TelAwrRgSD, &L, HL::Te);
    // These last handlers carry the post in their own names and so take no constant. PostSKPTW
    // binds only the P event, while Tecza binds both P and N.
    PostSKPTW.OnTelPrzejechalP = bind_front(&HL::PostSKPTWTelPrzejechalP, &L);
    // Trains between Tęcza and Wilamowice: Wilamowice's departures and arrivals.
    Tecza.OnTelPrzejechalP = bind_front(&HL::TeczaTelPrzejechalP, &L);
    Tecza.OnTelPrzejechalN = bind_front(&HL::TeczaTelPrzejechalN, &L);
}

}  // namespace nemb
