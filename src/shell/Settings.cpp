#include "shell/Settings.h"

#include <system_error>

#include "common/NumberText.h"

namespace nemb {

namespace {
// Number of UTF-8 characters, and the byte length of the first `n` of them.
std::size_t liczbaZnakow(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}
std::size_t bajtyZnakow(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return i;
}
std::optional<int> czytajCzesc(std::string_view s, int granica) {
    if (s.empty() || s.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v >= granica) return std::nullopt;
    return v;
}
}  // namespace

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

std::optional<double> CzytajGodzine(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    std::size_t p1 = t.find(':');
    if (p1 == std::string_view::npos) return std::nullopt;
    std::size_t p2 = t.find(':', p1 + 1);
    auto h = czytajCzesc(t.substr(0, p1), 24);
    auto m = czytajCzesc(t.substr(p1 + 1, p2 == std::string_view::npos ? std::string_view::npos : p2 - p1 - 1), 60);
    std::optional<int> s = 0;
    if (p2 != std::string_view::npos) s = czytajCzesc(t.substr(p2 + 1), 60);
    if (!h || !m || !s) return std::nullopt;
    return (*h * 3600 + *m * 60 + *s) / 86400.0;
}

std::optional<TCzasKlucza> CzytajCzasKlucza(std::string_view w) {
    if (liczbaZnakow(w) < 6 || w.front() < '1' || w.front() > '9') return std::nullopt;
    TCzasKlucza k;
    k.Dzien = w.front() - '1';
    k.Godzina = CzytajGodzine(w.substr(bajtyZnakow(w, 2)));
    return k;
}

TTrybStartu ZastosujKluczeStartu(TUstawienia& u) {
    TTrybStartu t;
    if (auto k = CzytajCzasKlucza(u.Start)) {
        t.CzasStartu = k->Dzien;
        if (k->Godzina) {
            t.CzasStartu = k->Dzien + *k->Godzina;
            t.TrybTekst += "start od " + u.Start;
        }
    }
    if (auto k = CzytajCzasKlucza(u.Zapis)) {
        t.CzasPlikuStartowego = k->Dzien;
        if (k->Godzina) {
            t.CzasPlikuStartowego = k->Dzien + *k->Godzina;
            t.TrybPlikuStartowego = true;
            u.Usterki = 0;
            u.RuchDod = 10;
            u.Opoznienia = 0;
            u.Logowanie = false;
            u.ZapisujCo = 0;
            u.BezTelKoniec = false;
            u.BezPowtTel = false;
            if (!t.TrybTekst.empty()) t.TrybTekst += ", ";
            t.TrybTekst += "automatyczny zapis o " + u.Zapis;
        }
    }
    return t;
}

std::filesystem::path FolderProgramu() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path PlikUstawien() { return FolderProgramu() / "nemb.ini"; }

}  // namespace nemb
