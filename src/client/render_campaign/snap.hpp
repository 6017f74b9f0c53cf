#pragma once
// The renderer's one rounding: world points on the quarter-unit grid,
// halves away from zero, so sprites do not shimmer between texels.

#include <cmath>

namespace kestrova::client::render_campaign {

inline float snap_quarter(float v) { return std::round(4 * v) / 4; }

}  // namespace kestrova::client::render_campaign
