// Fuzz target of the settings file. Whatever the text (UTF-8 or code page
// 1250), reading must give settings within their ranges, and a file written
// from them must read back to the same settings.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/IniFile.h"
#include "shell/Settings.h"

namespace {

void Wymagaj(bool warunek) {
    if (!warunek) std::abort();
}

bool Rowne(const nemb::TUstawienia& a, const nemb::TUstawienia& b) {
    return a.Nazwisko == b.Nazwisko && a.ZapisujCo == b.ZapisujCo && a.BezzwlUsuwUst == b.BezzwlUsuwUst &&
           a.PotwTel == b.PotwTel && a.BezTelKoniec == b.BezTelKoniec && a.BezPowtTel == b.BezPowtTel &&
           a.Glosnosc == b.Glosnosc && a.WylDzw == b.WylDzw && a.Usterki == b.Usterki && a.RuchDod == b.RuchDod &&
           a.Opoznienia == b.Opoznienia;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace nemb;
    const IniFile ini = IniFile::parse(std::string(reinterpret_cast<const char*>(dane), rozmiar));
    TUstawienia u;
    WczytajUstawienia(ini, u);
    for (std::uint8_t poziom : {u.Glosnosc, u.Usterki, u.RuchDod, u.Opoznienia}) Wymagaj(poziom <= 10);
    TUstawienia klucze = u;
    const TTrybStartu t = ZastosujKluczeStartu(klucze);
    // A day digit 1..9 and a time of day: days 0 to 8 (the engine's clock
    // takes a start past Sunday into the next week at its first step).
    for (double c : {t.CzasStartu, t.CzasPlikuStartowego}) Wymagaj(c == -1.0 || (c >= 0.0 && c < 9.0));
    Wymagaj(t.TrybPlikuStartowego == (t.CzasPlikuStartowego != -1.0 && klucze.Usterki == 0 && klucze.ZapisujCo == 0));

    // What the settings dialog writes reads back the same, over the same file.
    IniFile zapis = ini;
    ZapiszUstawienia(zapis, u);
    TUstawienia v;
    WczytajUstawienia(IniFile::parse(zapis.text()), v);
    Wymagaj(Rowne(u, v));
    return 0;
}
