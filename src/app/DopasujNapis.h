#pragma once
// A push button whose caption is wider than the button (the fixed layouts
// at the smallest window) takes a smaller font until the caption fits,
// down to a smallest readable size; a wide enough button keeps the font of
// its parent.
#include <QFontMetrics>
#include <QPushButton>

inline void DopasujNapis(QPushButton* b) {
    QFont f = b->parentWidget() ? b->parentWidget()->font() : b->font();
    const QString tekst = QString(b->text()).remove('&');
    // The button's frame and a little air on each side.
    const int miejsce = b->width() - 8;
    const bool punkty = f.pointSizeF() > 0;
    for (int krok = 0; krok < 12 && QFontMetrics(f).horizontalAdvance(tekst) > miejsce; ++krok) {
        if (punkty) {
            if (f.pointSizeF() <= 6.5) break;
            f.setPointSizeF(f.pointSizeF() - 0.5);
        } else {
            if (f.pixelSize() <= 9) break;
            f.setPixelSize(f.pixelSize() - 1);
        }
    }
    if (b->font() != f) b->setFont(f);
}
