#pragma once
// How a boss is drawn, heard and lit: one stateless look per boss kind,
// chosen from a table by the kind. Every operation has a neutral default,
// so a kind whose look gives nothing of its own still answers.

#include <cstdint>
#include <optional>

#include "core/game/boss_state.hpp"

namespace kestrova::client {

inline constexpr std::uint8_t kNoCueSound = 255;

// The effect of one boss cue event.
struct CueLook {
    struct Popup {
        std::uint64_t sprite = 0;  // the first frame; the others follow it
        std::uint64_t frames = 1;
        float life = 0.0f;  // seconds
        float dy = 0.0f;    // extra height above the cue's cell
    };
    struct Burst {
        std::uint64_t sprite = 0;  // particle i uses sprite + i mod variants
        std::uint64_t variants = 1;
        float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // sRGB with alpha
        float speed = 0.0f;                          // world units per second
        std::uint64_t count = 0;
    };
    std::optional<Popup> popup;
    std::optional<Burst> burst;
    float shake = 0.0f;                // added to the scene's screen shake
    std::uint8_t sound = kNoCueSound;  // an effect number
};

// The picture set of a look that holds the boss's portrait frames.
inline constexpr std::uint8_t kPortraitSet = 1;

class BossLook {
  public:
    virtual ~BossLook() = default;
    // The first sprite of a picture set of the boss, and how many frames
    // follow it; a set the look does not draw has no sprite and one frame.
    virtual std::uint64_t sprite_base(std::uint8_t /*set*/) const { return 0; }
    virtual std::uint64_t frame_count(std::uint8_t /*set*/) const { return 1; }
    // What the boss's cue `code` looks and sounds like; each boss numbers its
    // own cues from 0, and a code it does not list gives the empty look.
    virtual CueLook event_cue(std::uint8_t /*code*/) const { return {}; }
};

// The look of a boss kind. A cue event is heard and seen through the kind
// it carries, not the boss now in the match.
const BossLook& boss_look(core::BossKind kind);

}  // namespace kestrova::client
