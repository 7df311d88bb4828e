// Numbers and serials, and the hand-over of written orders by radio and at
// the vehicle, with a standing manned train on one plain track.
#include <gtest/gtest.h>

#include <functional>

#include "comms/HostRadia.h"
#include "comms/HostRozkazow.h"
#include "common/Clock.h"
#include "common/Random.h"
#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "posts/Rozklad.h"
#include "common/ByteStream.h"
#include "shell/StateFileRozkazy.h"

namespace nemb::test {
namespace {

// Checks the numbering of written orders and their way from the blank to the train, the archive
// and the saved state. A callback plays the person at the blank: it fills the host's fields and
// answers whether the blank was confirmed. By radio a first press announces and a later one opens
// the blank, while at the vehicle it opens at once. An order that is issued is archived under the
// current number and serial, which then advance. The last case carries the archive through bytes
// into a second host.
TEST(RozkazNumeracja, SerialsAndTheirBlocks) {
    EXPECT_EQ(SeriaNaTekst(17), "000017");
    EXPECT_EQ(SeriaNaTekst(123456), "123456");
    // Six digits are a minimum width: shorter serials are padded with zeros, longer ones are not
    // cut.
    EXPECT_EQ(SeriaNaTekst(1000000), "1000000");

    Random los{7};
    TNumeracjaRozkazow n;
    n.NrRozkazuS = 299;
    n.SeriaS = 12;
    n.Przyjety(TRodzajRozkazu::S, los);
    EXPECT_EQ(n.NrRozkazuS, 300) << "numbers have no upper limit";
    EXPECT_EQ(n.SeriaS, 13);
    for (int i = 0; i < 200; ++i) {
        // Set back on every pass, because the next serial, 4800, would close the block. A new
        // block is drawn instead, and it starts at a number ending in 01.
        n.SeriaO = 4799;
        n.Przyjety(TRodzajRozkazu::O, los);
        EXPECT_EQ(n.SeriaO % 100, 1) << "a new block instead of 4800";
        EXPECT_GE(n.SeriaO, 1);
        EXPECT_LE(n.SeriaO, 1000001);
    }
    EXPECT_EQ(n.NrRozkazuN, 1) << "other kinds untouched";

    for (int i = 0; i < 200; ++i) {
        n.Losuj(los);
        for (TRodzajRozkazu r : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::N}) {
            EXPECT_GE(n.Nr(r), 1);
            EXPECT_LE(n.Nr(r), 299);
            EXPECT_GE(n.Seria(r), 1);
            EXPECT_LE(n.Seria(r), 1000000);
        }
    }
}

// Radio services that do nothing. Their clock stays at 0, which is why log lines here begin with
// [00:00], while the time inside an order comes from the order services and reads 14:35.
class UslugiRadiaPuste : public UslugiRadia {
public:
    double Czas() const override { return 0; }
    void GrajDzwiek(int) override {}
    void ZatrzymajDzwiek(int) override {}
    void OgraniczPredkosc() override {}
    void DodajKomunikat(const std::string&, const std::string&) override {}
    bool Potwierdz(const std::string&, const std::string&) override { return true; }
    std::optional<std::string> ZapytajLinie(const std::string&, const std::string&) override { return {}; }
};

// The blank is filled by `wypelnij`, which answers "OK" or not.
class UslugiRozkazowTestowe : public UslugiRozkazow {
public:
    std::string czas = "14:35";
    std::function<bool()> wypelnij = [] { return true; };
    // One header is kept for each opening of the blank, so the size tells how often it was shown.
    std::vector<TNaglowekBlankietu> naglowki;
    std::string CzasTekst() const override { return czas; }
    std::string NazwiskoDyzurnego() const override { return "Przykładowy"; }
    bool PokazBlankiet(TRodzajRozkazu, const TNaglowekBlankietu& n) override {
        naglowki.push_back(n);
        return wypelnij();
    }
};

class Rozkazy : public testing::Test {
protected:
    Rozkazy() {
        srk.WczytajUklad({"track 0 0 33,3 0 66,7 0 99,98 0 0 -1 0 1"});
        pociag = srk.DodajPociag("12345", "SM42,4,1", "", "", 0, 50.0f, false, false, false, 0, 0, -1.0f);
        // Days count from Monday as 0, so 2 is Wednesday, and the minutes of the day are divided
        // by 1440.
        srk.UstawCzas(2 + (14 * 60 + 35) / 1440.0);  // Wednesday 14:35
        radio.UstawDomyslne();
        host.UstawDomyslne();
        // Set after the defaults so that the expected texts can hold fixed numbers. The number for
        // kind N is not fixed here, so a case that needs it reads it from the archive.
        host.Numery.NrRozkazuO = 17;
        host.Numery.SeriaO = 16;
        host.Numery.NrRozkazuS = 118;
    }
    std::vector<std::string> log() const {
        std::vector<std::string> w;
        for (const TLiniaRadia& l : radio.Log) w.push_back(l.Pogrubione + l.Zwykle);
        return w;
    }

    ManualClock zegar;
    Random los{3};
    TSRK srk{zegar, los};
    TPulpit panel{los};
    UslugiRadiaPuste uslugiRadia;
    std::vector<TParamPoc> rozklad;
    HostRadia radio{srk, panel, uslugiRadia, los, rozklad};
    UslugiRozkazowTestowe uslugi;
    // Declared after the engine and the radio, since it is built from both.
    HostRozkazow host{srk, radio, uslugi, los};
    int pociag = -1;
};

TEST_F(Rozkazy, ByRadioTheFirstPressAnnouncesAndTheSecondDictatesAndArchives) {
    radio.Edit5 = " 12345 ";
    host.RozkazPrzezRadio(TRodzajRozkazu::O);
    ASSERT_EQ(radio.ZapowiedzianeO.size(), 1u);
    // The announcement is kept under the trimmed number for 300000 ms, which is five minutes. It
    // is what makes the next press open the blank.
    EXPECT_EQ(radio.ZapowiedzianeO[0], (TStrInt{"12345", 300000}));
    EXPECT_TRUE(radio.ZapowiedzianeS.empty());
    EXPECT_EQ(log().back(), "[00:00] TF: 12345 będziemy dyktować rozkaz pisemny „O”.");
    EXPECT_TRUE(uslugi.naglowki.empty());

    // Cancelled: the announcement stays and the blank is emptied.
    uslugi.wypelnij = [&] {
        // Leaves something in the blank before cancelling, so that the emptying below can be seen.
        host.BlankietO.Memo1 = "x";
        return false;
    };
    host.RozkazPrzezRadio(TRodzajRozkazu::O);
    EXPECT_EQ(host.BlankietO, TBlankietO{});
    EXPECT_EQ(radio.ZapowiedzianeO[0].Numer, "12345");

    uslugi.wypelnij = [&] {
        host.BlankietO.Wiersze[0] = {.od = "12,4", .do_ = "13,1", .predkosc = "40", .powod = "roboty"};
        return true;
    };
    host.RozkazPrzezRadio(TRodzajRozkazu::O);
    // Three presses but two headers, because the first one announced without opening a blank.
    ASSERT_EQ(uslugi.naglowki.size(), 2u);
    const TNaglowekBlankietu& n = uslugi.naglowki.back();
    EXPECT_EQ(n.Caption, "Rozkaz pisemny „O” nr 17");
    EXPECT_EQ(n.Pociag, "dla pociągu nr 12345");
    EXPECT_EQ(n.MiejsceCzas, "Testowo Fabryczne, TF, godz. 14:35");
    EXPECT_EQ(n.Dyzurny, "dyżurny Przykładowy");
    EXPECT_EQ(n.Seria, "000016");
    EXPECT_EQ(log().back(),
              "[00:00] TF: Rozkaz pisemny „O” nr 17 dla pociągu nr 12345, data dzisiejsza, rubryka pierwsza: od "
              "kilometra 12,4 do kilometra 13,1 prędkość najwyżej 40, z powodu: roboty. Testowo "
              "Fabryczne TF, godzina 14:35, nadał dyżurny Przykładowy.");
    // Dictating uses up the announcement. The entry stays in the list with an empty number, so its
    // size does not shrink.
    EXPECT_EQ(radio.ZapowiedzianeO[0], (TStrInt{"", 0}));
    ASSERT_EQ(host.ArchiwumO.size(), 1u);
    const TArchRozO& a = host.ArchiwumO[0];
    EXPECT_EQ(a.Blankiet.Wiersze[0].powod, "roboty");
    EXPECT_EQ(a.N.Sekwencja, 0);
    // The archive keeps the number and serial the order was issued with, 17 and 16. The counters
    // checked below have already moved on to 18 and 17.
    EXPECT_EQ(a.N.Numer, 17);
    EXPECT_EQ(a.N.Seria, 16);
    EXPECT_GE(a.N.NumerMaszynisty, 1);
    EXPECT_FALSE(a.N.Maszynista.empty());
    EXPECT_EQ(a.N.Dzien, "Śr");
    EXPECT_EQ(host.Numery.NrRozkazuO, 18);
    EXPECT_EQ(host.Numery.SeriaO, 17);
    EXPECT_EQ(host.LicznikRozkazow, 1);
    EXPECT_EQ(host.BlankietO, TBlankietO{});
    EXPECT_EQ(host.ListaArchiwum(), std::vector<std::string>{"R-307/17 dla poc. 12345, Śr 14:35"});
}

TEST_F(Rozkazy, AnOrderSByRadioGivesTheTrainLeaveToPassTheSignalAtStop) {
    radio.Edit5 = "12345";
    // Announces and opens no blank, so the callback can be set afterwards.
    host.RozkazPrzezRadio(TRodzajRozkazu::S);
    uslugi.wypelnij = [&] {
        host.BlankietS.Edit1 = "F";
        host.BlankietS.ComboBox1.ItemIndex = TylkoTegoRozkazu;
        return true;
    };
    host.RozkazPrzezRadio(TRodzajRozkazu::S);
    const TTrain& p = srk.Pociagi.at(static_cast<std::size_t>(pociag));
    // The leave is tied to the signal named in the blank and is stored with the train in the
    // engine.
    EXPECT_NE(p.SygnalyRozkazu.find("F"), std::string::npos);
    // Dictated, and not waiting for the hand signal: the leave starts once
    // the order has been read back.
    EXPECT_GT(p.TimerRozkazuS, 1);
    ASSERT_EQ(host.ArchiwumS.size(), 1u);
    EXPECT_EQ(host.ArchiwumS[0].N.Numer, 118);
    EXPECT_EQ(host.ListaArchiwum(), std::vector<std::string>{"R-305/118 dla poc. 12345, Śr 14:35"});
}

TEST_F(Rozkazy, ByRadioOccupiedAloneIsNoOrderAndAnUnknownTrainIsSpokenButNotArchived) {
    radio.Edit5 = "12345";
    host.RozkazPrzezRadio(TRodzajRozkazu::S);
    const std::size_t linie = radio.Log.size();
    uslugi.wypelnij = [&] {
        // The blank is confirmed, yet this box alone does not make an order for the radio. Nothing
        // is said, the announcement stays and the blank is emptied.
        host.BlankietS.CheckBox9 = true;
        return true;
    };
    host.RozkazPrzezRadio(TRodzajRozkazu::S);
    EXPECT_EQ(radio.Log.size(), linie);
    EXPECT_EQ(radio.ZapowiedzianeS[0].Numer, "12345");
    EXPECT_EQ(host.BlankietS, TBlankietS{});

    radio.Edit5 = "99999";
    // The earlier announcement was for another number, so this train needs one of its own before
    // the dictation.
    host.RozkazPrzezRadio(TRodzajRozkazu::S);
    uslugi.wypelnij = [&] {
        host.BlankietS.Edit1 = "F";
        return true;
    };
    host.RozkazPrzezRadio(TRodzajRozkazu::S);
    EXPECT_NE(log().back().find("nr 118 dla pociągu nr 99999"), std::string::npos);
    EXPECT_TRUE(host.ArchiwumS.empty());
    // The number was spoken but not used up, because without a known train nothing was archived.
    EXPECT_EQ(host.Numery.NrRozkazuS, 118);
}

TEST_F(Rozkazy, AtTheVehicleOnlyAStandingTrainGetsTheOrderWithoutWords) {
    // Passed by reference: the host sets it to -1 after handing over the order, so each further
    // hand-over has to choose the train again.
    int wybrany = pociag;
    uslugi.wypelnij = [&] {
        host.BlankietS.CheckBox9 = true;  // an order at the vehicle
        host.BlankietS.Wiersze[0] = {.od = "1", .predkosc = "20", .jo = true};
        return true;
    };
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::S, wybrany);
    EXPECT_EQ(wybrany, -1);
    EXPECT_TRUE(radio.Log.empty());
    ASSERT_EQ(host.ArchiwumS.size(), 1u);
    EXPECT_EQ(host.ArchiwumS[0].N.Pociag, "12345");
    EXPECT_EQ(host.ArchiwumS[0].N.Numer, 118);
    EXPECT_EQ(host.Numery.NrRozkazuS, 119);

    // "postój na szlaku:" without a usable km is no order.
    wybrany = pociag;
    uslugi.wypelnij = [&] {
        host.BlankietS.CheckBox5 = true;
        host.BlankietS.Edit3 = "abc";
        return true;
    };
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::S, wybrany);
    EXPECT_EQ(host.ArchiwumS.size(), 1u);

    const std::size_t otwarte = uslugi.naglowki.size();
    // With no vehicle chosen the host returns before opening the blank, so the number of headers
    // does not change.
    wybrany = -1;
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::O, wybrany);
    EXPECT_EQ(uslugi.naglowki.size(), otwarte);
}

TEST_F(Rozkazy, TheArchiveListsKindsInIssueOrderAndStartsAgainAfterClearing) {
    int wybrany = pociag;
    uslugi.wypelnij = [&] {
        host.BlankietN.Edit3 = "2";
        return true;
    };
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::N, wybrany);
    wybrany = pociag;
    uslugi.wypelnij = [&] {
        host.BlankietO.CheckBox21 = true;
        return true;
    };
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::O, wybrany);
    const std::string n = std::to_string(host.ArchiwumN.at(0).N.Numer);
    // Each kind has its own archive, but the list is joined in the order of issue, so the N order
    // comes before the later O order.
    EXPECT_EQ(host.ListaArchiwum(), (std::vector<std::string>{"R-306/" + n + " dla poc. 12345, Śr 14:35",
                                                              "R-307/17 dla poc. 12345, Śr 14:35"}));
    host.WyczyscArchiwum();
    EXPECT_TRUE(host.ListaArchiwum().empty());
    wybrany = pociag;
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::O, wybrany);
    // Clearing also starts the sequence again, so the next order gets 0 and not 2.
    EXPECT_EQ(host.ArchiwumO.at(0).N.Sekwencja, 0);
}

TEST_F(Rozkazy, NumbersAndTheArchiveRoundTripThroughTheStateSections) {
    int wybrany = pociag;
    uslugi.wypelnij = [&] {
        TBlankietS& b = host.BlankietS;
        b.ComboBox1.ItemIndex = TylkoTegoRozkazu;
        b.Edit1 = "F";
        b.Edit22 = "10:15";
        b.CheckBox5 = true;
        b.Edit3 = "3,5";
        // A row in the middle is filled here, and a later one in the O blank, so a shift of rows
        // on the way would show.
        b.Wiersze[2] = {.od = "1", .do_ = "2", .predkosc = "20", .powod = "łuk", .czola = true};
        return true;
    };
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::S, wybrany);
    wybrany = pociag;
    uslugi.wypelnij = [&] {
        TBlankietN& b = host.BlankietN;
        // Text typed without choosing from the list, so the index is -1. The saved state keeps the
        // index but not this text.
        b.ComboBox1 = {-1, "przystanek"};
        b.Edit30 = "Testowo";
        b.RadioButton1 = true;
        b.Edit28 = "9:00";
        return true;
    };
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::N, wybrany);
    wybrany = pociag;
    uslugi.wypelnij = [&] {
        host.BlankietO.Wiersze[9] = {.od = "7", .predkosc = "30", .jo = true};
        // Polish letters have to survive the trip through bytes too.
        host.BlankietO.Memo1 = "Świeże";
        return true;
    };
    host.RozkazPrzyPojezdzie(TRodzajRozkazu::O, wybrany);
    ASSERT_EQ(host.LicznikRozkazow, 3);

    // The path runs from host to sections, to bytes, back to sections and into a new host. Reading
    // has to follow the order of writing, numbers first and then the archive.
    TSekcjeOkna s;
    RozkazyDoSekcji(host, s);
    ByteWriter w;
    ZapiszNumery(w, s);
    ZapiszArchiwum(w, s.Archiwum);
    TSekcjeOkna t;
    ByteReader r(w.data());
    CzytajNumery(r, t);
    CzytajArchiwum(r, t.Archiwum);

    HostRozkazow drugi{srk, radio, uslugi, los};
    RozkazyZSekcji(drugi, t);
    EXPECT_EQ(drugi.ArchiwumO, host.ArchiwumO);
    // The expected value is a copy of the original with the box texts removed, because these are
    // not stored. The other two kinds must come back equal as they are.
    TArchRozN n = host.ArchiwumN.at(0);
    n.Blankiet.ComboBox1.Text.clear();  // only the index is kept
    n.Blankiet.ComboBox2.Text.clear();
    EXPECT_EQ(drugi.ArchiwumN, std::vector<TArchRozN>{n});
    EXPECT_EQ(drugi.ArchiwumS, host.ArchiwumS);
    EXPECT_EQ(drugi.ArchiwumS.at(0).Blankiet.ComboBox1.ItemIndex, TylkoTegoRozkazu);
    EXPECT_EQ(drugi.ArchiwumN.at(0).Blankiet.ComboBox1.ItemIndex, -1);
    EXPECT_EQ(drugi.LicznikRozkazow, 3);
    // Equal lists show that the sequence was restored as well, since the order of the three kinds
    // depends on it.
    EXPECT_EQ(drugi.ListaArchiwum(), host.ListaArchiwum());
    EXPECT_EQ(drugi.Numery.NrRozkazuO, host.Numery.NrRozkazuO);
    EXPECT_EQ(drugi.Numery.SeriaN, host.Numery.SeriaN);
}

}  // namespace
}  // namespace nemb::test
