// The debug window over the whole window: "Ustaw" twice, the log filter.
#include <QPushButton>

#include "OknoFixture.h"
#include "app/DebugWindow.h"

namespace nemb::test {
namespace {

class DebugWindowTest : public OknoTest {
protected:
    DebugWindowTest() : OknoTest("DebugWindowTest") {}
    DebugWindow& d() { return *okno_->debug(); }
    void kliknij(const QString& tekst) {
        for (QPushButton* b : d().findChildren<QPushButton*>())
            if (b->text() == tekst) return b->click();
        FAIL() << tekst.toStdString();
    }
};

TEST_F(DebugWindowTest, UstawTwiceRefusesTheTakenNumber) {
    d().pokaz();
    const int przed = st().SRK1.LiczbaPociagow();
    kliknij(QStringLiteral("Ustaw"));
    EXPECT_EQ(st().SRK1.LiczbaPociagow(), przed + 1);
    const std::size_t pytan = ui_.requests.size();
    kliknij(QStringLiteral("Ustaw"));
    EXPECT_EQ(st().SRK1.LiczbaPociagow(), przed + 1);
    ASSERT_EQ(ui_.requests.size(), pytan + 1);
    EXPECT_EQ(ui_.requests.back().text, "Nazwa 123 jest już zajęta.");
}

TEST_F(DebugWindowTest, FilterNarrowsTheLog) {
    st().Dziennik.Linie = {"a [SEPE] x", "b [TSRK] y"};
    d().pokaz();
    EXPECT_EQ(d().log()->toPlainText(), QStringLiteral("a [SEPE] x\nb [TSRK] y"));
    d().filtr()->setText(QStringLiteral("tsrk"));
    EXPECT_EQ(d().log()->toPlainText(), QStringLiteral("b [TSRK] y"));
}

}  // namespace
}  // namespace nemb::test
