#include "client/settings/settings.hpp"

#include "client/env.hpp"
#include "client/settings/store.hpp"
#include "client/settings/writer.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::settings {

namespace {

struct SaveLocal {
    bool ran = false;
    Settings last;  // the record as last written, or as loaded
};

void save_settings_on_change(engine::World& world) {
    auto& local = world.local<SaveLocal>();
    if (!local.ran) {
        local.ran = true;
        local.last = without_overrides(world.resource<Settings>(), world.resource<SettingsOverrides>());
        return;
    }
    if (!world.resource_changed<Settings>()) return;
    if (world.has_resource<NoSave>() || env::env_lookup("KELMIT_SETTINGS_RESET")) return;
    Settings record = without_overrides(world.resource<Settings>(), world.resource<SettingsOverrides>());
    // Taken for writing and left as it was: nothing to write.
    if (record == local.last) return;
    const bool signed_out = local.last.account_token && !record.account_token;
    local.last = record;
    PendingSave save = prepare_save(std::move(record));
    save.signed_out = signed_out;
    // Headless programs (tests, films) write at once, so the file is there
    // when the frame that changed it ends.
    const auto* window = world.get_resource<engine::Window>();
    if (!window || window->headless) {
        write_save(save);
        return;
    }
    world.resource_mut<SettingsWriter>().bypass_change_detection().save(std::move(save));
}

}  // namespace

void plugin(engine::App& app) {
    Loaded loaded = load_settings();
    app.insert_resource(std::move(loaded.settings));
    app.insert_resource(std::move(loaded.overrides));
    app.init_resource<SettingsWriter>();
    app.add_systems(engine::Update, save_settings_on_change);
}

}  // namespace kestrova::client::settings
