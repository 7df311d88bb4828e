#pragma once
// Every event the station's components offer, with who is meant to bind it:
// the station's wiring, the window (the station's own events), or nobody yet
// (the subsystem that answers it has not joined the station). A subsystem
// that joins moves its events from Wolne to Okablowanie here and binds them
// in the wiring.
#include <string>
#include <typeinfo>
#include <vector>

#include "shell/Station.h"

namespace nemb::test {

enum class Wiazanie { Okablowanie, Okno, Wolne };

struct TZdarzenieStacji {
    const char* klasa;   // the component's class; its header declares the event
    const char* obiekt;  // the station's member ("" for the station's own events)
    const char* nazwa;
    Wiazanie kto;
    // The bound handler's type; typeid(void) while unbound.
    const std::type_info& (*cel)(const Station&);
};

#define NEMB_ZDARZENIE(klasa, obiekt, nazwa, kto) \
    {#klasa, #obiekt, #nazwa, Wiazanie::kto, \
     [](const Station& s) -> const std::type_info& { return s.obiekt.nazwa.target_type(); }}
#define NEMB_SRK(nazwa, kto) NEMB_ZDARZENIE(TSRK, SRK1, nazwa, kto)
// The four desks in the order Pulpit, PulpitTel, PulpitRadio, erp5p.
#define NEMB_PULPITY(nazwa, k1, k2, k3, k4)                                                   \
    NEMB_ZDARZENIE(TPulpit, Pulpit, nazwa, k1), NEMB_ZDARZENIE(TPulpit, PulpitTel, nazwa, k2), \
        NEMB_ZDARZENIE(TPulpit, PulpitRadio, nazwa, k3), NEMB_ZDARZENIE(TPulpit, erp5p, nazwa, k4)
// The events a relay block shares with the two-ended one: end 1 (its
// indication, keeper's query), end 2 (its indication), bound per block.
#define NEMB_BLC(klasa, b, k1, skp1, k2, skp2)                                                                    \
    NEMB_ZDARZENIE(klasa, b, OnKontrola1, k1), NEMB_ZDARZENIE(klasa, b, OnSprdSKP1, skp1), \
        NEMB_ZDARZENIE(klasa, b, OnSprKc1, Okablowanie),                                         \
        NEMB_ZDARZENIE(klasa, b, OnSprKpz1, Okablowanie),                                        \
        NEMB_ZDARZENIE(klasa, b, OnSprS1, Okablowanie),                                          \
        NEMB_ZDARZENIE(klasa, b, OnSprSz1, Okablowanie),                                         \
        NEMB_ZDARZENIE(klasa, b, OnSprSzWyj1, Okablowanie),                                      \
        NEMB_ZDARZENIE(klasa, b, OnKontrola2, k2), NEMB_ZDARZENIE(klasa, b, OnSprdSKP2, skp2), \
        NEMB_ZDARZENIE(klasa, b, OnSprKc2, Okablowanie),                                         \
        NEMB_ZDARZENIE(klasa, b, OnSprKpz2, Okablowanie),                                        \
        NEMB_ZDARZENIE(klasa, b, OnSprS2, Okablowanie),                                          \
        NEMB_ZDARZENIE(klasa, b, OnSprSz2, Okablowanie),                                         \
        NEMB_ZDARZENIE(klasa, b, OnSprSzWyj2, Wolne), NEMB_ZDARZENIE(klasa, b, OnZmObwS, Okablowanie)
// The four neighbouring stations in the order TestowoW, TestowoZ, Wilamowice, DEDIDO.
#define NEMB_POSTY(nazwa, kto)                                                                         \
    NEMB_ZDARZENIE(TPostR, TestowoW, nazwa, kto), NEMB_ZDARZENIE(TPostR, TestowoZ, nazwa, kto),          \
        NEMB_ZDARZENIE(TPostR, Wilamowice, nazwa, kto), NEMB_ZDARZENIE(TPostR, DEDIDO, nazwa, kto)
// The same, bound post by post.
#define NEMB_POSTY4(nazwa, k1, k2, k3, k4)                                                          \
    NEMB_ZDARZENIE(TPostR, TestowoW, nazwa, k1), NEMB_ZDARZENIE(TPostR, TestowoZ, nazwa, k2),          \
        NEMB_ZDARZENIE(TPostR, Wilamowice, nazwa, k3), NEMB_ZDARZENIE(TPostR, DEDIDO, nazwa, k4)
// The two line posts, PostSKPTW and Tecza.
#define NEMB_POSTYD(nazwa, kto) \
    NEMB_ZDARZENIE(TPostD, PostSKPTW, nazwa, kto), NEMB_ZDARZENIE(TPostD, Tecza, nazwa, kto)
// The same, bound differently at PostSKPTW and at Tecza.
#define NEMB_POSTYD2(nazwa, skptw, tecza) \
    NEMB_ZDARZENIE(TPostD, PostSKPTW, nazwa, skptw), NEMB_ZDARZENIE(TPostD, Tecza, nazwa, tecza)
// A level crossing's events: its road signals (all bound), its barriers
// and warning discs (bound where it has them), its bell and report.
#define NEMB_SSP(k, sd, rg, uzk)                                                                                   \
    NEMB_ZDARZENIE(TSSP, k, OnSterSD, sd), NEMB_ZDARZENIE(TSSP, k, OnSprSygnDrog, sd),                             \
        NEMB_ZDARZENIE(TSSP, k, OnSprUsterkaSDA, sd), NEMB_ZDARZENIE(TSSP, k, OnSprUsterkaSDB, sd),                \
        NEMB_ZDARZENIE(TSSP, k, OnSterRg, rg), NEMB_ZDARZENIE(TSSP, k, OnSprRgZmk, rg),                            \
        NEMB_ZDARZENIE(TSSP, k, OnSprRgOtw, rg), NEMB_ZDARZENIE(TSSP, k, OnSprUsterkaRg, rg),                      \
        NEMB_ZDARZENIE(TSSP, k, OnSterToPP, rg), NEMB_ZDARZENIE(TSSP, k, OnSterToPN, rg),                          \
        NEMB_ZDARZENIE(TSSP, k, OnSprUsterkaToPb, rg), NEMB_ZDARZENIE(TSSP, k, OnSprUsterkaToPp, rg),              \
        NEMB_ZDARZENIE(TSSP, k, OnSterDzw, Wolne), NEMB_ZDARZENIE(TSSP, k, OnUZK, uzk)
#define NEMB_STACJA(nazwa, kto) \
    {"Station", "", #nazwa, Wiazanie::kto, \
     [](const Station& s) -> const std::type_info& { return s.nazwa.target_type(); }}

inline const std::vector<TZdarzenieStacji>& ZdarzeniaStacji() {
    static const std::vector<TZdarzenieStacji> t = {
        // The engine.
        NEMB_SRK(OnTimer, Okablowanie),
        NEMB_SRK(OnKnZw, Okablowanie),
        NEMB_SRK(OnKnZwM, Okablowanie),
        NEMB_SRK(OnRuchZw, Wolne),
        NEMB_SRK(OnRozpZw, Wolne),
        NEMB_SRK(OnBlokZw, Wolne),
        NEMB_SRK(OnStopZw, Okablowanie),
        NEMB_SRK(OnPrzecZw, Okablowanie),
        NEMB_SRK(OnPrzejZw, Okablowanie),
        NEMB_SRK(OnPrzekorbowanaZw, Wolne),
        NEMB_SRK(OnUszkodzenieZw, Wolne),
        NEMB_SRK(OnKnWk, Okablowanie),
        NEMB_SRK(OnKnWkM, Okablowanie),
        NEMB_SRK(OnRuchWk, Wolne),
        NEMB_SRK(OnPrzejWk, Wolne),
        NEMB_SRK(OnRozpWk, Wolne),
        NEMB_SRK(OnStopWk, Okablowanie),
        NEMB_SRK(OnPrzekorbowanaWk, Wolne),
        NEMB_SRK(OnCzujnik, Okablowanie),
        NEMB_SRK(OnJazda, Okablowanie),
        NEMB_SRK(OnZmianaIt, Okablowanie),
        NEMB_SRK(OnZmianaEON, Okablowanie),
        NEMB_SRK(OnRuchObr, Wolne),
        NEMB_SRK(OnBlokObr, Wolne),
        NEMB_SRK(OnRuchPrzes, Wolne),
        NEMB_SRK(OnBlokPrzes, Wolne),
        NEMB_SRK(OnRadarHam, Wolne),
        NEMB_SRK(OnRadar, Wolne),
        NEMB_SRK(OnZajTorK, Wolne),
        NEMB_SRK(OnPrzyjazd, Okablowanie),
        NEMB_SRK(OnPrzyjazdMulti, Wolne),
        NEMB_SRK(OnRuchSygnKs, Wolne),
        NEMB_SRK(OnKnSygnSw, Okablowanie),
        NEMB_SRK(OnKnSygnToP, Okablowanie),
        NEMB_SRK(OnKnSygnTr, Wolne),
        NEMB_SRK(OnKnSygnKsS, Wolne),
        NEMB_SRK(OnStykRam, Wolne),
        NEMB_SRK(OnKnRg, Okablowanie),
        NEMB_SRK(OnRuchRg, Wolne),
        NEMB_SRK(OnZmianaPN, Okablowanie),
        NEMB_SRK(OnWykolejenie, Wolne),
        NEMB_SRK(OnZglosRadio, Okablowanie),
        NEMB_SRK(OnPotwRadio, Okablowanie),
        NEMB_SRK(OnGotow, Okablowanie),
        NEMB_SRK(OnRozlacz, Okablowanie),
        NEMB_SRK(OnRozruch, Okablowanie),
        NEMB_SRK(OnZmianaNrSk, Okablowanie),
        NEMB_SRK(OnDefekt, Okablowanie),
        NEMB_SRK(OnWygasl, Okablowanie),
        NEMB_SRK(OnCiemny, Okablowanie),
        NEMB_SRK(OnMoznaDyktowac, Okablowanie),
        NEMB_SRK(OnMoznaPodawacSz, Okablowanie),
        NEMB_SRK(OnPowtorzRadio, Okablowanie),
        NEMB_SRK(OnZglosWykol, Okablowanie),
        NEMB_SRK(OnZglosRadioStop, Okablowanie),
        NEMB_SRK(OnKoniecSieci, Okablowanie),
        NEMB_SRK(OnKnSygnDrogK1, Okablowanie),
        NEMB_SRK(OnKnSygnDrogK2, Okablowanie),
        NEMB_SRK(OnLog, Okablowanie),

        // The desks: the main desk's buttons and bulbs go to the
        // interlocking, the telephone's and the radio's keys to their hosts,
        // the crossing panel's buttons to the crossings' host; every picture
        // goes to the window.
        NEMB_PULPITY(OnWcisn, Okablowanie, Okablowanie, Okablowanie, Okablowanie),
        NEMB_PULPITY(OnWyc, Okablowanie, Wolne, Wolne, Wolne),
        NEMB_PULPITY(OnZwoln, Okablowanie, Okablowanie, Wolne, Okablowanie),
        NEMB_PULPITY(OnDzwignia, Wolne, Wolne, Wolne, Wolne),
        NEMB_PULPITY(OnUsterka, Okablowanie, Wolne, Wolne, Wolne),
        NEMB_PULPITY(OnMouseDown, Wolne, Wolne, Wolne, Wolne),
        NEMB_PULPITY(OnMouseUp, Wolne, Wolne, Wolne, Wolne),
        NEMB_PULPITY(OnMouseMove, Wolne, Wolne, Wolne, Wolne),
        NEMB_PULPITY(OnMouseEnter, Wolne, Wolne, Wolne, Wolne),
        NEMB_PULPITY(OnMouseLeave, Wolne, Wolne, Wolne, Wolne),
        NEMB_PULPITY(OnPaint, Okablowanie, Okablowanie, Okablowanie, Okablowanie),

        // The log: the debug window's view of new lines comes with it.
        NEMB_ZDARZENIE(Log, Dziennik, OnCzas, Okablowanie),
        NEMB_ZDARZENIE(Log, Dziennik, OnUruchomiony, Okablowanie),
        NEMB_ZDARZENIE(Log, Dziennik, OnNowaLinia, Okno),

        // The settings: the delays and extra traffic go to the posts.
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnUruchomiony, Okablowanie),
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnTempo, Okablowanie),
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnLogowanie, Okablowanie),
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnDebugTSRK, Okablowanie),
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnPrUst, Okablowanie),
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnPrOp, Okablowanie),
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnPrDod, Okablowanie),
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnGlosnoscFal, Okablowanie),
        NEMB_ZDARZENIE(UstawieniaProgramu, Ustawienia, OnPokazPoziom, Okablowanie),

        // The neighbouring stations: their log lines; the rest joins with
        // their wiring to the engine, the line blocks, the telephone and the register.
        NEMB_POSTY(OnLog, Okablowanie),
        NEMB_POSTY(OnTelZglos, Okablowanie),
        NEMB_POSTY(OnTelZrozum, Okablowanie),
        NEMB_POSTY(OnTelKoniec, Okablowanie),
        NEMB_POSTY(OnTelJakiNr, Okablowanie),
        NEMB_POSTY4(OnTelJakiTor, Okablowanie, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY(OnTelCoWyjechalo, Okablowanie),
        NEMB_POSTY4(OnTelOpoznienie, Okablowanie, Okablowanie, Wolne, Wolne),
        // Runs and delays go to the running register (DEDIDO reports no delays).
        NEMB_ZDARZENIE(TPostR, TestowoW, OnOpoznienie, Okablowanie),
        NEMB_ZDARZENIE(TPostR, TestowoZ, OnOpoznienie, Okablowanie),
        NEMB_ZDARZENIE(TPostR, Wilamowice, OnOpoznienie, Okablowanie),
        NEMB_ZDARZENIE(TPostR, DEDIDO, OnOpoznienie, Wolne),
        NEMB_POSTY(OnKursowanie, Okablowanie),
        NEMB_POSTY(OnTelZPoz, Okablowanie),
        NEMB_POSTY(OnTelDPoz, Okablowanie),
        NEMB_POSTY(OnTelStoj, Okablowanie),
        NEMB_POSTY4(OnTelNMWypBD, Okablowanie, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY4(OnTelZatrzymac, Okablowanie, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY4(OnTelZatrzymany, Okablowanie, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY(OnTelZatrzymanySn, Wolne),
        NEMB_POSTY(OnTelCoZ, Okablowanie),
        NEMB_POSTY(OnDzwSn, Wolne),
        NEMB_POSTY4(OnTelPrzedstSn, Wolne, Okablowanie, Wolne, Wolne),
        NEMB_POSTY(OnTelOdjazdSn, Wolne),
        NEMB_POSTY(OnTelKoniecSn, Wolne),
        NEMB_POSTY(OnTelOdjazd, Okablowanie),
        NEMB_POSTY(OnTelOdjedzie, Okablowanie),
        NEMB_POSTY(OnTelPrzyjazd, Okablowanie),
        NEMB_POSTY(OnTelPrzejazd, Wolne),
        NEMB_POSTY4(OnTelZBlok, Okablowanie, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY4(OnTelNMPWyj, Okablowanie, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY4(OnUstawR2K, Wolne, Okablowanie, Wolne, Wolne),
        // The queries of three posts; DEDIDO gives its defaults.
        NEMB_ZDARZENIE(TPostR, TestowoW, OnSprMW, Okablowanie),
        NEMB_ZDARZENIE(TPostR, TestowoZ, OnSprMW, Okablowanie),
        NEMB_ZDARZENIE(TPostR, Wilamowice, OnSprMW, Okablowanie),
        NEMB_ZDARZENIE(TPostR, DEDIDO, OnSprMW, Wolne),
        NEMB_ZDARZENIE(TPostR, TestowoW, OnSprMO, Okablowanie),
        NEMB_ZDARZENIE(TPostR, TestowoZ, OnSprMO, Okablowanie),
        NEMB_ZDARZENIE(TPostR, Wilamowice, OnSprMO, Okablowanie),
        NEMB_ZDARZENIE(TPostR, DEDIDO, OnSprMO, Wolne),
        NEMB_ZDARZENIE(TPostR, TestowoW, OnSprOP, Okablowanie),
        NEMB_ZDARZENIE(TPostR, TestowoZ, OnSprOP, Okablowanie),
        NEMB_ZDARZENIE(TPostR, Wilamowice, OnSprOP, Okablowanie),
        NEMB_ZDARZENIE(TPostR, DEDIDO, OnSprOP, Wolne),
        NEMB_ZDARZENIE(TPostR, TestowoW, OnSprMP, Okablowanie),
        NEMB_ZDARZENIE(TPostR, TestowoZ, OnSprMP, Okablowanie),
        NEMB_ZDARZENIE(TPostR, Wilamowice, OnSprMP, Okablowanie),
        NEMB_ZDARZENIE(TPostR, DEDIDO, OnSprMP, Wolne),
        NEMB_ZDARZENIE(TPostR, TestowoW, OnSprSZ, Okablowanie),
        NEMB_ZDARZENIE(TPostR, TestowoZ, OnSprSZ, Okablowanie),
        NEMB_ZDARZENIE(TPostR, Wilamowice, OnSprSZ, Okablowanie),
        NEMB_ZDARZENIE(TPostR, DEDIDO, OnSprSZ, Wolne),
        NEMB_ZDARZENIE(TPostR, TestowoW, OnSprMK, Okablowanie),
        NEMB_ZDARZENIE(TPostR, TestowoZ, OnSprMK, Okablowanie),
        NEMB_ZDARZENIE(TPostR, Wilamowice, OnSprMK, Okablowanie),
        NEMB_ZDARZENIE(TPostR, DEDIDO, OnSprMK, Wolne),
        NEMB_POSTY(OnSemWj, Okablowanie),
        NEMB_POSTY4(OnSemWyj, Okablowanie, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY(OnUtwWj, Wolne),
        NEMB_POSTY(OnUtwWyj, Wolne),
        NEMB_POSTY4(OnBLPo, Wolne, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY4(OnBLKo, Wolne, Okablowanie, Okablowanie, Wolne),
        NEMB_POSTY4(OnBLPoz, Okablowanie, Wolne, Okablowanie, Wolne),
        NEMB_POSTY4(OnBLWbl, Wolne, Wolne, Okablowanie, Wolne),
        NEMB_POSTY4(OnBLoWbl, Wolne, Wolne, Okablowanie, Wolne),
        NEMB_POSTY(OnBLZwbl, Wolne),
        NEMB_POSTY(OnBLAZK, Wolne),
        NEMB_POSTY(OnWyjazd, Okablowanie),

        // The line posts: the crossing keeper's crossing and end-of-train
        // confirmations, Tęcza's block post, the telephone; what neither
        // needs stays unbound.
        NEMB_POSTYD(OnLog, Okablowanie),
        NEMB_POSTYD(OnSterRg, Okablowanie),
        NEMB_POSTYD(OnSterSD, Okablowanie),
        NEMB_POSTYD2(OnSprUtw, Okablowanie, Wolne),
        NEMB_POSTYD(OnTelZglos, Okablowanie),
        NEMB_POSTYD(OnTelZrozum, Okablowanie),
        NEMB_POSTYD(OnTelKoniec, Okablowanie),
        NEMB_POSTYD(OnTelJakiNr, Okablowanie),
        NEMB_POSTYD(OnTelJakiTor, Okablowanie),
        NEMB_POSTYD(OnTelPrzejechalP, Okablowanie),
        NEMB_POSTYD2(OnTelPrzejechalN, Wolne, Okablowanie),
        NEMB_POSTYD(OnBLSKPP, Wolne),
        NEMB_POSTYD2(OnBLSKPN, Okablowanie, Wolne),
        NEMB_POSTYD(OnTelZamkniety, Wolne),
        NEMB_POSTYD2(OnTelZBlok, Wolne, Okablowanie),
        NEMB_POSTYD(OnTelNiePrzejechal, Wolne),
        NEMB_POSTYD(OnTelCoZ, Wolne),
        NEMB_POSTYD2(OnSemOdsP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnSemOdsN, Wolne, Okablowanie),
        NEMB_POSTYD2(OnRozkazSP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnRozkazSN, Wolne, Okablowanie),
        NEMB_POSTYD2(OnBLPoKoP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnBLPoKoN, Wolne, Okablowanie),
        NEMB_POSTYD2(OnBLdPoKoP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnBLdPoKoN, Wolne, Okablowanie),
        NEMB_POSTYD2(OnoWblP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnoWblN, Wolne, Okablowanie),
        NEMB_POSTYD2(OnSprMPP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnSprMKP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnSprSZP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnSprMPN, Wolne, Okablowanie),
        NEMB_POSTYD2(OnSprMKN, Wolne, Okablowanie),
        NEMB_POSTYD2(OnSprSZN, Wolne, Okablowanie),
        NEMB_POSTYD(OnSprAwrRgSD, Okablowanie),
        NEMB_POSTYD(OnTelAwrRgSD, Okablowanie),
        NEMB_POSTYD2(OnSprAwrSemP, Wolne, Okablowanie),
        NEMB_POSTYD2(OnSprAwrSemN, Wolne, Okablowanie),
        NEMB_POSTYD(OnTelAwrSemP, Wolne),
        NEMB_POSTYD(OnTelAwrSemN, Wolne),

        // The speed.
        NEMB_ZDARZENIE(TPredkosc, Predkosc, OnTempo, Okablowanie),
        NEMB_ZDARZENIE(TPredkosc, Predkosc, OnZmiana, Okablowanie),

        // The relay line blocks: the host answers them; the far ends'
        // indications and the queries no block needs stay unbound.
        NEMB_BLC(TBLC, BLC1W, Okablowanie, Wolne, Wolne, Wolne),
        NEMB_BLC(TBLC, BLC1Z, Okablowanie, Wolne, Okablowanie, Wolne),
        NEMB_BLC(TBLC, BLC2Z, Okablowanie, Wolne, Wolne, Wolne),
        NEMB_BLC(TBLCOds, BLC1L, Okablowanie, Okablowanie, Wolne, Wolne),
        NEMB_ZDARZENIE(TBLCOds, BLC1L, OnKontrola3, Wolne),
        NEMB_ZDARZENIE(TBLCOds, BLC1L, OnSprKc3, Okablowanie),
        NEMB_ZDARZENIE(TBLCOds, BLC1L, OnSprKz3, Okablowanie),
        NEMB_ZDARZENIE(TBLCOds, BLC1L, OnKontrola4, Wolne),
        NEMB_ZDARZENIE(TBLCOds, BLC1L, OnSprKc4, Okablowanie),
        NEMB_ZDARZENIE(TBLCOds, BLC1L, OnSprKz4, Okablowanie),

        // The terrain view's host: a renamed train runs, for the register.
        NEMB_ZDARZENIE(HostWidoku, Widok, OnUstawKursowanie, Okablowanie),
        // The running register: its log lines and the platform watch's notices.
        NEMB_ZDARZENIE(HostSepe, Sepe, OnLog, Okablowanie),
        NEMB_ZDARZENIE(HostSepe, Sepe, OnKomunikat, Okablowanie),
        // The level crossings: the field answers them; the bell is never
        // bound; the reports go to the crossings' host.
        NEMB_SSP(KM1044, Okablowanie, Wolne, Okablowanie),
        NEMB_SSP(KM69708, Okablowanie, Wolne, Okablowanie),
        NEMB_SSP(KM72034, Okablowanie, Okablowanie, Okablowanie),
        // The crossings' host: KM72034's reports for the remote terminal,
        // bound once the terminal joins.
        NEMB_ZDARZENIE(HostPrzejazdow, Przejazdy, OnRASPStanUZK, Okablowanie),
        // The semi-automatic block: its desk lamps, route answers and the
        // station's answers to its queries; the far ends' indications stay unbound.
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnKontrola1, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprdSKP1, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprKc1, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprKpz1, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprS1, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprSz1, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnKontrola2, Wolne),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprdSKP2, Wolne),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprKc2, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprKpz2, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprS2, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprSz2, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnKontrola3, Wolne),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprKc3, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprKz3, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnKontrola4, Wolne),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprKc4, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnSprKz4, Okablowanie),
        NEMB_ZDARZENIE(TEapOds, EAP2L, OnZmObwS, Okablowanie),

        // The station's own events, for the window (the phases for tools and tests).
        NEMB_STACJA(OnFaza, Wolne),
        NEMB_STACJA(OnWidok, Okno),
        NEMB_STACJA(OnZmianaPredkosci, Okno),
        NEMB_STACJA(OnPokazPoziom, Okno),
        NEMB_STACJA(OnOdswiezPulpit, Okno),
        NEMB_STACJA(OnTelefon, Okno),
        // The telephone.
        NEMB_ZDARZENIE(HostTelefonu, Telefon, OnZmiana, Okablowanie),
        // The train radio: what it tells the posts joins with their side.
        NEMB_STACJA(OnRadio, Okno),
        // The debug window: its log and module picture.
        NEMB_STACJA(OnDebug, Okno),
        NEMB_ZDARZENIE(HostRadia, Radio, OnZmiana, Okablowanie),
        NEMB_ZDARZENIE(HostRadia, Radio, OnZblizaSiePociag, Okablowanie),
        NEMB_ZDARZENIE(HostRadia, Radio, OnZblizaSiePociagP, Okablowanie),
        NEMB_ZDARZENIE(HostRadia, Radio, OnZblizaSiePociagN, Okablowanie),
        NEMB_ZDARZENIE(HostRadia, Radio, OnKorektaToru, Okablowanie),
    };
    return t;
}

#undef NEMB_STACJA
#undef NEMB_SSP
#undef NEMB_BLC
#undef NEMB_POSTY
#undef NEMB_POSTY4
#undef NEMB_POSTYD
#undef NEMB_POSTYD2
#undef NEMB_PULPITY
#undef NEMB_SRK
#undef NEMB_ZDARZENIE

// The header that declares a class's events, from the source tree's root.
inline std::string NaglowekKlasy(const std::string& klasa) {
    if (klasa == "TSRK") return "src/engine/Srk.h";
    if (klasa == "TPulpit") return "src/desk/Pulpit.h";
    if (klasa == "Log") return "src/shell/Log.h";
    if (klasa == "UstawieniaProgramu") return "src/shell/SettingsControl.h";
    if (klasa == "TPredkosc") return "src/shell/SpeedControl.h";
    if (klasa == "Station") return "src/shell/Station.h";
    if (klasa == "TBLC") return "src/line/Blc.h";
    if (klasa == "TBLCOds") return "src/line/BlcOds.h";
    if (klasa == "TEapOds") return "src/line/EapOds.h";
    if (klasa == "TPostR") return "src/posts/PostR.h";
    if (klasa == "TPostD") return "src/posts/PostD.h";
    if (klasa == "HostWidoku") return "src/view/HostWidoku.h";
    if (klasa == "HostSepe") return "src/posts/HostSepe.h";
    if (klasa == "TSSP") return "src/line/Ssp.h";
    if (klasa == "HostTelefonu") return "src/comms/HostTelefonu.h";
    if (klasa == "HostRadia") return "src/comms/HostRadia.h";
    if (klasa == "HostPrzejazdow") return "src/line/HostPrzejazdow.h";
    return "";
}

}  // namespace nemb::test
