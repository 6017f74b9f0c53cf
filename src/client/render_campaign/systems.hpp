#pragma once
// The campaign renderer's systems, configured, for plugin() and the
// benchmarks. Private to the module.

#include "engine/app/schedule.hpp"

namespace kestrova::client::render_campaign {

engine::SystemConfigs pool_systems();        // scene_pools.cpp: the pools, once a stay
engine::SystemConfigs enemy_systems();       // enemies.cpp: bodies and shadows
engine::SystemConfigs enemy_star_systems();  // enemies.cpp: the stars of dazed enemies
engine::SystemConfigs miner_systems();        // miners.cpp: stranded miners, bubbles, stars
engine::SystemConfigs sos_systems();          // sos.cpp: the downed players' call for help
engine::SystemConfigs boss_systems();          // boss.cpp: the boss's pool, blended from the track
engine::SystemConfigs charge_trail_systems();   // bits.cpp: afterimages and dust of a charge
engine::SystemConfigs termite_crumb_systems();  // bits.cpp: crumbs of an eating termite
engine::SystemConfigs rider_systems();        // riders.cpp: stowaways in the trolleys
engine::SystemConfigs exit_systems();         // exits.cpp: the hatches, then the arrows
engine::SystemConfigs event_effect_systems();  // event_effects.cpp: puffs, rings, pop-ups, shake
engine::SystemConfigs poof_systems();         // bits.cpp: the puffs played and gone
engine::SystemConfigs bit_systems();          // bits.cpp: the bits moved, faded and gone
// floor_marks.cpp: what the floor and the light warn of.
engine::SystemConfigs wave_mark_systems();
engine::SystemConfigs warn_tile_systems();
engine::SystemConfigs ray_tile_systems();
engine::SystemConfigs grease_systems();
engine::SystemConfigs spider_shadow_systems();
engine::SystemConfigs foe_mark_systems();
engine::SystemConfigs falling_rock_systems();
engine::SystemConfigs revive_spot_systems();
engine::SystemConfigs door_spark_systems();
engine::SystemConfigs level_light_systems();

}  // namespace kestrova::client::render_campaign
