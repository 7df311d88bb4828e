#pragma once
#include <QAction>
#include <QMenu>
#include <functional>

#include "shell/Station.h"

// The state-file commands of the menu "Symulacja": save (Ctrl+S), save
// as, load, and the start states that the program has built in.
struct StateActions {
    QAction* zapisz = nullptr;      // "Zapisz stan symulacji"
    QAction* zapiszJako = nullptr;  // "Zapisz stan symulacji jako..."
    QAction* wczytaj = nullptr;     // "Wczytaj stan symulacji..."
    QList<QAction*> rozpocznij;     // "Rozpocznij od ...", only the states that exist
};

// `poWczytaniu` runs after each command that may have loaded a state, so
// the window shows what the station now holds.
StateActions utworzStateActions(QObject* parent, nemb::Station& stacja, std::function<void()> poWczytaniu);

// After start-up: the start states enabled only with the built-in timetable.
void pokazStanyStartowe(QObject* parent, const nemb::Station& stacja);
