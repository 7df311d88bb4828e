#pragma once
// The built-in desks as the program loads them, for the tests of their data.
#include <memory>
#include <string>
#include <vector>

#include "common/Random.h"
#include "common/Resources.h"
#include "desk/Pulpit.h"
#include "desk/PulpityWbudowane.h"

namespace nemb::wb {

inline const std::vector<std::string> kPulpity = {"PULPIT", "KTE", "RADIO", "ERP5"};

// A desk loaded with its built-in layout and pictures.
struct Zaladowany {
    Random los{5};
    std::unique_ptr<TPulpit> pulpit;
    explicit Zaladowany(const std::string& nazwa) : pulpit(std::make_unique<TPulpit>(los)) {
        const TPulpitWbudowany* opis = PulpitWbudowany(nazwa);
        if (!opis) throw std::runtime_error("no built-in desk " + nazwa);
        ZaladujPulpitWbudowany(*pulpit, *opis);
    }
    TPulpit& operator*() { return *pulpit; }
    TPulpit* operator->() { return pulpit.get(); }
};

// Blank-separated tokens of a layout line, quoted spans kept whole.
inline std::vector<std::string> tokeny(const std::string& linia) {
    std::vector<std::string> out;
    std::string cur;
    char cudzyslow = 0;
    for (char ch : linia) {
        if (cudzyslow) {
            cur += ch;
            if (ch == cudzyslow) cudzyslow = 0;
        } else if (ch == '\'' || ch == '"') {
            cudzyslow = ch;
            cur += ch;
        } else if (ch == ' ') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The lines of one keyword, in order.
inline std::vector<std::string> linie(const std::string& pulpit, const std::string& slowo) {
    std::vector<std::string> out;
    for (const std::string& l : resourceLines(pulpit)) {
        auto t = tokeny(l);
        if (!t.empty() && t[0] == slowo) out.push_back(l);
    }
    return out;
}

// The name a layout line ends with, without its apostrophes; "" when the line
// does not end with a name in apostrophes.
inline std::string nazwaLinii(const std::string& linia) {
    auto t = tokeny(linia);
    if (t.empty()) return "";
    const std::string& n = t.back();
    if (n.size() < 2 || n.front() != '\'' || n.back() != '\'') return "";
    return n.substr(1, n.size() - 2);
}

}  // namespace nemb::wb
