#include "app/MiejsceNaEkranie.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// A title bar and border as common window managers draw them.
constexpr QMargins ZwyklaRamka(4, 30, 4, 4);

QRect Granica;

}  // namespace

void OgraniczEkran(const QRect& granica) { Granica = granica; }

QRect DostepnyEkran(const QWidget* okno) {
    const QScreen* ekran = okno ? okno->screen() : nullptr;
    if (!ekran) ekran = QGuiApplication::primaryScreen();
    const QRect r = ekran ? ekran->availableGeometry() : QRect(0, 0, 800, 600);
    return Granica.isEmpty() ? r : r.intersected(Granica);
}

QMargins RamkaOkna(const QWidget* okno) {
    QMargins m = ZwyklaRamka;
    if (okno && okno->windowHandle()) {
        const QMargins p = okno->windowHandle()->frameMargins();
        m = QMargins(std::max(m.left(), p.left()), std::max(m.top(), p.top()), std::max(m.right(), p.right()),
                     std::max(m.bottom(), p.bottom()));
    }
    return m;
}

QSize NajwiekszeWnetrze(const QWidget* okno) { return DostepnyEkran(okno).marginsRemoved(RamkaOkna(okno)).size(); }

void UmiescNaEkranie(QWidget* okno, bool wysrodkuj) {
    const QRect ekran = DostepnyEkran(okno);
    const QMargins r = RamkaOkna(okno);
    // A window's position is that of its frame.
    QRect ramka(okno->pos(), okno->size().grownBy(r));
    if (wysrodkuj) ramka.moveCenter(ekran.center());
    // The title bar stays on the screen before anything else.
    ramka.moveRight(std::min(ramka.right(), ekran.right()));
    ramka.moveBottom(std::min(ramka.bottom(), ekran.bottom()));
    ramka.moveLeft(std::max(ramka.left(), ekran.left()));
    ramka.moveTop(std::max(ramka.top(), ekran.top()));
    // A frame the platform knows is placed by it, and the inside goes where
    // the frame assumed leaves it; an unknown one (not yet framed) is the
    // window manager's, placed where the frame is asked for.
    const QMargins platformy = okno->windowHandle() ? okno->windowHandle()->frameMargins() : QMargins();
    if (platformy.isNull()) okno->move(ramka.topLeft());
    else okno->move(ramka.topLeft() + QPoint(r.left() - platformy.left(), r.top() - platformy.top()));
}
