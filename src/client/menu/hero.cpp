/*
 * Moves the stored race and skin on a side step and plays the hero's cheer. Both entry points
 * restart the cheer timer and then write a synth and a voice message; the race step also changes
 * the settings first and reports the race through a hook.
 */
#include "client/menu/hero.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/records/hero_cheer.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

protocol::Race next_hero_race(protocol::Race current, int step, std::span<const protocol::Race> unlocked) {
    const int r = static_cast<int>(current);
    for (int k = 1; k <= 4; ++k) {
        // The second +4 and % 4 bring a negative remainder back into 0..3: from 0 with step -1, -1
        // % 4 is -1, which becomes 3.
        const auto candidate = static_cast<protocol::Race>(((r + k * step) % 4 + 4) % 4);
        if (candidate == protocol::Race::Humano ||
            std::find(unlocked.begin(), unlocked.end(), candidate) != unlocked.end())
            return candidate;
    }
    // Reached with a step such as 2, whose walk alternates between two values and can miss the
    // human.
    return protocol::Race::Humano;
}

namespace {
void start_cheer(engine::World& world) {
    if (world.has_resource<menu_scene::HeroCheer>())
        world.set_resource_if_neq<menu_scene::HeroCheer>(menu_scene::HeroCheer{menu_scene::kCheerSecs});
}
}  // namespace

void cheer_hero(engine::World& world) {
    start_cheer(world);
    const auto race = world.resource<settings::Settings>().looks.race;
    world.write_message(audio::PlaySynth{7});
    world.write_message(audio::PlayVoice{static_cast<std::uint8_t>(race), 3});
}

void cycle_hero_race(engine::World& world, int step) {
    auto settings = world.resource_mut<settings::Settings>();
    if (settings->looks.skin)
        settings->looks.skin.reset();
    else
        settings->looks.race = next_hero_race(settings->looks.race, step, settings->unlocked_races);
    // Saved by the settings module at the end of the frame, as every change is.
    const auto race = static_cast<std::uint8_t>(settings->looks.race);
    const bool signed_in = settings->account_token.has_value();
    start_cheer(world);
    world.write_message(audio::PlaySynth{7});
    world.write_message(audio::PlayVoice{race, 4});
    // Taking off a skin also comes through here, with the race unchanged.
    if (signed_in)
        if (const auto* hooks = world.get_resource<Hooks>(); hooks && hooks->equip_race)
            hooks->equip_race(world, race);
}

}  // namespace kestrova::client::menu
