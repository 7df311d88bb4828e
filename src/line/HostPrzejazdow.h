#pragma once
// The station's side of the three automatic level crossings: their settings,
// their step, the engine's sensor pulses handed to them, the answers to
// their commands and queries from the engine's road signals, barriers and
// warning discs, and their status reports: KM69708's to the local panel
// ERP5 (owned here), KM72034's to the remote terminal, and on each a random
// system fault when a warning begins or ends.
#include <functional>
#include <string>

#include "common/Random.h"
#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "interlocking/Uslugi.h"
#include "line/Erp5.h"
#include "line/Ssp.h"

namespace nemb {

// The crossing on line W, without barriers or panel.
inline const TUstawieniaSSP UstawieniaKM1044{1, 8.0f, 0.0f, 3.0f, 8.0f, false, "", "", "0,1", "25,26,27", ""};
// The crossing on line L shown on the local panel ERP5.
inline const TUstawieniaSSP UstawieniaKM69708{1, 8.0f, 0.0f, 3.0f, 8.0f, false, "", "", "8,9", "12,14,16",
                                              "15,11,13"};
// The crossing on line L with barriers and warning discs, shown on the
// remote terminal.
inline const TUstawieniaSSP UstawieniaKM72034{5,   8.0f, 1.0f, 3.0f, 8.0f, false, "6,7", "", "10,11,12,13",
                                              "24,20,22,18", "17,21,19,23"};

// The remote terminal's status intake for its crossing k: the report
// without its previous warning flag, the terminal's record bound by whoever
// owns it.
using TOnRASPStanUZK =
    std::function<void(int k, bool os, bool zamyk, bool otwier, bool zmk, bool ust1, bool ust2, bool ustsys,
                       const std::string& ustsda, const std::string& ustsdb, const std::string& ustrg,
                       const std::string& ustct, const std::string& usttopb, const std::string& usttopp, bool it11,
                       bool it12, bool it13, bool it21, bool it22, bool it23)>;

class HostPrzejazdow {
public:
    // The engine's light signals of KM72034's warning discs 1 to 4: track 1
    // and track 2 for direction P, then for direction N.
    static constexpr int TarczeKM72034[4] = {65, 11, 67, 66};
    // A registered faulty sensor delivers a pulse twice with this chance.
    static constexpr float SzansaPodwojnegoImpulsu = 1.25e-5f;
    // The fault registry's kind of track sensors.
    static constexpr std::int32_t RodzajCzujnika = 9;

    // A crossing's system fault toggles with this chance when its warning
    // begins or ends.
    static constexpr float SzansaUsterkiSystemu = 0.00025f;

    HostPrzejazdow(TSRK& srk, UslugiZaleznosci& uslugi, TSSP& km1044, TSSP& km69708, TSSP& km72034, TPulpit& erp5p,
                   Random& los);

    // The local panel of KM69708.
    TPanelERP5 ERP5;

    // ---- Events ----
    // KM72034's reports for the remote terminal; unassigned, they go nowhere.
    TOnRASPStanUZK OnRASPStanUZK;

    // ---- Start-up: the local panel's set-up, once its desk is loaded ----
    void InicjujERP5(Rgb kolorTla) { ERP5.InicjujERP5(TPanelERP5::CzestoscStartowa, kolorTla); }

    // ---- Phase "SSP" ----
    void KrokPrzejazdow(int dt);
    // ---- Phase "UZK": the local panel ----
    void KrokERP5(int dt, double czas) { ERP5.KrokERP5(dt, czas, SRK1.Tempo); }

    // ---- Status reports ----
    void KM1044UZK(const TRaportUZK& r);
    void KM69708UZK(const TRaportUZK& r);
    void KM72034UZK(const TRaportUZK& r);

    // ---- The local panel's buttons ----
    void erp5pWcisn(int n) { ERP5.ERP5Wcisniety(n); }
    void erp5pZwoln(int n) { ERP5.ERP5Zwolniony(n); }

    // ---- The engine's sensor pulses ----
    void SRK1Czujnik(int n, float v);

    // ---- Road signals (all three crossings) ----
    void SterSD(int n, bool zmk);
    bool SprSygnDrog(int n) const;
    bool SprUsterkaSDA(int n) const { return SRK1.UsterkaSDA(n); }
    bool SprUsterkaSDB(int n) const { return SRK1.UsterkaSDB(n); }

    // ---- Barriers and warning discs of KM72034 ----
    void KM72034SterRg(int n, bool zmk);
    bool KM72034SprRgZmk(int n) const { return SRK1.RgZamknieta(n); }
    bool KM72034SprRgOtw(int n) const { return SRK1.RgOtwarta(n); }
    bool KM72034SprUsterkaRg(int n) const { return SRK1.UsterkaRg(n); }
    void KM72034SterToPP(int tor, int osp);
    void KM72034SterToPN(int tor, int osp);
    bool KM72034SprUsterkaToPb(int n) const;
    bool KM72034SprUsterkaToPp(int n) const;

private:
    // Now and then a warning that begins or ends toggles the crossing's
    // system fault; the fault dialog follows.
    void LosowaUsterka(TSSP& k, const TRaportUZK& r);

    TSRK& SRK1;
    UslugiZaleznosci& Uslugi;
    TSSP& KM1044;
    TSSP& KM69708;
    TSSP& KM72034;
};

}  // namespace nemb
