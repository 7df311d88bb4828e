/*
 * Puts the main desk in a scroll box and adds its menu, wheel and keyboard handling by filtering
 * events of the desk widget and of the box. A press is reported to the menu state stan_, and a
 * right button's release asks it whether the menu applies and which entries are enabled; the
 * chosen action then calls stan_ again to change the desk. Nothing of this runs before
 * pokazPulpit() has set widok_. Separately, pokazWidok() compares the scroll position with the
 * last one seen to notice scrolling.
 */
#include "app/DeskPage.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "desk/qt/KeyTracker.h"

DeskPage::DeskPage(const Nazwy& nazwy, nemb::Random& los, QWidget* parent)
    : TabPage(nazwy, parent),
      pulpit_(przewijanyObszar("ScrollBox3", this)),
      wN_(new QPushButton(QStringLiteral("wN"), this)),
      oN_(new QPushButton(QStringLiteral("oN"), this)),
      los_(los) {
    wypelnij(pulpit_);
    wN_->setObjectName("Button43");
    oN_->setObjectName("Button48");
    for (QPushButton* b : {wN_, oN_}) b->resize(41, 25);
    // A resize that scrolls the desk is not the user's scrolling: the
    // position a new range leaves is taken as seen. (The scroll box takes
    // its new size only when its page is shown, so the page's own resize
    // comes too early for this.)
    QScrollBar* pasek = pulpit_->horizontalScrollBar();
    // The bar may still hold its old value when this signal comes, so the value is clamped to what
    // the new range will leave: 300 under a new range of 0 to 200 is noted as 200. Without this
    // pokazWidok() would take the jump for the user's scrolling and move the focus.
    connect(pasek, &QScrollBar::rangeChanged, this,
            [this, pasek](int od, int doK) { pozycja_ = std::clamp(pasek->value(), od, doK); });
    pulpit_->installEventFilter(this);
    utworzMenu();
}

void DeskPage::ulozObszar() {
    // The buttons are 41 wide, so oN ends 15 short of the right edge and wN ends 7 before oN
    // begins.
    wN_->move(width() - 104, obszar() + 7);
    oN_->move(width() - 56, obszar() + 7);
}

void DeskPage::utworzMenu() {
    using nemb::TMenuTabliczek;
    menu_ = new QMenu(this);
    menu_->setObjectName("PopupMenu4");
    tabliczki_ = menu_->addMenu(QStringLiteral("Dodaj tabliczkę"));
    for (int k = 0; k < TMenuTabliczek::LiczbaTabliczek; ++k) {
        QAction* a = tabliczki_->addAction(QString::fromUtf8(TMenuTabliczek::NazwyTabliczek[static_cast<std::size_t>(k)]));
        connect(a, &QAction::triggered, this, [this, k] {
            // The menu exists before any desk is shown, hence the test of widok_ in each action.
            if (widok_) stan_.DodajTabliczke(widok_->desk(), k);
        });
    }
    // The submenu's own entry goes into the same array, so menuW() can enable or grey it like the
    // plain actions.
    akcje_[TMenuTabliczek::Dodaj] = tabliczki_->menuAction();
    akcje_[TMenuTabliczek::Kapturek] = menu_->addAction(QStringLiteral("Nałóż kapturek"));
    connect(akcje_[TMenuTabliczek::Kapturek], &QAction::triggered, this, [this] {
        if (widok_) stan_.Nakapturek1Click(widok_->desk(), los_);
    });
    akcje_[TMenuTabliczek::Usun] = menu_->addAction(QStringLiteral("Usuń tabliczkę/kapturek"));
    connect(akcje_[TMenuTabliczek::Usun], &QAction::triggered, this, [this] {
        if (widok_) stan_.Usutabliczk1Click(widok_->desk());
    });
}

nemb::DeskWidget* DeskPage::pokazPulpit(nemb::TPulpit& pulpit) {
    nemb::DeskWidget* w = widokPulpitu(pulpit, pulpit_);
    // Without a desk widget the box and widok_ stay as they were. Otherwise the box takes
    // ownership of the widget, and widok_ only points at it.
    if (w) {
        pulpit_->setWidget(w);
        w->installEventFilter(this);
        widok_ = w;
    }
    return w;
}

// Needs widok_ set and a PulpitMouseDown() before it, as on both paths in eventFilter(). The
// states in Wlaczone are read after PulpitMouseUp() has agreed to a menu. popup() returns at once,
// and the choice arrives later through the actions.
void DeskPage::menuW(QPoint p) {
    if (!stan_.PulpitMouseUp(widok_->desk(), true, p.x(), p.y(), nemb::KeyTracker::instance().kDown())) return;
    for (std::size_t i = 0; i < akcje_.size(); ++i) akcje_[i]->setEnabled(stan_.Wlaczone[i]);
    menu_->popup(widok_->mapToGlobal(p));
}

bool DeskPage::przewin(int kat) {
    QScrollBar* pion = pulpit_->verticalScrollBar();
    QScrollBar* poziom = pulpit_->horizontalScrollBar();
    // A desk that fits the box's height scrolls sideways, as desktops do.
    QScrollBar* pasek = pion->maximum() > pion->minimum() ? pion : poziom;
    // Neither bar has room to move: false lets the wheel event go on its usual way.
    if (pasek->maximum() == pasek->minimum()) return false;
    pasek->setValue(nemb::TMenuTabliczek::PrzewinKolkiem(pasek->value(), kat));
    return true;
}

bool DeskPage::eventFilter(QObject* o, QEvent* e) {
    if (widok_ && o == widok_) {
        switch (e->type()) {
            case QEvent::MouseButtonPress: {
                pulpit_->setFocus(Qt::MouseFocusReason);
                const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
                stan_.PulpitMouseDown(widok_->desk(), p.x(), p.y());
                break;
            }
            case QEvent::MouseButtonRelease: {
                auto* m = static_cast<QMouseEvent*>(e);
                if (m->button() == Qt::RightButton) menuW(m->position().toPoint());
                break;
            }
            case QEvent::Wheel: {
                auto* k = static_cast<QWheelEvent*>(e);
                // Only a purely vertical turn without modifier keys is handled here. Once the desk
                // has scrolled the event is swallowed, or the box would scroll it a second time.
                if (k->angleDelta().x() == 0 && k->angleDelta().y() != 0 && k->modifiers() == Qt::NoModifier &&
                    przewin(k->angleDelta().y()))
                    return true;
                break;
            }
            default: break;
        }
    } else if (widok_ && o == pulpit_ && e->type() == QEvent::ContextMenu &&
               static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard) {
        // The menu key: about the pointer when it is over the desk, else
        // about the middle of what the box shows.
        QPoint p = widok_->mapFromGlobal(QCursor::pos());
        // Only the part of the desk now visible counts, so the menu cannot open at a place
        // scrolled out of view.
        const QRect widac = widok_->visibleRegion().boundingRect();
        if (!widac.contains(p)) p = widac.center();
        // The key has no press of its own, so one is reported at the same point before menuW()
        // plays the release.
        stan_.PulpitMouseDown(widok_->desk(), p.x(), p.y());
        menuW(p);
        return true;
    }
    return TabPage::eventFilter(o, e);
}

void DeskPage::pokazWidok() {
    const int pozycja = pulpit_->horizontalScrollBar()->value();
    // Scrolling is found by comparison at each call, so several moves between two calls count as
    // one, and a move there and back goes unnoticed.
    if (pozycja != pozycja_) {
        if (!pulpit_->hasFocus()) pulpit_->setFocus();
        pozycja_ = pozycja;
    }
}
