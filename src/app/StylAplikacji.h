#pragma once
#include <QColor>
#include <QIcon>
#include <QProxyStyle>

// The application's style: the platform's own, but for the arrow of the
// menu bar's overflow button. Qt reads that arrow from its own PNG files
// through its image readers, and the first picture they read loads every
// image-format plugin (GIF, ICO, JPEG) while the window is built. Here the
// same files are decoded as PNG directly, so nothing is loaded for them.
// The window's start-up asks the same of the group box's frame colour.
class StylAplikacji : public QProxyStyle {
public:
    // Takes `bazowy` over, as QProxyStyle does.
    explicit StylAplikacji(QStyle* bazowy);

    QIcon standardIcon(StandardPixmap ikona, const QStyleOption* opcja = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The colour inside a group box's frame over the background `tlo`, as
    // the Fusion style paints it from its frame picture; invalid under
    // another style or when the picture cannot be read so.
    QColor wnetrzeRamkiGrupy(const QColor& tlo) const;

    // The arrow pointing right as the base style would give it, read without
    // the image readers; a null icon when it cannot be read so.
    static QIcon strzalkaRozszerzenia();
};
