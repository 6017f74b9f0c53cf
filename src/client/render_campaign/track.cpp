/*
 * Keeps actor positions in a small list searched from the front, and refills it from a level in
 * one go.
 */
#include "client/render_campaign/render_campaign.hpp"

#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"

namespace kestrova::client::render_campaign {

void TrackMap::put(std::uint64_t key, TrackPos pos) {
    for (Entry& e : entries_)
        if (e.key == key) {
            e.pos = pos;
            return;
        }
    entries_.push_back({key, pos});
}

// The pointer aims into the list, so it must not be kept across a later put or clear.
const TrackPos* TrackMap::find(std::uint64_t key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return &e.pos;
    return nullptr;
}

void capture_track(Track& track, const core::Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return;
    // Cleared first so that actors gone from the level leave no old position behind.
    track.enemies.clear();
    for (const core::Enemy& e : level->enemies) track.enemies.put(e.id, TrackPos{e.x, e.y});
    track.miners.clear();
    for (std::size_t i = 0; i < level->miners.size(); ++i)
        track.miners.put(i, TrackPos{level->miners[i].x, level->miners[i].y});
    // Reset when there is no boss, so a later one does not blend from a stale place.
    if (level->boss) track.boss = TrackPos{level->boss->x, level->boss->y};
    else track.boss.reset();
}

}  // namespace kestrova::client::render_campaign
