// The aspects the interlocking commands for the station's signals, the lamps
// the engine then shows, and the desk's signal lamps they drive.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Nagrywanie.h"

using namespace nemb;
using namespace nemb::test;

namespace {

// The aspect stored for signal n, in short: "stop", "manewrowy", or the own
// class and the announced class ("vmax/100", "40/-"), with " W" for the W lamp.
std::string Polecenie(const TSRK& srk, int n) {
    const TSignalL& s = srk.SygnalyL.at(n);
    if (!s.Zapalony) return "ciemny";
    const char* wlasna = s.DrogaVmax ? "vmax" : s.Droga100 ? "100" : s.Droga60 ? "60" : s.Droga40 ? "40" : nullptr;
    const char* nastepna = s.NastepnyVmax ? "vmax" : s.Nastepny100 ? "100" : s.Nastepny60 ? "60" : "-";
    std::string out = s.Manewrowy ? "manewrowy" : wlasna ? std::string(wlasna) + "/" + nastepna : "stop";
    if (!wlasna && !s.Manewrowy && (s.NastepnyVmax || s.Nastepny100 || s.Nastepny60)) out += "?";
    return s.W24 ? out + " W" : out;
}

bool Swieci(const TSLight& l) { return l.state % 2 == 1 && !l.blinking; }

class SygnalyTest : public StacjaTest {
protected:
    SygnalyTest() {
        // Start-up settles first: the field's first reports and the desk's
        // two-position buttons, announced after the load, re-evaluate the
        // routes, which would drop route bytes a test sets by hand.
        Czekaj(400);
    }

    void Pociagowy(int g, std::uint8_t ustawiony = 1, std::uint8_t zamkniety = 1) {
        z.FlagiPrzebiegow.Pociagowe[g].Ustawiony = ustawiony;
        z.FlagiPrzebiegow.Pociagowe[g].Zamkniety = zamkniety;
    }
    void Manewrowy(int g) {
        z.FlagiPrzebiegow.Manewrowe[g].Ustawiony = 1;
        z.FlagiPrzebiegow.Manewrowe[g].Zamkniety = 1;
    }
    // Signal n shows a class the interlocking would not give it by itself:
    // commanded straight in the engine while no signal report reaches the
    // interlocking.
    void Pokazuje(int n, int klasa) {
        st.SRK1.UstawSterowanieSygnalu(n, true, klasa == -1, klasa == 10, klasa == 6, klasa == 4, false, false, false,
                                       false, false, 1, -1);
        Czekaj(20);
    }
    const TSLight& Lampa(std::string_view nazwa) const { return st.Pulpit.LampyS().at(lampy(nazwa)); }
    int Sygnal(std::string_view nazwa) const { return sygnaly(nazwa); }

private:
    NazwyUkladu lampy{"PULPIT", "slight"};
    NazwyUkladu sygnaly{"UTR", "signall"};
};

struct TPrzypadekAspektu {
    const char* opis;
    std::vector<int> jednostkiMinus;              // point units thrown to minus; the others stay plus
    std::vector<int> pociagowe, manewrowe;        // routes set and locked
    std::vector<int> tylkoUstawione;              // train routes set but not yet locked
    std::vector<std::pair<int, int>> pokazuja;    // (signal, class) shown beforehand
    const char* sygnal;
    const char* oczekiwane;
    int zwloka;
};

TEST_F(SygnalyTest, EachSignalIsCommandedFromItsRouteItsPointsAndTheNextSignal) {
    const int K = Sygnal("K"), M = Sygnal("M"), O = Sygnal("O"), A = Sygnal("A"), R = Sygnal("R");
    const std::vector<TPrzypadekAspektu> przypadki{
        {"A straight on, K at stop", {}, {gp::A}, {}, {}, {}, "A", "vmax/-", 1200},
        {"A straight on, K at 40", {}, {gp::A}, {}, {}, {{K, 4}}, "A", "vmax/60", 1200},
        {"A to track 1a, M at 100", {jz::j1_2, jz::j6_7}, {gp::A}, {}, {}, {{M, 10}}, "A", "60/100", 1200},
        {"A with 8_9cd minus: no list holds", {jz::j8_9cd}, {gp::A}, {}, {}, {}, "A", "40/-", 1200},
        {"A set, not yet locked", {}, {}, {}, {gp::A}, {}, "A", "stop", 100},
        {"E with 5-, 6-", {jz::j6_7}, {gp::E}, {}, {}, {}, "E", "60/vmax", 1200},
        {"E with 5+, 6+", {}, {gp::E}, {}, {}, {}, "E", "vmax/vmax W", 1200},
        {"D3 with D3m locked too", {}, {gp::D3}, {gm::D3m}, {}, {}, "D3", "40/vmax W", 1200},
        {"D3 with only D3m", {}, {}, {gm::D3m}, {}, {}, "D3", "manewrowy", 300},
        {"G towards 1z", {jz::j4_5, jz::j8_9cd}, {gp::G}, {}, {}, {}, "G", "40/vmax W", 1200},
        {"J8 over 21/Wk11 plus, R at vmax", {}, {gp::J8}, {}, {}, {{R, -1}}, "J8", "40/vmax", 1200},
        {"T while O shows 100", {}, {gp::T}, {}, {}, {{O, 10}}, "T", "vmax/100", 1200},
        {"T while O at stop", {}, {gp::T}, {}, {}, {}, "T", "100/-", 1200},
        {"R always with W", {}, {gp::R}, {}, {}, {}, "R", "vmax/vmax W", 1200},
        {"ToA while A at stop", {}, {}, {}, {}, {}, "ToA", "vmax/-", 600},
        {"ToA while A shows vmax", {}, {}, {}, {}, {{A, -1}}, "ToA", "vmax/vmax", 600},
        {"IIISpC while C shows 40", {}, {}, {}, {}, {{Sygnal("C"), 4}}, "IIISpC", "vmax/60", 480},
        {"Tm2 locked", {}, {}, {gm::Tm2}, {}, {}, "Tm2", "manewrowy", 300},
        {"Tm2 free", {}, {}, {}, {}, {}, "Tm2", "stop", 100},
    };
    // Reports of the field would command the signals again as they change.
    st.SRK1.OnKnSygnSw = nullptr;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        z.FlagiPrzebiegow = {};
        for (int j = 0; j < static_cast<int>(Jednostki.size()); ++j) {
            const bool plus = std::find(p.jednostkiMinus.begin(), p.jednostkiMinus.end(), j) == p.jednostkiMinus.end();
            if (!Wykryta(Jednostki[j], plus)) UstawJednostke(Jednostki[j], plus);
        }
        for (auto [s, klasa] : p.pokazuja) Pokazuje(s, klasa);
        for (int g : p.pociagowe) Pociagowy(g);
        for (int g : p.manewrowe) Manewrowy(g);
        for (int g : p.tylkoUstawione) Pociagowy(g, 1, 0);
        const int n = Sygnal(p.sygnal);
        // Another command pending, so the one under test stores its own delay.
        st.SRK1.UstawSterowanieSygnalu(n, false, false, false, false, false, false, false, false, false, false, 1, -1);

        z.UstawSygnaly();
        EXPECT_EQ(Polecenie(st.SRK1, n), p.oczekiwane);
        EXPECT_EQ(st.SRK1.SygnalyL[n].ZwlokaSterowania, p.zwloka);

        // Back to stop, past every detection hold, for the next case.
        for (auto [s, klasa] : p.pokazuja) Pokazuje(s, 0);
        Czekaj(1100);
    }
}

TEST_F(SygnalyTest, ALockedRouteClearsTheSignalAfterItsDelayAndTheDeskFollows) {
    const int A = Sygnal("A"), ToA = Sygnal("ToA");
    Pociagowy(gp::A);
    z.UstawSygnaly();
    Czekaj(1100);
    EXPECT_TRUE(st.SRK1.SprKc(A));
    EXPECT_TRUE(Swieci(Lampa("Ac")));
    Czekaj(200);
    EXPECT_FALSE(st.SRK1.SprKc(A));
    EXPECT_TRUE(st.SRK1.SprKvm(A));
    EXPECT_FALSE(Swieci(Lampa("Ac")));
    EXPECT_TRUE(Swieci(Lampa("Az")));
    // The distant signal took A's class from A's report and shows it 600 ms later.
    EXPECT_EQ(Polecenie(st.SRK1, ToA), "vmax/vmax");
    EXPECT_TRUE(st.SRK1.KontrolaSygnalu(ToA).ko);
    EXPECT_TRUE(Swieci(Lampa("ToAp")));
    Czekaj(700);
    EXPECT_TRUE(st.SRK1.KontrolaSygnalu(ToA).kz);
    EXPECT_FALSE(Swieci(Lampa("ToAp")));
    EXPECT_TRUE(Swieci(Lampa("ToAz")));

    // The lock gone, A drops to stop within its 100 ms.
    Pociagowy(gp::A, 0, 0);
    z.UstawSygnaly();
    Czekaj(150);
    EXPECT_TRUE(st.SRK1.SprKc(A));
    EXPECT_TRUE(Swieci(Lampa("Ac")));
    EXPECT_EQ(Polecenie(st.SRK1, ToA), "vmax/-");
}

TEST_F(SygnalyTest, AShuntingRouteLightsTheWhiteLampOnTheFieldAndTheDesk) {
    Manewrowy(gm::D3m);
    Manewrowy(gm::Tm2);
    z.UstawSygnaly();
    Czekaj(250);
    EXPECT_TRUE(Swieci(Lampa("D3c")));
    EXPECT_FALSE(Swieci(Lampa("D3b")));
    Czekaj(100);
    EXPECT_TRUE(st.SRK1.KontrolaSygnalu(Sygnal("D3")).kb);
    EXPECT_FALSE(Swieci(Lampa("D3c")));
    EXPECT_TRUE(Swieci(Lampa("D3b")));
    EXPECT_FALSE(Swieci(Lampa("Tm2n")));
    EXPECT_TRUE(Swieci(Lampa("Tm2b")));
}

// Every signal the desk shows, by the names of the layouts: lamp 1, lamp 2,
// lamp 3 and what lamp 3 does without an Sz: "" dark, "kb" the white lamp.
struct TLampySygnalu {
    const char* sygnal;
    const char* l1;
    const char* l2;
    const char* l3 = "";
    const char* l3bezSz = "";
    int faza = -1;
};

TEST_F(SygnalyTest, TheDeskShowsEachSignalsReportOnTheLampsOfItsName) {
    const std::vector<TLampySygnalu> glowne{
        {"A", "Ac", "Az", "Ab", "", 814},       {"B", "Bc", "Bz", "Bb", "", 814},
        {"C", "Cc", "Cz", "Cb", "", 814},       {"D3", "D3c", "D3z", "D3b", "kb", 814},
        {"E", "Ec", "Ez", "Eb", "kb", 814},     {"F", "Fc", "Fz", "Fb", "kb", 814},
        {"G", "Gc", "Gz", "Gb", "kb", 814},     {"H6", "H6c", "H6z", "H6b", "kb", 814},
        {"H8", "H8c", "H8z", "H8b", "kb", 814}, {"J8", "J8c", "J8z", "J8b", "kb", 800},
        {"J6", "J6c", "J6z", "J6b", "kb", 800}, {"K", "Kc", "Kz", "Kb", "kb", 800},
        {"L", "Lc", "Lz", "Lb", "kb", 800},     {"M", "Mc", "Mz", "Mb", "kb", 800},
        {"N3", "N3c", "N3z", "N3b", "kb", 800}, {"O", "Oc", "Oz", "Ob", "kb", 800},
        {"P", "Pc", "Pz", "Pb", "kb", 800},     {"R", "Rc", "Rz", "Rb", "", 800},
        {"S", "Sc", "Sz", "Sb", "", 800},       {"T", "Tc", "Tz", "Tb", "", 800},
        {"W", "Wc", "Wz", "Wb", "", 800},       {"Y", "yc", "yz", "yb", "", -1},
    };
    const std::vector<TLampySygnalu> powtarzacze{
        {"ToA", "ToAp", "ToAz"},     {"ToB", "ToBp", "ToBz"},       {"ToC", "ToCp", "ToCz"},
        {"ISpA", "ISpAp", "ISpAz"},  {"ISpB", "ISpBp", "ISpBz"},    {"ISpC", "ISpcp", "ISpCz"},
        {"IISpB", "IISpBp", "IISpBz"}, {"IISpC", "IISpcp", "IISpCz"}, {"IIISpC", "IIISpcp", "IIISpCz"},
        {"ToT", "ToTp", "ToTz"},     {"ToW", "ToWp", "ToWz"},
    };
    const std::vector<TLampySygnalu> manewrowe{
        {"Tm2", "Tm2n", "", "Tm2b"},   {"Tm3", "Tm3n", "", "Tm3b"},   {"Tm4", "Tm4n", "", "Tm4b"},
        {"Tm5", "Tm5n", "", "Tm5b"},   {"Tm6", "Tm6n", "", "Tm6b"},   {"Tm7", "Tm7n", "", "Tm7b"},
        {"Tm8", "Tm8n", "", "Tm8b"},   {"Tm9", "Tm9n", "", "Tm9b"},   {"Tm11", "Tm11n", "", "Tm11b"},
        {"Tm21", "Tm21n", "", "Tm21b"}, {"Tm22", "Tm22n", "", "Tm22b"}, {"Tm23", "Tm23n", "", "Tm23b"},
        {"Tm24", "Tm24n", "", "Tm24b"}, {"Tm25", "Tm25n", "", "Tm25b"}, {"Tm26", "Tm26n", "", "Tm26b"},
    };
    // kcn, ko, kpz, kb, ksz
    const auto zglos = [&](const char* s, bool kcn, bool ko, bool kpz, bool kb, bool ksz) {
        z.SRK1KnSygnSw(Sygnal(s), kcn, ko, kpz, false, false, kb, ksz, false, false, false, false, false, false);
    };
    for (const auto& l : glowne) {
        SCOPED_TRACE(l.sygnal);
        zglos(l.sygnal, true, false, true, true, false);
        EXPECT_TRUE(Swieci(Lampa(l.l1)));
        EXPECT_TRUE(Swieci(Lampa(l.l2)));
        EXPECT_EQ(Swieci(Lampa(l.l3)), std::string(l.l3bezSz) == "kb");
        zglos(l.sygnal, false, true, false, false, true);
        EXPECT_FALSE(Swieci(Lampa(l.l1)));
        EXPECT_FALSE(Swieci(Lampa(l.l2)));
        EXPECT_TRUE(Lampa(l.l3).blinking);
        if (l.faza != -1) {
            EXPECT_EQ(Lampa(l.l3).phase, l.faza);
        }
        zglos(l.sygnal, false, false, false, false, false);
        EXPECT_FALSE(Swieci(Lampa(l.l3)) || Lampa(l.l3).blinking);
    }
    for (const auto& l : powtarzacze) {
        SCOPED_TRACE(l.sygnal);
        zglos(l.sygnal, false, true, false, false, false);
        EXPECT_TRUE(Swieci(Lampa(l.l1)));
        EXPECT_FALSE(Swieci(Lampa(l.l2)));
        zglos(l.sygnal, true, false, true, false, false);
        EXPECT_FALSE(Swieci(Lampa(l.l1)));
        EXPECT_TRUE(Swieci(Lampa(l.l2)));
    }
    for (const auto& l : manewrowe) {
        SCOPED_TRACE(l.sygnal);
        zglos(l.sygnal, true, false, false, false, false);
        EXPECT_TRUE(Swieci(Lampa(l.l1)));
        EXPECT_FALSE(Swieci(Lampa(l.l3)));
        zglos(l.sygnal, false, false, false, true, false);
        EXPECT_FALSE(Swieci(Lampa(l.l1)));
        EXPECT_TRUE(Swieci(Lampa(l.l3)));
    }

    // A signal the desk does not show lights nothing, but the aspects are
    // still recomputed.
    std::vector<TSLight> przed = st.Pulpit.LampyS();
    Pociagowy(gp::A);
    z.SRK1KnSygnSw(Sygnal("TW"), true, true, true, true, true, true, true, true, true, true, true, true, true);
    for (std::size_t i = 0; i < przed.size(); ++i) {
        EXPECT_EQ(st.Pulpit.LampyS()[i].state, przed[i].state) << i;
        EXPECT_EQ(st.Pulpit.LampyS()[i].blinking, przed[i].blinking) << i;
    }
    EXPECT_EQ(Polecenie(st.SRK1, Sygnal("A")), "vmax/-");
}

TEST_F(SygnalyTest, AReportMayBurnOutALampOfARegisteredSignal) {
    UslugiNagrywane uslugi;
    uslugi.awaria = true;
    BlokadyZaleznosci blokady;
    Zaleznosci zal(st.SRK1, st.Pulpit, uslugi, blokady);
    const int A = Sygnal("A"), B = Sygnal("B");
    const int TeczaA = 54;  // the neighbour's signal A, registered among the other light signals
    uslugi.zarejestrowane = {{4, A}, {13, TeczaA}};

    zal.SRK1KnSygnSw(B, true, false, false, false, false, false, false, false, false, false, false, false, false);
    EXPECT_TRUE(uslugi.losowania.empty());
    EXPECT_FALSE(st.SRK1.SygnalUszkodzony(B));

    for (int n : {A, TeczaA}) {
        SCOPED_TRACE(n);
        uslugi.losowania.clear();
        uslugi.odswiezenia = 0;
        zal.SRK1KnSygnSw(n, true, false, false, false, false, false, false, false, false, false, false, false, false);
        EXPECT_EQ(uslugi.losowania, std::vector<float>{0.000125f});
        EXPECT_TRUE(st.SRK1.SygnalUszkodzony(n));
        EXPECT_EQ(uslugi.odswiezenia, 1);
    }
}

}  // namespace
