/*
 * Maps clock time to a frame of the showcase loop and requests the cells that loop will need,
 * keeping no state of its own.
 */
#include "client/shop_screen/stage.hpp"

#include <algorithm>
#include <cmath>

#include "client/assets/page_stream.hpp"
#include "client/sprites/sprite_table.hpp"

namespace kestrova::client::shop_screen {

namespace {
constexpr double kCycle = 6.0;
}

// At 8.5 s the loop is at 2.5, so the run shows 8 + 1 = 9. With the cheer not in, the walk fills
// its time.
std::uint32_t stage_frame_offset(double seconds, bool cheer_in) {
    double t = std::fmod(seconds, kCycle);
    // fmod keeps the sign of a negative time.
    if (t < 0.0) t += kCycle;
    const auto frames = [](double from, double rate) { return static_cast<std::uint32_t>(std::trunc(from * rate)); };
    if (t < 2.4 || (t >= 4.4 && !cheer_in)) return frames(t, 6.5) % 8;
    if (t < 4.4) return 8 + frames(t - 2.4, 12.5) % 8;
    return kStageCheerFrame + frames(t - 4.4, 9.5) % 6;
}

void ask_for_stage_frames(std::uint64_t base) {
    for (const std::uint64_t first : {base, base + kStageCheerFrame}) {
        const sprites::SpriteEntry e = sprites::resolve_sprite(
            static_cast<sprites::SpriteId>(std::min<std::uint64_t>(first, sprites::LAST_SPRITE_ID)));
        assets::ask_for_cell(e.page, e.index);
    }
}

}  // namespace kestrova::client::shop_screen
