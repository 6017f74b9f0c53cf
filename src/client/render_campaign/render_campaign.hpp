#pragma once
// The campaign renderer: draws a campaign level while it is played, from
// fixed pools of hidden sprite entities spawned once per stay in the match
// screen and afterwards only re-pointed, moved, tinted and shown. It owns
// the flag that the pools exist and where the level's actors stood one
// match step back, from which every drawing system blends to the current
// step.

#include <cstdint>
#include <optional>
#include <vector>

#include "client/render_chefes/render_chefes.hpp"

namespace kestrova::core {
struct Game;
}
namespace kestrova::engine {
class App;
}

namespace kestrova::client::render_campaign {

// Resource: whether the pools exist in this stay in the match screen.
struct Scene {
    bool built = false;
};

struct TrackPos {
    std::int32_t x = 0;  // 1/256 cell
    std::int32_t y = 0;
    friend bool operator==(const TrackPos&, const TrackPos&) = default;
};

// Positions by key, a level's handful of actors: a flat list that keeps its
// storage when cleared, so recording a step allocates nothing once the list
// has grown to the level's size. A key put twice keeps the later position.
class TrackMap {
  public:
    void clear() { entries_.clear(); }
    void put(std::uint64_t key, TrackPos pos);
    const TrackPos* find(std::uint64_t key) const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    struct Entry {
        std::uint64_t key = 0;
        TrackPos pos;
    };
    std::vector<Entry> entries_;
};

// Resource: the campaign actors' positions one match step back.
struct Track {
    TrackMap enemies;  // by enemy id
    TrackMap miners;   // by index in the stranded-miner list
    std::optional<TrackPos> boss;
};

// Records the campaign actors' positions of `game` into `track`; a match
// that is not a campaign level leaves it alone. The online client calls
// it just before it replaces the match state, so remote levels blend too.
void capture_track(Track& track, const core::Game& game);

// Pool components: which slot of its pool the entity draws.
struct EnemyBody { std::uint64_t slot = 0; };
struct EnemyShade { std::uint64_t slot = 0; };
struct EnemyStar { std::uint64_t slot = 0; std::uint64_t star = 0; };
struct MinerBody { std::uint64_t slot = 0; };
struct MinerShade { std::uint64_t slot = 0; };
struct MinerBubble { std::uint64_t slot = 0; };
struct MinerStar { std::uint64_t slot = 0; std::uint64_t star = 0; };
struct DownedSos { std::uint64_t slot = 0; };
struct WaveMark { std::uint64_t slot = 0; };
struct DoorSpark { std::uint64_t slot = 0; };
struct WarnTile { std::uint64_t slot = 0; };
struct RayTile { std::uint64_t slot = 0; };
struct GreaseTile { std::uint64_t slot = 0; };
struct SlideMark { std::uint64_t slot = 0; };
struct SpiderMark { std::uint64_t slot = 0; };
struct FoeMark { std::uint64_t slot = 0; };
struct Rider { std::uint64_t slot = 0; };
struct Rock { std::uint64_t slot = 0; };
struct Mark { std::uint64_t slot = 0; };
struct ExitHatch { std::uint64_t slot = 0; };
struct ExitArrow { std::uint64_t slot = 0; };

inline constexpr std::uint64_t kEnemySlots = 24;

// A short-lived sprite that drifts, may play a few frames, fades over its
// life and despawns itself: call-for-help bits, afterimages, dust, crumbs,
// event particles and animations.
struct Bit {
    struct Frames {
        std::uint64_t first = 0;  // sprite id
        std::uint64_t count = 0;
    };
    std::optional<Frames> frames;  // none: the sprite it was spawned with
    float vel[2] = {0, 0};         // world units per second
    float born = 0;                // real-time seconds
    float life = 0;                // seconds
    float gravity = 0;             // taken off vel[1] every second
    float alpha = 1;               // opacity at birth
};

// A puff of dust played once at a point.
struct Poof {
    float born = 0;  // real-time seconds
};

void plugin(engine::App& app);

}  // namespace kestrova::client::render_campaign
