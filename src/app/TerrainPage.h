#pragma once
#include <QPushButton>

#include "app/TabPage.h"
#include "view/WidokTerenu.h"

// "Podgląd terenu": the terrain view's drawing area and, in the engine's
// debug mode, the "Krok" button in the bottom row.
class TerrainPage : public TabPage {
    Q_OBJECT
public:
    TerrainPage(const Nazwy& nazwy, const nemb::TSRK& srk, QWidget* parent = nullptr);

    QPushButton* krok() const { return krok_; }  // Button60
    nemb::WidokTerenu* widok() const { return widok_; }  // PaintBox1
    // The page's part of the phase "widok": the view follows the field.
    void pokazWidok(bool debug);

private:
    nemb::WidokTerenu* widok_;
    QPushButton* krok_;
};
