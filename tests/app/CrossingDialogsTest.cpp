// The fault-place window gives the entry left selected, or nothing.
#include <gtest/gtest.h>

#include <QTimer>

#include "OknoFixture.h"
#include "app/CrossingDialogs.h"

namespace {

// The application the dialogs need comes with the window's fixture.
class CrossingDialogs : public nemb::test::OknoTest {
protected:
    CrossingDialogs() : OknoTest("dialogi") {}
};

TEST_F(CrossingDialogs, TheFaultPlaceWindowGivesTheSelectedEntry) {
    Form9 f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Usterka SSP"));
    EXPECT_EQ(f.size(), QSize(145, 121));
    EXPECT_EQ(f.lista()->item(0)->text(), QStringLiteral("69.691"));
    for (int wybrana : {1, -1}) {
        QTimer::singleShot(0, &f, [&] {
            if (wybrana >= 0) f.lista()->item(wybrana)->setSelected(true);
            f.ok()->click();
        });
        const auto w = f.wybierz({"69.691", "72.034"});
        if (wybrana < 0) EXPECT_FALSE(w.has_value());
        else EXPECT_EQ(w, std::optional<std::string>("72.034"));
    }
    EXPECT_FALSE(WybranyPrzejazd({"69.691"}, 1).has_value());
}

}  // namespace
