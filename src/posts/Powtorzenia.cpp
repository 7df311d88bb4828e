/*
 * Keeps a list of dictated items free of duplicates, drops them by kind and joins what is left
 * into one text with numbers before the bar and words after it. The list belongs to the caller,
 * and comparisons ignore case.
 */
#include "posts/Powtorzenia.h"

#include <algorithm>

#include "posts/PostR.h"

namespace nemb {

namespace {

std::string BezKreski(std::string s) {
    // The search resumes after the two characters written: "a|b" becomes "a&$b".
    for (std::size_t i = s.find('|'); i != std::string::npos; i = s.find('|', i + 2)) s.replace(i, 1, "&$");
    return s;
}

}  // namespace

void DodajPowtorzenie(std::vector<TPowtTel>& lista, const std::string& value, const std::string& kind) {
    const std::string k = PrzytnijNapis(kind, DlNapisu16);
    for (const TPowtTel& p : lista)
        if (RowneBezWielkosci(p.value, value) && RowneBezWielkosci(p.kind, k)) return;
    lista.push_back({value, k});
}

void UsunPowtorzenie(std::vector<TPowtTel>& lista, const std::string& kind) {
    if (kind.empty()) return;
    // Going from the end, the item moved into a freed place has already been checked.
    for (std::size_t i = lista.size(); i-- > 0;)
        if (RowneBezWielkosci(lista[i].kind, kind)) {
            if (i + 1 != lista.size()) lista[i] = std::move(lista.back());
            lista.pop_back();
        }
}

std::string TekstPowtorzenia(const std::vector<TPowtTel>& lista,
                             const std::function<bool(const std::string&)>& czyLiczba) {
    std::vector<std::string> wziete;
    std::string liczby, inne;
    for (const TPowtTel& p : lista) {
        // The same value may be listed under several kinds; its first spelling is the one read
        // back.
        if (std::any_of(wziete.begin(), wziete.end(),
                        [&](const std::string& w) { return RowneBezWielkosci(w, p.value); }))
            continue;
        wziete.push_back(p.value);
        std::string& cel = czyLiczba(p.value) ? liczby : inne;
        cel += (cel.empty() ? "" : (&cel == &liczby ? ", " : " ")) + p.value;
    }
    return BezKreski(liczby) + "|" + BezKreski(inne);
}

}  // namespace nemb
