#pragma once
// The emote module's rules over plain data: the wheel's pick, the cooldown,
// the emote slots a player offers, showing an emote, whose online emotes
// are shown, where a balloon hangs and how it pops and shrinks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/emote/emote.hpp"
#include "client/settings/enums.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::client::controls {
struct SlotControls;
}
namespace kestrova::client::session {
struct Match;
struct Interp;
}  // namespace kestrova::client::session
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::emote {

inline constexpr float kCooldownSecs = 3.0f;
inline constexpr float kBalloonLife = 1.5f;
inline constexpr std::uint32_t kIconSprite = 9785;
inline constexpr std::uint32_t kBalloonSprite = 10483;
inline constexpr float kBalloonDepth = 25.5f;
inline constexpr float kIconDepth = 25.6f;

// The direction picked this frame on the wheel (0 up, 1 right, 2 down, 3
// left): key bindings and the slot's d-pad interleaved per direction when a
// key was pressed this frame, else the d-pad alone.
std::optional<std::uint8_t> wheel_pick(const engine::KeyInput& keys, const controls::SlotControls& slot,
                                       const engine::Gamepad* pad);

// Still inside the 3-second cooldown of the last emote.
bool cooling_down(const WheelState& wheel, float now);

// The emote ids a player offers, up to four: the first four worn, or the
// four free emotes when none is worn.
struct EmoteSlots {
    std::array<std::string_view, 4> ids{};
    std::size_t count = 0;
};
EmoteSlots emote_slots_of(std::span<const std::string> worn);
// Whose emotes local slot `slot` offers: at this machine slot 0 wears the
// settings' emotes and the others the free ones; online, slot 0 plays the
// own seat's looks.
EmoteSlots slot_emotes(const session::Match& match, std::span<const std::string> settings_emotes,
                       std::size_t slot);

// The emote number of a catalogue row (its place among its kind); none for
// a row that is not an emote.
std::optional<std::uint8_t> emote_number(std::size_t row);
// The icon of an emote id: its number's icon, or the first one for an id
// not in the catalogue.
std::uint32_t icon_sprite(std::string_view id);

// What showing an emote asks for: the sound of its number and the voice of
// `race` (kind 4).
struct Shown {
    std::uint8_t number = 0;
    std::uint8_t race = 0;
};
// Stores the balloon of `player` (up to 31) and gives the sound to ask for;
// none for an id that is not an emote of the catalogue.
std::optional<Shown> show_emote(Balloons& balloons, std::size_t player, std::string_view id, float now,
                                std::uint8_t race);

// Whether another seat's online emote is shown: always at this machine and
// for one's own echo, else by the emotes setting; Friends compares the
// seat's name with the friends' nicks, case aside.
bool remote_emote_shown(const session::Match& match, settings::EmotesFrom from,
                        const online_menu::OnlineUi* online, std::size_t seat);

// The point a player's balloon and wheel hang from, in world units snapped
// to quarters, with the hop of a launched miner; none for a player that is
// absent, dead, off the map or shut in a cage.
std::optional<std::array<float, 2>> emote_anchor(const core::Game& game, const session::Interp* interp,
                                                 std::size_t player);

// The wheel icon's offset from the anchor, in world units (y up).
std::array<float, 2> wheel_offset(std::size_t slot);

// Balloons are half transparent in a match's final stretch.
bool balloons_dimmed(const core::Game& game);

// The balloon at `age` seconds: shown below 1.5 s, popping in with an
// overshoot, shrinking in its last 0.18 s, its two frames alternating.
bool balloon_alive(float age);
float balloon_scale(float age);
std::uint32_t balloon_sprite(std::uint8_t number, float age);

}  // namespace kestrova::client::emote
