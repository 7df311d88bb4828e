// The interlocking's fixed lists name the desk buttons and field elements
// they mean in the built-in layouts.
#include <algorithm>
#include <cctype>
#include <set>

#include "Fixture.h"
#include "interlocking/DaneZaleznosci.h"

using namespace nemb;
using namespace nemb::test;

namespace {

std::string BezSpacji(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The point unit that works both field elements; null when none does.
const TJednostka* JednostkaZ(TElementPola a, TElementPola b) {
    auto ma = [](const TJednostka& j, TElementPola e) {
        for (int i = 0; i < j.Liczba; ++i)
            if (j.Elementy[i].rodzaj == e.rodzaj && j.Elementy[i].n == e.n) return true;
        return false;
    };
    for (const TJednostka& j : Jednostki)
        if (ma(j, a) && ma(j, b)) return &j;
    return nullptr;
}

}  // namespace

TEST_F(StacjaTest, AutomaticRoutesNameTheirButtons) {
    const auto przyciski = NazwyElementow("PULPIT", "button");
    std::set<std::pair<int, int>> trasy;
    for (std::size_t i = 0; i < TrasyPN.size(); ++i) {
        const TTrasaPN& t = TrasyPN[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(przyciski.at(t.Start), t.NazwaStartu);
        EXPECT_EQ(przyciski.at(t.Koniec), t.NazwaKonca);
        EXPECT_TRUE(JestPrzyciskiemStartu(t.Start));
        EXPECT_TRUE(t.Koniec >= Przycisk("1t_p") && t.Koniec <= Przycisk("5_p"));
        trasy.insert({t.Start, t.Koniec});
    }
    // Every part of a composite route is a route of its own, except one part
    // as the table has it: 'J8' to '1b_p', for which no route exists.
    const std::pair<int, int> brak{Przycisk("J8"), Przycisk("1b_p")};
    auto czesc = [&](int s, int k) {
        if (std::pair{s, k} != brak) {
            EXPECT_TRUE(trasy.count({s, k})) << s << " " << k;
        }
    };
    const TZlozonePN z = PrzebiegiZlozoneStacji();
    for (const auto& r : z.Dwuczesciowe) {
        czesc(r.Start1, r.Koniec1);
        czesc(r.Start2, r.Koniec2);
    }
    for (const auto& r : z.Trzyczesciowe) {
        czesc(r.Start1, r.Koniec1);
        czesc(r.Start2, r.Koniec2);
        czesc(r.Start3, r.Koniec3);
    }
}

TEST_F(StacjaTest, RegistryItemsNameTheirFieldElements) {
    const auto zwrotnice = NazwyElementow("UTR", "switch");
    const auto wykolejnice = NazwyElementow("UTR", "derailer");
    const auto sygnaly = NazwyElementow("UTR", "signall");
    const auto drogowe = NazwyElementow("UTR", "signalr");
    const auto rogatki = NazwyElementow("UTR", "barrier");
    std::set<int> obwody;
    for (std::size_t i = 0; i < UrzadzeniaStacji.size(); ++i) {
        const TUrzadzenieStacji& u = UrzadzeniaStacji[i];
        SCOPED_TRACE(std::to_string(i) + " " + std::string(u.Nazwa));
        switch (u.Rodzaj) {
            case 1: {
                // A point named "9cd" is switch '9c' with its partner '9d' ...
                EXPECT_TRUE(u.Nazwa.starts_with(zwrotnice.at(u.Element)));
                // ... and is worked with its partner by one point button.
                const TElementPola e = Zw(u.Element);
                const TElementPola p = u.Partner < 0 ? e : u.Flaga ? Wk(u.Partner) : Zw(u.Partner);
                EXPECT_NE(JednostkaZ(e, p), nullptr);
                break;
            }
            case 2:
                EXPECT_EQ(BezSpacji(wykolejnice.at(u.Element)), u.Nazwa);
                if (u.Partner >= 0) {
                    EXPECT_NE(JednostkaZ(Wk(u.Element), Zw(u.Partner)), nullptr);
                }
                break;
            case 3:
                EXPECT_TRUE(u.Element >= 0 && u.Element < static_cast<int>(st.SRK1.Obwody.size()));
                EXPECT_TRUE(obwody.insert(u.Element).second);
                break;
            case 4:
            case 13: EXPECT_EQ(BezSpacji(sygnaly.at(u.Element)), BezSpacji(u.Nazwa)); break;
            case 11: EXPECT_EQ(drogowe.at(u.Element), u.Nazwa); break;
            case 12: EXPECT_EQ(rogatki.at(u.Element), u.Nazwa); break;
            default: EXPECT_EQ(u.Partner, -1); break;
        }
    }
    EXPECT_EQ(obwody.size(), 45u);
    EXPECT_FALSE(obwody.count(24) || obwody.count(25));
}
