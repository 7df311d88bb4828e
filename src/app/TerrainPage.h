#pragma once
#include <QPushButton>

#include "app/TabPage.h"

// "Podgląd terenu": the terrain view's drawing area and, in the engine's
// debug mode, the "Krok" button in the bottom row.
class TerrainPage : public TabPage {
    Q_OBJECT
public:
    explicit TerrainPage(const Nazwy& nazwy, QWidget* parent = nullptr);

    QPushButton* krok() const { return krok_; }  // Button60
    // The page's part of the phase "widok".
    void pokazWidok(bool debug);

private:
    QPushButton* krok_;
};
