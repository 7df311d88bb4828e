#pragma once
#include <QAction>
#include <functional>

#include "shell/FaultChances.h"
#include "shell/SettingsControl.h"
#include "shell/UserInterface.h"

class SettingsDialog;

// The menu commands of the settings, the sound switch and the forced
// traction defect, ready for the main window to place in its menus.
struct ShellActions {
    QAction* ustawienia = nullptr;     // "Ustawienia..."
    QAction* debugowanie = nullptr;    // "Debugowanie..."
    QAction* dzwiek = nullptr;         // "Dźwięk", checked while the volume is above 0
    QAction* obsluga = nullptr;        // "Obsługa...", disabled
    QAction* oProgramie = nullptr;     // "O programie...", disabled
    QAction* symulujDefekt = nullptr;  // "Symuluj defekt pojazdu trakcyjnego" (menu "Narzędzia")
};

// `pokazDebugowanie` shows the debug window with its check boxes set from
// the logging switch and the engine's debug mode.
ShellActions utworzShellActions(QObject* parent, nemb::UstawieniaProgramu& ustawienia, SettingsDialog& dialog,
                                nemb::SzanseUsterek& szanse, nemb::UserInterface& ui,
                                std::function<void()> pokazDebugowanie);
