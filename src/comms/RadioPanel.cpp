// The radio's log, its panel's lamps and keys, and the timers of the phase
// "radiotelefon": talk, call tones, the alarm's countdown to the radio-stop
// and a driver's ring.
#include <algorithm>

#include "comms/HostRadia.h"
#include "common/TextHelpers.h"
#include "common/TimeTexts.h"
#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "posts/Rozklad.h"

namespace nemb {

namespace {

// A sentence takes 60 ms per letter, not per byte.
std::int32_t CzasMowy(std::string_view s) { return 60 * static_cast<std::int32_t>(LiczbaLiter(s)); }

// Counts a timer above `granica` down by dt; true in the step it gets there.
bool OdliczDo(std::int32_t& t, int dt, std::int32_t granica) {
    if (t <= granica) return false;
    t = std::max(granica, t - dt);
    return t == granica;
}

}  // namespace

HostRadia::HostRadia(TSRK& srk, TPulpit& pulpitRadio, UslugiRadia& uslugi, Random& los,
                     const std::vector<TParamPoc>& parametry)
    : srk_(srk), PulpitRadio(pulpitRadio), uslugi_(uslugi), los_(los), parametry_(parametry) {}

void HostRadia::UstawDomyslne() {
    NadawanieTF = OdbiorPociagu = Zew = ZewPociagu = Alarm = AktywnoscRadia = 0;
    CzasZew = 2000;
    KontaktyRadiowe.clear();
    ZapowiedzianeO.clear();
    ZapowiedzianeS.clear();
    ZapowiedzianeN.clear();
    // The entry approaches: from TestowoW, the two tracks from TestowoZ
    // (whose drivers always check the radio), the two from Tęcza.
    PunktyWywolania = {
        {26, 0, 0, "", "ze Wschodniego", false, false, false},
        {0, 22, 0, "", "po dwójce z Zachodu", false, false, true},
        {25, 23, 0, "", "po jedynce z Zachodu", false, false, true},
        {4, 43, 0, "", "po dwójce z Tęczy", false, true, false},
        {3, 42, 0, "", "po jedynce z Tęczy", false, true, false},
    };
}

void HostRadia::MowRadio(const std::string& kto, const std::string& tekst, bool przychodzace) {
    AktywnoscRadia = CzasAktywnosci;
    const std::string czas = "[" + CzasNaTekst(uslugi_.Czas()) + "]";
    if (!kto.empty()) {
        Log.push_back({czas + " " + kto + ":", " " + tekst, false});
        zmiana();
    } else if (tekst == "ALARM") {
        Log.push_back({czas, " ALARM", true});
        zmiana();
    }
    if (przychodzace) {
        uslugi_.OgraniczPredkosc();
        if (!StronaLacznosci) uslugi_.DodajKomunikat("Radiotelefon", kto + ": " + tekst);
    }
    if (tekst == "ALARM") return;
    if (kto == KodStacji)
        NadawanieTF = std::max(NadawanieTF, CzasMowy(tekst));
    else
        OdbiorPociagu = std::max(OdbiorPociagu, CzasMowy(tekst));
    LampyRadia(NadawanieTF >= 1 || PulpitRadio.Wcisniety(KlawiszZew1) || PulpitRadio.Wcisniety(KlawiszZew3) ||
                   Zew != 0 || Alarm > 0,
               OdbiorPociagu > 0);
}

void HostRadia::LampyRadia(bool nadawanie, bool odbior) {
    const int klatka = nadawanie ? 2 : odbior ? 1 : 0;
    PulpitRadio.AnimacjaKlatka(LampaLED1, klatka);
    PulpitRadio.AnimacjaKlatka(LampaNadOdb, klatka);
    if (Alarm > 0)
        PulpitRadio.AnimacjaMigaj(LampaAlarm, false, 0);
    else
        PulpitRadio.AnimacjaKlatka(LampaAlarm, 2);
    if (Zew > 0)
        PulpitRadio.AnimacjaKlatka(LampaZew, 2);
    else if (Zew < 0)
        PulpitRadio.AnimacjaKlatka(LampaZew, 3);
    else if (ZewPociagu != 0)
        PulpitRadio.AnimacjaMigaj(LampaZew, false, 0);
    else
        PulpitRadio.AnimacjaKlatka(LampaZew, 0);
}

void HostRadia::DodajKontaktRadiowy(const std::string& numer) {
    const int n = srk_.ZnajdzPociag(numer);
    if (n != -1) KontaktyRadiowe.push_back({srk_.NumerPociagu(n), CzasKontaktu});
}

void HostRadia::PulpitRadioWcisn(int klawisz) {
    switch (klawisz) {
        case KlawiszAlarm:
            if (Alarm != 0) {
                uslugi_.ZatrzymajDzwiek(DzwiekAlarm);
                Alarm = 0;
                LampyRadia(NadawanieTF >= 1 || Zew != 0, OdbiorPociagu > 0);
            } else {
                Alarm = 1100;
                uslugi_.GrajDzwiek(DzwiekAlarm);
                MowRadio("", "ALARM", false);
                // A call tone gives way at once: it ends in the next step.
                if (Zew > 0) Zew = 1;
                if (Zew < 0) Zew = -1;
                LampyRadia(true, OdbiorPociagu >= 1);
            }
            break;
        case KlawiszZew1:
        case KlawiszZew3:
            if (Alarm != 0 || Zew != 0) break;
            Zew = klawisz == KlawiszZew1 ? CzasZew : -CzasZew;
            uslugi_.GrajDzwiek(klawisz == KlawiszZew1 ? DzwiekZew1 : DzwiekZew3);
            LampyRadia(true, OdbiorPociagu >= 1);
            break;
        default:
            break;
    }
}

void HostRadia::KrokRadia(int dt) {
    if (OdliczDo(OdbiorPociagu, dt, 0)) LampyRadia(NadawanieTF > 0 || Zew != 0 || Alarm > 0, false);
    if (OdliczDo(NadawanieTF, dt, 0) && Zew == 0 && Alarm <= 0) LampyRadia(false, OdbiorPociagu > 0);
    // The alarm's sound and lamp stay on after the radio-stop until the key
    // is pressed again.
    if (OdliczDo(Alarm, dt, 1)) srk_.RadioStop();
    if (OdliczDo(AktywnoscRadia, dt, 0) && !Log.empty()) {
        Log.push_back({});
        zmiana();
    }
    PostarzListe(KontaktyRadiowe, dt);
    PostarzListe(ZapowiedzianeO, dt);
    PostarzListe(ZapowiedzianeS, dt);
    PostarzListe(ZapowiedzianeN, dt);
    krokZewuStacji(dt);
    krokZewuPociagu(dt);
    KrokPunktow(dt);
}

void HostRadia::krokZewuStacji(int dt) {
    // A tone lasts while its key is held, then one tone's length more.
    if (Zew > 0) {
        if (!(PulpitRadio.Wcisniety(KlawiszZew1) && Zew >= CzasZew)) Zew = std::max(0, Zew - dt);
        if (Zew == 0) {
            uslugi_.ZatrzymajDzwiek(DzwiekZew1);
            LampyRadia(NadawanieTF > 0 || Alarm > 0, OdbiorPociagu > 0);
        }
    } else if (Zew < 0) {
        if (!(PulpitRadio.Wcisniety(KlawiszZew3) && Zew <= -CzasZew)) Zew = std::min(0, Zew + dt);
        if (Zew == 0) {
            // The drivers ring with the same sound: a ring that sounds keeps it.
            if (ZewPociagu == 0 || ZewPociagu >= 10000) uslugi_.ZatrzymajDzwiek(DzwiekZew3);
            LampyRadia(NadawanieTF > 0 || Alarm > 0, OdbiorPociagu > 0);
        }
    }
}

void HostRadia::trzask() {
    if (Zew < 0) return;
    uslugi_.ZatrzymajDzwiek(DzwiekZew3);
    uslugi_.GrajDzwiek(DzwiekTrzask);
}

// A ring is a tone and a click; a double ring starts negative, pauses
// 600 ms at 10600 and rings again if the radio is still free; after the
// last tone the sequencer holds 3 s of quiet from 23000 (2.4 s from 22400
// when the second tone found the radio busy) and ends at 0.
void HostRadia::krokZewuPociagu(int dt) {
    if (ZewPociagu > 20000) {
        if (OdliczDo(ZewPociagu, dt, 20000)) {
            ZewPociagu = 0;
            LampyRadia(NadawanieTF > 0 || Zew != 0 || Alarm > 0, OdbiorPociagu > 0);
        }
    } else if (ZewPociagu > 10000) {
        if (!OdliczDo(ZewPociagu, dt, 10000)) return;
        if (RadioWolne()) {
            uslugi_.OgraniczPredkosc();
            uslugi_.GrajDzwiek(DzwiekZew3);
            ZewPociagu = OdbiorPociagu = 1000 + los_.next(300);
            LampyRadia(false, true);
        } else {
            ZewPociagu = 22400;
        }
    } else if (ZewPociagu > 0) {
        if (OdliczDo(ZewPociagu, dt, 0)) {
            trzask();
            ZewPociagu = 23000;
        }
    } else if (ZewPociagu < 0) {
        ZewPociagu = std::min(0, ZewPociagu + dt);
        if (ZewPociagu == 0) {
            trzask();
            ZewPociagu = 10600;
        }
    }
}

void HostRadia::Wyczyoknorozmowyradio1Click() {
    if (!uslugi_.Potwierdz("Potwierdzenie", "Czy na pewno wyczyścić okno rozmowy radiotelefonu?")) return;
    Log.clear();
    zmiana();
}

void HostRadia::UstawNumer(const std::string& tekst) { Edit5 = tekst; }

void HostRadia::wpiszNumer(const std::string& numer) {
    if (FokusNumeru) return;
    Edit5 = numer;
    zmiana();
}

bool HostRadia::wKontakcie(const std::string& numer) const {
    return std::any_of(KontaktyRadiowe.begin(), KontaktyRadiowe.end(),
                       [&](const TStrInt& k) { return k.Numer == numer; });
}

bool HostRadia::wRozkladzie(const std::string& numer) const {
    return std::any_of(parametry_.begin(), parametry_.end(), [&](const TParamPoc& p) { return p.Numer == numer; });
}

}  // namespace nemb
