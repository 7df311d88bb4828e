#pragma once
// The settings of a running station: reading them at start-up, the four
// level appliers with their laws, the settings dialog's logic and the
// "Dźwięk" menu item. The components the levels reach are told through the
// events; the host wires them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "shell/Settings.h"

namespace nemb {

enum class TPoziom { Usterki, Opoznienia, Glosnosc, RuchDod };

// What the settings dialog shows and gives back.
struct TStanDialogu {
    std::string Nazwisko;
    bool PotwTel = false;
    bool BezzwlUsuwUst = false;
    bool BezTelKoniec = false;
    bool BezPowtTel = false;
    bool ZapisujStan = false;  // "Zapisuj stan co:"
    std::string Minuty;        // the minutes edit
    // Track bars 0..10.
    int Glosnosc = 0;
    int Usterki = 0;
    int RuchDod = 0;
    int Opoznienia = 0;
};

// The laws of the appliers.
float PrUstDlaPoziomu(int v);           // (v/5)^3 * 0.000025
std::int32_t ProcentDlaPoziomu(int v);  // (v/5)^2 * 100, nearest integer
std::int32_t GlosnoscFali(int g);       // -10000 * (1 - g/10)^3, nearest integer

class UstawieniaProgramu {
public:
    TUstawienia W;                        // the settings in force
    std::uint8_t ZapamietanaGlosnosc = 10;  // what "Dźwięk" restores
    TTrybStartu Tryb;                     // what Start and Zapis asked for

    // Queries. Start-up finished (False when unassigned); the engine's speed
    // (1 when unassigned); the logging switch and the engine's debug mode at
    // the moment of saving (the values in W when unassigned).
    std::function<bool()> OnUruchomiony;
    std::function<double()> OnTempo;
    std::function<bool()> OnLogowanie;
    std::function<bool()> OnDebugTSRK;

    // The appliers' pushes: the main desk's bulb failure chance, the delay
    // and extra-run percentages of the four stations, the volume of every
    // wave of the sound list (hundredths of a decibel).
    std::function<void(float)> OnPrUst;
    std::function<void(std::int32_t)> OnPrOp;
    std::function<void(std::int32_t)> OnPrDod;
    std::function<void(std::int32_t)> OnGlosnoscFal;
    // After start-up an applier moves the dialog's bar to the new level.
    std::function<void(TPoziom, int)> OnPokazPoziom;

    // Start-up: reads the file (defaults for whatever is missing or bad) and
    // the start keys; then remembers the volume and applies the volume, the
    // fault level, the extra traffic and the delays, in this order. A file
    // that is there but cannot be read gives the defaults and, in `blad`,
    // the line for the log.
    void Wczytaj(const std::filesystem::path& plik, std::string* blad = nullptr);
    void Wczytaj(const IniFile& ini);
    void ZastosujWszystko();

    // The appliers: each limits v to 0..10, stores it and pushes it on.
    void UstawUsterki(int v);
    void UstawOpoznienia(int v);
    void UstawRuchDod(int v);
    void UstawGlosnosc(int v);
    void UstawPoziom(TPoziom p, int v);
    // The volume applied again at its level: the engine's speed changed, and
    // a stopped simulation is silent.
    void OdswiezGlosnosc() { UstawGlosnosc(W.Glosnosc); }

    // The check mark of the "Dźwięk" menu item.
    bool DzwiekZaznaczony() const { return W.Glosnosc > 0; }
    // "Dźwięk": sound off remembering the volume, or back on at it.
    void Dwik1Click();
    // "Wyłącz dzwonek": the line-block bell off or back on; its check mark
    // shows WylDzw.
    void Wyczdzwonek1Click() { W.WylDzw = !W.WylDzw; }

    // "Ustawienia...": what the dialog shows.
    TStanDialogu StanDialogu() const;
    // "OK": takes the dialog's fields.
    void ZatwierdzDialog(const TStanDialogu& d);
    // "Zapamiętaj": takes the fields, then writes the file, keeping whatever
    // else it holds. Throws std::runtime_error when the file cannot be written.
    void ZapamietajDialog(const TStanDialogu& d, const std::filesystem::path& plik);

private:
    bool uruchomiony() const { return OnUruchomiony && OnUruchomiony(); }
    void pokaz(TPoziom p, int v) {
        if (uruchomiony() && OnPokazPoziom) OnPokazPoziom(p, v);
    }
};

}  // namespace nemb
