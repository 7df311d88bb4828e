/*
 * Paints a desk's picture and turns Qt mouse events into calls on the desk. Press, release and
 * move pass on the button, position and keys, then ask the desk which cursor it wants now. Picture
 * changes come back through pokazZmiany, which only marks areas as stale; the drawing happens
 * later in paintEvent, straight from the desk's raster. The widget is kept at exactly the
 * picture's size, so widget and picture coordinates are the same.
 */
#include "desk/qt/DeskWidget.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include "common/Resources.h"
#include "desk/qt/KeyTracker.h"

namespace nemb {

namespace {
// The stride is given explicitly because QImage would otherwise take each row to be padded to 32
// bits.
QImage widok(const Raster& r) {
    // Wraps the raster's rows without copying; valid while the raster is.
    return QImage(r.data(), r.width(), r.height(), r.stride(), QImage::Format_RGB888);
}

// A hand cursor from the built-in pictures (pure red transparent, the hot spot
// at the top of the finger, the picture's top centre); a standard hand when
// the picture is missing.
QCursor kursorDloni(const char* nazwa, Qt::CursorShape zastepczy) {
    QCursor c(zastepczy);
    if (findResource(nazwa)) {
        try {
            const Raster r = obrazWbudowany(nazwa);
            // The conversion adds the alpha channel that transparency needs and gives the image
            // pixels of its own, so the raster is not written to.
            QImage img = widok(r).convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) == qRgb(255, 0, 0)) img.setPixel(x, y, qRgba(0, 0, 0, 0));
            // Assigned only when the picture is complete, so an exception on the way leaves the
            // standard hand in c.
            c = QCursor(QPixmap::fromImage(img), img.width() / 2, 0);
        } catch (const std::exception&) {
            // A damaged picture leaves the standard hand.
        }
    }
    return c;
}

// On false, out is left unset, so callers must return without reading it. Side buttons therefore
// do not reach the desk.
bool przycisk(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
        case Qt::LeftButton: out = TMouseButton::mbLeft; return true;
        case Qt::RightButton: out = TMouseButton::mbRight; return true;
        case Qt::MiddleButton: out = TMouseButton::mbMiddle; return true;
        default: return false;
    }
}
}  // namespace

DeskWidget::DeskWidget(TPulpit& desk, QWidget* parent) : QWidget(parent), desk_(desk) {
    // Qt no longer clears the background before painting, so paintEvent has to cover every pixel
    // it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and the cursor could not
    // follow what lies under the mouse.
    setMouseTracking(true);
    rozmiar_ = QSize(desk_.Tlo().width(), desk_.Tlo().height());
    setFixedSize(rozmiar_);
    // Created now so that it already watches the keyboard before the first mouse event; a K
    // pressed earlier would go unnoticed.
    KeyTracker::instance();
}

DeskWidget::~DeskWidget() = default;

QSize DeskWidget::sizeHint() const { return rozmiar_; }

void DeskWidget::pokazZmiany() {
    const std::vector<TProstokat> zmiany = desk_.ZmianyDoPokazania();
    const QSize teraz(desk_.Tlo().width(), desk_.Tlo().height());
    // With a new size the reported rectangles no longer suffice: the whole widget is resized and
    // repainted.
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
    // The desk's own raster is drawn without a copy unless there are plates to show. The composed
    // picture lives outside this block because the image below points into its pixels until
    // drawing ends.
    if (!desk_.Tabliczki().empty()) {
        zTabliczkami = desk_.Obraz();
        obraz = &zTabliczkami;
    }
    if (obraz->empty()) {
        p.fillRect(event->rect(), palette().window());
        return;
    }
    const QImage img = widok(*obraz);
    // Goes by the rectangles of the region, not their bounding box, so two small changes in
    // opposite corners do not redraw everything between them.
    for (const QRect& r : event->region()) p.drawImage(r, img, r);
}

// K is not a modifier in Qt's sense and does not come with the mouse event, hence the tracker.
TKlawisze DeskWidget::klawisze(Qt::KeyboardModifiers m) const {
    return {m.testFlag(Qt::ControlModifier), m.testFlag(Qt::ShiftModifier), KeyTracker::instance().kDown()};
}

void DeskWidget::ustawKursor() {
    const TKursor k = desk_.Kursor();
    // Moves arrive in quick succession; the cursor is set only when the desk's wish differs from
    // the one last applied.
    if (k == kursor_) return;
    kursor_ = k;
    switch (k) {
        case TKursor::crDefault: unsetCursor(); break;
        case TKursor::crHandPoint: setCursor(Qt::PointingHandCursor); break;
        case TKursor::crPush:
            // A standard hand used as a substitute is remembered too, so a missing picture is
            // looked up once.
            if (!push_) push_ = kursorDloni("pictures/CHANDPUSH", Qt::ClosedHandCursor);
            setCursor(*push_);
            break;
        case TKursor::crPull:
            if (!pull_) pull_ = kursorDloni("pictures/CHANDPULL", Qt::OpenHandCursor);
            setCursor(*pull_);
            break;
    }
}

void DeskWidget::mousePressEvent(QMouseEvent* event) {
    TMouseButton b;
    if (!przycisk(event->button(), b)) return;
    const QPoint p = event->position().toPoint();
    desk_.MouseDown(b, p.x(), p.y(), klawisze(event->modifiers()));
    ustawKursor();
}

void DeskWidget::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton b;
    if (!przycisk(event->button(), b)) return;
    const QPoint p = event->position().toPoint();
    desk_.MouseUp(b, p.x(), p.y(), klawisze(event->modifiers()));
    ustawKursor();
}

void DeskWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const Qt::MouseButtons b = event->buttons();
    // A move has no button of its own, so the buttons held during it are passed instead.
    desk_.MouseMove(p.x(), p.y(), b.testFlag(Qt::LeftButton), b.testFlag(Qt::RightButton),
                    b.testFlag(Qt::MiddleButton), klawisze(event->modifiers()));
    ustawKursor();
}

// The desk takes no wheel itself; its scroll box does. A plain wheel goes to
// the vertical bar, or to the horizontal one when the desk fits the box's
// height but not its width, as desktops do. Other wheels are the box's own.
void DeskWidget::wheelEvent(QWheelEvent* event) {
    // Ignored from the start, so a wheel that is not forwarded goes on to the parent widget.
    event->ignore();
    const QPoint kat = event->angleDelta();
    if (kat.y() == 0 || kat.x() != 0 || event->modifiers() != Qt::NoModifier) return;
    QAbstractScrollArea* pudlo = nullptr;
    // The direct parent inside a scroll box is normally its viewport, so the search climbs until
    // it meets the box itself.
    for (QWidget* w = parentWidget(); w && !pudlo; w = w->parentWidget())
        pudlo = qobject_cast<QAbstractScrollArea*>(w);
    if (!pudlo) return;
    QScrollBar* pion = pudlo->verticalScrollBar();
    QScrollBar* poziom = pudlo->horizontalScrollBar();
    // A bar without a range has nothing to scroll. A desk of 1200 x 600 in a view of 800 x 700
    // sends the wheel to the horizontal bar; when neither bar has a range it goes to the vertical
    // one.
    const bool bezPionu = pion->maximum() == pion->minimum();
    QCoreApplication::sendEvent(bezPionu && poziom->maximum() > poziom->minimum() ? poziom : pion, event);
}

void DeskWidget::enterEvent(QEnterEvent*) { desk_.MouseEnter(); }

void DeskWidget::leaveEvent(QEvent*) {
    desk_.MouseLeave();
    ustawKursor();
}

}  // namespace nemb
