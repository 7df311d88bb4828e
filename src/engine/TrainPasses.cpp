// The passes of a sub-step that work on the train table.
#include "engine/Srk.h"

namespace nemb {

// These passes come with the trains' behaviour.
void TSRK::KrokPociagi1(int) {}
void TSRK::KrokPociagi2(int) {}
void TSRK::KrokWyjazdy(int) {}
void TSRK::KrokKontaktySkladow(int) {}
void TSRK::KrokWykolejoneSklady(int) {}

}  // namespace nemb
