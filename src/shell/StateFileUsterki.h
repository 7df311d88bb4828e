#pragma once
// The technician's part of the state file's "usterki, przyciski" section.
#include "shell/KontrolaUsterek.h"
#include "shell/StateFileSections.h"

namespace nemb {

void KontrolaDoSekcji(const KontrolaUsterek& k, TSekcjaUsterek& s);
void KontrolaZSekcji(KontrolaUsterek& k, const TSekcjaUsterek& s);

}  // namespace nemb
