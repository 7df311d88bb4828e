// Colour-light signals: commanded aspects after their delay, lamps with their
// defects, the drivers' indication and the detection the interlocking reads.
#include <algorithm>
#include <bit>

#include "engine/LightSignalRules.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

constexpr std::uint16_t CzasZmianyKomory = 500;  // ms a changed lamp is marked for drawing
constexpr std::int16_t CzasPodtrzymania = 1000;  // ms detection outlasts its lamps

// Counts a hold down while its flag is clear; true when it ran out just now.
bool OdliczPodtrzymanie(std::int16_t& podtrzymanie, bool flaga, int dt) {
    // While the flag is set the hold stays at its full value, so the time runs only from the
    // moment the lamps go out. A hold already at zero returns false, which makes the end reported
    // once.
    if (podtrzymanie <= 0 || flaga) return false;
    // Clamped at zero so a long step cannot leave a negative hold. From 1000 with steps of 300 it
    // goes 700, 400, 100, 0, and the fourth call returns true.
    podtrzymanie = static_cast<std::int16_t>(std::max(0, podtrzymanie - dt));
    return podtrzymanie == 0;
}

// Nothing for the step to do: no hold running down, no lamp change marked,
// no command waiting. Only a change of these (each made through a member
// that wakes the signal) can give it work again.
bool SygnalLBezczynny(const TSignalL& s) {
    // The same condition under which OdliczPodtrzymanie counts. A hold added to the step must be
    // added here too, or the signal would go to sleep with it still running.
    auto trzyma = [](std::int16_t podtrzymanie, bool flaga) { return podtrzymanie > 0 && !flaga; };
    if (trzyma(s.PodtrzymanieKpz, s.Kpz) || trzyma(s.PodtrzymanieKp, s.Kp) ||
        trzyma(s.PodtrzymanieKz, s.Kz) || trzyma(s.PodtrzymanieKvm, s.Kvm) ||
        trzyma(s.PodtrzymanieKv100, s.Kv100) || trzyma(s.PodtrzymanieKv40, s.Kv40) ||
        trzyma(s.PodtrzymanieKv60, s.Kv60))
        return false;
    for (std::uint16_t z : s.ZmianaKomory)
        if (z > 0) return false;
    return s.ZwlokaSterowania <= 0;
}

}  // namespace

// Marks every signal as having work, one bit each, with the number of words rounded up. For 70
// signals there are two words and the second keeps six bits, value 63.
void TSRK::ObudzSygnalyL() {
    const std::size_t n = SygnalyL.size();
    sygnalyLCzynne_.assign((n + 63) / 64, ~std::uint64_t{0});
    // Skipped for exact multiples of 64: the mask would come out as zero and wipe a full last
    // word, and with no signals there is no last word at all.
    if (n % 64 != 0) sygnalyLCzynne_.back() = (std::uint64_t{1} << (n % 64)) - 1;
    // KrokSygnalySwietlne compares this address and size to notice that the table was replaced and
    // the bits no longer match it.
    sygnalyLDane_ = SygnalyL.data();
    sygnalyLRozmiar_ = n;
}

void TSRK::ObudzSygnalL(int n) {
    const std::size_t i = static_cast<std::size_t>(n);
    // An index beyond the bit table is ignored; ObudzSygnalyL sets every bit whenever it builds
    // the table.
    if (n >= 0 && i / 64 < sygnalyLCzynne_.size()) sygnalyLCzynne_[i / 64] |= std::uint64_t{1} << (i % 64);
}

// Finds the first awake signal at or after `od`, or returns the table size when there is none,
// which ends the caller's loop.
std::size_t TSRK::CzynnySygnalL(std::size_t od) const {
    const std::size_t n = std::min(SygnalyL.size(), sygnalyLCzynne_.size() * 64);
    // Only the first word is masked from the middle; afterwards `od` sits on a word boundary and
    // the mask is full. From 70, bits 0 to 5 of word 1 are dropped, and if the next set bit is bit
    // 3 of word 2 the result is 131.
    for (std::size_t w = od / 64; od < n; od = ++w * 64) {
        const std::uint64_t bity = sygnalyLCzynne_[w] & (~std::uint64_t{0} << (od % 64));
        if (bity == 0) continue;
        const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(bity));
        return i < n ? i : SygnalyL.size();
    }
    return SygnalyL.size();
}

// Gives a signal its first aspect at once, without the delay of UstawSterowanieSygnalu.
void TSRK::InicjujSygnalL(int n) {
    const TSignalL& s = SygnalyL[n];
    const int typ = s.Typ;
    if (typ < 10 || (typ >= 20 && typ <= 59)) {
        // Lit with no route and nothing known of the next signal, so KomoryAspektu picks the
        // resting lamp: red, steady orange or blue, depending on the layout.
        UstawSygnal(n, true, false, false, false, false, false, false, false, false, false, false);
    } else if (typ == 81 || typ == 82) {
        // Lights the middle three chambers; for type 81 this matches none of the four patterns and
        // reads as 780.
        UstawKomory(n, {0, 0, KodBialy, KodBialy, KodBialy, 0, 0, 0, 0}, -1, -1);
    } else {
        UstawKomory(n, {0, 0, 0, 0, 0, 0, 0, 0, 0}, -1, -1);
    }
}

// Only records the command and starts its delay. The lamps change when KrokSygnalySwietlne has
// counted the delay down and calls UstawSygnal.
void TSRK::UstawSterowanieSygnalu(int n, bool zapalony, bool drogaVmax, bool droga100,
                                  bool droga60, bool droga40, bool nastepnyVmax, bool nastepny100,
                                  bool nastepny60, bool manewrowy, bool w24, int zwloka,
                                  std::int16_t faza) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    TSignalL& s = SygnalyL[n];
    // The phase is part of the comparison, so the same aspect with another phase counts as a new
    // command.
    if (faza == s.FazaZadana && zapalony == s.Zapalony && drogaVmax == s.DrogaVmax &&
        droga100 == s.Droga100 && droga60 == s.Droga60 && droga40 == s.Droga40 &&
        nastepnyVmax == s.NastepnyVmax && nastepny100 == s.Nastepny100 &&
        nastepny60 == s.Nastepny60 && manewrowy == s.Manewrowy && w24 == s.W24)
        return;  // a repeated command leaves a running delay alone
    s.Zapalony = zapalony;
    s.DrogaVmax = drogaVmax;
    s.Droga100 = droga100;
    s.Droga60 = droga60;
    s.Droga40 = droga40;
    s.NastepnyVmax = nastepnyVmax;
    s.Nastepny100 = nastepny100;
    s.Nastepny60 = nastepny60;
    s.Manewrowy = manewrowy;
    s.W24 = w24;
    s.FazaZadana = faza;
    // At least 1, because zero means that no command is waiting and the step would never apply it.
    s.ZwlokaSterowania = std::max(1, zwloka);
    ObudzSygnalL(n);
}

// Sz has no comparison with the former state, so each call leads to a new evaluation. The step
// applies the whole stored command, so a main command still waiting takes effect together with it.
void TSRK::UstawSz(int n, bool wlaczony, bool w24, std::int16_t faza) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    TSignalL& s = SygnalyL[n];
    s.Sz = wlaczony;
    s.SzW24 = w24;
    s.FazaSzZadana = faza;
    s.ZwlokaSterowania = 1;
    ObudzSygnalL(n);
}

void TSRK::KrokSygnalySwietlne(int dt) {
    // Only the signals with something to do are visited, in table order as
    // a sweep of all would: one woken by a handler further on in the table
    // is still visited in this pass.
    if (SygnalyL.data() != sygnalyLDane_ || SygnalyL.size() != sygnalyLRozmiar_) ObudzSygnalyL();
    // The search goes on from j + 1 after each visit, so a signal woken earlier in the table waits
    // for the next step.
    for (std::size_t j = CzynnySygnalL(0); j < SygnalyL.size(); j = CzynnySygnalL(j + 1)) {
        const int i = static_cast<int>(j);
        TSignalL& s = SygnalyL[j];
        // Collected with |= and not ||, because every hold must be counted in each step; || would
        // skip the rest after the first one that ran out.
        bool koniec = false;
        koniec |= OdliczPodtrzymanie(s.PodtrzymanieKpz, s.Kpz, dt);
        koniec |= OdliczPodtrzymanie(s.PodtrzymanieKp, s.Kp, dt);
        koniec |= OdliczPodtrzymanie(s.PodtrzymanieKz, s.Kz, dt);
        koniec |= OdliczPodtrzymanie(s.PodtrzymanieKvm, s.Kvm, dt);
        koniec |= OdliczPodtrzymanie(s.PodtrzymanieKv100, s.Kv100, dt);
        koniec |= OdliczPodtrzymanie(s.PodtrzymanieKv40, s.Kv40, dt);
        koniec |= OdliczPodtrzymanie(s.PodtrzymanieKv60, s.Kv60, dt);
        // The forced evaluation reports the drop of what the hold kept.
        if (koniec) AktualizujSygnal(i, true);

        // Counted before the delayed command is applied, so a lamp changed by that command keeps
        // its full 500 ms mark.
        for (auto& z : s.ZmianaKomory)
            if (z > 0) z = static_cast<std::uint16_t>(std::max(0, z - dt));

        // A command runs out in this step when its delay is no longer than dt. W24 is lit if
        // either the main command or the substitute signal asks for it.
        if (s.ZwlokaSterowania > 0) {
            s.ZwlokaSterowania = std::max(0, s.ZwlokaSterowania - dt);
            if (s.ZwlokaSterowania == 0)
                UstawSygnal(i, s.Zapalony, s.DrogaVmax, s.Droga100, s.Droga60, s.Droga40,
                            s.NastepnyVmax, s.Nastepny100, s.Nastepny60, s.Manewrowy, s.Sz,
                            s.W24 || s.SzW24);
        }
        // Tested last and on the record as it stands after the handlers. If one of them gave this
        // signal a new command, its delay is positive again and the bit stays set.
        if (j < SygnalyL.size() && j / 64 < sygnalyLCzynne_.size() && SygnalLBezczynny(SygnalyL[j]))
            sygnalyLCzynne_[j / 64] &= ~(std::uint64_t{1} << (j % 64));
    }
}

// Turns a logical command into chamber codes and passes them on with the phases already stored in
// the record.
void TSRK::UstawSygnal(int n, bool zapalony, bool drogaVmax, bool droga100, bool droga60,
                       bool droga40, bool nastepnyVmax, bool nastepny100, bool nastepny60,
                       bool manewrowy, bool sz, bool w24) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    const TSignalL& s = SygnalyL[n];
    // Longer layouts keep their chambers as they are.
    if (s.Komory.size() > 10) return;
    TPolecenieSygnalu p;
    p.Zapalony = zapalony;
    p.DrogaVmax = drogaVmax;
    p.Droga100 = droga100;
    p.Droga60 = droga60;
    p.Droga40 = droga40;
    p.NastepnyVmax = nastepnyVmax;
    p.Nastepny100 = nastepny100;
    p.Nastepny60 = nastepny60;
    p.Manewrowy = manewrowy;
    p.Sz = sz;
    p.W24 = w24;
    const TKomory k = KomoryAspektu(UkladLamp(s.Komory), s.Typ, p);
    // UstawKomory takes int codes because -1 there means "leave this chamber". KomoryAspektu gives
    // a code for each chamber, so nothing of the old aspect remains.
    std::array<int, 9> kody{};
    std::copy(k.begin(), k.end(), kody.begin());
    UstawKomory(n, kody, s.FazaZadana, s.FazaSzZadana);
}

// Stores the commanded codes and phases, then has AktualizujSygnal work out what is really shown.
// A phase of -1 takes the start from the simulated clock.
void TSRK::UstawKomory(int n, const std::array<int, 9>& kody, std::int16_t faza,
                       std::int16_t fazaSz) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    TSignalL& s = SygnalyL[n];
    s.FazaZadana = faza;
    s.FazaSzZadana = fazaSz;
    // A blinking aspect that goes on keeps its phase; a new one starts in
    // step with the moment of its command.
    const auto& z = s.KomoryZadane;
    // `z` refers to the record itself, so both scans must run before the loop below overwrites the
    // old codes.
    const bool migalo = std::any_of(z.begin(), z.end(), [](std::uint8_t k) {
        return k == KodCzerwonyMig || k == KodZielonyMig || k == KodPomaranczowyMig;
    });
    const bool szMigalo = std::find(z.begin(), z.end(), KodBialyMig) != z.end();
    if (!migalo) {
        // FazaZZegara can give up to 1499, so values past the second are brought back: at 750 ms
        // it returns 1250, stored as 250.
        int f = s.FazaZadana == -1 ? FazaZZegara(czas) : s.FazaZadana;
        if (f > 1000) f -= 1000;
        s.Faza = static_cast<std::int16_t>(f);
    }
    if (!szMigalo) {
        int f = s.FazaSzZadana == -1 ? FazaZZegara(czas) : s.FazaSzZadana;
        if (f >= 1000) f -= 1000;
        s.FazaSz = static_cast<std::int16_t>(f);
    }
    for (int i = 0; i < LiczbaKomorSygnalu; ++i)
        if (kody[i] != -1) s.KomoryZadane[i] = static_cast<std::uint8_t>(kody[i]);
    AktualizujSygnal(n, false);
}

// Mode 1 lights the orange pair in chambers 2 and 3, mode 2 the white pair in chambers 0 and 1,
// and mode 0 puts all out. Any other mode leaves the lamps alone. AktualizujSygnal, UsterkaToPb
// and UsterkaToPp rely on the same chamber numbers.
void TSRK::SterujToP(int n, int tryb) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    if (RodzajSygnalu(SygnalyL[n].Typ) != TRodzajSygnalu::ToP) return;
    switch (tryb) {
        case 0:
            UstawKomory(n, {0, 0, 0, 0, 0, 0, 0, 0, 0}, -1, -1);
            break;
        case 1:
            UstawKomory(n, {0, 0, KodPomaranczowy, KodPomaranczowy, 0, 0, 0, 0, 0}, -1, -1);
            break;
        case 2:
            UstawKomory(n, {KodBialy, KodBialy, 0, 0, 0, 0, 0, 0, 0}, -1, -1);
            break;
        default:
            break;
    }
}

// Derives the shown lamps from commanded codes and defects, refreshes the indication, and calls
// the handler of the signal's kind if a lamp changed or `wymus` is set. Every change of codes or
// defects must end here, or the shown state goes stale.
void TSRK::AktualizujSygnal(int n, bool wymus) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    ObudzSygnalL(n);
    TSignalL& s = SygnalyL[n];
    // A copy, since the shown codes are replaced next and the comparison needs the old ones.
    const TKomory poprzednie = s.KomoryWidoczne;
    const TRodzajSygnalu rodzaj = RodzajSygnalu(s.Typ);
    s.KomoryWidoczne = KomoryPoUsterkach(UkladLamp(s.Komory), s.Typ, s.KomoryZadane,
                                         s.Przepalone, s.SzW24);

    bool zmiana = false;
    for (int i = 0; i < LiczbaKomorSygnalu; ++i) zmiana = zmiana || s.KomoryWidoczne[i] != poprzednie[i];
    if (rodzaj == TRodzajSygnalu::Bialy7) {
        // One changed chamber marks all nine for this kind, while other kinds mark only the lamps
        // that changed.
        if (zmiana) s.ZmianaKomory.fill(CzasZmianyKomory);
    } else {
        for (int i = 0; i < LiczbaKomorSygnalu; ++i)
            if (s.KomoryWidoczne[i] != poprzednie[i]) s.ZmianaKomory[i] = CzasZmianyKomory;
    }

    // Must come before KontrolaSygnalu, which reads the speed flags set here. It also runs when no
    // lamp changed.
    WskazanieSygnalu(n);
    if (!zmiana && !wymus) return;

    const TKontrolaSygnalu k = KontrolaSygnalu(n);
    const auto& w = s.KomoryWidoczne;
    switch (rodzaj) {
        case TRodzajSygnalu::ToP:
            // Each pair is reported only when the other is dark, so a single burnt-out lamp makes
            // both values false.
            if (OnKnSygnToP)
                OnKnSygnToP(n, w[0] == 0 && w[1] == 0 && w[2] == KodPomaranczowy && w[3] == KodPomaranczowy,
                            w[0] == KodBialy && w[1] == KodBialy && w[2] == 0 && w[3] == 0);
            break;
        case TRodzajSygnalu::Bialy7:
            if (OnKnSygnTr)
                OnKnSygnTr(n, w[0] == KodBialy, w[1] == KodBialy, w[2] == KodBialy, w[3] == KodBialy,
                           w[4] == KodBialy, w[5] == KodBialy, w[6] == KodBialy,
                           w[2] == KodBialyMig, w[3] == KodBialyMig, w[4] == KodBialyMig);
            break;
        default:
            if (OnKnSygnSw)
                OnKnSygnSw(n, k.kcn, k.ko, k.kpz, k.kp, k.kz, k.kb, k.ksz, k.kw24, k.kwz, k.kvm,
                           k.kv100, k.kv60, k.kv40);
            break;
    }

    // A handler may have called back into the engine; signal tables never
    // change their size, so the record is still where it was.
    TSignalL& t = SygnalyL[n];
    // The holds are loaded while the detection is still present. They start to run only when a
    // later evaluation clears the flag, which keeps the detection up for another 1000 ms.
    if (rodzaj == TRodzajSygnalu::Glowny && OpKnSygn) {
        if (k.kpz) t.PodtrzymanieKpz = CzasPodtrzymania;
        if (k.kp) t.PodtrzymanieKp = CzasPodtrzymania;
        if (k.kz) t.PodtrzymanieKz = CzasPodtrzymania;
        if (k.kvm) t.PodtrzymanieKvm = CzasPodtrzymania;
        if (k.kv100) t.PodtrzymanieKv100 = CzasPodtrzymania;
        if (k.kv60) t.PodtrzymanieKv60 = CzasPodtrzymania;
        if (k.kv40) t.PodtrzymanieKv40 = CzasPodtrzymania;
    }
}

void TSRK::WskazanieSygnalu(int n) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    ObudzSygnalL(n);
    TSignalL& s = SygnalyL[n];
    const TWskazanieSygnalu w = WskazanieKomor(s.Typ, s.Vmax, s.KomoryWidoczne);
    // Kinds without speed flags keep the values already in the record; only the indication is
    // replaced.
    if (w.UstawiaFlagi) {
        s.SzWidoczny = w.SzWidoczny;
        s.Kvm = w.Kvm;
        s.Kv100 = w.Kv100;
        s.Kv60 = w.Kv60;
        s.Kv40 = w.Kv40;
    }
    s.Wskazanie = w.Wskazanie;
}

// More than a query: it stores the raw Kpz, Kp and Kz in the record and wakes the signal. An index
// out of range gives the default result.
TSRK::TKontrolaSygnalu TSRK::KontrolaSygnalu(int n) {
    TKontrolaSygnalu k;
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return k;
    ObudzSygnalL(n);
    TSignalL& s = SygnalyL[n];
    k.komory = s.KomoryWidoczne;
    if (!BezKontroliKomor(s.Typ)) {
        const TKontrolaKomor r = KontrolaKomor(s.Typ, s.KomoryWidoczne);
        k.kcn = r.kcn;
        k.ko = r.ko;
        k.kb = r.kb;
        k.ksz = r.ksz;
        k.kw24 = r.kw24;
        k.kwz = r.kwz;
        // Stored without the hold, because OdliczPodtrzymanie counts only while the flag is clear;
        // a held value stored here would keep its own hold from ever running out.
        s.Kpz = r.kpz;
        s.Kp = r.kp;
        s.Kz = r.kz;
        k.kpz = r.kpz || s.PodtrzymanieKpz > 0;
        k.kp = r.kp || s.PodtrzymanieKp > 0;
        k.kz = r.kz || s.PodtrzymanieKz > 0;
    }
    // Outside the condition above, so speeds are reported for types without lamp detection as
    // well.
    k.kvm = s.Kvm || s.PodtrzymanieKvm > 0;
    k.kv100 = s.Kv100 || s.PodtrzymanieKv100 > 0;
    k.kv60 = s.Kv60 || s.PodtrzymanieKv60 > 0;
    k.kv40 = s.Kv40 || s.PodtrzymanieKv40 > 0;
    return k;
}

// Burns out one lamp, a drawn one when `komora` is -1, and shows the result at once through the
// fallback rules.
void TSRK::UszkodzZarowke(int n, int komora) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    TSignalL& s = SygnalyL[n];
    const int liczba = LiczbaKomorUsterki(s.Typ, s.Komory);
    if (komora == -1) komora = Los().next(liczba);
    // Limited by the record's nine chambers as well, since a long layout text can give a higher
    // count.
    if (komora >= 0 && komora < liczba && komora < LiczbaKomorSygnalu) s.Przepalone[komora] = 1;
    AktualizujSygnal(n, false);
}

bool TSRK::SygnalUszkodzony(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return false;
    // Counts a burnt-out lamp even while the present aspect leaves it dark.
    const auto& p = SygnalyL[n].Przepalone;
    return std::any_of(p.begin(), p.end(), [](std::uint8_t b) { return b != 0; });
}

// Looks at the white pair that SterujToP lights in mode 2; either lamp is enough.
bool TSRK::UsterkaToPb(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return false;
    return SygnalyL[n].Przepalone[0] || SygnalyL[n].Przepalone[1];
}

// The orange pair of mode 1, again with either lamp enough.
bool TSRK::UsterkaToPp(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return false;
    return SygnalyL[n].Przepalone[2] || SygnalyL[n].Przepalone[3];
}

// The commanded codes were never altered by the defects, so the evaluation brings the full aspect
// back without a new command.
void TSRK::NaprawSygnal(int n) {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return;
    SygnalyL[n].Przepalone.fill(0);
    AktualizujSygnal(n, false);
}

bool TSRK::SprKc(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size()) || BezKontroliKomor(SygnalyL[n].Typ))
        return false;
    // Read from the shown lamps with no hold, so a red lamp that goes out is lost here at once.
    const auto& w = SygnalyL[n].KomoryWidoczne;
    return std::any_of(w.begin(), w.end(),
                       [](std::uint8_t k) { return k == KodCzerwony || k == KodCzerwonyMig; });
}

bool TSRK::SprKpz(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size()) || BezKontroliKomor(SygnalyL[n].Typ))
        return false;
    // True while the lamps show it and until the hold has run out, in line with what
    // KontrolaSygnalu reports.
    return SygnalyL[n].Kpz || SygnalyL[n].PodtrzymanieKpz > 0;
}

bool TSRK::SprKz(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size()) || BezKontroliKomor(SygnalyL[n].Typ))
        return false;
    return SygnalyL[n].Kz || SygnalyL[n].PodtrzymanieKz > 0;
}

bool TSRK::SprKvm(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size()) || BezKontroliKomor(SygnalyL[n].Typ))
        return false;
    // This flag comes from the driver's reading of the lamps in WskazanieSygnalu, not from the
    // lamp detection.
    return SygnalyL[n].Kvm || SygnalyL[n].PodtrzymanieKvm > 0;
}

bool TSRK::SprKv100(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size()) || BezKontroliKomor(SygnalyL[n].Typ))
        return false;
    return SygnalyL[n].Kv100 || SygnalyL[n].PodtrzymanieKv100 > 0;
}

bool TSRK::SprKv60(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size()) || BezKontroliKomor(SygnalyL[n].Typ))
        return false;
    const TSignalL& s = SygnalyL[n];
    // Also true for 40 km/h. The holds never drop below zero, so a positive sum means that at
    // least one is running.
    return s.Kv60 || s.Kv40 || s.PodtrzymanieKv60 + s.PodtrzymanieKv40 > 0;
}

// Answers from the command given to UstawSz, so it is true before the lamp lights and also when
// that lamp is burnt out.
bool TSRK::SprSz(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return false;
    return SygnalyL[n].Sz;
}

// Needs the W24 indicator to have been asked for in the same UstawSz call.
bool TSRK::SprSzPotw(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyL.size())) return false;
    return SygnalyL[n].Sz && SygnalyL[n].SzW24;
}

}  // namespace nemb
