/*
 * Decodes a few of Qt's built-in PNG pictures with the program's own decoder and answers two style
 * questions from them: the extension arrow and the colour inside a group box. Both answers need a
 * Fusion base style. A failed read becomes a null image, which ends as the base style's icon or an
 * invalid colour. Both queries keep what they loaded in function statics, so a failure is not
 * retried either.
 */
#include "app/StylAplikacji.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <cstdint>
#include <span>

#include "common/Png.h"

namespace {

// A PNG of Qt's own resources as 8-bit RGBA, the format Qt's reader gives
// it; a null image for anything that cannot be read so.
QImage ObrazPngStylu(const QString& sciezka) {
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly)) return {};
    const QByteArray bajty = plik.readAll();
    QImage obraz;
    try {
        nemb::decodePngRgbaDo(std::span(reinterpret_cast<const std::uint8_t*>(bajty.constData()),
                                        static_cast<std::size_t>(bajty.size())),
                              [&obraz](int w, int h) {
                                  obraz = QImage(w, h, QImage::Format_RGBA8888);
                                  // The decoder gets a bare pointer and no row length, so rows
                                  // must follow each other without padding: a picture 5 px wide
                                  // needs exactly 20 bytes a row.
                                  if (obraz.isNull() || obraz.bytesPerLine() != w * 4)
                                      throw nemb::PngError("no room for the picture");
                                  return obraz.bits();
                              });
    } catch (const nemb::PngError&) {
        return {};
    }
    return obraz.convertToFormat(QImage::Format_ARGB32);
}

bool StylFusion(const QStyle* styl) { return styl->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0; }

}  // namespace

StylAplikacji::StylAplikacji(QStyle* bazowy) : QProxyStyle(bazowy) {}

QColor StylAplikacji::wnetrzeRamkiGrupy(const QColor& tlo) const {
    if (!StylFusion(baseStyle())) return {};
    static const QImage ramka = ObrazPngStylu(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    if (ramka.isNull()) return {};
    // The picture's middle is stretched over the box's inside.
    const QImage srodek = ramka.copy(ramka.width() / 2, ramka.height() / 2, 1, 1);
    // One opaque pixel filled with tlo lets the painter do the alpha blending. A black pixel of
    // alpha 51 over a grey of 200, for example, gives 200 * 204 / 255 = 160.
    QImage obraz(1, 1, QImage::Format_RGB32);
    obraz.fill(tlo);
    QPainter p(&obraz);
    p.drawImage(QRect(0, 0, 1, 1), srodek);
    p.end();
    return obraz.pixelColor(0, 0);
}

QIcon StylAplikacji::strzalkaRozszerzenia() {
    QIcon ikona;
    for (const char* rozmiar : {"8", "16", "32"}) {
        const QImage obraz = ObrazPngStylu(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png")
                                               .arg(QLatin1String(rozmiar)));
        // One missing size gives up the whole icon, so standardIcon() falls back to the base
        // style.
        if (obraz.isNull()) return {};
        ikona.addPixmap(QPixmap::fromImage(obraz));
    }
    return ikona;
}

QIcon StylAplikacji::standardIcon(StandardPixmap ikona, const QStyleOption* opcja, const QWidget* widget) const {
    // Only the Fusion style is known to draw this arrow from those files,
    // and only left to right.
    const bool odPrawej = opcja ? opcja->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    if (ikona == SP_ToolBarHorizontalExtensionButton && !odPrawej &&
        StylFusion(baseStyle())) {
        static const QIcon strzalka = strzalkaRozszerzenia();
        if (!strzalka.isNull()) return strzalka;
    }
    return QProxyStyle::standardIcon(ikona, opcja, widget);
}
