/*
 * Paints the terrain into a kept image and copies it to the widget, while Odswiez holds repaint
 * requests to the screen's refresh rate.
 */
#include "view/WidokTerenu.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "view/PlotnoQt.h"
#include "view/RysowanieTerenu.h"

namespace nemb {

WidokTerenu::WidokTerenu(const TSRK& srk, QWidget* parent) : QWidget(parent), srk_(srk) {
    // paintEvent covers the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WidokTerenu::Odswiez() {
    if (!isVisible()) return;
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    const double hz = ekran && ekran->refreshRate() > 1 ? ekran->refreshRate() : 60.0;
    if (odOstatniej_.isValid() && odOstatniej_.elapsed() < static_cast<qint64>(1000.0 / hz)) return;
    update();  // Qt merges the requests made before the next paint
}

void WidokTerenu::paintEvent(QPaintEvent*) {
    odOstatniej_.start();
    if (obraz_.size() != size()) obraz_ = QImage(size(), QImage::Format_RGB32);
    if (obraz_.isNull()) return;
    {
        // The inner scope ends plotno's hold on obraz_ before the image is drawn to the widget.
        PlotnoQt plotno(obraz_);
        TRysowanieTerenu(srk_, plotno, cx, cy, skala).RysujTeren();
    }
    QPainter(this).drawImage(0, 0, obraz_);
    ++klatki_;
}

}  // namespace nemb
