#pragma once
// Emotes: every person at this machine can hold the taunt control to open a
// wheel of four emote icons over their miner and pick one with a direction;
// the emote shows as a balloon over the miner with its sound and a voice
// line. Online, an emote goes to the game server and every balloon, one's
// own included, comes back from it. Touch picks and the results screen's
// buttons pick an emote slot directly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::emote {

// One local player's wheel. Times are real-clock seconds, which keep
// running while a match is paused.
struct WheelState {
    std::optional<float> last_sent;  // the last emote sent or shown
    bool open = false;               // the taunt control is held
    bool picked = false;             // this hold has been used up
    friend bool operator==(const WheelState&, const WheelState&) = default;
};

// Resource: the wheels of local players 1 to 4.
struct Wheels {
    std::array<WheelState, 4> slots{};
    friend bool operator==(const Wheels&, const Wheels&) = default;
};

// Component: one wheel icon, of local slot `player`, emote slot `slot`.
struct WheelSprite {
    std::size_t player = 0;
    std::size_t slot = 0;
};

struct Balloon {
    std::size_t row = 0;   // the emote's row of the cosmetic catalogue
    float started = 0.0f;  // real-clock seconds
    friend bool operator==(const Balloon&, const Balloon&) = default;
};

// Resource: per player of the match (online: per seat) the last emote
// shown; an entry stays after its balloon has gone, until the player's next
// emote or the end of the match screen.
struct Balloons {
    std::array<std::optional<Balloon>, 32> entries{};
    friend bool operator==(const Balloons&, const Balloons&) = default;
};

// Component: the balloon sprite of player `player`.
struct BalloonSprite {
    std::size_t player = 0;
};

// The command of the results screen's emote buttons: sends or shows emote
// slot `slot` (0 to 3) of local player 1, under that player's cooldown.
void emote_from_button(engine::World& world, std::size_t slot);

// The point other modules order against: the per-frame group.
enum class EmoteSet : std::uint8_t { Update };

void plugin(engine::App& app);

}  // namespace kestrova::client::emote
