/*
 * Adapts a QPainter to the block drawing interface and renders a caller's drawing into an image,
 * with pen and font carrying over from one call to the next.
 */
#include "app/PlotnoBlokady.h"

#include <QFontMetrics>
#include <QString>

namespace nemb {

PlotnoBlokadyQt::PlotnoBlokadyQt(QPainter& p) : p_(p) {
    p_.setPen(Qt::black);
    p_.setBrush(Qt::white);
}

void PlotnoBlokadyQt::Pogrubienie(bool b) {
    QFont f = p_.font();
    f.setBold(b);
    p_.setFont(f);
}

// Only outlines, lines and text change colour; boxes keep their white fill.
void PlotnoBlokadyQt::Kolor(Rgb k) { p_.setPen(QColor(k.r, k.g, k.b)); }

// Measures in the current font, so set the weight first.
int PlotnoBlokadyQt::SzerokoscTekstu(const std::string& t) {
    return QFontMetrics(p_.font()).horizontalAdvance(QString::fromStdString(t));
}

// The canvas places text by its top-left corner.
void PlotnoBlokadyQt::Tekst(int x, int y, const std::string& t) {
    // drawText expects the baseline: with an ascent of 12, y = 20 draws at 32.
    p_.drawText(x, y + QFontMetrics(p_.font()).ascent(), QString::fromStdString(t));
}

// Corners as the canvas gives them: the far corner lies outside the box.
void PlotnoBlokadyQt::Prostokat(int x1, int y1, int x2, int y2) { p_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }

void PlotnoBlokadyQt::Linia(int x1, int y1, int x2, int y2) { p_.drawLine(x1, y1, x2, y2); }

QImage ObrazBlokady(const std::function<void(TPlotnoBlokady&)>& rysuj, int szer, int wys) {
    QImage obraz(szer, wys, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    p.setPen(Qt::black);
    // A one-pixel pen outlines one pixel beyond the given size, so 639 reaches column 639 of 640.
    p.drawRect(0, 0, szer - 1, wys - 1);
    PlotnoBlokadyQt plotno(p);
    rysuj(plotno);
    return obraz;
}

}  // namespace nemb
