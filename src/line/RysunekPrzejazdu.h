#pragma once
// The canvas a level crossing's debug picture is drawn on: the relay
// blocks' canvas with a brush, which fills the shapes (rectangles too), and
// the two shapes the crossing's schematic needs.
#include <utility>
#include <vector>

#include "desk/Raster.h"
#include "line/RysunekBlokady.h"

namespace nemb {

inline constexpr Rgb kSrebrny{192, 192, 192};
inline constexpr Rgb kZolty{255, 255, 0};

class TPlotnoPrzejazdu : public TPlotnoBlokady {
public:
    // The fill of the shapes drawn after it.
    virtual void Pedzel(Rgb k) = 0;
    virtual Rgb KolorPedzla() const = 0;
    // An ellipse in the box (x1, y1)-(x2, y2), the far corner outside it.
    virtual void Elipsa(int x1, int y1, int x2, int y2) = 0;
    virtual void Wielokat(const std::vector<std::pair<int, int>>& punkty) = 0;
};

}  // namespace nemb
