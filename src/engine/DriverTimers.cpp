// The driver's clock: how ready his crew is, the uncoupling work of the
// staff, how long the train has stood, the countdown of every per-train
// timer with the radio reports and driver events it fires, and the moment a
// derailment is noticed. Commands and decisions only arm these timers; the
// reports are made here when they run out.
#include <algorithm>
#include <cmath>

#include "engine/LayoutText.h"
#include "engine/Srk.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

constexpr std::int32_t CzasGotowosci = 15000;     // ms a crew needs to be ready
constexpr std::int32_t GotowoscUstalona = 1815000;
constexpr double BliskoOdjazduZalogi = 0.007;     // days (604.8 s)
constexpr std::uint16_t CzasPostojuPelny = 30000;
constexpr std::int32_t WstrzymanieRadiaPoWykolejeniu = 10000;

bool Stoi(const TTrain& p) { return p.Predkosc == 0.0f; }

// Counts a 16-bit timer down while `liczy`; true when it has just run out.
bool Odlicz(std::uint16_t& t, int dt, bool liczy = true) {
    if (t == 0 || !liczy) return false;
    t = static_cast<std::uint16_t>(std::max(0, t - dt));
    return t == 0;
}

}  // namespace

bool TSRK::OdjazdBliski(float odjazd, double granica) const {
    const double f = czas - std::floor(czas);
    return std::fabs(odjazd - f) < granica || std::fabs(odjazd - 1.0 - f) < granica ||
           std::fabs(odjazd + 1.0 - f) < granica;
}

void TSRK::TimeryMaszynisty(int n, int dt) {
    if (!PociagIstnieje(n)) return;
    {
        TTrain& p = Pociagi[n];
        if (p.LicznikKrokow > 0) --p.LicznikKrokow;

        if (p.Stan >= StanZMaszynista && !p.Wykolejony) {
            // An idle crew drifts out of readiness; a busy one settles.
            const bool zajety = p.LicznikKrokow > 0 || p.PredkoscDocelowa != 0.0f ||
                                p.TimerRozkazuS != 0 || p.TimerStartu != 0 || p.TimerSz != 0 ||
                                (p.Odjazd >= 0.0f && OdjazdBliski(p.Odjazd, BliskoOdjazduZalogi));
            if (zajety) {
                if (p.CzasTrybuPociagu < CzasGotowosci)
                    p.CzasTrybuPociagu += dt + los_.next(dt / 5);
                else
                    p.CzasTrybuPociagu = GotowoscUstalona;
            } else {
                if (p.CzasTrybuPociagu > 0)
                    p.CzasTrybuPociagu = std::max(0, p.CzasTrybuPociagu - dt - los_.next(dt / 5));
                if (p.CzasTrybuPociagu == 0) p.CzasTrybuPociagu = los_.next(2000);
            }

            float w = 0.0f;
            bool odjazd = false;
            KierunekOdjazdu(n, w, odjazd);
            RampyTrybu(n, dt, w, odjazd);
        }
    }

    TimeryRozprzeguKrok(n, dt);
    if (!PociagIstnieje(n)) return;

    {
        TTrain& p = Pociagi[n];
        if (!Stoi(p)) {
            p.CzasPostoju = 0;
        } else if (p.CzasPostoju < CzasPostojuPelny) {
            const int przyrost = static_cast<int>(
                std::ceil(dt / (0.82 + 0.045 * static_cast<double>(p.Osie.size()))));
            p.CzasPostoju =
                static_cast<std::uint16_t>(std::min<int>(CzasPostojuPelny, p.CzasPostoju + przyrost));
        }
    }

    if (!TimeryZgloszen(n, dt)) return;

    TTrain& p = Pociagi[n];
    if (p.Wykolejony) return;
    if (std::none_of(p.Osie.begin(), p.Osie.end(), [](const TAxle& os) { return os.PozaTorem(); }))
        return;
    p.Wykolejony = true;
    p.TimerZglosWykol = static_cast<std::uint16_t>(10000 + los_.next(10000));
    if (OnWykolejenie) OnWykolejenie(n);
}

// A positive timer is an uncoupling by the staff still pending; a negative
// one a coupling they are still working on.
void TSRK::TimeryRozprzeguKrok(int n, int dt) {
    TTrain& p = Pociagi[n];
    for (std::size_t k = 0; k < p.TimeryRozprzegu.size(); ++k) {
        std::int16_t& t = p.TimeryRozprzegu[k];
        if (t > 0) {
            t = static_cast<std::int16_t>(std::max(0, t - dt));
            if (t == 0) {
                // The train splits behind its (k+1)-th vehicle, the detached
                // part braked; the other couplings wait for the next sub-step.
                OdczepWagony(n, static_cast<int>(k) + 1, true);
                return;
            }
        } else if (t < 0) {
            t = static_cast<std::int16_t>(std::min(0, t + dt));
            // The driver reacts to the new consist only after a while.
            if (t == 0) p.TimerPoZmianieNumeru = static_cast<std::uint16_t>(8000 + los_.next(7000));
        }
    }
}

bool TSRK::TimeryZgloszen(int n, int dt) {
    // Handlers may change the table: the train is looked up afresh after each.
    auto pociag = [&]() -> TTrain& { return Pociagi[n]; };
    auto zMaszynista = [&] { return pociag().Stan >= StanZMaszynista; };

    {
        TTrain& p = pociag();
        Odlicz(p.TimerPostoju, dt, p.BlokadaRuszenia == 0 || Stoi(p));
        Odlicz(p.TimerPoZmianieNumeru, dt);
        Odlicz(p.TimerKoniecSieci, dt, Stoi(p));
    }

    if (Odlicz(pociag().TimerZglosWykol, dt, Stoi(pociag()))) {
        // A report falling due while another is fresh is dropped, not retried.
        if (WstrzymanieRadia == 0 && zMaszynista() && OnZglosWykol) {
            WstrzymanieRadia = WstrzymanieRadiaPoWykolejeniu;
            OnZglosWykol(n);
            if (!PociagIstnieje(n)) return false;
        }
    }

    if (Odlicz(pociag().TimerDefekt, dt) && zMaszynista()) {
        const TTrain& p = pociag();
        bool sprawny = false;
        for (std::size_t k = 0; k < p.NazwyPojazdow.size(); ++k)
            if (JestLokomotywa(p.RodzajPojazdu[k]) &&
                p.NazwyPojazdow[k].find(ZnakDefektu) == std::string::npos)
                sprawny = true;
        if (OnDefekt) {
            OnDefekt(n, sprawny);
            if (!PociagIstnieje(n)) return false;
        }
    }

    if (Odlicz(pociag().TimerWygasl, dt)) {
        if (zMaszynista() && OnWygasl) {
            const std::string sygnal = pociag().SygnalWygasly;
            OnWygasl(n, sygnal);
            if (!PociagIstnieje(n)) return false;
        }
        pociag().SygnalWygasly.clear();
    }

    if (Odlicz(pociag().TimerZglosRadioStop, dt, Stoi(pociag())) && zMaszynista() &&
        !pociag().Wykolejony && OnZglosRadioStop) {
        OnZglosRadioStop(n);
        if (!PociagIstnieje(n)) return false;
    }

    if (Odlicz(pociag().TimerZglosRadio, dt) && zMaszynista() && OnZglosRadio) {
        OnZglosRadio(n);
        if (!PociagIstnieje(n)) return false;
    }

    // An acknowledgement or a read-back answers the call as well.
    if (Odlicz(pociag().TimerPotwRadio, dt) && !pociag().Wykolejony && OnPotwRadio) {
        if (zMaszynista()) {
            OnPotwRadio(n);
            if (!PociagIstnieje(n)) return false;
        }
        pociag().TimerZglosRadio = 0;
    }

    if (Odlicz(pociag().TimerPowtorz, dt) && !pociag().Wykolejony && OnPowtorzRadio) {
        if (zMaszynista()) {
            const std::string tresc = pociag().TekstRozkazu;
            OnPowtorzRadio(n, tresc);
            if (!PociagIstnieje(n)) return false;
        }
        pociag().TekstRozkazu.clear();
        pociag().TimerZglosRadio = 0;
    }

    {
        TTrain& p = pociag();
        if (p.TimerRozkazuS > 0) {
            p.TimerRozkazuS = std::max(0, p.TimerRozkazuS - dt);
            if (p.TimerRozkazuS == 0) {
                // The order S is in force: its signals join the permitted ones.
                if (!p.SygnalyRozkazu.empty() && p.SygnalyRozkazu != ",") {
                    std::string s = PolePociagu(p.SygnalyDozwolone + p.SygnalyRozkazu);
                    p.SygnalyDozwolone = ScalonaLista(PolePociagu(WpisListy(s)));
                }
                p.Manewr = false;
                p.PoRozkazieS = true;
                p.BlokadaRuszenia = -15000;
                p.SygnalyRozkazu.clear();
                p.TimerZglosRadio = 0;
            }
        } else if (p.TimerRozkazuS < -1) {
            // Waits at -1 for the hand signal.
            p.TimerRozkazuS = std::min(-1, p.TimerRozkazuS + dt);
        }
    }

    if (pociag().TimerStartu > 0) {
        TTrain& p = pociag();
        p.TimerStartu = std::max(0, p.TimerStartu - dt);
        // The train starts as on a radio order, without acknowledgement.
        if (p.TimerStartu == 0) NakazJazdy(n, false, 40.0f);
    }

    {
        TTrain& p = pociag();
        if (p.TimerZapowiedzi > 0) p.TimerZapowiedzi = std::max(0, p.TimerZapowiedzi - dt);
        else if (p.TimerZapowiedzi < -2) p.TimerZapowiedzi = std::min(-2, p.TimerZapowiedzi + dt);
        if (p.TimerZapowiedzi == -2 && (Stoi(p) || p.Vmax > 130.0f)) {
            p.TimerZapowiedzi = -1;
            if (zMaszynista() && OnMoznaDyktowac) {
                OnMoznaDyktowac(n);
                if (!PociagIstnieje(n)) return false;
            }
            pociag().TimerZglosRadio = 0;
        }
    }

    TTrain& p = pociag();
    if (p.TimerSz > 1 &&
        std::none_of(p.TimeryRozprzegu.begin(), p.TimeryRozprzegu.end(),
                     [](std::int16_t t) { return t != 0; }) &&
        p.CzasTrybuPociagu >= CzasGotowosci && p.CzasPostoju >= CzasPostojuPelny &&
        p.TimerPoZmianieNumeru == 0 && !NumerManewrowy(p.Numer) && p.TimerZapowiedzi == 0)
        p.TimerSz = static_cast<std::uint16_t>(std::max(1, p.TimerSz - dt));
    Odlicz(p.TimerOgrSygnalu1, dt);
    Odlicz(p.TimerOgrSygnalu2, dt);
    return true;
}

}  // namespace nemb
