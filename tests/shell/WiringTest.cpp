// The station's wiring: the table of every event the components offer is
// complete, each event is bound exactly as the table intends, start-up
// binds nothing anew, and the events forwarded to the window reach the
// station's events the window binds later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "StationFixture.h"
#include "ZdarzeniaStacji.h"

namespace nemb {
namespace {

using test::Wiazanie;
using test::ZdarzeniaStacji;

// The events a header declares: members named On... ended by ";" or ","
// (OnoWblP: the letter after On may be small).
std::set<std::string> ZdarzeniaWNaglowku(const std::string& sciezka) {
    const auto korzen = std::filesystem::path(NEMB_TEST_DATA_DIR).parent_path().parent_path().parent_path();
    std::ifstream f(korzen / sciezka);
    EXPECT_TRUE(f) << sciezka;
    std::string tekst, linia;
    while (std::getline(f, linia)) tekst += linia.substr(0, linia.find("//")) + "\n";
    std::set<std::string> out;
    const std::regex wzor(R"(\b(On[A-Za-z][A-Za-z0-9]*)\s*[;,])");
    for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), wzor); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1]);
    return out;
}

std::string Nazwa(const test::TZdarzenieStacji& z) {
    return std::string(*z.obiekt ? z.obiekt : "Station") + "." + z.nazwa;
}

TEST(Wiring, TheTableListsEveryEventOfEveryComponent) {
    // Per object, the names the table gives; per class, its objects.
    std::map<std::string, std::set<std::string>> wTabeli;
    std::map<std::string, std::set<std::string>> obiekty;
    for (const auto& z : ZdarzeniaStacji()) {
        EXPECT_TRUE(wTabeli[z.obiekt].insert(z.nazwa).second) << "twice in the table: " << Nazwa(z);
        obiekty[z.klasa].insert(z.obiekt);
    }
    for (const auto& [klasa, nazwyObiektow] : obiekty) {
        const std::string naglowek = test::NaglowekKlasy(klasa);
        ASSERT_FALSE(naglowek.empty()) << klasa;
        const std::set<std::string> wNaglowku = ZdarzeniaWNaglowku(naglowek);
        EXPECT_FALSE(wNaglowku.empty()) << naglowek;
        for (const std::string& o : nazwyObiektow) EXPECT_EQ(wTabeli[o], wNaglowku) << klasa << " " << o;
    }
}

TEST_F(StationTest, TheWiringBindsExactlyTheIntendedEventsAndStartUpKeepsThem) {
    std::vector<const std::type_info*> przed;
    for (const auto& z : ZdarzeniaStacji()) {
        const bool zwiazane = z.cel(st) != typeid(void);
        EXPECT_EQ(zwiazane, z.kto == Wiazanie::Okablowanie)
            << Nazwa(z) << (zwiazane ? " is bound, not meant to be" : " is left unbound");
        przed.push_back(&z.cel(st));
    }
    ASSERT_TRUE(UruchomBezKomunikatow());
    st.Krok(10);
    for (std::size_t i = 0; i < przed.size(); ++i)
        EXPECT_EQ(*przed[i], ZdarzeniaStacji()[i].cel(st)) << Nazwa(ZdarzeniaStacji()[i]) << " bound anew";
}

// The window binds the station's events after the wiring ran: what the
// components report must reach them then.
TEST_F(StationTest, ComponentEventsForTheWindowReachTheStationsEvents) {
    std::vector<std::string> doOkna;
    st.OnOdswiezPulpit = [&](TPulpit& p) {
        doOkna.push_back(&p == &st.Pulpit         ? "Pulpit"
                         : &p == &st.PulpitTel    ? "PulpitTel"
                         : &p == &st.PulpitRadio  ? "PulpitRadio"
                         : &p == &st.erp5p        ? "erp5p"
                                                  : "?");
    };
    st.OnZmianaPredkosci = [&] { doOkna.push_back("predkosc"); };
    st.OnPokazPoziom = [&](TPoziom, int v) { doOkna.push_back("poziom " + std::to_string(v)); };
    for (TPulpit* p : {&st.Pulpit, &st.PulpitTel, &st.PulpitRadio, &st.erp5p}) p->OnPaint(*p);
    st.Predkosc.UstawPozycje(5);
    st.Ustawienia.OnPokazPoziom(TPoziom::Glosnosc, 3);
    EXPECT_EQ(doOkna, (std::vector<std::string>{"Pulpit", "PulpitTel", "PulpitRadio", "erp5p", "predkosc",
                                                "poziom 3"}));
    EXPECT_EQ(st.SRK1.Tempo, 8.0f) << "the engine takes the speed";

    // Without the window nothing is called.
    st.OnOdswiezPulpit = nullptr;
    st.Pulpit.OnPaint(st.Pulpit);
}

}  // namespace
}  // namespace nemb
