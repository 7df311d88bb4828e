#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

#include "Fixtures.h"
#include "common/Resources.h"
#include "desk/qt/DeskWidget.h"
#include "desk/qt/KeyTracker.h"

using namespace nemb;

namespace {
// One application for the whole program, gone before the exit handlers run.
class Aplikacja : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char nazwa_[10] = "test_desk";
    char* argv_[2] = {nazwa_, nullptr};
    std::unique_ptr<QApplication> app_;
};
[[maybe_unused]] auto* const aplikacja = ::testing::AddGlobalTestEnvironment(new Aplikacja);

Rgb piksel(const QImage& img, int x, int y) {
    const QRgb c = img.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)), static_cast<std::uint8_t>(qBlue(c))};
}

QImage narysuj(QWidget& w) {
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    w.render(&img);
    return img;
}

// Records what the desk asked to repaint.
class PodgladanyWidget : public DeskWidget {
public:
    using DeskWidget::DeskWidget;
    QRegion odmalowane;

protected:
    void paintEvent(QPaintEvent* e) override {
        odmalowane += e->region();
        DeskWidget::paintEvent(e);
    }
};
}  // namespace

TEST(DeskWidget, ShowsTheDeskPictureAndItsChanges) {
    fx::Pulpit d({"slight 4 4 3 2 0 'x'", "button 10 4 0 5 0 0 'b'"});
    DeskWidget w(d.p);
    EXPECT_EQ(w.size(), QSize(400, 300));
    const int x = TPulpit::PunktPola(4), y = x;
    QImage img = narysuj(w);
    EXPECT_EQ(piksel(img, x, y), fx::kolorKn(4, 3));
    EXPECT_EQ(piksel(img, 1, 1), fx::kJasne);

    d.p.ZapalS(0);
    d.p.Krok(10, 0);
    img = narysuj(w);
    EXPECT_EQ(piksel(img, x, y), fx::kolorKn(5, 3));

    // Plates are composed over the picture when painted.
    Raster dodatki(20, 20, kCzerwony);
    d.p.SetDodatki(dodatki);
    d.p.DodajTabliczke(300, 200, 20, 20, 0, 0, 0, 0);
    img = narysuj(w);
    EXPECT_EQ(piksel(img, 305, 205), kCzerwony);
}

TEST(DeskWidget, RepaintsOnlyWhatChanged) {
    fx::Pulpit d({"slight 4 4 3 2 0 'x'", "slight 30 20 3 2 0 'y'"});
    {
        PodgladanyWidget w(d.p);
        // The widget binds none of the desk's events: its owner passes OnPaint on.
        EXPECT_FALSE(d.p.OnPaint);
        d.p.OnPaint = [&w](TPulpit&) { w.pokazZmiany(); };
        w.show();
        QApplication::processEvents();
        d.p.Krok(10, 0);
        QApplication::processEvents();
        w.odmalowane = QRegion();

        d.p.ZapalS(1);
        d.p.Krok(10, 0);
        QApplication::processEvents();
        const int px = TPulpit::PunktPola(30) - 7, py = TPulpit::PunktPola(20) - 7;
        EXPECT_EQ(w.odmalowane.boundingRect(), QRect(px, py, 13, 13));
        d.p.OnPaint = nullptr;
    }
}

namespace {
void mysz(QWidget& w, QEvent::Type typ, QPoint p, Qt::MouseButton b, Qt::MouseButtons wcisniete,
          Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QMouseEvent e(typ, QPointF(p), QPointF(w.mapToGlobal(p)), b, wcisniete, mod);
    QApplication::sendEvent(&w, &e);
}
void klik(QWidget& w, QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    mysz(w, QEvent::MouseButtonPress, p, b, b, mod);
    mysz(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton, mod);
}
void klawiszK(QWidget& w, QEvent::Type typ) {
    QKeyEvent e(typ, Qt::Key_K, Qt::NoModifier, "k");
    QApplication::sendEvent(&w, &e);
}
}  // namespace

TEST(DeskWidget, MouseAndKeysReachTheDesk) {
    fx::Pulpit d({"button 1 1 0 5 0 0 'a'", "button 4 1 5 5 0 0 'sealed'", "button 7 1 8 5 0 0 'slide'"});
    std::vector<std::string> z;
    d.p.OnWcisn = [&](TPulpit&, int n) { z.push_back("W" + std::to_string(n)); };
    d.p.OnWyc = [&](TPulpit&, int n) { z.push_back("Y" + std::to_string(n)); };
    d.p.OnZwoln = [&](TPulpit&, int n) { z.push_back("Z" + std::to_string(n)); };
    DeskWidget w(d.p);
    const int y = TPulpit::PunktPola(1);
    const QPoint a(TPulpit::PunktPola(1), y), s(TPulpit::PunktPola(4), y), slide(TPulpit::PunktPola(7), y);

    mysz(w, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    // The push hand: the built-in picture, or Qt's closed hand without one.
    EXPECT_EQ(w.cursor().shape(), findResource("pictures/CHANDPUSH") ? Qt::BitmapCursor : Qt::ClosedHandCursor);
    mysz(w, QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(z, (std::vector<std::string>{"W0", "Z0"}));
    z.clear();

    // Shift holds it; the next plain click elsewhere lets it go.
    klik(w, a, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(d.p.Przyciski()[0].held);
    klik(w, QPoint(300, 250), Qt::LeftButton);
    EXPECT_EQ(z, (std::vector<std::string>{"W0", "Z0"}));
    z.clear();

    // The sealed button needs Ctrl; with K down the right button pulls nothing.
    klik(w, s, Qt::RightButton);
    klawiszK(w, QEvent::KeyPress);
    EXPECT_TRUE(KeyTracker::instance().kDown());
    klik(w, s, Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(z.empty());
    klawiszK(w, QEvent::KeyRelease);
    klik(w, s, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(z, (std::vector<std::string>{"Y1", "Z1"}));
    EXPECT_FALSE(d.p.Przyciski()[1].sealed);
    z.clear();

    // Dragging with the left button onto the slide button presses it; leaving lets it go.
    mysz(w, QEvent::MouseMove, slide, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(z, std::vector<std::string>{"W2"});
    QEvent wyjscie(QEvent::Leave);
    QApplication::sendEvent(&w, &wyjscie);
    EXPECT_EQ(z, (std::vector<std::string>{"W2", "Z2"}));
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

namespace {
void kolko(QWidget& w, QPoint kat, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    const QPointF p(10, 10);
    QWheelEvent e(p, QPointF(w.mapToGlobal(p.toPoint())), QPoint(), kat, Qt::NoButton, mod,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}
}  // namespace

// The plain wheel over the desk scrolls its box the way it can: vertically,
// or horizontally when the desk fits the box's height.
TEST(DeskWidget, WheelScrollsTheBoxTheWayItCan) {
    struct Case { QSize pudlo; bool pionowo, poziomo; };
    const Case cases[] = {
        {{200, 340}, false, true},   // the height fits: the wheel goes across
        {{200, 150}, true, false},   // both too small: down first, as everywhere
        {{440, 150}, true, false},   // only the height is short
    };
    for (const Case& c : cases) {
        fx::Pulpit d;
        QScrollArea pudlo;
        pudlo.setWidgetResizable(false);
        auto* w = new DeskWidget(d.p);
        pudlo.setWidget(w);
        pudlo.resize(c.pudlo);
        pudlo.show();
        QApplication::processEvents();
        QScrollBar* pion = pudlo.verticalScrollBar();
        QScrollBar* poziom = pudlo.horizontalScrollBar();
        kolko(*w, QPoint(0, -120));
        EXPECT_EQ(pion->value() > 0, c.pionowo) << c.pudlo.width() << "x" << c.pudlo.height();
        EXPECT_EQ(poziom->value() > 0, c.poziomo) << c.pudlo.width() << "x" << c.pudlo.height();
        // Turned back, it returns.
        kolko(*w, QPoint(0, 120));
        EXPECT_EQ(pion->value(), 0);
        EXPECT_EQ(poziom->value(), 0);
    }
}
