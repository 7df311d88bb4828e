// The call points: a timetable train out of radio contact that runs towards
// the station over a point's sensor may ring and ask for the entry while
// the entry signal shows stop (or, on the lines from TestowoZ, always
// checks the radio first). The engine's OnJazda that arms them also tells
// the posts of trains approaching them.
#include <algorithm>

#include "comms/HostRadia.h"
#include "common/TextHelpers.h"
#include "engine/Srk.h"

namespace nemb {

std::string Przytnij16(const std::string& s) { return PierwszeLitery(s, 16); }

// True when the signal lets the train in. A lit ksz is enough for either kind of signal.
bool HostRadia::SygnalPunktuZezwala(int sygnal, bool semafor) {
    if (semafor) {
        // The arm's sign is ignored and half its travel must be exceeded: -0.7 counts as clear,
        // while exactly 0.5 still counts as stop.
        const float r = srk_.RamieSemafora(sygnal);
        return (r < 0 ? -r : r) > 0.5f || srk_.WskazanieSemafora(sygnal).ksz;
    }
    const TSRK::TKontrolaSygnalu k = srk_.KontrolaSygnalu(sygnal);
    return k.kpz || k.ksz;
}

// Does two independent jobs for a movement on section n: arms the call points, then passes the
// approach on to the posts. Arming only sets a timer, and KrokPunktow does the ringing and
// speaking later.
void HostRadia::SRK1Jazda(int n, float v, const std::string& numer) {
    if (v > 0.0f && wRozkladzie(numer) && !wKontakcie(numer)) {
        for (TPunktWywolania& p : PunktyWywolania) {
            // A nonzero Czas means a call is already pending at this point, so a later train over
            // the same sensor does not replace it.
            if (p.Odcinek != n || p.Czas != 0) continue;
            if (srk_.PociagManewrowy(srk_.ZnajdzPociag(numer))) continue;
            if (p.ProbaRadia) {
                p.Pociag = Przytnij16(numer);
                // The +1 keeps the delay within 1 to 3000 ms; a drawn 0 would otherwise read as an
                // idle point and the call would be lost.
                p.Czas = los_.next(3000) + 1;
            } else if (!SygnalPunktuZezwala(p.Sygnal, p.Semafor) && los_.next(10) > 2) {
                // Reached for draws 3 to 9, so about three trains in ten stay silent at a stop
                // signal.
                p.Pociag = Przytnij16(numer);
                // The sign chooses the course: a positive delay leads straight to speech, a
                // negative one to a ring first.
                p.Czas = los_.next(10) < 5 ? los_.next(3000) + 1 : -(los_.next(3000) + 1);
            }
        }
    }
    if (v > 0.0f) {
        // Both helpers test the callback first, since calling an empty std::function throws.
        auto r = [&](int post, int tor) {
            if (OnZblizaSiePociag) OnZblizaSiePociag(post, numer, tor);
        };
        auto d = [&](const std::function<void(const std::string&, int)>& f, int tor) {
            if (f) f(numer, tor);
        };
        switch (n) {
            case 1: r(1, 1); break;
            case 2: r(1, 2); break;
            case 27: r(0, 0); break;
            case 5: d(OnZblizaSiePociagP, 1); break;
            case 6: d(OnZblizaSiePociagP, 0); break;
            case 28: d(OnZblizaSiePociagN, 0); break;
            case 29: d(OnZblizaSiePociagN, 1); break;
            case 7: r(2, 4); break;
            case 8: r(2, 3); break;
            case 9: d(OnKorektaToru, 0); break;
            case 10: d(OnKorektaToru, 1); break;
            // Trains close to the platforms: the user should see them at 1x.
            case 15:
            case 17: uslugi_.OgraniczPredkosc(); break;
            default: break;
        }
    } else if (v < 0.0f && (n == 16 || n == 18)) {
        uslugi_.OgraniczPredkosc();
    }
}

void HostRadia::dzwonPunktu(const TPunktWywolania& p) {
    // A busy radio or a ring in progress drops this ring altogether; KrokPunktow may still let the
    // driver speak later.
    if (!RadioWolne() || ZewPociagu != 0) return;
    uslugi_.OgraniczPredkosc();
    uslugi_.GrajDzwiek(DzwiekZew3);
    if (p.PodwojnyZew) {
        // The negative start tells krokZewuPociagu that a second tone follows. A draw of 150 gives
        // -950 here and 950 in OdbiorPociagu, so the receive lamp lasts as long as the first tone.
        ZewPociagu = -(800 + los_.next(300));
        OdbiorPociagu = -ZewPociagu;
    } else {
        ZewPociagu = OdbiorPociagu = 1000 + los_.next(300);
    }
    LampyRadia(false, true);
}

// Chooses the driver's words at the moment of speaking; an empty result means that he says
// nothing.
std::string HostRadia::slowaPunktu(const TPunktWywolania& p) {
    const std::string& P = p.Pociag;
    const std::string& N = p.Nazwa;
    const bool kontakt = wKontakcie(P);
    std::string tekst;
    if (p.ProbaRadia && !kontakt)
        tekst = "Testowo Fabryczne, " + P +
                jeden(std::array{" zgłasza się do próby łączności.", ", próba łączności.",
                                 " zgłasza się do próby radia.", ", jak mnie słychać?", ", jak słychać?"});
    // A train in contact gets the empty text, because the radio check above also requires no
    // contact. With a clear signal, only the radio check remains, if the point asks for one.
    if (kontakt || SygnalPunktuZezwala(p.Sygnal, p.Semafor)) return tekst;
    if (!tekst.empty()) return tekst + jeden(std::array{" Proszę o wjazd.", " Wjazdowy na stój.", ""});
    const std::string TF = "Testowo Fabryczne, ";
    const std::array<std::string, 18> prosby{
        TF + "wjazdowy na stój, " + N + ".",
        TF + "wjazdowy na stój, " + P + ".",
        TF + "wjazdowy na stój, " + N + ", " + P + ".",
        TF + "proszę o wjazd dla " + P + ".",
        TF + "proszę " + P + ".",
        TF + "wjazd dla " + P + " proszę.",
        TF + "wjazd dla " + P + ".",
        TF + "wjazd " + N + " proszę, " + P + ".",
        TF + "wjazd " + N + ", " + P + ".",
        TF + N + " proszę, " + P + ".",
        TF + N + ", " + P + ".",
        TF + "wjazd " + N + " proszę.",
        TF + "wjazd " + N + ".",
        TF + "będzie wjazd " + N + ".",
        TF + "będzie wjazd " + N + "?",
        TF + N + " proszę.",
        TF + N + ".",
        TF + P + ".",
    };
    // Only points without ProbaRadia get this far, with the train out of contact and the signal at
    // stop. The bound must match the size of prosby.
    return prosby[static_cast<std::size_t>(los_.next(18))];
}

// Czas is the state of each point: below zero it counts up to a ring, above zero down to speech,
// and at zero the point is idle. KrokRadia calls this after krokZewuPociagu, so a ring started
// here loses no time until the next step.
void HostRadia::KrokPunktow(int dt) {
    for (TPunktWywolania& p : PunktyWywolania) {
        if (p.Czas < 0) {
            p.Czas = std::min(0, p.Czas + dt);
            if (p.Czas != 0) continue;
            // Checked again because the station may have addressed the train or cleared the signal
            // during the delay; then the call is dropped.
            if (!wKontakcie(p.Pociag) && !SygnalPunktuZezwala(p.Sygnal, p.Semafor)) {
                dzwonPunktu(p);
                // Unanswered, the driver speaks after the ring, or gives up.
                if (los_.next(10) > 2)
                    p.Czas = 15000 + los_.next(10000);
                else
                    p.Pociag.clear();
            } else {
                p.Pociag.clear();
            }
        } else if (p.Czas > 0) {
            p.Czas = std::max(0, p.Czas - dt);
            if (p.Czas != 0) continue;
            // After a ring this comes 15000 to 24999 ms later, and slowaPunktu looks at contact
            // and signal afresh, so a driver answered meanwhile keeps quiet.
            const std::string tekst = slowaPunktu(p);
            if (!tekst.empty()) {
                MowRadio(p.Pociag, tekst, true);
                wpiszNumer(p.Pociag);
            }
            p.Pociag.clear();
        }
    }
}

}  // namespace nemb
