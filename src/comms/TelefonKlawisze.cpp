// The key panel "KTE": a line key picks a line up or hangs it up, 'PO' and
// 'PD' ring the far end of the one line picked up; the lamps and tones show
// it. Also the flags of the fields the user edits.
#include <algorithm>

#include "comms/HostTelefonu.h"
#include "common/Random.h"
#include "desk/Pulpit.h"

namespace nemb {

int HostTelefonu::podniesione() const {
    return static_cast<int>(std::count_if(LinieTel.begin(), LinieTel.end(), [](const TLink& l) { return l.Podniesiona; }));
}

void HostTelefonu::lampy() {
    for (int n = 0; n < LiczbaLinii; ++n) {
        const TLink& l = LinieTel[static_cast<std::size_t>(n)];
        // With two lines lifted their lamps blink like a ringing one, so the caller must update
        // DwieLinie before calling this.
        if (l.Dzwoni || (l.Podniesiona && DwieLinie))
            PulpitTel.AnimacjaMigaj(n, true, 0);
        else if (l.Podniesiona)
            PulpitTel.AnimacjaWlacz(n);
        else
            PulpitTel.AnimacjaWylacz(n);
    }
}

void HostTelefonu::PulpitTelWcisn(int klawisz) {
    NumerRecznie = false;
    if (klawisz >= PierwszyKlawiszLinii && klawisz < PierwszyKlawiszLinii + LiczbaLinii) {
        TLink& l = LinieTel[static_cast<std::size_t>(klawisz - PierwszyKlawiszLinii)];
        // A line without a name has a dead key.
        if (l.Nazwa.empty()) return;
        // Remembered before the toggle, because hanging up needs clearing just when a call was in
        // progress.
        const bool byla = l.Rozmowa;
        l.Podniesiona = !l.Podniesiona;
        if (l.Podniesiona) l.Dzwoni = false;
        if (byla && !l.Podniesiona) {
            l.Rozmowa = false;
            // The call is over without the goodbye, so the next press of action 0 must not say it.
            if (KoniecNaPrzycisku) KoniecNaPrzycisku = false;
            WyczyscDyktowane();
            // What belongs to a call waits for the line to ring again.
            std::erase_if(l.Kolejka, [](const TWypowiedzTel& w) { return !w.Wywolanie; });
            // A queued ring keeps its remaining delay; the delay is reset when nothing is left to
            // say.
            if (l.Kolejka.empty()) l.DoWypowiedzi = 0;
            zmiana();
        }
        // Hanging up sets a random wait, from 60000 for a draw of 0 to 299000 for a draw of 239.
        // Lifting the line sets it to 0.
        l.DoPonowienia = l.Podniesiona ? 0 : (los_.next(240) + 60) * 1000;
        const int ile = podniesione();
        if (ile >= 2) {
            if (!uslugi_.DzwiekGra(DzwiekDwochLinii)) uslugi_.GrajDzwiek(DzwiekDwochLinii);
        } else {
            uslugi_.ZatrzymajDzwiek(DzwiekDwochLinii);
        }
        // Set before lampy, which reads it to choose between steady and blinking lamps.
        DwieLinie = ile >= 2;
        lampy();
        const bool dzwoni = std::any_of(LinieTel.begin(), LinieTel.end(), [](const TLink& x) { return x.Dzwoni; });
        // The bell needs a ringing line and no line lifted, so picking up any line silences it
        // even if another still rings.
        if (dzwoni && ile == 0) {
            if (!uslugi_.DzwiekGra(DzwiekDzwonka)) uslugi_.GrajDzwiek(DzwiekDzwonka);
        } else {
            uslugi_.ZatrzymajDzwiek(DzwiekDzwonka);
        }
        return;
    }
    if (klawisz != KlawiszPO && klawisz != KlawiszPD) return;
    if (podniesione() != 1) return;
    // The tone starts even if a call is already open, and lasts until PulpitTelZwoln stops it;
    // just the ringing below is skipped.
    uslugi_.GrajDzwiek(DzwiekPrzerywacza);
    const auto it = std::find_if(LinieTel.begin(), LinieTel.end(), [](const TLink& l) { return l.Podniesiona; });
    if (it->Rozmowa) return;
    const auto zadzwon = [](RozmowcaPostu* p) {
        if (p) p->Wywolanie();
    };
    switch (it - LinieTel.begin()) {
        case 0: zadzwon(posty_.DEDIDO); break;
        case 3: zadzwon(posty_.PostSKPTW); break;
        case 5: zadzwon(posty_.TestowoW); break;
        case 6: zadzwon(posty_.TestowoZ); break;
        case 9:
            zadzwon(posty_.Wilamowice);
            zadzwon(posty_.Tecza);
            break;
        default: break;
    }
}

void HostTelefonu::PulpitTelZwoln(int klawisz) {
    if (klawisz == KlawiszPO || klawisz == KlawiszPD) uslugi_.ZatrzymajDzwiek(DzwiekPrzerywacza);
}

void HostTelefonu::UstawPole(Pole p, const std::string& tekst) {
    if (Pola[p] == tekst) return;
    Pola[p] = tekst;
    // A changed time takes the extra step through Edit2Change; equal text returns earlier and
    // triggers nothing.
    if (p == Godzina) Edit2Change();
}

void HostTelefonu::WyczyscFormularz(const std::string& czas) {
    for (Pole p : {Numer, Powod, Tor}) wyczysc(p);
    // The time is written directly, not through UstawPole, so resetting the form does not run
    // Edit2Change.
    if (Pola[Godzina] != czas) {
        Pola[Godzina] = czas;
        zmiana();
    }
}

void HostTelefonu::PageControl1Change(bool lacznosc, bool zachowajCzas) {
    StronaLacznosci = lacznosc;
    // Unless the caller asks to keep the time, changing the page drops the mark that it was
    // entered by hand.
    if (!zachowajCzas) CzasRecznie = false;
}

void HostTelefonu::Wyczyoknorozmowytel1Click() {
    if (!uslugi_.Potwierdz("Potwierdzenie", "Czy na pewno wyczyścić okno rozmowy telefonu?")) return;
    Log.clear();
    // The last utterance goes with the log, so neither outlives a confirmed clearing.
    OstatniaWypowiedz.clear();
    zmiana();
}

}  // namespace nemb
