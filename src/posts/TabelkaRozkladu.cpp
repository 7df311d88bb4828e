/*
 * Prepares the paper-style timetable sheet: its width, its height and its numbered remarks.
 * PrzygotujTabelke goes through the rows once, widening the sheet, collecting distinct remarks and
 * writing each row's references, and wraps the remarks only afterwards, when the final width is
 * known. It changes the rows it is given and is meant to run once on them.
 */
#include "posts/TabelkaRozkladu.h"

#include <algorithm>

namespace nemb {

namespace {

constexpr int WysokoscWierszaTabelki = 25;
constexpr int WysokoscLiniiUwag = 20;
// The columns beside the relation, and the margin the remarks keep.
constexpr int SzerokoscKolumn = 696;
constexpr int MarginesUwag = 50;

void UsunZnaki(std::string& s, std::string_view znaki) {
    s.erase(std::remove_if(s.begin(), s.end(), [&](char c) { return znaki.find(c) != std::string_view::npos; }),
            s.end());
}

// The remark's words in lines no wider than `granica` (a longer word stands
// alone); returns the lines joined by "\" and counts them.
std::string Zawin(const std::string& uwaga, int granica, const SzerokoscTekstu& szerokosc, int& linie) {
    std::vector<std::string> wynik;
    std::string linia;
    std::size_t p = 0;
    // The bound includes size() so that the last word, which no space follows, is handled like the
    // others; p then moves past the end. Repeated spaces give empty words, which are skipped.
    while (p <= uwaga.size()) {
        std::size_t k = uwaga.find(' ', p);
        if (k == std::string::npos) k = uwaga.size();
        const std::string slowo = uwaga.substr(p, k - p);
        p = k + 1;
        if (slowo.empty()) continue;
        if (linia.empty()) {
            linia = slowo;
        } else if (szerokosc(linia + " " + slowo) <= granica) {
            linia += " " + slowo;
        } else {
            wynik.push_back(std::move(linia));
            linia = slowo;
        }
    }
    if (!linia.empty()) wynik.push_back(std::move(linia));
    // Added to, not set: the caller sums the lines of all remarks for the sheet's height.
    linie += static_cast<int>(wynik.size());
    std::string tekst;
    for (const std::string& l : wynik) tekst += (tekst.empty() ? "" : "\\") + l;
    return tekst;
}

}  // namespace

int SzerokoscPrzyblizona(std::string_view tekst) {
    int znaki = 0;
    // Skips UTF-8 continuation bytes, so "Śl" counts as two characters, 14 pixels, though it takes
    // three bytes.
    for (char c : tekst)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++znaki;
    return 7 * znaki;
}

std::string UsunKlamry(std::string_view tekst) {
    std::string w;
    bool wKlamrach = false;
    for (char c : tekst) {
        // An opening brace without a closing one hides the rest of the text.
        if (c == '{') wKlamrach = true;
        else if (c == '}') wKlamrach = false;
        else if (!wKlamrach) w += c;
    }
    return w;
}

TTabelkaRozkladu PrzygotujTabelke(std::vector<TRJItem>& pozycje, const SzerokoscTekstu& szerokosc) {
    TTabelkaRozkladu t;
    int wiersze = 1;  // the header
    for (TRJItem& r : pozycje) {
        if (r.NaTabelce) {
            t.SzerTabelki = std::max(t.SzerTabelki, szerokosc(r.Skad + " - " + r.Dokad) + SzerokoscKolumn);
            r.Odsylacze = r.DniOpis;
            std::string uwaga = UsunKlamry(r.Uwagi);
            const std::string uwaga2 = UsunKlamry(r.Uwagi2), ladunek = UsunKlamry(r.Ladunek);
            if (!uwaga2.empty()) uwaga += (uwaga.empty() ? "" : "; ") + uwaga2;
            if (!ladunek.empty()) uwaga += (uwaga.empty() ? "ładunek: " : "; ładunek: ") + ladunek;
            if (!uwaga.empty()) {
                // Rows with the same combined text share one number. The search needs the
                // unwrapped text, another reason to wrap after the loop.
                auto it = std::find(t.UwagiTabelki.begin(), t.UwagiTabelki.end(), uwaga);
                if (it == t.UwagiTabelki.end()) it = t.UwagiTabelki.insert(it, uwaga);
                const std::string odsylacz = std::to_string(it - t.UwagiTabelki.begin() + 1) + ")";
                r.Odsylacze += (r.Odsylacze.empty() ? "" : " ") + odsylacz;
            }
            ++wiersze;
        }
        // Applies to rows off the sheet too, and must follow the UsunKlamry calls: once the braces
        // are gone, the text hidden from the sheet can no longer be told apart.
        for (std::string* s : {&r.Uwagi, &r.Uwagi2, &r.Ladunek}) UsunZnaki(*s, "{}");
    }
    int linieUwag = 0;
    for (std::string& u : t.UwagiTabelki) u = Zawin(u, t.SzerTabelki - MarginesUwag, szerokosc, linieUwag);
    // Three trains and the header without remarks give 4 * 25 - 1 = 99; with two remark lines, 100
    // + 40 + 35 = 175.
    t.Wysokosc = linieUwag == 0 ? wiersze * WysokoscWierszaTabelki - 1
                                : wiersze * WysokoscWierszaTabelki + linieUwag * WysokoscLiniiUwag + 35;
    return t;
}

}  // namespace nemb
