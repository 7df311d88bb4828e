#pragma once
// Pieces shared by the commands to drivers, the radio exchanges and the
// written orders.
#include <algorithm>
#include <cstdint>

#include "engine/Srk.h"

namespace nemb {

// A delay for one of the 16-bit timers of a train: clamped to 0..65535 ms
// instead of wrapping round to a short one.
inline std::uint16_t Timer16(std::int64_t ms) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(ms, 0, 65535));
}

// Train n when it may take a command: a valid index, manned and, unless
// `takzeWykolejony`, not derailed; nullptr otherwise.
inline TTrain* PociagDoPolecenia(TSRK& srk, int n, bool takzeWykolejony = false) {
    if (!srk.PociagIstnieje(n)) return nullptr;
    TTrain& p = srk.Pociagi[static_cast<std::size_t>(n)];
    if (p.Stan < StanZMaszynista) return nullptr;
    if (p.Wykolejony && !takzeWykolejony) return nullptr;
    return &p;
}

// Start hold written by every command that sets a train going: it runs in
// train mode from then on.
inline constexpr std::int32_t BlokadaStartu = -15000;

}  // namespace nemb
