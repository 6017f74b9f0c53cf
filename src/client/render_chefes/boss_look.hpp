#pragma once
// How a boss is drawn, heard and lit: one stateless look per boss kind,
// chosen from a table by the kind. Every operation has a neutral default,
// so a kind whose look gives nothing of its own still answers.
//
// The looks read the boss record under its own names. What the brains keep
// in the six counters, as the looks read them:
//   estopim    counters[3] the laugh due after a planting: 1 while it runs
//              from its dynamite; counters[5] the smoke's clock since it
//              vanished; `spot` the cell where it comes back
//   drusa      counters[0] the turn under way (it turns rolled up as a
//              rock); counters[3] the stride under way (the walk cycle);
//              counters[5] the steps the last crystals stay; `cells` them
//   mandibula  counters[1] the shut mouth's clock (the throat); counters[3]
//              the steps the last bite stays shown; counters[5] the steps
//              until the pending bite lands; `cells` the bite; `markers`
//              the swallowed bomb, its `timer` the steps until it hurts
//   cupim-rei  `cells` the cells its bulge will burst up under; the cracks
//              come from the shored trick's cracked props, not the record
//   maria-fumaca `markers` the train (the sixth the swallowed bomb: `col`
//              its car, `timer` its steps); `cells` the route, whose
//              junctions get the signals
//   mao-do-poco counters[0] and [1] the two hands' timers; [2] the sweep's
//              warning; [5] the recoil of the last grab; `markers` the three
//              hands (state in `tag`, a slammed hand's rest in `timer`)
//   salamandra counters[3] the steps the balls' cells stay marked; `flag`
//              while it is hot; `spot` the perch it leaps to; `cells` the
//              breath's band or the balls' cells
//   bagre      `cells` the wave's cells; `markers[2]` where a dive starts;
//              `hidden` while it swims
//   mae-kelmita counters[1] the arm's warning; [4] the core tentacles'
//              timer; `markers` its pieces, the kind in `timer`; `cells`
//              the cells it warns of (grabs in groups of four)
// Positions in the record are 1/256 cell with rows growing downward; what
// the looks draw is in world units (16 a cell, y growing upward).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/boss_state.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::render_chefes {

inline constexpr std::uint8_t kNoCueSound = 255;
inline constexpr std::size_t kBossPartSlots = 32;

// A tint as the look gives it: sRGB with alpha, or linear components that
// may exceed 1 (glows, the hit flash).
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
    bool linear = true;
    friend bool operator==(const Tint&, const Tint&) = default;
};
constexpr Tint linear_tint(float r, float g, float b, float a = 1) { return {r, g, b, a, true}; }
constexpr Tint srgb_tint(float r, float g, float b, float a = 1) { return {r, g, b, a, false}; }
inline constexpr Tint kPlainTint = linear_tint(1, 1, 1, 1);
inline constexpr Tint kHitFlash = linear_tint(1.7f, 1.7f, 1.7f, 1.0f);

// One sprite of the boss, placed by its bottom centre in world units.
struct BossPart {
    std::uint64_t sprite = 0;
    float x = 0, y = 0;
    float sx = 1, sy = 1;
    Tint colour = kPlainTint;
    float z = 0;
    bool flip_x = false;
    friend bool operator==(const BossPart&, const BossPart&) = default;
};

// The parts of one frame by slot: the caller keeps one sprite per slot, so
// a part that changed slots would blink.
using BossParts = std::array<std::optional<BossPart>, kBossPartSlots>;

struct BossView {
    const core::Game& game;
    const core::BossState& boss;
    bool flash = false;  // the hit flash is drawn at all (effects High)
    float pos[2] = {0, 0};  // body centre, world units, smoothed
};

// The effect of one boss cue event.
struct CueLook {
    struct Popup {
        std::uint64_t sprite = 0;  // the first frame; the others follow it
        std::uint64_t frames = 1;
        float life = 0.0f;  // seconds
        float dy = 0.0f;    // extra height above the cue's cell
        friend bool operator==(const Popup&, const Popup&) = default;
    };
    struct Burst {
        std::uint64_t sprite = 0;  // particle i uses sprite + i mod variants
        std::uint64_t variants = 1;
        float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // sRGB with alpha
        float speed = 0.0f;                          // world units per second
        std::uint64_t count = 0;
        friend bool operator==(const Burst&, const Burst&) = default;
    };
    std::optional<Popup> popup;
    std::optional<Burst> burst;
    float shake = 0.0f;                // added to the scene's screen shake
    std::uint8_t sound = kNoCueSound;  // an effect number
    friend bool operator==(const CueLook&, const CueLook&) = default;
};

// A light the boss adds to the arena, flattened by 1.0.
struct BossLight {
    float x = 0, y = 0;  // world units
    float radius = 0;
    float intensity = 0;
    float r = 1, g = 1, b = 1;
    friend bool operator==(const BossLight&, const BossLight&) = default;
};

class BossLook {
  public:
    virtual ~BossLook() = default;
    // Fills the slots of the frame; the caller emptied them all before.
    virtual void draw_frame(const BossView& view, BossParts& parts) const = 0;
    // The first portrait frame and how many follow it: frame 0 the normal
    // face, frame 1 the face of a new stage, the last boss's frame 2 its
    // final form.
    virtual std::uint64_t portrait_sprite() const = 0;
    virtual std::uint64_t portrait_frames() const { return 1; }
    // What the boss's cue `code` looks and sounds like; each boss numbers its
    // own cues from 0, and a code it does not list gives the empty look.
    virtual CueLook event_cue(std::uint8_t /*code*/) const { return {}; }
    virtual std::optional<BossLight> boss_light(const core::Game&, const core::BossState&) const { return {}; }
    virtual std::vector<BossLight> arena_lights(const core::Game& game, const core::BossState& boss) const;
};

// The look of a boss kind. A cue event is heard and seen through the kind
// it carries, not the boss now in the match.
const BossLook& boss_look(core::BossKind kind);

}  // namespace kestrova::client::render_chefes
