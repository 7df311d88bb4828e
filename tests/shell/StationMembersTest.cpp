// The order Station builds its members in: each is built with, and may
// keep, only members built before it. One given a member declared after it
// would hold an object not yet constructed, and converting such an object
// to its base (as a host's interface) is undefined.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace nemb {
namespace {

// A source file of the tree without its comments.
std::string Zrodlo(const std::string& sciezka) {
    const auto korzen = std::filesystem::path(NEMB_TEST_DATA_DIR).parent_path().parent_path().parent_path();
    std::ifstream f(korzen / sciezka);
    EXPECT_TRUE(f) << sciezka;
    std::string tekst, linia;
    while (std::getline(f, linia)) tekst += linia.substr(0, linia.find("//")) + "\n";
    return tekst;
}

// Template arguments taken out, so that only the declaration's own brackets stay.
std::string BezSzablonow(const std::string& s) {
    std::string out;
    int glebokosc = 0;
    for (const char c : s) {
        if (c == '<') ++glebokosc;
        else if (c == '>' && glebokosc > 0) --glebokosc;
        else if (glebokosc == 0) out += c;
    }
    return out;
}

struct TCzlonek {
    std::string nazwa;
    std::string inicjator;  // "" none
};

// The data members of the class body starting at `poczatek`, in order, with
// their default initializers. Functions, with or without bodies, are skipped.
std::vector<TCzlonek> Czlonkowie(const std::string& tekst, std::size_t poczatek) {
    std::vector<TCzlonek> wynik;
    const auto dodaj = [&](std::string d) {
        d = std::regex_replace(d, std::regex(R"(\b(public|private|protected)\s*:)"), "");
        d = BezSzablonow(d.substr(0, d.find_last_not_of("; \n") + 1));
        if (d.find('(') < d.find('{')) return;  // a function
        const std::size_t koniecNazwy = d.find_first_of("{=");
        std::smatch m;
        const std::string przed = d.substr(0, koniecNazwy);
        if (!std::regex_search(przed, m, std::regex(R"(([A-Za-z_]\w*)\s*$)"))) return;
        wynik.push_back({m[1], koniecNazwy == std::string::npos ? "" : d.substr(koniecNazwy)});
    };
    std::string deklaracja;
    int glebokosc = 0;
    for (std::size_t i = tekst.find('{', poczatek) + 1; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (c == '{') ++glebokosc;
        if (c == '}' && glebokosc-- == 0) break;
        deklaracja += c;
        if (glebokosc > 0) continue;
        // A body closes a function; a semicolon ends any declaration.
        if (c == ';' || (c == '}' && BezSzablonow(deklaracja).find('(') < BezSzablonow(deklaracja).find('{'))) {
            dodaj(deklaracja);
            deklaracja.clear();
        }
    }
    return wynik;
}

// The names an initializer uses on their own (not after ".", "->" or "::").
std::set<std::string> Nazwy(const std::string& inicjator) {
    std::set<std::string> wynik;
    const std::regex wzor(R"((\.|->|::)?\s*\b([A-Za-z_]\w*))");
    for (auto it = std::sregex_iterator(inicjator.begin(), inicjator.end(), wzor); it != std::sregex_iterator(); ++it)
        if (!(*it)[1].matched) wynik.insert((*it)[2]);
    return wynik;
}

TEST(StationMembers, EachIsBuiltOnlyFromMembersBuiltBeforeIt) {
    const std::string naglowek = Zrodlo("src/shell/Station.h");
    const std::size_t klasa = naglowek.find("class Station {");
    ASSERT_NE(klasa, std::string::npos);
    std::vector<TCzlonek> czlonkowie = Czlonkowie(naglowek, klasa);
    ASSERT_GT(czlonkowie.size(), 50u);

    // The constructor's own initializers count as the members'.
    const std::string cialo = Zrodlo("src/shell/Station.cpp");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(cialo, m, std::regex(R"(Station::Station\([^)]*\)\s*:([^{]*)\{)")));
    const std::string lista = m[1];
    const std::regex inicjatorKonstruktora(R"(([A-Za-z_]\w*)\(([^()]*)\))");
    for (auto it = std::sregex_iterator(lista.begin(), lista.end(), inicjatorKonstruktora); it != std::sregex_iterator();
         ++it) {
        const auto c = std::find_if(czlonkowie.begin(), czlonkowie.end(),
                                    [&](const TCzlonek& x) { return x.nazwa == (*it)[1]; });
        ASSERT_NE(c, czlonkowie.end()) << (*it)[1];
        c->inicjator += " " + (*it)[2].str();
    }

    std::set<std::string> wszystkie, zbudowane;
    for (const TCzlonek& c : czlonkowie) wszystkie.insert(c.nazwa);
    for (const TCzlonek& c : czlonkowie) {
        for (const std::string& n : Nazwy(c.inicjator))
            EXPECT_TRUE(!wszystkie.count(n) || zbudowane.count(n)) << c.nazwa << " is built with " << n
                                                                   << ", declared after it";
        zbudowane.insert(c.nazwa);
    }
}

}  // namespace
}  // namespace nemb
