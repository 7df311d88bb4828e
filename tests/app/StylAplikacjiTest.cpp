// The application's style reads two of the Fusion style's pictures without
// Qt's image readers: what it gives must be what the Fusion style gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <cstdlib>
#include <memory>

#include "AplikacjaTestu.h"
#include "app/Aplikacja.h"
#include "app/CommsPage.h"
#include "app/StylAplikacji.h"

namespace {

class StylAplikacjiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        nemb::test::ZapewnijAplikacje();
    }
};

QImage Piksele(const QIcon& ikona, QSize rozmiar) {
    return ikona.pixmap(rozmiar).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(StylAplikacjiTest, MenuBarArrowIsTheFusionStylesOwn) {
    auto* styl = dynamic_cast<StylAplikacji*>(QApplication::style());
    ASSERT_NE(styl, nullptr) << "the application object wraps its style";
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon wzor = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon nasza = styl->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(StylAplikacji::strzalkaRozszerzenia().isNull());
    ASSERT_EQ(nasza.availableSizes(), wzor.availableSizes());
    for (const QSize rozmiar : wzor.availableSizes()) EXPECT_EQ(Piksele(nasza, rozmiar), Piksele(wzor, rozmiar)) << rozmiar.width();
    // Right to left the base style answers.
    QStyleOption opcja;
    opcja.direction = Qt::RightToLeft;
    EXPECT_EQ(Piksele(styl->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &opcja), {16, 10}),
              Piksele(fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &opcja), {16, 10}));
}

// The radio panel's surround: the colour worked out equals the one read
// from a box the style draws, whatever the window's colour.
TEST_F(StylAplikacjiTest, GroupBoxInsideAsTheStyleDrawsIt) {
    TabPage::Nazwy nazwy{"a", "b", "c", "d", "e", "f"};
    CommsPage strona(nazwy);
    for (const QColor okno : {QColor(239, 239, 239), QColor(255, 255, 255), QColor(0, 0, 0), QColor(212, 208, 200),
                              QColor(53, 53, 53), QColor(1, 128, 254)}) {
        QPalette paleta = strona.palette();
        paleta.setColor(QPalette::Window, okno);
        strona.setPalette(paleta);
        ASSERT_TRUE(dynamic_cast<StylAplikacji*>(QApplication::style())->wnetrzeRamkiGrupy(okno).isValid());
        EXPECT_EQ(strona.kolorTla(), strona.kolorTlaRysowany()) << okno.name().toStdString();
    }
}

}  // namespace
