// Semaphores: arms moved towards their commands with their contacts, and up
// to three lamps (Sz, W24, the lights of a distant disc).
#include <algorithm>

#include "common/Rounding.h"
#include "engine/LightSignalRules.h"
#include "engine/SemaphoreRules.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

// Milliseconds loaded into ZmianaKomory when a chamber's shown code changes; KrokSemafory1 counts
// them down.
constexpr std::uint16_t CzasZmianyLampy = 500;

// Wartosc1 is a floating-point field, rounded here to the integer LampySemafora switches on; a
// value outside 1 to 7 lights no lamp.
int Konfiguracja(const TSignalM& s) {
    return static_cast<int>(roundEven(static_cast<double>(s.Wartosc1)));
}

}  // namespace

// Commands all three chambers dark and takes both blink phases from the clock (-1).
void TSRK::InicjujSemafor(int n) { UstawKomorySemafora(n, 0, 0, 0, -1, -1); }

// Only stores the command; KrokSemafory2 does the moving. The clamp to -2..2 comes before the
// narrowing, so the value fits, and a request that ends as -2 leaves the arm standing where it is.
void TSRK::UstawRamie(int n, int polecenie, std::int16_t czasRamienia) {
    if (n < 0 || n >= static_cast<int>(SygnalyM.size())) return;
    TSignalM& s = SygnalyM[n];
    s.CzasRamienia = czasRamienia;
    s.RamieZadane = static_cast<std::int8_t>(OgraniczPolecenieRamienia(s.Typ, polecenie));
}

int TSRK::PolozenieRamienia(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyM.size())) return -2;
    return KlasaRamienia(SygnalyM[n].Ramie);
}

float TSRK::RamieSemafora(int n) const {
    if (n < 0 || n >= static_cast<int>(SygnalyM.size())) return -2.0f;
    return SygnalyM[n].Ramie;
}

void TSRK::KrokSemafory1(int dt) {
    for (int i = 0; i < static_cast<int>(SygnalyM.size()); ++i) {
        TSignalM& s = SygnalyM[i];
        for (auto& z : s.ZmianaKomory)
            if (z > 0) z = static_cast<std::uint16_t>(std::max(0, z - dt));
        // A waiting lamp command is applied once, in the sub-step that brings the delay to 0. With
        // 500 ms and steps of 300 the delay goes 200, then 0, and UstawSemafor runs with the
        // values held in the record.
        if (s.ZwlokaSterowania > 0) {
            s.ZwlokaSterowania = static_cast<std::int16_t>(std::max(0, s.ZwlokaSterowania - dt));
            if (s.ZwlokaSterowania == 0)
                UstawSemafor(i, s.Zapalony, s.Sz, s.Zielony, s.ZielonyMigajacy,
                             s.PomaranczowyMigajacy, s.W24);
        }
    }
}

void TSRK::KrokSemafory2(int dt) {
    for (int i = 0; i < static_cast<int>(SygnalyM.size()); ++i) {
        TSignalM& s = SygnalyM[i];
        if (s.RamieZadane == -2) continue;
        // Taken before the move, so that OnStykRam fires only when the arm crosses into another
        // class.
        const int klasa = KlasaRamienia(s.Ramie);
        s.Ramie = RuchRamienia(s.Typ, s.Ramie, s.RamieZadane, s.CzasRamienia, dt);
        // Exact comparison works because RuchRamienia stops on the command itself and small
        // integers are exact in a float. Clearing the command ends the movement reports.
        if (s.Ramie == static_cast<float>(s.RamieZadane)) s.RamieZadane = -2;
        if (OnRuchSygnKs) OnRuchSygnKs(i, SygnalyM[i].Ramie);
        const int nowa = KlasaRamienia(SygnalyM[i].Ramie);
        if (nowa != klasa && OnStykRam) OnStykRam(i, nowa);
        ObrazSemafora(i);
    }
}

void TSRK::ObrazSemafora(int n) {
    if (n < 0 || n >= static_cast<int>(SygnalyM.size())) return;
    TSignalM& s = SygnalyM[n];
    // WskazanieRamienia reads the flag for no type above 5, so it is left untouched there. The
    // white code counts in whichever chamber it is shown.
    if (s.Typ <= 5) {
        s.SzWidoczny = std::find(s.KomoryWidoczne.begin(), s.KomoryWidoczne.end(), KodBialyMig) !=
                       s.KomoryWidoczne.end();
    }
    s.Wskazanie = WskazanieRamienia(s.Typ, s.Ramie, s.Wartosc2, s.SzWidoczny);
}

void TSRK::UstawSemafor(int n, bool zapalony, bool sz, bool zielony, bool zielonyMigajacy,
                        bool pomaranczowyMigajacy, bool w24) {
    if (n < 0 || n >= static_cast<int>(SygnalyM.size())) return;
    const TSignalM& s = SygnalyM[n];
    if (!(s.Typ <= 5 || (s.Typ >= 100 && s.Typ <= 105))) return;
    TPolecenieSemafora p;
    p.Zapalony = zapalony;
    p.Sz = sz;
    p.Zielony = zielony;
    p.ZielonyMigajacy = zielonyMigajacy;
    p.PomaranczowyMigajacy = pomaranczowyMigajacy;
    p.W24 = w24;
    const TLampySemafora l = LampySemafora(Konfiguracja(s), p);
    // LampySemafora gives 0 for unused chambers, never -1, so all three are overwritten. The
    // phases requested earlier are passed on unchanged.
    UstawKomorySemafora(n, l[0], l[1], l[2], s.FazaZadana, s.FazaSzZadana);
}

void TSRK::UstawKomorySemafora(int n, int k0, int k1, int k2, std::int16_t faza,
                               std::int16_t fazaSz) {
    if (n < 0 || n >= static_cast<int>(SygnalyM.size())) return;
    TSignalM& s = SygnalyM[n];
    s.FazaZadana = faza;
    s.FazaSzZadana = fazaSz;
    const auto& z = s.KomoryZadane;
    // Must be read before the new codes are stored: a phase is set afresh only if nothing of its
    // kind was commanded to blink until now, so repeating a command does not make a blinking lamp
    // jump. The white lamp has its own phase and its own test.
    const bool migalo = std::any_of(z.begin(), z.end(), [](std::uint8_t k) {
        return k == KodZielonyMig || k == KodPomaranczowyMig;
    });
    const bool szMigalo = std::find(z.begin(), z.end(), KodBialyMig) != z.end();
    if (!migalo) {
        int f = s.FazaZadana == -1 ? FazaZZegara(czas) : s.FazaZadana;
        // Brings a phase above 1000 back by one turn: 1300 becomes 300, while 1000 stays.
        if (f > 1000) f -= 1000;
        s.Faza = static_cast<std::int16_t>(f);
    }
    if (!szMigalo) {
        int f = s.FazaSzZadana == -1 ? FazaZZegara(czas) : s.FazaSzZadana;
        if (f > 1000) f -= 1000;
        s.FazaSz = static_cast<std::int16_t>(f);
    }
    const int kody[LiczbaLampSemafora] = {k0, k1, k2};
    for (int i = 0; i < LiczbaLampSemafora; ++i)
        if (kody[i] != -1) s.KomoryZadane[i] = static_cast<std::uint8_t>(kody[i]);
    AktualizujSemafor(n);
}

// Derives the shown codes from the commanded ones and the burnt-out lamps. KomoryZadane is left
// alone, so a chamber whose Przepalone flag is cleared shows its commanded code again at the next
// call.
void TSRK::AktualizujSemafor(int n) {
    if (n < 0 || n >= static_cast<int>(SygnalyM.size())) return;
    TSignalM& s = SygnalyM[n];
    bool zmiana = false;
    for (int i = 0; i < LiczbaLampSemafora; ++i) {
        const std::uint8_t w = s.Przepalone[i] ? KodCiemny : s.KomoryZadane[i];
        if (w != s.KomoryWidoczne[i]) {
            s.KomoryWidoczne[i] = w;
            s.ZmianaKomory[i] = CzasZmianyLampy;
            zmiana = true;
        }
    }
    // Done even when no lamp changed, since the indication also depends on the arm and Wartosc2.
    // It precedes the event, so the handler finds the new indication, and one call reports at most
    // once however many chambers changed.
    ObrazSemafora(n);
    if (!zmiana) return;
    const TKontrolaSemafora k = WskazanieSemafora(n);
    if (OnKnSygnKsS) OnKnSygnKsS(n, k.ko, k.kpz, k.ksz, k.kw24);
}

TSRK::TKontrolaSemafora TSRK::WskazanieSemafora(int n) const {
    TKontrolaSemafora k;
    if (n < 0 || n >= static_cast<int>(SygnalyM.size())) return k;
    k.komory = SygnalyM[n].KomoryWidoczne;
    // Contacts follow the shown codes, not the commanded ones: with 9 and 5 commanded and the
    // first lamp burnt out, only "P" remains, so ko holds and ksz drops.
    const TKontrolaLampSemafora r = KontrolaLampSemafora(k.komory);
    k.ko = r.ko;
    k.kpz = r.kpz;
    k.ksz = r.ksz;
    k.kw24 = r.kw24;
    return k;
}

}  // namespace nemb
