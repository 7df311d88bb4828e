#pragma once
// The timetable rows' part of the section "rozkład": every row stores
// whether it is an extra train, and only an extra train's row stores the
// row itself; the others are the start-up timetable's.
#include <vector>

#include "posts/Rozklad.h"
#include "shell/StateFileSections.h"

namespace nemb {

void WierszeDoSekcji(const std::vector<TRJItem>& wiersze, TSekcjaRozkladu& s);
// Takes a section read whole. A row the file does not hold as an extra keeps
// what start-up read; an extra row of this run at its place (a file written
// without its extras) becomes empty, as in a freshly started program.
void WierszeZSekcji(std::vector<TRJItem>& wiersze, const TSekcjaRozkladu& s);

}  // namespace nemb
