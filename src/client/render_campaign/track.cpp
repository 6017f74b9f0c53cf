#include "client/render_campaign/render_campaign.hpp"

#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"

namespace kestrova::client::render_campaign {

void capture_track(Track& track, const core::Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return;
    // clear() keeps the buckets, so a level's steps allocate nothing after its first.
    track.enemies.clear();
    for (const core::Enemy& e : level->enemies) track.enemies.insert_or_assign(e.id, TrackPos{e.x, e.y});
    track.miners.clear();
    for (std::size_t i = 0; i < level->miners.size(); ++i)
        track.miners.insert_or_assign(i, TrackPos{level->miners[i].x, level->miners[i].y});
    if (level->boss) track.boss = TrackPos{level->boss->x, level->boss->y};
    else track.boss.reset();
}

}  // namespace kestrova::client::render_campaign
