#include "view/qt/WidokTerenu.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <bit>

#include "view/PlotnoOdcisk.h"
#include "view/RysowanieTerenu.h"
#include "view/StanTerenu.h"

namespace nemb {

WidokTerenu::WidokTerenu(const TSRK& srk, TNawigacja& nawigacja, QWidget* parent)
    : QWidget(parent), srk_(srk), nawigacja_(nawigacja) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every move counts, so that a drag starts from where the mouse was.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void WidokTerenu::doSwiata(QPoint p, float& x, float& y) const {
    nawigacja_.DoSwiata(p.x(), p.y(), width(), height(), x, y);
}

void WidokTerenu::Odswiez() {
    if (!isVisible()) return;
    // Even the state's digest is taken no more often than the screen shows.
    // The screen's period is read again only when the view is due: finding
    // the screen walks up the widgets, which showed in the profile of every tick.
    if (odOstatniej_.isValid() && odOstatniej_.elapsed() < okresEkranu_) return;
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    const double hz = ekran && ekran->refreshRate() > 1 ? ekran->refreshRate() : 60.0;
    okresEkranu_ = static_cast<qint64>(1000.0 / hz);
    if (odOstatniej_.isValid() && odOstatniej_.elapsed() < okresEkranu_) return;
    odOstatniej_.start();
    const std::optional<std::uint64_t> stan = StanRamki();
    const bool jest = rozmiarKlatki_ == size();
    if (jest && stan && stan == stanPokazany_) return;
    // While frames keep changing (a train in motion) a look would only
    // learn that again: the frame is painted straight away, and the paint
    // tells whether looking pays once more.
    if (!jest || zmieniona_) {
        update();
        return;
    }
    ++sprawdzenia_;
    miary_.Rozmiar(width(), height());
    PlotnoOdcisk odcisk(miary_);
    Rysuj(odcisk);
    if (odcisk.Odcisk() != odcisk_)
        update();  // Qt merges the requests made before the next paint
    else
        stanPokazany_ = stan;
}

std::optional<std::uint64_t> WidokTerenu::StanRamki() const {
    if (srk_.Debugmode) return std::nullopt;
    std::uint64_t h = OdciskStanuTerenu(srk_);
    for (const std::uint64_t v : {static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(nawigacja_.cx)) << 32 |
                                      std::bit_cast<std::uint32_t>(nawigacja_.cy),
                                  static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(nawigacja_.skala)) << 32 |
                                      static_cast<std::uint32_t>(width()),
                                  static_cast<std::uint64_t>(height())})
        h = (h ^ v) * 0x9E3779B97F4A7C15ull + 0x7F4A7C15u;
    return h;
}

void WidokTerenu::Rysuj(Plotno& p) const {
    TRysowanieTerenu(srk_, p, nawigacja_.cx, nawigacja_.cy, nawigacja_.skala).RysujTeren();
    RysujRamke(p);
}

void WidokTerenu::RysujRamke(Plotno& p) const {
    const int w = p.Szerokosc(), h = p.Wysokosc();
    p.pioro = TPioro{};
    p.Lamana({{0, 0}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 0}, {0, 0}});
    p.Linia(w / 2 - 10, h / 2, w / 2 + 11, h / 2);
    p.Linia(w / 2, h / 2 - 10, w / 2, h / 2 + 11);
    if (!srk_.Debugmode) return;
    p.pedzel = TPedzel{};
    p.Tekst(10, 10, std::to_string(fps_) + " FPS");
    p.Tekst(10, 25, "cx = " + LiczbaDoCzterech(nawigacja_.cx));
    p.Tekst(10, 40, "cy = " + LiczbaDoCzterech(nawigacja_.cy));
    p.Tekst(10, 55, "scale = " + LiczbaDoCzterech(nawigacja_.skala));
}

void WidokTerenu::paintEvent(QPaintEvent*) {
    odOstatniej_.start();
    if (width() <= 0 || height() <= 0) return;
    stanPokazany_ = StanRamki();
    // The frame is drawn straight into the window's own buffer. On a screen
    // that scales, it is drawn at the widget's size first and scaled when
    // shown, as the surface's conventions are for whole pixels.
    const bool skalowany = devicePixelRatioF() != 1.0;
    if (skalowany && obraz_.size() != size()) obraz_ = QImage(size(), QImage::Format_RGB32);
    if (!skalowany) obraz_ = QImage();
    {
        PlotnoQt plotno(skalowany ? static_cast<QPaintDevice&>(obraz_) : *this);
        PlotnoOdcisk odcisk(plotno);
        Rysuj(odcisk);
        zmieniona_ = odcisk.Odcisk() != odcisk_;
        odcisk_ = odcisk.Odcisk();
    }
    if (skalowany) QPainter(this).drawImage(0, 0, obraz_);
    rozmiarKlatki_ = size();
    ++klatki_;
}

void WidokTerenu::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    emit wcisnieto(e->button(), e->position().toPoint());
}

void WidokTerenu::mouseReleaseEvent(QMouseEvent* e) { emit puszczono(e->button(), e->position().toPoint()); }

void WidokTerenu::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const float cx = nawigacja_.cx, cy = nawigacja_.cy, s = nawigacja_.skala;
    nawigacja_.RuchMyszy(p.x(), p.y(), e->buttons().testFlag(Qt::LeftButton), e->buttons().testFlag(Qt::RightButton));
    if (cx != nawigacja_.cx || cy != nawigacja_.cy || s != nawigacja_.skala) update();
}

void WidokTerenu::wheelEvent(QWheelEvent* e) {
    const int kat = e->angleDelta().y();
    if (kat == 0) {
        e->ignore();
        return;
    }
    const QPoint p = e->position().toPoint();
    nawigacja_.Kolko(kat, p.x(), p.y(), width(), height());
    update();
}

// The right button's menu comes with its release (a right drag zooms
// first); here only the keyboard's menu key opens one, about the pointer
// when it is over the view, else about the centre.
void WidokTerenu::contextMenuEvent(QContextMenuEvent* e) {
    if (e->reason() != QContextMenuEvent::Keyboard) return;
    const QPoint kursor = mapFromGlobal(QCursor::pos());
    emit menuKlawisza(rect().contains(kursor) ? kursor : QPoint(width() / 2, height() / 2));
}

}  // namespace nemb
