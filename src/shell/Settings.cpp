/*
 * Moves the user's settings between nemb.ini and a TUstawienia, and turns the Start and Zapis
 * values into moments counted in days from Monday midnight. WczytajUstawienia fills the struct,
 * and ZastosujKluczeStartu then works on that same struct, so it has to come second. An accepted
 * Zapis overwrites fields that were just read.
 */
#include "shell/Settings.h"

#include <system_error>

#include "common/NumberText.h"
#include "common/TextHelpers.h"

namespace nemb {

// The limits are tested at 64 bits, before the cast: narrowing first would turn 256 into 0 instead
// of 10.
std::uint8_t OgraniczPoziom(std::int64_t v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 10 ? 10 : v); }

void WczytajUstawienia(const IniFile& ini, TUstawienia& u) {
    const char* s = SekcjaUstawienia;
    u.Nazwisko = ini.readString(s, "Nazwisko", u.Nazwisko);
    u.ZapisujCo = ini.readInteger(s, "ZapisujCo", u.ZapisujCo);
    u.BezzwlUsuwUst = ini.readBool(s, "BezzwlUsuwUst", u.BezzwlUsuwUst);
    u.PotwTel = ini.readBool(s, "PotwTel", u.PotwTel);
    u.BezTelKoniec = ini.readBool(s, "BezTelKoniec", u.BezTelKoniec);
    u.BezPowtTel = ini.readBool(s, "BezPowtTel", u.BezPowtTel);
    u.Glosnosc = OgraniczPoziom(ini.readInteger(s, "Glosnosc", u.Glosnosc));
    u.WylDzw = ini.readBool(s, "WylDzw", u.WylDzw);
    u.Usterki = OgraniczPoziom(ini.readInteger(s, "Usterki", u.Usterki));
    u.RuchDod = OgraniczPoziom(ini.readInteger(s, "RuchDod", u.RuchDod));
    u.Opoznienia = OgraniczPoziom(ini.readInteger(s, "Opoznienia", u.Opoznienia));
    const char* d = SekcjaDebugowanie;
    u.Logowanie = ini.readBool(d, "Logowanie", u.Logowanie);
    u.DebugTSRK = ini.readBool(d, "DebugTSRK", u.DebugTSRK);
    u.Start = ini.readString(d, "Start", u.Start);
    u.Zapis = ini.readString(d, "Zapis", u.Zapis);
    u.Rozklad = ini.readString(d, "Rozklad", u.Rozklad);
}

void ZapiszUstawienia(IniFile& ini, const TUstawienia& u) {
    const char* s = SekcjaUstawienia;
    ini.writeString(s, "Nazwisko", u.Nazwisko);
    ini.writeInteger(s, "ZapisujCo", u.ZapisujCo);
    ini.writeBool(s, "BezzwlUsuwUst", u.BezzwlUsuwUst);
    ini.writeBool(s, "PotwTel", u.PotwTel);
    ini.writeBool(s, "BezTelKoniec", u.BezTelKoniec);
    ini.writeBool(s, "BezPowtTel", u.BezPowtTel);
    ini.writeInteger(s, "Glosnosc", u.Glosnosc);
    ini.writeBool(s, "WylDzw", u.WylDzw);
    ini.writeInteger(s, "Usterki", u.Usterki);
    ini.writeInteger(s, "RuchDod", u.RuchDod);
    ini.writeInteger(s, "Opoznienia", u.Opoznienia);
    const char* d = SekcjaDebugowanie;
    ini.writeBool(d, "Logowanie", u.Logowanie);
    ini.writeBool(d, "DebugTSRK", u.DebugTSRK);
}

std::optional<TCzasKlucza> CzytajCzasKlucza(std::string_view w) {
    // The length test comes first because front() must not be called on an empty view.
    if (LiczbaLiter(w) < 6 || w.front() < '1' || w.front() > '9') return std::nullopt;
    TCzasKlucza k;
    k.Dzien = w.front() - '1';
    k.Godzina = CzytajGodzine(w.substr(PierwszeLitery(w, 2).size()));
    // Skips the digit and the separator by their size in bytes, so a separator of several bytes
    // goes whole. "3 7:30" gives Dzien 2 and Godzina 0.3125.
    return k;
}

TTrybStartu ZastosujKluczeStartu(TUstawienia& u) {
    TTrybStartu t;
    if (auto k = CzytajCzasKlucza(u.Start)) {
        // A day without a valid time still counts, as that day's midnight, but adds no text.
        t.CzasStartu = k->Dzien;
        if (k->Godzina) {
            t.CzasStartu = k->Dzien + *k->Godzina;
            t.TrybTekst += "start od " + u.Start;
        }
    }
    if (auto k = CzytajCzasKlucza(u.Zapis)) {
        // Without a valid time only the moment is set: the mode stays off and no setting is
        // forced.
        t.CzasPlikuStartowego = k->Dzien;
        if (k->Godzina) {
            t.CzasPlikuStartowego = k->Dzien + *k->Godzina;
            t.TrybPlikuStartowego = true;
            // The forced values must be in `u` before the levels are pushed to the components, or
            // the run would start with the user's own.
            u.Usterki = 0;
            u.RuchDod = 10;
            u.Opoznienia = 0;
            u.Logowanie = false;
            u.ZapisujCo = 0;
            u.BezTelKoniec = false;
            u.BezPowtTel = false;
            // The comma is needed only when Start has already put its text there.
            if (!t.TrybTekst.empty()) t.TrybTekst += ", ";
            t.TrybTekst += "automatyczny zapis o " + u.Zapis;
        }
    }
    return t;
}

std::filesystem::path FolderProgramu() {
    std::error_code ec;
    // The error_code overload reports failure without throwing. If the current folder cannot be
    // had either, the result is empty and PlikUstawien becomes the relative "nemb.ini".
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path PlikUstawien() { return FolderProgramu() / "nemb.ini"; }

}  // namespace nemb
