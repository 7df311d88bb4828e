/*
 * Holds the settings in force in W and passes each level on to the components through callbacks;
 * an unassigned callback is skipped. Wczytaj fills W and Tryb without pushing anything, so
 * ZastosujWszystko has to follow it. Later changes of a level go through the appliers, which
 * limit, store, push and then show it.
 */
#include "shell/SettingsControl.h"

#include "common/NumberText.h"
#include "common/Rounding.h"

namespace nemb {

// Level 5 is the base chance of 0.000025; level 10 gives eight times that, 0.0002, and level 0
// none.
float PrUstDlaPoziomu(int v) {
    float x = static_cast<float>(v) / 5.0f;
    return x * x * x * 0.000025f;
}

// Level 5 gives 100, level 10 gives 400, level 3 gives 36 and level 0 gives 0.
std::int32_t ProcentDlaPoziomu(int v) {
    double x = v / 5.0;
    return static_cast<std::int32_t>(roundEven(x * x * 100.0));
}

// Volume 10 gives 0, the full level; 5 gives -1250 and 0 gives -10000.
std::int32_t GlosnoscFali(int g) {
    double x = 1.0 - g / 10.0;
    return static_cast<std::int32_t>(roundEven(-10000.0 * x * x * x));
}

void UstawieniaProgramu::Wczytaj(const std::filesystem::path& plik, std::string* blad) {
    Wczytaj(IniFile::load(plik, blad));
}

void UstawieniaProgramu::Wczytaj(const IniFile& ini) {
    WczytajUstawienia(ini, W);
    // Runs after the reading because it takes Start and Zapis from W and may replace levels there.
    Tryb = ZastosujKluczeStartu(W);
}

void UstawieniaProgramu::ZastosujWszystko() {
    ZapamietanaGlosnosc = W.Glosnosc;
    UstawGlosnosc(W.Glosnosc);
    UstawUsterki(W.Usterki);
    UstawRuchDod(W.RuchDod);
    UstawOpoznienia(W.Opoznienia);
}

void UstawieniaProgramu::UstawUsterki(int v) {
    W.Usterki = OgraniczPoziom(v);
    if (OnPrUst) OnPrUst(PrUstDlaPoziomu(W.Usterki));
    pokaz(TPoziom::Usterki, W.Usterki);
}

void UstawieniaProgramu::UstawOpoznienia(int v) {
    W.Opoznienia = OgraniczPoziom(v);
    if (OnPrOp) OnPrOp(ProcentDlaPoziomu(W.Opoznienia));
    pokaz(TPoziom::Opoznienia, W.Opoznienia);
}

void UstawieniaProgramu::UstawRuchDod(int v) {
    W.RuchDod = OgraniczPoziom(v);
    if (OnPrDod) OnPrDod(ProcentDlaPoziomu(W.RuchDod));
    pokaz(TPoziom::RuchDod, W.RuchDod);
}

void UstawieniaProgramu::UstawGlosnosc(int v) {
    W.Glosnosc = OgraniczPoziom(v);
    // A stopped simulation is silent once it runs; during start-up the
    // speed is not yet set, so the volume counts as it is.
    bool dzwiekWlaczony = (OnTempo ? OnTempo() : 1.0) != 0.0 || !uruchomiony();
    // Silence changes only the pushed value. W.Glosnosc keeps its level, so OdswiezGlosnosc can
    // bring the sound back when the speed is no longer 0.
    if (OnGlosnoscFal) OnGlosnoscFal(GlosnoscFali(dzwiekWlaczony ? W.Glosnosc : 0));
    pokaz(TPoziom::Glosnosc, W.Glosnosc);
}

void UstawieniaProgramu::UstawPoziom(TPoziom p, int v) {
    switch (p) {
        case TPoziom::Usterki: UstawUsterki(v); break;
        case TPoziom::Opoznienia: UstawOpoznienia(v); break;
        case TPoziom::Glosnosc: UstawGlosnosc(v); break;
        case TPoziom::RuchDod: UstawRuchDod(v); break;
    }
}

void UstawieniaProgramu::Dwik1Click() {
    if (DzwiekZaznaczony()) {
        // Remembered before the call below overwrites W.Glosnosc with 0. From volume 7, one click
        // gives 0 and the next gives 7 again.
        ZapamietanaGlosnosc = W.Glosnosc;
        UstawGlosnosc(0);
    } else {
        UstawGlosnosc(ZapamietanaGlosnosc);
    }
}

TStanDialogu UstawieniaProgramu::StanDialogu() const {
    TStanDialogu d;
    d.Nazwisko = W.Nazwisko;
    d.PotwTel = W.PotwTel;
    d.BezzwlUsuwUst = W.BezzwlUsuwUst;
    d.BezTelKoniec = W.BezTelKoniec;
    d.BezPowtTel = W.BezPowtTel;
    d.ZapisujStan = W.ZapisujCo >= 1;
    // With autosave off the edit offers 15, so ticking the box starts from a usable period instead
    // of 0.
    d.Minuty = W.ZapisujCo == 0 ? "15" : std::to_string(W.ZapisujCo);
    d.Glosnosc = W.Glosnosc;
    d.Usterki = W.Usterki;
    d.RuchDod = W.RuchDod;
    d.Opoznienia = W.Opoznienia;
    return d;
}

// The four levels in `d` are not taken: W keeps what the appliers last stored.
void UstawieniaProgramu::ZatwierdzDialog(const TStanDialogu& d) {
    W.Nazwisko = d.Nazwisko;
    // A volume of 0 is not remembered, so the menu item still has the earlier level to restore.
    if (W.Glosnosc != 0) ZapamietanaGlosnosc = W.Glosnosc;
    W.PotwTel = d.PotwTel;
    W.BezTelKoniec = d.BezTelKoniec;
    W.BezPowtTel = d.BezPowtTel;
    W.BezzwlUsuwUst = d.BezzwlUsuwUst;
    // Minutes that do not parse give 0, which means no autosave.
    W.ZapisujCo = d.ZapisujStan ? parseInteger(d.Minuty).value_or(0) : 0;
}

void UstawieniaProgramu::ZapamietajDialog(const TStanDialogu& d, const std::filesystem::path& plik) {
    ZatwierdzDialog(d);
    // The current logging and debug states go into a copy, so saving leaves those two fields of W
    // as they were.
    TUstawienia zapis = W;
    if (OnLogowanie) zapis.Logowanie = OnLogowanie();
    if (OnDebugTSRK) zapis.DebugTSRK = OnDebugTSRK();
    // The file is loaded afresh so that keys ZapiszUstawienia does not write, such as Start,
    // survive the save.
    IniFile ini = IniFile::load(plik);
    ZapiszUstawienia(ini, zapis);
    ini.save(plik);
}

}  // namespace nemb
