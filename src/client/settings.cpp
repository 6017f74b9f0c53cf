#include "client/settings.hpp"

#include <cctype>

#include "client/env.hpp"
#include "client/settings_store.hpp"
#include "engine/app/app.hpp"
#include "engine/os/languages.hpp"

namespace kestrova::client::settings {

namespace {

struct SaveLocal {
    bool ran = false;
};

void save_settings_on_change(engine::World& world) {
    auto& local = world.local<SaveLocal>();
    if (!local.ran) {
        local.ran = true;
        return;
    }
    if (!world.resource_changed<Settings>()) return;
    if (world.has_resource<BenchMode>() || env::env_lookup("KELMIT_SETTINGS_RESET")) return;
    save_settings(without_overrides(world.resource<Settings>(), world.resource<SettingsOverrides>()));
}

}  // namespace

// ---- record ----------------------------------------------------------------------------

MapsView maps_view_default() { return MapsView{}; }

Lang lang_from_tag(std::string_view tag) {
    if (tag.size() < 2) return Lang::En;
    const auto lower = [&](std::size_t i) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
    };
    if (lower(0) == 'p' && lower(1) == 't') return Lang::Pt;
    if (lower(0) == 'e' && lower(1) == 's') return Lang::Es;
    return Lang::En;
}

Settings default_settings() {
    Settings s;
    const auto langs = engine::os::preferred_languages();
    s.lang = lang_from_tag(langs.empty() ? std::string_view() : std::string_view(langs.front()));
    return s;
}

void plugin(engine::App& app) {
    Loaded loaded = load_settings();
    app.insert_resource(std::move(loaded.settings));
    app.insert_resource(std::move(loaded.overrides));
    app.add_systems(engine::Update, save_settings_on_change);
}

}  // namespace kestrova::client::settings
