#include "desk/qt/DeskWidget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace nemb {

namespace {
QImage widok(const Raster& r) {
    // Wraps the raster's rows without copying; valid while the raster is.
    return QImage(r.data(), r.width(), r.height(), r.stride(), QImage::Format_RGB888);
}
}  // namespace

DeskWidget::DeskWidget(TPulpit& desk, QWidget* parent) : QWidget(parent), desk_(desk) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    rozmiar_ = QSize(desk_.Tlo().width(), desk_.Tlo().height());
    setFixedSize(rozmiar_);
    desk_.OnPaint = [this](TPulpit&) { pokazZmiany(); };
}

DeskWidget::~DeskWidget() { desk_.OnPaint = nullptr; }

QSize DeskWidget::sizeHint() const { return rozmiar_; }

void DeskWidget::pokazZmiany() {
    const std::vector<TProstokat> zmiany = desk_.ZmianyDoPokazania();
    const QSize teraz(desk_.Tlo().width(), desk_.Tlo().height());
    if (teraz != rozmiar_) {
        rozmiar_ = teraz;
        setFixedSize(rozmiar_);
        update();
        return;
    }
    for (const TProstokat& r : zmiany) update(r.x, r.y, r.w, r.h);
}

void DeskWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const Raster* obraz = &desk_.Tlo();
    Raster zTabliczkami;
    if (!desk_.Tabliczki().empty()) {
        zTabliczkami = desk_.Obraz();
        obraz = &zTabliczkami;
    }
    if (obraz->empty()) {
        p.fillRect(event->rect(), palette().window());
        return;
    }
    const QImage img = widok(*obraz);
    for (const QRect& r : event->region()) p.drawImage(r, img, r);
}

}  // namespace nemb
