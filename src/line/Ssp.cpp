/*
 * Turns sensor pulses on two tracks into zone occupancy and direction, and from these runs a level
 * crossing's warning: road signals, bell, barriers and warning discs. Czujnik updates the track
 * and then calls Krok(0), so a pulse takes effect at once, while Krok with a positive dt also
 * moves the timers. Within a step the zones are settled before krokOstrzegania compares them with
 * Ostrzeganie, and the discs follow last. Commands go out through the OnSter callbacks, each
 * tested before it is called.
 */
#include "line/Ssp.h"

#include <algorithm>
#include <charconv>

#include "common/Rounding.h"

namespace nemb {

namespace {

// Hold time of a sensor position on crossings without axle counting: the
// zone ends this long after the last axle passed the road.
constexpr std::int32_t CzasCzujnika = 5000;
// How long a disc waits before it changes from one lit aspect to the other
// or goes dark.
constexpr std::int32_t ZwlokaToP = 500;

// Seconds as whole milliseconds, halves to even.
std::int32_t Ms(float s) { return static_cast<std::int32_t>(roundEven(static_cast<double>(s) * 1000.0)); }

// Counts a timer down; true on the step in which it runs out.
bool OdliczSsp(std::int32_t& t, int dt) {
    // The Krok(0) that follows each pulse must not end a timer, hence the test of dt.
    if (t <= 0 || dt <= 0) return false;
    t = std::max(0, t - dt);
    return t == 0;
}

// The whole text must be a number that fits an int. std::from_chars takes no leading plus, so it
// is skipped by hand: "+12" gives 12, while "12a" and " 12" are refused.
bool Calkowita(const std::string& s, int& v) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    const auto [k, ec] = std::from_chars(b, e, v);
    return b != e && ec == std::errc() && k == e;
}

}  // namespace

// Empty entries are kept because a sensor's place in the list is its position at the crossing:
// "5,,7" gives three entries, with 7 at position 2.
std::vector<std::string> WpisySSP(const std::string& lista) {
    std::vector<std::string> w;
    if (lista.empty()) return w;
    std::size_t od = 0;
    for (;;) {
        const std::size_t p = lista.find(',', od);
        w.push_back(lista.substr(od, p == std::string::npos ? std::string::npos : p - od));
        if (p == std::string::npos) break;
        od = p + 1;
    }
    return w;
}

// Entries that are not numbers are dropped and places shift, so this suits only lists whose order
// carries no meaning.
std::vector<int> ElementySSP(const std::string& lista) {
    std::vector<int> out;
    for (const std::string& w : WpisySSP(lista)) {
        int v = 0;
        if (Calkowita(w, v)) out.push_back(v);
    }
    return out;
}

// ---- Sensors ----

TSSP::TMiejsce TSSP::ZnajdzCzujnik(int n) const {
    // Entries are compared as text, so "05" does not match sensor 5.
    const std::string tekst = std::to_string(n);
    const std::array<std::vector<std::string>, 2> listy{WpisySSP(U.Czujniki1), WpisySSP(U.Czujniki2)};
    TMiejsce m;
    // The road's own sensor is taken only when the pulse belongs nowhere
    // else: an index listed twice counts at the approach position.
    for (int t = 0; t < 2; ++t)
        for (std::size_t p = 0; p < listy[t].size(); ++p)
            if (p != 1 && listy[t][p] == tekst) m = {t, static_cast<int>(p)};
    if (m.tor < 0)
        for (int t = 0; t < 2 && m.tor < 0; ++t)
            if (listy[t].size() > 1 && listy[t][1] == tekst) m = {t, 1};
    return m;
}

void TSSP::Czujnik(int n, float v) {
    const TMiejsce m = ZnajdzCzujnik(n);
    // A track with its sensors switched off ignores the pulse, but the step below still runs.
    if (m.tor >= 0 && Tory[m.tor].CzujnikiWl) {
        TSSPTor& t = Tory[m.tor];
        if (TrzyCzujniki())
            czujnikPolozenie(t, m.poz, v);
        else if (LiczyOsie())
            czujnikOsie(t, m.poz, v);
    }
    Krok(0);
}

// Positions 0 and 2 are the outer sensors, 1 is the road. Direction P enters at 0 and N at 2. A
// hold time of 0 in lnCz means the sensor is free, and only a pulse on a free outer sensor can
// start an approach.
void TSSP::czujnikPolozenie(TSSPTor& t, int poz, float v) {
    // With this type the sign of v gives the direction; otherwise it is worked out from the order
    // in which the sensors are passed.
    const bool znak = U.Typ == Typ(TTypSSP::Znak);
    auto wejscie = [&](bool& kier) { kier = t.Strefa = t.Zbliz = true; };
    // A train of the other direction leaving, or this direction's train
    // backing out again.
    auto wyjscie = [&](bool& kierDalej, bool& kierWstecz) {
        if (kierDalej && !t.Strefa) kierDalej = false;
        if (kierWstecz) kierWstecz = t.Strefa = t.Zbliz = false;
    };
    switch (poz) {
        case 0:
            if (znak) {
                if (v > 0 && t.lnCz[0] == 0) wejscie(t.KierP);
                if (v < 0) wyjscie(t.KierN, t.KierP);
            } else if (t.KierN && !t.Strefa) {
                // A train of direction N leaves over sensor 0 after its zone has ended. The hold
                // time set below keeps its remaining axles from starting an approach in direction
                // P.
                t.KierN = false;
            } else if (t.lnCz[0] == 0 && !t.KierN) {
                wejscie(t.KierP);
            }
            t.lnCz[0] = CzasCzujnika;
            break;
        case 1:
            t.lnCz[1] = CzasCzujnika;
            t.Strefa = true;
            // With both outer sensors free, no part of the train is still approaching; the zone
            // itself stays occupied.
            if (t.lnCz[0] == 0 && t.lnCz[2] == 0) t.Zbliz = false;
            break;
        case 2:
            if (znak) {
                if (v < 0 && t.lnCz[2] == 0) wejscie(t.KierN);
                if (v > 0) wyjscie(t.KierP, t.KierN);
            } else if (t.KierP && !t.Strefa) {
                t.KierP = false;
            } else if (t.lnCz[2] == 0 && !t.KierP) {
                wejscie(t.KierN);
            }
            t.lnCz[2] = CzasCzujnika;
            break;
        default:
            break;
    }
}

void TSSP::czujnikOsie(TSSPTor& t, int poz, float v) {
    if (v == 0.0f || poz < 0 || poz > 3) return;
    const int d = v > 0 ? 1 : -1;
    // A section whose count is known to be wrong stays marked until Zeruj; adding axles to it
    // would make the mark look like a count.
    auto dodaj = [&](int sekcja, int ile) {
        if (t.LOsi[sekcja] != ZlaLiczbaOsi) t.LOsi[sekcja] += ile;
    };
    // The axle moves from the section before the sensor to the one after it.
    if (poz < 3) dodaj(poz, d);
    // Four sensors bound three sections. A positive pulse at sensor 1 adds an axle to section 1
    // and takes one from section 0; the outermost sensors change one section only.
    if (poz > 0) dodaj(poz - 1, -d);
}

void TSSP::WlaczCzujniki(int t) {
    if (t == 1 || t == 2) Tory[t - 1].CzujnikiWl = true;
}

// Only new pulses are stopped: zone flags and axle counts stay as they were. StanToP then holds
// kinds 0 and 2 of this track on.
void TSSP::WylaczCzujniki(int t) {
    if (t == 1 || t == 2) Tory[t - 1].CzujnikiWl = false;
}

// ---- The step ----

void TSSP::Krok(int dt) {
    krokKontroli(dt);
    if (TrzyCzujniki())
        for (TSSPTor& t : Tory) krokCzasowCzujnikow(t, dt);
    if (LiczyOsie())
        for (TSSPTor& t : Tory) krokStrefOsi(t);
    // The barrier timers run before the warning is decided, so a timer started in this step begins
    // to count in the next.
    krokRogatek(dt);
    krokOstrzegania();
    krokToP(0, dt);
    krokToP(1, dt);
}

void TSSP::krokCzasowCzujnikow(TSSPTor& t, int dt) {
    if (OdliczSsp(t.lnCz[0], dt) && t.lnCz[2] == 0 && t.lnCz[1] > 0) t.Zbliz = false;
    // The zone ends but the direction stays set, so that the outer sensor on the way out
    // recognises the leaving train.
    if (OdliczSsp(t.lnCz[1], dt)) t.Zbliz = t.Strefa = false;
    if (OdliczSsp(t.lnCz[2], dt) && t.lnCz[0] == 0 && t.lnCz[1] > 0) t.Zbliz = false;
}

void TSSP::krokStrefOsi(TSSPTor& t) {
    auto& l = t.LOsi;
    // A count below zero: the sensors either side of the section missed
    // axles; an outer section then keeps the zone occupied until reset.
    for (int s = 0; s < 3; ++s) {
        if (l[s] >= 0) continue;
        l[s] = ZlaLiczbaOsi;
        t.UsterkaCz[s] = t.UsterkaCz[s + 1] = true;
        if (s != 1) t.Strefa = t.Zbliz = true;
    }
    // ZajSekc holds the last step's occupancy, so these two are true only in the step in which a
    // section fills or empties.
    auto zajeta = [&](int s) { return l[s] > 0 && !t.ZajSekc[s]; };
    auto wolna = [&](int s) { return t.ZajSekc[s] && l[s] == 0; };
    if (zajeta(0) && !t.KierN) t.KierP = t.Strefa = t.Zbliz = true;
    // A train of direction P going forward leaves section 0 with axles already in section 1. If
    // section 1 is empty, the train has backed out and the approach is cancelled. Section 2
    // mirrors this for direction N.
    if (wolna(0)) {
        if (t.KierN && !t.Strefa) t.KierN = false;
        else if (t.KierP && l[1] == 0) t.KierP = t.Strefa = t.Zbliz = false;
    }
    // The road's section changes only with a train in an approach section;
    // anything else means its sensors miscounted.
    auto zPodejscia = [&] { return (l[0] > 0 || l[2] > 0) && (t.KierP || t.KierN); };
    if (zajeta(1)) {
        if (zPodejscia()) t.Zbliz = false;
        else t.UsterkaCz[1] = t.UsterkaCz[2] = true;
    }
    if (wolna(1)) {
        // The zone ends as soon as the road is clear, while the direction stays until the section
        // on the far side empties.
        if (zPodejscia()) t.Strefa = t.Zbliz = false;
        else t.UsterkaCz[1] = t.UsterkaCz[2] = true;
    }
    if (zajeta(2) && !t.KierP) t.KierN = t.Strefa = t.Zbliz = true;
    if (wolna(2)) {
        if (t.KierP && !t.Strefa) t.KierP = false;
        else if (t.KierN && l[1] == 0) t.KierN = t.Strefa = t.Zbliz = false;
    }
    for (int s = 0; s < 3; ++s) t.ZajSekc[s] = l[s] > 0;
}

void TSSP::krokRogatek(int dt) {
    // Each command is checked against Ostrzeganie when its timer ends, so a closing left over from
    // an ended warning, or an opening during a new one, is not sent.
    if (OdliczSsp(lnzmkp, dt) && Ostrzeganie) SterujRogatkami(U.RogatkiP, true);
    if (OdliczSsp(lnzmkl, dt) && Ostrzeganie) SterujRogatkami(U.RogatkiL, true);
    OdliczSsp(lnzmk, dt);
    if (OdliczSsp(lnotwp, dt) && !Ostrzeganie) SterujRogatkami(U.RogatkiP, false);
    if (OdliczSsp(lnotwl, dt) && !Ostrzeganie) SterujRogatkami(U.RogatkiL, false);
    if (OdliczSsp(lnzgsg, dt) && !Ostrzeganie) SterujSygnalizacja(false, false);
}

void TSSP::krokOstrzegania() {
    // The tracks are taken together: with a train on each, the warning lasts until both zones are
    // free.
    const bool strefa = Tory[0].Strefa || Tory[1].Strefa;
    const bool zbliz = Tory[0].Zbliz || Tory[1].Zbliz;
    if (strefa && !Ostrzeganie) StartOstrzegania();
    else if (!strefa && Ostrzeganie) KoniecOstrzegania();
    else if (!zbliz && Dzwonek) ZgasSygnalizacje();
}

void TSSP::StartOstrzegania() {
    Ostrzeganie = true;
    if (!U.RogatkiP.empty()) {
        // The extra millisecond makes a delay of 0 still fire, as a timer at 0 is idle. With a
        // delay of 8 s and a working time of 10 s, group P closes after 8001 ms, group L after
        // 18001, and lnzmk ends at 28101.
        lnzmkp = Ms(U.OpoznZmk) + 1;
        if (U.RogatkiL.empty()) {
            lnzmk = Ms(U.CzasPracyRg) + lnzmkp + 100;
        } else {
            lnzmkl = Ms(U.CzasPracyRg) + lnzmkp;
            lnzmk = Ms(U.CzasPracyRg) + lnzmkl + 100;
        }
        lnotwp = lnotwl = 0;
    }
    // A switch-off still pending from the previous warning would otherwise put the lights out
    // during this one.
    lnzgsg = 0;
    Dzwonek = true;
    SterujSygnalizacja(true, true);
}

void TSSP::ZgasSygnalizacje() {
    if (Tory[0].Zbliz || Tory[1].Zbliz) return;
    Dzwonek = false;
    // The bell stops here, but the lights stay on through the warning and until lnzgsg runs out.
    SterujSygnalizacja(Ostrzeganie || lnzgsg > 0, false);
}

void TSSP::KoniecOstrzegania() {
    // Called while Ostrzeganie is still true, so the bell can stop without the lights going out;
    // lnzgsg puts them out later.
    ZgasSygnalizacje();
    if (!Ostrzeganie) return;
    Ostrzeganie = false;
    lnzmkp = lnzmkl = lnzmk = 0;
    if (MaRogatki()) {
        // Group L opens first, group P one working time later.
        lnotwl = Ms(U.OpoznOtw) + 1;
        lnotwp = Ms(U.OpoznOtw) + 1;
        if (!U.RogatkiL.empty()) lnotwp = Ms(U.CzasPracyRg) + lnotwl;
        // The lights outlast the opening. With a delay of 2 s, a working time of 10 s and both
        // groups, L opens after 2001 ms, P after 12001, and the lights go out after 22101.
        lnzgsg = Ms(U.CzasPracyRg) + lnotwp + 100;
    } else {
        lnzgsg = Ms(U.OpoznOtw) + 1;
    }
}

void TSSP::SterujRogatkami(const std::string& lista, bool zmk) {
    if (!OnSterRg) return;
    for (int n : ElementySSP(lista)) OnSterRg(n, zmk);
}

void TSSP::SterujSygnalizacja(bool swiatla, bool dzwonek) {
    if (OnSterSD)
        for (int n : ElementySSP(U.SygnD)) OnSterSD(n, swiatla);
    if (OnSterDzw) OnSterDzw(dzwonek);
}

// ---- Warning discs ----

bool TSSP::StanToP(int t, int rodzaj) const {
    auto podejscie = [&](int tor, bool p) {
        const TSSPTor& x = Tory[tor];
        // With axle counting the approach ends for the discs when the train reaches the road;
        // otherwise it lasts as long as the zone.
        return (p ? x.KierP : x.KierN) && x.Strefa && (!LiczyOsie() || x.Zbliz);
    };
    // Kinds 0 and 1 are direction P, 2 and 3 direction N; synchronised
    // discs all follow any approach on either track.
    const bool zblizenie = U.ZsynchrToP ? podejscie(0, true) || podejscie(0, false) || podejscie(1, true) ||
                                              podejscie(1, false)
                                        : podejscie(t, rodzaj < 2);
    if (rodzaj == 1 || rodzaj == 3) return zblizenie;
    return (zblizenie && Ust1) || !Tory[t].CzujnikiWl;
}

void TSSP::SterujToP(int tor, int osp, bool p, bool n) {
    if (p && OnSterToPP) OnSterToPP(tor, osp);
    if (n && OnSterToPN) OnSterToPN(tor, osp);
}

void TSSP::krokToP(int t, int dt) {
    TSSPTor& x = Tory[t];
    const int tor = t + 1;
    // Sends the aspect held when the timer ends, so of several changes during the wait only the
    // last goes out.
    if (OdliczSsp(x.lnToPP, dt)) SterujToP(tor, x.ToPP, true, false);
    if (OdliczSsp(x.lnToPN, dt)) SterujToP(tor, x.ToPN, false, true);
    auto decyduj = [&](std::int32_t& stan, std::int32_t& czas, int rodzajPomar, int rodzajBialy) {
        int cel = 0;
        // The first kind wins when both apply.
        if (StanToP(t, rodzajPomar)) cel = 1;
        else if (StanToP(t, rodzajBialy)) cel = 2;
        if (cel == 0) {
            // The wait starts only on the change to dark; restarting it in each step would keep
            // the command from ever being sent.
            if (stan != 0) {
                stan = 0;
                czas = ZwlokaToP;
            }
            return;
        }
        // From dark the full OpoznToP applies. Between lit aspects a longer wait already running
        // is kept: 2000 ms stays 2000, while 0 becomes 500.
        if (stan == 0) czas = Ms(U.OpoznToP) + 1;
        else if (stan != cel) czas = std::max(czas, ZwlokaToP);
        stan = cel;
    };
    decyduj(x.ToPP, x.lnToPP, 0, 1);
    decyduj(x.ToPN, x.lnToPN, 2, 3);
}

// ---- Reset ----

void TSSP::Zeruj() {
    // Ostrzeganie is left as it is: with the zones cleared below, the next krokOstrzegania ends a
    // running warning in the usual way, with its opening delays.
    lnzmkp = lnzmkl = lnzmk = 0;
    for (TSSPTor& t : Tory) {
        t.Strefa = t.Zbliz = t.KierP = t.KierN = false;
        // The timers run with the aspect set to 0, so both discs are sent dark after the wait even
        // if they were dark before.
        t.lnToPP = t.lnToPN = ZwlokaToP;
        t.ToPP = t.ToPN = 0;
        t.lnCz = {};
        t.LOsi = {};
        t.ZajSekc = {};
        t.UsterkaCz = {};
    }
    // Barriers left faulty reopen on the next step unless a warning runs.
    if ((UsterkaRgI || UsterkaRgII) && lnotwp == 0 && lnotwl == 0) {
        lnotwl = 1;
        lnotwp = U.RogatkiL.empty() ? 1 : Ms(U.CzasPracyRg) + 1;
    }
}

}  // namespace nemb
