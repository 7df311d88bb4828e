#pragma once
// "Zapisz rozkład jazdy do pliku...": asks where, asks before overwriting,
// and writes the timetable sheet as an HTML page.
#include <vector>

#include "posts/Rozklad.h"
#include "posts/TabelkaRozkladu.h"
#include "shell/UserInterface.h"

// True when the page was written; a cancelled dialog or a refused overwrite
// writes nothing, and a file that cannot be written is reported.
bool EksportujRozklad(nemb::UserInterface& ui, const std::vector<nemb::TRJItem>& pozycje,
                      const nemb::TTabelkaRozkladu& tabelka);
