#pragma once
// The play tab's one look: the mode table (names, accents, blurbs, icons,
// rule summaries), the colours of its texts and panels, and the pairs of
// text sizes the touch layout chooses between. Constant tables only.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/mode.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::play_tab {

using engine::render::Color;

namespace look {
Color primary();    // 0.925, 0.949, 0.988
Color secondary();  // 0.659, 0.714, 0.824
Color gold();       // 1.0, 0.831, 0.298
Color section();    // 0.95, 0.80, 0.45
Color disabled();   // 0.55, 0.52, 0.62 (also the bots' grey)
Color panel_dark();  // 0.047, 0.063, 0.110
Color white();
}  // namespace look

// Text sizes: the first of each pair in touch mode.
struct SizePair {
    float touch, other;
    constexpr float sized(bool touch_mode) const { return ui::touch_or(touch_mode, other, touch); }
};
inline constexpr SizePair kCardTitle{9, 7.5f};
inline constexpr SizePair kCardBlurb{7, 5.5f};
inline constexpr SizePair kHeading{8, 6.5f};  // the narrow blurb line, headings and counts
inline constexpr SizePair kSmall{7.5f, 6.0f};  // section labels and small values
inline constexpr SizePair kStartLabel{11.5f, 10};

// The five playable modes in card order; the campaign shares the name,
// icon and summary tables but has no blurb and the Classic accent.
inline constexpr std::uint8_t kPlayableModes = 5;
Color mode_accent(core::Mode mode);
std::string_view mode_blurb(Lang lang, core::Mode mode);
// Two lines joined by a line break.
std::string_view mode_summary(Lang lang, core::Mode mode);
sprites::SpriteId mode_icon(core::Mode mode);

}  // namespace kestrova::client::play_tab
