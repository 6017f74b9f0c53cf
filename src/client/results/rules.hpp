#pragma once
// The results screen's rules over plain data: what goes where on the podium
// and in the standings, which pictures and words they show, and how the
// celebration moves. The builders and the animation call them; so do the
// tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/results/results.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/menu/texts.hpp"
#include "client/texts.hpp"
#include "client/ui/palette.hpp"
#include "core/game/mode.hpp"
#include "core/modes/standings.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::results {

using sprites::SpriteId;
using ui::Rgb;

// The screens' gold for winners and lilac for the other places.
inline constexpr Rgb kGold{1.0f, 0.839f, 0.3215f};
inline constexpr Rgb kLilac{0.7686f, 0.7294f, 0.8235f};

// The overlay's backdrop: sRGB (0.047, 0.063, 0.110), meant at 0.91 opacity.
inline constexpr Rgb kOverlayBackdrop{0.047f, 0.063f, 0.110f};
inline constexpr float kOverlayOpacity = 0.91f;

// The mode's name and the word that closes the subtitle ("Classic - final").
std::string subtitle_text(core::Mode mode, Lang lang);

// What a podium mode's score counts, singular and plural.
struct ScoreWords {
    menu::MenuText singular, plural;
};
const ScoreWords& score_words(core::Mode mode);

// Standings indices from left to right: second, winner, third, fourth.
std::vector<std::size_t> podium_order(std::size_t rows);
// Height of a podium block by place.
float block_height(std::uint8_t place);
// Width of a standings row.
float podium_row_width(bool touch, bool landscape, bool online, bool any_badge);

// Pictures by what a slot wears: `skin` is the catalogue row of its outfit.
SpriteId podium_miner_sprite(std::optional<std::size_t> skin, std::size_t slot);
SpriteId celebration_sprite(std::size_t row);
// Without an outfit a slot looks like its race, as in the match: the face of
// its HUD card, and the figure stacked from the race's layers.
SpriteId list_portrait_sprite(std::optional<std::size_t> skin, std::uint8_t race);
struct FigureLayer {
    SpriteId base = 0;
    bool animated = false;  // follows the idle or cheer frames
    bool dressed = false;   // tinted with the player's colour
};
std::array<FigureLayer, 5> race_figure(std::uint8_t race, bool cheering);
// The portrait of a slot in the battle-royale rows and teams.
SpriteId slot_portrait_sprite(const core::Game& game, std::optional<std::size_t> skin, std::size_t slot);
// The icon of an emote key on the emote bar.
SpriteId emote_icon_sprite(std::string_view key);
// The position of a catalogue row among the items of its kind.
std::size_t skin_portrait(std::size_t row);

// The statistics line of a podium row.
std::string podium_stats_text(core::Mode mode, Lang lang, const core::Standing& row);

// Battle royale.
struct TeamResult {
    std::vector<std::uint8_t> members;  // ascending
    std::uint32_t best_step = 0;
    std::uint16_t kills = 0;
    std::uint8_t team = 0;
    std::uint8_t placement = 0;
    friend bool operator==(const TeamResult&, const TeamResult&) = default;
};
// One per team, in the order of each team's first standings row.
std::vector<TeamResult> team_results(const core::Game& game, const std::vector<core::Standing>& rows);
// Which of `count` entries show: the first `shown`, the last replaced by the
// local entry when it is not among them.
std::vector<std::size_t> shown_entries(std::size_t count, std::size_t shown, std::optional<std::size_t> local);
// "3 KOs  ·  1:02" from the kills and the survival step (60 a second).
std::string br_stats_text(Lang lang, std::uint32_t kills, std::uint32_t step);
// The rank label: "11º" in pt and es, "11th" in en.
std::string rank_label(Lang lang, std::uint32_t place);
std::string team_placement_text(Lang lang, std::uint32_t place, std::uint32_t teams);

// The celebration, by the age of the screen in real seconds.
std::int32_t count_up_value(std::int32_t target, float age);
std::string count_up_text(const CountUp& count, float age);
float headline_scale(float age);
// Balloon scale by the seconds since the emote was sent.
float balloon_scale(float age);
struct MinerFrame {
    std::uint64_t sprite = 0;
    float offset = 0;  // vertical, UI pixels
};
MinerFrame miner_frame(const PodiumMiner& miner, float age);

inline constexpr std::size_t kConfettoCount = 46;
struct ConfettoStart {
    Confetto piece;
    std::uint32_t colour = 0;  // 0xRRGGBB
};
ConfettoStart confetto_start(std::size_t index);
// One frame of a falling piece; `dt` already clamped, `elapsed` the clock.
void step_confetto(Confetto& piece, float dt, float elapsed);
// Rounds halves away from zero, as the layout's pixel positions need.
float round_pixel(float v);

}  // namespace kestrova::client::results
