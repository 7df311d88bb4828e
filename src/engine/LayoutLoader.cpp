// Reading the track-layout text into the station model.
#include "engine/Srk.h"

namespace nemb {
}  // namespace nemb
