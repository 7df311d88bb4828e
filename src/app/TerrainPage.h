#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <optional>
#include <string>

#include "app/TabPage.h"
#include "shell/UserInterface.h"
#include "comms/HostRozkazow.h"
#include "view/HostWidoku.h"
#include "view/qt/WidokTerenu.h"

// "Podgląd terenu": the terrain view's drawing area, its bottom row ("Krok"
// in the engine's debug mode, "Centruj widok", following a train from the
// train list, the followed train's speed) and the popups a right click or
// the menu key opens on trains, points and tracks. The view's fields and
// the entries' actions are the station's (HostWidoku); this page shows them
// and passes the user's input on.
class TerrainPage : public TabPage {
    Q_OBJECT
public:
    TerrainPage(const Nazwy& nazwy, const nemb::TSRK& srk, nemb::HostWidoku& host, nemb::UserInterface& ui,
                QWidget* parent = nullptr);

    QPushButton* krok() const { return krok_; }              // Button60
    nemb::WidokTerenu* widok() const { return widok_; }      // PaintBox1
    QPushButton* centruj() const { return centruj_; }        // Button41
    QCheckBox* sledzenie() const { return sledzenie_; }      // CheckBox1
    QComboBox* pociagi() const { return pociagi_; }          // ComboBox1
    QLabel* predkoscPociagu() const { return predkoscPociagu_; }  // Label60
    QMenu* menuPojazdu() const { return menuPojazdu_; }      // PopupMenu1
    QMenu* menuZwrotnicy() const { return menuZwrotnicy_; }  // PopupMenu2
    QMenu* menuD1() const { return menuD1_; }                // PopupMenu3
    // The action at a position of the vehicle popup; nullptr for a place
    // whose entry is not built.
    QAction* entryPojazdu(int pozycja) const { return pojazd_[static_cast<std::size_t>(pozycja)]; }

    // The page's part of the phase "widok": the train list, following,
    // the open popup's entries and, while shown, the view.
    void pokazWidok(bool debug, int fps);
    // The written orders the vehicle popup hands over at a standing train.
    void pokazRozkazy(nemb::HostRozkazow& rozkazy) { rozkazy_ = &rozkazy; }

signals:
    // A mouse button went down over the view at the world point (x, y).
    void wcisnietoWTerenie(float x, float y);

private:
    void utworzMenu();
    void otworzMenu(QPoint p);
    void pokazListe();
    void pokazWpisy();
    void zmienNazwe();

    nemb::HostWidoku& host_;
    nemb::HostRozkazow* rozkazy_ = nullptr;
    nemb::UserInterface& ui_;
    nemb::WidokTerenu* widok_;
    QPushButton* krok_;
    QPushButton* centruj_;
    QCheckBox* sledzenie_;
    QComboBox* pociagi_;
    QLabel* predkoscPociagu_;
    QMenu* menuPojazdu_ = nullptr;
    QMenu* menuZwrotnicy_ = nullptr;
    QMenu* menuD1_ = nullptr;
    std::array<QAction*, nemb::MenuPojazdu::Liczba> pojazd_{};
    std::array<QAction*, nemb::MenuZwrotnicy::Liczba> zwrotnica_{};
    std::array<QAction*, nemb::MenuD1::Liczba> d1_{};
    std::string lista_;  // the train list as last shown
    // The popups' entries as last set.
    struct Wpisy {
        std::array<bool, nemb::MenuPojazdu::Liczba> pojazd;
        std::array<bool, nemb::MenuZwrotnicy::Liczba> zwrotnica;
        std::array<bool, nemb::MenuD1::Liczba> d1;
        std::string nazwa;
    };
    std::optional<Wpisy> wpisy_;
};
