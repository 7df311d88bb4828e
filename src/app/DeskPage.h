#pragma once
#include <QMenu>
#include <QScrollArea>
#include <array>

#include "app/TabPage.h"
#include "common/Random.h"
#include "desk/qt/DeskWidget.h"
#include "view/MenuTabliczek.h"

// "Pulpit nastawczy": the main desk in its scroll box. A scroll of the desk
// by the user gives the box the keyboard, so the keys scroll on; a scroll
// that a resize causes does not. A right click on bare desk hangs or takes
// off a warning plate, one on a round button with K held puts a cap over
// it; the keyboard's menu key does the same at the pointer.
class DeskPage : public TabPage {
    Q_OBJECT
public:
    // `los` draws the caps' pictures.
    DeskPage(const Nazwy& nazwy, nemb::Random& los, QWidget* parent = nullptr);

    // Shows the desk; nothing when the program lacks its picture.
    nemb::DeskWidget* pokazPulpit(nemb::TPulpit& pulpit);
    // The page's part of the phase "widok".
    void pokazWidok();

    QMenu* menuTabliczek() const { return menu_; }  // PopupMenu4
    QAction* dodaj() const { return akcje_[nemb::TMenuTabliczek::Dodaj]; }
    QAction* kapturek() const { return akcje_[nemb::TMenuTabliczek::Kapturek]; }
    QAction* usun() const { return akcje_[nemb::TMenuTabliczek::Usun]; }
    QMenu* tabliczki() const { return tabliczki_; }
    // "wN" and "oN": the point drives' feed switched on and off.
    QPushButton* wN() const { return wN_; }  // Button43
    QPushButton* oN() const { return oN_; }  // Button48

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The two buttons keep their distance from the page's right edge.
    void ulozObszar() override;

private:
    void utworzMenu();
    // A right click's release at desk point p; opens the menu when it applies.
    void menuW(QPoint p);
    // A plain wheel turn scrolls the desk by its own step.
    bool przewin(int kat);

    QScrollArea* pulpit_;  // ScrollBox3
    QPushButton* wN_;
    QPushButton* oN_;
    nemb::Random& los_;
    nemb::DeskWidget* widok_ = nullptr;
    nemb::TMenuTabliczek stan_;
    QMenu* menu_ = nullptr;
    QMenu* tabliczki_ = nullptr;
    std::array<QAction*, nemb::TMenuTabliczek::Liczba> akcje_{};
    // The last seen horizontal scroll position of the desk's scroll box.
    int pozycja_ = 0;
};
