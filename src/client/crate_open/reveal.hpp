#pragma once
// The reveal screen's rules over plain values: each tier's name, colour and
// pictures, the words of every phase, the reward chips' captions and icons,
// the crate's pose and the confetti's flight.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/crate_open/crate_open.hpp"
#include "client/texts.hpp"

namespace kestrova::client::crate_open {

struct TierLook {
    std::string_view pt, en, es;
    std::uint8_t rgb[3];
    std::uint16_t first_sprite;  // sealed; + 1 cracked; + 2 open
};
// Tiers above 3 read as wood.
const TierLook& tier_look(protocol::CrateTier tier);
std::string_view tier_name(protocol::CrateTier tier, Lang lang);

// 0 sealed and untouched, 1 tapped or opening, 2 open.
std::uint8_t crate_picture(CratePhase phase, std::uint8_t taps);
std::string_view instruction_text(CratePhase phase, std::uint8_t taps, Lang lang);
std::string_view skip_text(Lang lang);
// "PRÓXIMO CAIXOTE (n)" while n are left, else "CONTINUAR".
std::string continue_text(Lang lang, std::size_t left);
std::string_view coins_caption(Lang lang, bool duplicate);
std::string_view race_caption(Lang lang);
std::string_view cosmetic_caption(Lang lang);
std::string_view race_name(protocol::Race race, Lang lang);

// The chips' icons: the coin, a race's cheering face, a cosmetic's picture
// (a key not in the catalogue shows the celebration star).
inline constexpr std::uint16_t kCoinChipIcon = 10523;
inline constexpr std::uint16_t kUnknownItemIcon = 10533;
std::uint16_t race_chip_icon(protocol::Race race);
std::uint16_t cosmetic_chip_icon(std::string_view key);
// The item's name, "?" for a key not in the catalogue.
std::string cosmetic_chip_value(std::string_view key, Lang lang);

// The burst: the same 32 pieces every time, from the golden-ratio sequence.
inline constexpr std::size_t kConfettoCount = 32;
CrateConfetto confetto_start(std::size_t i);
// Palette index of piece i: gold, orange, teal, green, white.
std::size_t confetto_colour(std::size_t i);
inline constexpr std::uint8_t kConfettoPalette[5][3] = {
    {255, 214, 82}, {245, 114, 48}, {78, 232, 206}, {120, 224, 112}, {255, 255, 255}};
// One frame of flight; a slow frame moves as 0.05 s.
void fly_confetto(CrateConfetto& piece, float frame_secs);

// The crate's scale and turn (radians): `t` seconds since the phase began,
// `clock` the absolute frame clock.
struct HeroPose {
    float sx = 1, sy = 1, angle = 0;
};
HeroPose hero_pose(CratePhase phase, std::uint8_t taps, float t, float clock);

}  // namespace kestrova::client::crate_open
