// The terminal's per-tick step: the warning window's picture, the input,
// the tabs, every crossing's timers, the commands of the crossing shown,
// the alarm acknowledgement, the clock and the repaint.
#include <algorithm>

#include "common/TimeTexts.h"
#include "line/HostRASP.h"

namespace nemb {

namespace {

// The order in which a step runs the selection timers down.
constexpr TPolecenieRASP KolejnoscTimerow[] = {TPolecenieRASP::Lokalne, TPolecenieRASP::Automat,
                                               TPolecenieRASP::Zerowanie, TPolecenieRASP::ZalT1,
                                               TPolecenieRASP::ZalT2, TPolecenieRASP::WylT1,
                                               TPolecenieRASP::WylT2};

// Handles only the three commands that need confirming: all but the two ZalT ones land on
// CzekaZerowanie, so krokPolecen tests o.potwierdzenie before it asks here.
bool& Czeka(TStanRASP& s, TPolecenieRASP p) {
    return p == TPolecenieRASP::ZalT1 ? s.CzekaZalT1 : p == TPolecenieRASP::ZalT2 ? s.CzekaZalT2 : s.CzekaZerowanie;
}

// Run before a new wait is set and on a change of tab, so one command at most waits and a
// confirmation cannot reach a crossing chosen later.
void KasujCzekanie(TStanRASP& s) { s.CzekaZalT1 = s.CzekaZalT2 = s.CzekaZerowanie = false; }

// A command can be selected only where it would change something: sensors already on cannot be
// switched on again, and track 2 needs DwaTory. A reset is refused while tDiagnostyka is negative
// (waiting) or positive (running).
bool MoznaWybrac(const TPrzejazdRASP& p, TPolecenieRASP c) {
    switch (c) {
        case TPolecenieRASP::Lokalne: return !p.Lokalne;
        case TPolecenieRASP::Automat: return p.Lokalne;
        case TPolecenieRASP::WylT1: return p.CzujnikiT1;
        case TPolecenieRASP::WylT2: return p.DwaTory && p.CzujnikiT2;
        case TPolecenieRASP::ZalT1: return !p.CzujnikiT1;
        case TPolecenieRASP::ZalT2: return p.DwaTory && !p.CzujnikiT2;
        case TPolecenieRASP::Zerowanie: return p.tDiagnostyka == 0 && !p.WybZerowanie;
    }
    return false;
}

bool CosWybrane(const TPrzejazdRASP& p) {
    return std::any_of(PoleceniaRASP.begin(), PoleceniaRASP.end(), [&](const auto& o) { return p.*o.wybrane; });
}

// A timer above 0 runs down; true when it has just reached 0.
bool OdliczObsluz(std::int32_t& t, int dt) {
    // A timer at 0 is idle, so its end is reported once: 300 with dt 500 gives 0 and true, the
    // next call false. Negative values are left alone, which tDiagnostyka relies on.
    if (t <= 0) return false;
    t = std::max(0, t - dt);
    return t == 0;
}

}  // namespace

void HostRASP::RASPObsluz(int dt, bool pokazany) {
    TStanRASP& s = Stan;
    // 1. The warning window's text, once.
    if (s.RysujUwage) {
        s.RysujUwage = false;
        if (Okno) Okno->RysujUwage();
    }

    // 2. Input: edges only while the page is shown; the last states always.
    const TWejscieRASP& w = Wejscie;
    // A click is the step in which the button goes down. The last state is stored on a hidden page
    // too, so a button already held when the page appears is no click.
    const bool lewyKlik = pokazany && w.Lewy && !s.BylLewy;
    s.BylLewy = w.Lewy;
    const bool prawyKlik = pokazany && w.Prawy && !s.BylPrawy;
    s.BylPrawy = w.Prawy;
    const bool ctrl = pokazany && (w.LewyCtrl || w.PrawyCtrl);
    const bool escape = pokazany && w.Escape;
    const bool enter = pokazany && w.Enter && !s.BylEnter;
    s.BylEnter = w.Enter;

    // 3. Tabs.
    if (lewyKlik) {
        if (ZakladkaWszystkie(Wysokosc).Zawiera(w.x, w.y)) {
            // Crossings are numbered from 1; 0 stands for the overview.
            s.Wybrany = 0;
            KasujCzekanie(s);
            s.Odswiez = true;
            if (Okno) Okno->MemoWidoczne(false);
        } else {
            for (int i = 1; i <= LiczbaPrzejazdowRASP; ++i) {
                if (!s.Przejazdy[static_cast<std::size_t>(i - 1)].Skonfigurowany() ||
                    !ZakladkaPrzejazdu(i, Wysokosc).Zawiera(w.x, w.y))
                    continue;
                // A click on the tab already open keeps a pending confirmation.
                if (i != s.Wybrany) KasujCzekanie(s);
                s.Wybrany = static_cast<std::uint8_t>(i);
                s.Odswiez = true;
                if (Okno) {
                    Okno->MemoWidoczne(true);
                    Okno->MemoTekst(RASPZdarzenia[static_cast<std::size_t>(i - 1)]);
                }
            }
        }
    }

    // 4. Every crossing's timers.
    krokTimerow(dt, escape);
    // 5. Commands of the crossing shown.
    krokPolecen(prawyKlik, ctrl, enter);
    // 6. Alarm acknowledgement.
    krokPotwierdzenia(lewyKlik || prawyKlik, ctrl, enter);
    // 7. The clock, 8. blinking.
    krokMrugania(krokZegara(dt));

    // 9. Painting, only while the page is shown.
    if (s.Odswiez && pokazany) {
        // While the page is hidden the flag stays set, so the first step with the page shown
        // paints whatever changed meanwhile.
        s.Odswiez = false;
        if (Okno) Okno->Maluj();
    }
}

// Sizes below the screen's minimum are raised to it. The step with dt 0 repaints at once without
// moving a timer, though it does take in the current input.
void HostRASP::ZmianaRozmiaru(int w, int h) {
    Szerokosc = std::max(w, SzerokoscEkranuRASP);
    Wysokosc = std::max(h, WysokoscEkranuRASP);
    if (StronaPokazana) {
        Stan.Odswiez = true;
        RASPObsluz(0, true);
    }
}

// Runs for every crossing, shown or not, so selections, diagnoses and alarms expire behind other
// tabs too.
void HostRASP::krokTimerow(int dt, bool escape) {
    for (int k = 1; k <= LiczbaPrzejazdowRASP; ++k) {
        TPrzejazdRASP& p = Stan.Przejazdy[static_cast<std::size_t>(k - 1)];
        for (TPolecenieRASP c : KolejnoscTimerow) {
            const TOpisPoleceniaRASP& o = OpisPolecenia(c);
            std::int32_t& t = p.*o.czas;
            if (t <= 0) continue;
            // Escape ends every running selection on all crossings in this step; otherwise the
            // selection lapses by itself. The two cases differ only in the event line.
            t = escape ? 0 : std::max(0, t - dt);
            if (t != 0) continue;
            p.*o.wybrane = false;
            Stan.Odswiez = true;
            RASPDopisz(k, std::string(escape ? "Anulowano polecenie: " : "Automatycznie anulowano polecenie: ") + o.nazwa,
                       'P');
        }
        if (OdliczObsluz(p.tLokalne, dt)) {
            // When local control times out the crossing returns to automatic by itself. A selected
            // Automat command has nothing left to do, so it is dropped with its timer and logs no
            // cancellation.
            p.Lokalne = p.WybAutomat = false;
            p.tWybAutomat = 0;
            Stan.Odswiez = true;
        }
        if (OdliczObsluz(p.tDiagnostyka, dt)) RASPDopisz(k, "Koniec diagnostyki błędów systemu po wyzerowaniu", 'Z');
        // The sign tells the phase: below 0 waits for the diagnosis, above 0 runs it. With -300
        // left and dt 500 the value stops at 0 and becomes CzasDiagnostyki, which starts to count
        // in the next step because the running phase was handled above.
        if (p.tDiagnostyka < 0) {
            p.tDiagnostyka = std::min(0, p.tDiagnostyka + dt);
            if (p.tDiagnostyka == 0) {
                p.tDiagnostyka = CzasDiagnostyki;
                RASPDopisz(k, "Początek diagnostyki błędów systemu po wyzerowaniu", 'Z');
            }
        }
        for (std::int32_t* a : {&p.tAlarmI, &p.tAlarmII}) {
            // 0 is no alarm, above 1 counts down, and 1 is expired but still unacknowledged.
            // Stopping at 1 writes the event once and keeps the alarm open for krokPotwierdzenia:
            // 400 with dt 500 gives 1.
            if (*a <= 1) continue;
            *a = std::max(1, *a - dt);
            if (*a == 1) RASPDopisz(k, "Brak potwierdzenia usterki", 'Z');
        }
    }
}

// Selecting changes nothing at the crossing yet. It starts CzasWyboru, within which Enter must
// issue the command through nadaj, or krokTimerow cancels it.
void HostRASP::wybierz(int k, TPrzejazdRASP& p, const TOpisPoleceniaRASP& o) {
    p.*o.wybrane = true;
    p.*o.czas = CzasWyboru;
    Stan.Odswiez = true;
    RASPDopisz(k, std::string("Wybrano polecenie: ") + o.nazwa, 'P');
}

void HostRASP::nadaj(int k, TPrzejazdRASP& p, const TOpisPoleceniaRASP& o) {
    // Flag and timer are cleared together; a timer left running would later log a cancellation of
    // a command already issued.
    p.*o.wybrane = false;
    p.*o.czas = 0;
    switch (o.polecenie) {
        case TPolecenieRASP::Lokalne:
            p.Lokalne = true;
            p.tLokalne = CzasLokalnego;
            break;
        case TPolecenieRASP::Automat: p.Lokalne = false; break;
        case TPolecenieRASP::WylT1:
            p.CzujnikiT1 = false;
            KM72034.WylaczCzujniki(1);
            break;
        case TPolecenieRASP::WylT2:
            p.CzujnikiT2 = false;
            KM72034.WylaczCzujniki(2);
            break;
        case TPolecenieRASP::ZalT1:
            p.CzujnikiT1 = true;
            KM72034.WlaczCzujniki(1);
            break;
        case TPolecenieRASP::ZalT2:
            p.CzujnikiT2 = true;
            KM72034.WlaczCzujniki(2);
            break;
        case TPolecenieRASP::Zerowanie:
            p.Wyzerowanie = true;
            // The negative value starts the waiting phase, which krokTimerow later turns into the
            // diagnosis itself.
            p.tDiagnostyka = -CzekanieDiagnostyki;
            KM72034.Zeruj();
            break;
    }
    Stan.Odswiez = true;
    RASPDopisz(k, std::string("Nadano polecenie: ") + o.nazwa, 'P');
    RASPDopisz(k, o.zdarzenie, 'Z');
}

// Ctrl with a right click on a button selects a command, directly or after the warning window is
// confirmed, and Enter issues it. On the overview there is no crossing to command, so nothing
// happens.
void HostRASP::krokPolecen(bool prawyKlik, bool ctrl, bool enter) {
    TPrzejazdRASP* p = Stan.Pokazany();
    if (!p) return;
    const int k = Stan.Wybrany;
    for (const TOpisPoleceniaRASP& o : PoleceniaRASP) {
        if (prawyKlik && ctrl && o.obszar.Zawiera(Wejscie.x, Wejscie.y) && MoznaWybrac(*p, o.polecenie)) {
            if (o.potwierdzenie) {
                KasujCzekanie(Stan);
                Czeka(Stan, o.polecenie) = true;
                if (Okno) Okno->PokazUwage();
            } else {
                wybierz(k, *p, o);
            }
        }
        if (o.potwierdzenie && Czeka(Stan, o.polecenie) && RASPPotwierdzenie) {
            // The confirmation is used up here, so that one confirmation selects one command.
            RASPPotwierdzenie = false;
            wybierz(k, *p, o);
        }
        // Tested after the selection, so Enter arriving in the same step issues a command selected
        // just above.
        if (enter && p->*o.wybrane) nadaj(k, *p, o);
    }
}

void HostRASP::krokPotwierdzenia(bool klik, bool ctrl, bool enter) {
    TPrzejazdRASP* p = Stan.Pokazany();
    if (!p || (p->tAlarmI <= 0 && p->tAlarmII <= 0)) return;
    // Either Ctrl with Enter or a click of either button on the icon acknowledges, and both
    // categories are cleared together.
    if (!((enter && ctrl) || (klik && IkonaPotwierdzenia(Szerokosc).Zawiera(Wejscie.x, Wejscie.y)))) return;
    p->tAlarmI = p->tAlarmII = 0;
    RASPDopisz(Stan.Wybrany, "Zaakceptowano !", 'Z');
    const auto& pp = Stan.Przejazdy;
    // The sounds are shared by all crossings, so each stops only when no crossing has an open
    // alarm of its category. An expired alarm, at 1, still counts as open.
    if (std::all_of(pp.begin(), pp.end(), [](const auto& x) { return x.tAlarmI == 0; }))
        Uslugi.ZatrzymajDzwiek(Stan.DzwUsterkaI);
    if (std::all_of(pp.begin(), pp.end(), [](const auto& x) { return x.tAlarmII == 0; }))
        Uslugi.ZatrzymajDzwiek(Stan.DzwUsterkaII);
}

// Odliczanie falls through each second. The result is true twice in it, when the count passes
// below 500 and when it passes below 0, and this drives the blinking.
bool HostRASP::krokZegara(int dt) {
    TStanRASP& s = Stan;
    s.Odliczanie -= dt;
    // With dt 20, 510 becomes 490 and 490 + 20 reaches 500, so the half is reported in this step;
    // from 490 to 470 it is not.
    const bool polSekundy = s.Odliczanie < 0 || (s.Odliczanie < 500 && s.Odliczanie >= 0 && s.Odliczanie + dt >= 500);
    // A long step counts as one phase however many seconds it spans: -15 is raised to 985, -2300
    // to 700.
    if (s.Odliczanie < 0) {
        s.Faza = (s.Faza + 1) % 6;
        s.Odswiez = true;
        const double czas = SRK1.Czas();
        s.Zegar = DzienTygodnia(czas) + " " + CzasZSekundami(czas);
        const auto& pp = s.Przejazdy;
        if (SRK1.Tempo <= 1.0f && std::any_of(pp.begin(), pp.end(), [](const auto& x) { return x.Ostrzeganie; }))
            Uslugi.GrajDzwiek(s.DzwOstrzeganie);
        // Up by whole seconds until it is 0 or more.
        s.Odliczanie = ((s.Odliczanie % 1000) + 1000) % 1000;
    }
    return polSekundy;
}

// Asks for a repaint on the half-second only if something on the page blinks, so a still picture
// is not redrawn.
void HostRASP::krokMrugania(bool polSekundy) {
    if (!polSekundy) return;
    const auto& pp = Stan.Przejazdy;
    const bool usterkaI = std::any_of(pp.begin(), pp.end(), [](const auto& x) { return x.UsterkaI; });
    if (const TPrzejazdRASP* p = Stan.Pokazany()) {
        const bool mruga =
            std::any_of(p->SD.begin(), p->SD.end(), [](const auto& s) { return s.K1 || s.K2; }) ||
            std::any_of(p->Rg.begin(), p->Rg.end(), [](const auto& r) { return !r.Otw && !r.Zmk; }) ||
            CosWybrane(*p) || (p->Lokalne && p->tLokalne > 0) || usterkaI;
        if (mruga) Stan.Odswiez = true;
    } else if (usterkaI ||
               std::any_of(pp.begin(), pp.end(), [](const auto& x) { return x.tLokalne > 0; })) {
        Stan.Odswiez = true;
    }
}

}  // namespace nemb
