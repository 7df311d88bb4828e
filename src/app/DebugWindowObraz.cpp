/*
 * Turns a module's drawing functions into pixels. RysujModul() walks the module's parts, gives
 * each its own framed bitmap, picks the canvas that fits the kind of drawing function the part
 * holds, and copies the result to its place on the common image. The canvas classes pass text,
 * lines and boxes to the blocks' canvas and draw brushes, ellipses and polygons on the same
 * painter themselves.
 */
#include "app/DebugWindowObraz.h"

#include <QPolygon>

#include "view/qt/PlotnoQt.h"

namespace nemb {

namespace {

QColor QKolor(Rgb k) { return QColor(k.r, k.g, k.b); }

// Corners as the canvases give them: the far corner lies outside the box.
void Elipsa(QPainter& p, int x1, int y1, int x2, int y2) { p.drawEllipse(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }

// The two accessors x and y let one function serve both points kept as pairs and points of type
// Punkt. drawPolygon joins the last corner to the first, so callers need not repeat it.
template <class Punkty>
void Wielokat(QPainter& p, const Punkty& punkty, auto x, auto y) {
    QPolygon w;
    for (const auto& pt : punkty) w << QPoint(x(pt), y(pt));
    p.drawPolygon(w);
}

}  // namespace

// The painter's brush and pedzel_ are set together here and in Pedzel(), so KolorPedzla() reports
// the colour really in use.
PlotnoPrzejazduQt::PlotnoPrzejazduQt(QPainter& p, QColor tlo)
    : p_(p), blok_(p), pedzel_{static_cast<std::uint8_t>(tlo.red()), static_cast<std::uint8_t>(tlo.green()),
                              static_cast<std::uint8_t>(tlo.blue())} {
    p_.setBrush(tlo);
}

void PlotnoPrzejazduQt::Pedzel(Rgb k) {
    pedzel_ = k;
    p_.setBrush(QKolor(k));
}

void PlotnoPrzejazduQt::Elipsa(int x1, int y1, int x2, int y2) { nemb::Elipsa(p_, x1, y1, x2, y2); }

void PlotnoPrzejazduQt::Wielokat(const std::vector<std::pair<int, int>>& punkty) {
    nemb::Wielokat(p_, punkty, [](const auto& q) { return q.first; }, [](const auto& q) { return q.second; });
}

PlotnoPostuDQt::PlotnoPostuDQt(QPainter& p, int szerokosc) : p_(p), blok_(p), szer_(szerokosc) {}

void PlotnoPostuDQt::Pedzel(Rgb k) { p_.setBrush(QKolor(k)); }

void PlotnoPostuDQt::Wielokat(std::span<const Punkt> p) {
    nemb::Wielokat(p_, p, [](const Punkt& q) { return q.x; }, [](const Punkt& q) { return q.y; });
}

void PlotnoPostuDQt::Elipsa(int x1, int y1, int x2, int y2) { nemb::Elipsa(p_, x1, y1, x2, y2); }

void RysujModul(QImage& obraz, const TModulDebugowania& m, const QPalette& paleta) {
    const QColor tlo = paleta.color(QPalette::Button);
    for (const TCzescModulu& c : m.Czesci) {
        const TProstokatCzesci r = ProstokatCzesci(c.Miejsce, obraz.width(), obraz.height());
        // A part squeezed out of the image is skipped, since a painter cannot open on an empty
        // bitmap.
        if (r.szer <= 0 || r.wys <= 0) continue;
        QImage czesc(r.szer, r.wys, QImage::Format_RGB32);
        czesc.fill(tlo);
        {
            // The block ends this painter before the module's own is opened: an image takes one
            // painter at a time.
            QPainter p(&czesc);
            const int x2 = r.szer - 1, y2 = r.wys - 1;
            p.setPen(paleta.color(QPalette::Light));
            p.drawLine(0, 0, x2, 0);
            p.drawLine(0, 0, 0, y2);
            // The dark lines come last and so own the top right and bottom left corners. For a
            // part 100 wide they run at x = 99, the last column.
            p.setPen(paleta.color(QPalette::Dark));
            p.drawLine(x2, 0, x2, y2);
            p.drawLine(0, y2, x2, y2);
        }
        // A black pen and no brush for the module.
        std::visit(
            [&](const auto& rysuj) {
                using F = std::decay_t<decltype(rysuj)>;
                // This kind of canvas is built on the bitmap itself, so no painter may be open on
                // it here.
                if constexpr (std::is_same_v<F, std::function<void(Plotno&)>>) {
                    PlotnoQt plotno(czesc);
                    plotno.pedzel.widoczny = false;
                    rysuj(plotno);
                } else {
                    QPainter p(&czesc);
                    p.setPen(Qt::black);
                    p.setBrush(Qt::NoBrush);
                    if constexpr (std::is_same_v<F, std::function<void(TPlotnoPostuD&)>>) {
                        PlotnoPostuDQt plotno(p, r.szer);
                        rysuj(plotno);
                    } else {
                        // The constructor replaces the empty brush set above with the background
                        // colour.
                        PlotnoPrzejazduQt plotno(p, tlo);
                        rysuj(plotno);
                    }
                }
            },
            c.Rysuj);
        // The temporary painter ends with this statement, leaving the image free for the next
        // part.
        QPainter(&obraz).drawImage(r.x, r.y, czesc);
    }
}

}  // namespace nemb
