#include "client/campaign/campaign.hpp"

#include "client/audio/audio.hpp"
#include "client/campaign/level_outcome.hpp"
#include "client/campaign/level_start.hpp"
#include "client/campaign/party.hpp"
#include "client/campaign/tapes.hpp"
#include "client/env.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/session/neighbours.hpp"
#include "client/settings/ops.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"
#include "engine/os/env.hpp"
#include "engine/window/input.hpp"

namespace kestrova::client::campaign {

namespace {

// Whether enter_game_once has acted.
struct EnterGameOnce {
    bool done = false;
};

void keep_attempt_system(engine::World& world) {
    const session::Match& match = world.resource<session::Match>();
    // Change detection would wake the campaign screens every frame.
    (void)keep_attempt(world.resource_mut<Campaign>().bypass_change_detection(), match);
}

void record_level_outcome_system(engine::World& world) {
    const session::Match& match = world.resource<session::Match>();
    if (!is_campaign_level(match) || world.resource<Campaign>().level_over) return;
    const std::uint8_t race = record_level_outcome(*world.resource_mut<Campaign>(), match);
    if (!world.resource<Campaign>().level_over) return;
    // The outcome is in: the level's tape is complete.
    if (auto recorder = world.get_resource_mut<Recorder>()) write_tape(*recorder);
    if (race == kNone) return;
    if (auto s = world.get_resource_mut<settings::Settings>()) {
        // Only an added race changes the settings (and so saves them).
        if (settings::unlock_race(s.bypass_change_detection(), static_cast<protocol::Race>(race))) s.set_changed();
    }
}

// Once, the first time the menu shows: straight into the level CAMPAIGN names.
void enter_game_once(engine::World& world) {
    bool& done = world.resource_mut<EnterGameOnce>().bypass_change_detection().done;
    if (done || world.resource<engine::State<AppState>>().get() != AppState::Menu) return;
    done = true;
    engine::set_next_state(world, AppState::InGame);
}

// F5 while the content comes from a folder: read it again, and the level in play with it.
void reload_campaign_on_key(engine::World& world) {
    const auto* keys = world.get_resource<engine::KeyInput>();
    if (keys && keys->just_pressed(engine::KeyCode::F5)) reload_campaign(world);
}

bool content_from_folder(const engine::World&) { return env::env_lookup("KELMIT_CAMPAIGN_DIR").has_value(); }

}  // namespace

void sound(engine::World& world, std::uint8_t id) { world.write_message(audio::PlaySfx{id}); }

Campaign load_campaign() {
    Campaign campaign;
    campaign.saves = load_saves();
    return campaign;
}

void plugin(engine::App& app) {
    app.insert_resource(load_campaign());
    auto& hooks = app.world().init_resource<session::Hooks>();
    hooks.start_campaign_from_env = start_campaign_from_env;
    hooks.retry_campaign_level = retry_campaign_level;
    app.world().init_resource<looks::CampaignRaces>().of = level_race_set;
    const auto in_level = engine::in_state(AppState::InGame) && engine::resource_exists<session::Match>();
    // A level's results show the outcome this frame recorded.
    app.add_systems(engine::Update, engine::chain(keep_attempt_system, record_level_outcome_system)
                                        .run_if(in_level));
    app.on_exit(AppState::InGame, engine::SystemConfigs(save_tape_on_exit));
    app.add_systems(engine::Update,
                    engine::SystemConfigs(reload_campaign_on_key).run_if(engine::Condition(content_from_folder)));
    if (env::env_lookup("KELMIT_CAMPAIGN") && !engine::os::env_var("KELMIT_AUTOSHOT")) {
        app.init_resource<EnterGameOnce>();
        app.add_systems(engine::Update, enter_game_once);
    }
}

}  // namespace kestrova::client::campaign
