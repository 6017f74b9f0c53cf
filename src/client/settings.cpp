/*
 * Loads the settings record when the plugin is installed, publishes it and its environment
 * overrides as resources, and saves it on updates that changed it, with the overridden values put
 * back first.
 */
#include "client/settings.hpp"

#include "client/env.hpp"
#include "client/settings_store.hpp"
#include "engine/app/app.hpp"

namespace kestrova::client::settings {

namespace {

struct SaveLocal {
    bool ran = false;
};

void save_settings_on_change(engine::World& world) {
    auto& local = world.local<SaveLocal>();
    // The first run saves nothing, so plugin's own insertion is not taken for a player's change.
    if (!local.ran) {
        local.ran = true;
        return;
    }
    if (!world.resource_changed<Settings>()) return;
    if (world.has_resource<BenchMode>() || env::env_lookup("KELMIT_SETTINGS_RESET")) return;
    save_settings(without_overrides(world.resource<Settings>(), world.resource<SettingsOverrides>()));
}

}  // namespace

void plugin(engine::App& app) {
    Loaded loaded = load_settings();
    app.insert_resource(std::move(loaded.settings));
    app.insert_resource(std::move(loaded.overrides));
    app.add_systems(engine::Update, save_settings_on_change);
}

}  // namespace kestrova::client::settings
