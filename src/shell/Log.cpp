/*
 * Builds timestamped log lines, stores them and passes them to a listener once start-up is over.
 * Loguj() formats through LiniaLogu(), while PasujeDoFiltra() compares text lowered by
 * MaleLitery().
 */
#include "shell/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/Rounding.h"

namespace nemb {

void Log::Loguj(std::string_view zrodlo, std::string_view tekst) {
    if (!Logowanie) return;
    Linie.push_back(LiniaLogu(OnCzas ? OnCzas() : 0.0, zrodlo, tekst));
    // The line is already stored at this point. An unassigned query counts as not started, so the
    // view is marked for rebuilding and the listener is not called.
    if (!(OnUruchomiony && OnUruchomiony())) {
        OdbudujLog = true;
        return;
    }
    if (OnNowaLinia) OnNowaLinia(Linie.back());
}

std::string Log::LiniaLogu(double czas, std::string_view zrodlo, std::string_view tekst) {
    constexpr std::int64_t msNaDobe = 86'400'000;
    // Only the fraction of the day is used: 2.3 leaves 0.3, which prints as 07:12:00.000.
    double dzien = czas - std::floor(czas);
    std::int64_t ms = roundEven(dzien * static_cast<double>(msNaDobe));
    if (ms >= msNaDobe) ms = msNaDobe - 1;  // a hair before midnight stays on its day
    if (ms < 0) ms = 0;
    char bufor[32];
    std::snprintf(bufor, sizeof bufor, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3'600'000),
                  static_cast<int>(ms / 60'000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
    std::string linia(bufor);
    linia += ": [";
    linia += zrodlo;
    linia += "] ";
    linia += tekst;
    return linia;
}

// Works on bytes and keeps the length, as each pair is two bytes on both sides. Other characters,
// and a lone lead byte at the end, are copied unchanged.
std::string MaleLitery(std::string_view text) {
    // Upper-case Polish letters as two-byte UTF-8 sequences and their lower forms.
    static const char* const pary[][2] = {{"Ą", "ą"}, {"Ć", "ć"}, {"Ę", "ę"}, {"Ł", "ł"}, {"Ń", "ń"},
                                           {"Ó", "ó"}, {"Ś", "ś"}, {"Ź", "ź"}, {"Ż", "ż"}};
    std::string wynik;
    wynik.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            wynik += static_cast<char>(c - 'A' + 'a');
            continue;
        }
        bool zamieniono = false;
        if (i + 1 < text.size()) {
            for (const auto& p : pary) {
                if (text[i] == p[0][0] && text[i + 1] == p[0][1]) {
                    wynik += p[1];
                    // Steps over the second byte of the letter just replaced.
                    ++i;
                    zamieniono = true;
                    break;
                }
            }
        }
        if (!zamieniono) wynik += c;
    }
    return wynik;
}

// The whole line is searched, so a filter can also match the time or the source.
bool Log::PasujeDoFiltra(std::string_view linia, std::string_view filtr) {
    if (filtr.empty()) return true;
    return MaleLitery(linia).find(MaleLitery(filtr)) != std::string::npos;
}

}  // namespace nemb
