#pragma once
// The timetable's menu commands: the HTML export of the sheet and the
// extra trains.
#include <QAction>
#include <QMenu>

#include "shell/Station.h"

// Adds the commands to `menu`; they act on the station's timetable and ask
// the user through `ui`.
void dodajPoleceniaRozkladu(QWidget* okno, QMenu* menu, nemb::Station& stacja, nemb::UserInterface& ui);
