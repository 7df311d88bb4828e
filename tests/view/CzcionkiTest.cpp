// The program's fonts: a family the machine lacks gives way to the DejaVu
// face of its kind, never to whatever the font configuration offers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <memory>

#include "view/qt/Czcionki.h"

namespace nemb {
namespace {

TEST(Czcionki, StandInsFollowTheKindOfFace) {
    const std::pair<const char*, const char*> przypadki[] = {
        {"Arial", "DejaVu Sans"},           {"Verdana", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},   {"Courier New", "DejaVu Sans Mono"},
        {"Times New Roman", "DejaVu Serif"}, {"", "DejaVu Sans"},
    };
    for (auto [rodzina, zastepcza] : przypadki)
        EXPECT_EQ(ZastepczaRodzina(QString::fromUtf8(rodzina)), QString::fromUtf8(zastepcza)) << rodzina;
}

TEST(Czcionki, AMissingFamilyDrawsInItsStandIn) {
    int argc = 1;
    char nazwa[] = "test_view";
    char* argv[] = {nazwa, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);
    const QFont brak = Czcionka(QStringLiteral("Nie Ma Takiej Serif"));
    EXPECT_EQ(brak.families(), QStringList{QStringLiteral("DejaVu Serif")});
    EXPECT_EQ(QFontInfo(brak).family(), QStringLiteral("DejaVu Serif")) << "the set-up installs it";
    // A family the machine has is drawn in itself.
    const QString jest = QFontDatabase::families().value(0);
    ASSERT_FALSE(jest.isEmpty());
    EXPECT_EQ(Czcionka(jest).families(), QStringList{jest});
    EXPECT_EQ(QFontInfo(CzcionkaAplikacji(QApplication::font())).family(), QStringLiteral("DejaVu Sans"));
}

}  // namespace
}  // namespace nemb
