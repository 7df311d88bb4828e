// The radio's half of the page "Łączność": typing the number and pressing
// a button speaks into the log, the alarm's line shows red, the log
// rebuilds when emptied, and the controls stand where the page puts them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <QTextBlock>
#include <cstdlib>

#include "AplikacjaTestu.h"
#include "app/Aplikacja.h"
#include "app/CommsRadio.h"
#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "posts/Rozklad.h"

namespace {

using namespace nemb;

// Stands in for the services the radio calls: sounds, notices and speed limits go nowhere, and
// questions are agreed to or left unanswered. The fixed time 0.5 is half a day, which matches the
// "[12:00]" expected at the start of each log line.
class Uslugi : public UslugiRadia {
public:
    double Czas() const override { return 0.5; }
    void GrajDzwiek(int) override {}
    void ZatrzymajDzwiek(int) override {}
    void OgraniczPredkosc() override {}
    void DodajKomunikat(const std::string&, const std::string&) override {}
    bool Potwierdz(const std::string&, const std::string&) override { return true; }
    std::optional<std::string> ZapytajLinie(const std::string&, const std::string&) override { return {}; }
};

class CommsRadioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        nemb::test::ZapewnijAplikacje();
    }
    // The change hook is set before the first showing and reads widok when it runs, so later
    // changes to the radio reach the view without a call from the test.
    CommsRadioTest() {
        panel.WczytajUklad(resourceLines("RADIO"));
        radio.UstawDomyslne();
        radio.OnZmiana = [this] { widok->odswiez(); };
        widok->pokaz(radio);
    }

    ManualClock zegar;
    Random los{1};
    TSRK srk{zegar, los};
    TPulpit panel{los};
    Uslugi uslugi;
    std::vector<TParamPoc> rozklad;
    // Members are built in the order declared, so the five objects passed here must stay above
    // this line.
    HostRadia radio{srk, panel, uslugi, los, rozklad};
    QGroupBox grupa;
    // Owned by grupa, which is destroyed before radio, so the view never outlives the radio it
    // shows.
    WidokRadia* widok = new WidokRadia(&grupa);
};

TEST_F(CommsRadioTest, TypedNumberAndAButtonSpeakIntoTheLog) {
    QTest::keyClicks(widok->numer(), "34811");
    EXPECT_EQ(radio.Edit5, "34811");
    widok->przycisk(TPolecenieRadiowe::SlychacDobrze)->click();
    EXPECT_EQ(widok->log()->toPlainText(), "[12:00] TF: 34811 słychać dobrze.");
    radio.PulpitRadioWcisn(HostRadia::KlawiszAlarm);
    const QTextBlock alarm = widok->log()->document()->lastBlock();
    EXPECT_EQ(alarm.text(), "[12:00] ALARM");
    // Walks every fragment, as a block splits wherever its format changes; the text check above
    // rules out an empty block, which would pass unexamined.
    for (QTextBlock::iterator it = alarm.begin(); !it.atEnd(); ++it)
        EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(Qt::red));
    const QTextBlock pierwszy = widok->log()->document()->firstBlock();
    EXPECT_EQ(pierwszy.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // A fragment ends where the format changes, so this also shows that the bold stops after the
    // colon.
    EXPECT_EQ(pierwszy.begin().fragment().text(), "[12:00] TF:");

    radio.Wyczyoknorozmowyradio1Click();
    EXPECT_TRUE(widok->log()->toPlainText().isEmpty());
    radio.MowRadio("34811", "Przyjąłem.", false);
    EXPECT_EQ(widok->log()->toPlainText(), "[12:00] 34811: Przyjąłem.");

    // A driver's call fills the field unless the user is in it (no such
    // train here: its number is empty).
    radio.FokusNumeru = true;
    // With the field marked as in use, the typed number must survive the call; without the mark,
    // the empty number of index -1 replaces it.
    radio.SRK1MoznaDyktowac(-1);
    EXPECT_EQ(widok->numer()->text(), "34811");
    radio.FokusNumeru = false;
    radio.SRK1MoznaDyktowac(-1);
    EXPECT_EQ(widok->numer()->text(), "");
}

TEST_F(CommsRadioTest, ControlsStandBelowTheLogInTwoColumns) {
    // The log ends at y = 18 + 300 = 318 and the first row of controls starts 109 below, at 427.
    // Rows are 24 apart, so the eighth is at 427 + 7 * 24 = 595. The right column ends at 208 +
    // 201 = 409, level with the log's edge at 8 + 401.
    widok->uloz(401, 300);
    EXPECT_EQ(widok->log()->geometry(), QRect(8, 18, 401, 300));
    EXPECT_EQ(widok->numer()->geometry(), QRect(51, 427, 157, 21));
    EXPECT_EQ(widok->przycisk(TPolecenieRadiowe::Wywolaj)->geometry(), QRect(208, 427, 201, 25));
    EXPECT_EQ(widok->przycisk(TPolecenieRadiowe::SlychacDobrze)->geometry(), QRect(8, 451, 201, 25));
    EXPECT_EQ(widok->przycisk(TPolecenieRadiowe::OdwolajPolecenia)->geometry(), QRect(208, 595, 201, 25));
}

}  // namespace
