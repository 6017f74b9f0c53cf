// The capture's plugin: the plan goes in place while the program is built,
// before the first frame, over what the earlier plugins set up.

#include "client/autoshot/autoshot.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/log.hpp"
#include "client/autoshot/capture_editor.hpp"
#include "client/autoshot/drive.hpp"
#include "client/autoshot/online_steps.hpp"
#include "client/campaign/campaign_menu/capture_save.hpp"
#include "client/hud/minimap/minimap.hpp"
#include "client/looks.hpp"
#include "client/menu/systems.hpp"
#include "client/settings/settings.hpp"
#include "client/settings/store.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/os/env.hpp"

namespace kestrova::client::autoshot {

namespace {

// The online pages show the player's name; a capture of them needs one.
constexpr const char* kPlaceholderName = "Tatu";

settings::Settings capture_settings(const CapturePlan& plan, settings::SettingsOverrides& overrides) {
    settings::Settings s = settings::default_settings();
    overrides = settings::apply_env_overrides(s);
    if (plan.page && plan.page->page == menu::MenuPage::Players && s.player_name.empty())
        s.player_name = kPlaceholderName;
    if (const auto lang = engine::os::env_var("KELMIT_LANG"))
        s.lang = *lang == "en" ? Lang::En : *lang == "es" ? Lang::Es : Lang::Pt;
    if (const auto effects = engine::os::env_var("KELMIT_EFFECTS")) {
        if (*effects == "minimal") s.effects = settings::EffectsLevel::Minimal;
        if (*effects == "high") s.effects = settings::EffectsLevel::High;
    }
    if (plan.shot.film) {
        s.music_volume = 0;
        s.sfx_volume = 0;
    }
    return s;
}

void start_film(engine::App& app, const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) log::warn("não foi possível criar a pasta da filmagem: {}", ec.message());
    // Every rendered frame is one step of the match, however long it took
    // to draw, so the numbered frames are consecutive steps.
    engine::World& world = app.world();
    if (!world.has_resource<engine::Clock>()) app.init_resource<engine::Clock>();
    world.resource_mut<engine::Clock>()->mode = engine::ClockMode::Film;
}

void open_page(engine::App& app, const CapturePlan& plan) {
    auto state = app.world().resource_mut<menu::MenuState>();
    state->back.push_back({state->page, state->arg, state->selected});
    state->page = plan.page->page;
    state->arg = plan.page->arg;
    state->selected = 0;
    if (plan.row) state->selected = static_cast<std::size_t>(*plan.row);
}

}  // namespace

void plugin(engine::App& app) {
    drive::plugin(app);
    std::optional<CapturePlan> plan = read_capture_plan();
    if (!plan) return;

    settings::SettingsOverrides overrides;
    settings::Settings settings = capture_settings(*plan, overrides);
    if (plan->shot.film) start_film(app, plan->shot.out_path);
    if (plan->map_warning) log::warn("{}", *plan->map_warning);
    if (plan->map_panel) app.insert_resource(minimap::MapPanelCapture{});

    add_online_steps(app, *plan, settings);
    add_rate_step(app, settings, plan->setup);

    app.insert_resource(std::move(settings));
    app.insert_resource(std::move(overrides));
    app.insert_resource(settings::NoSave{});
    app.insert_resource(std::move(plan->setup));

    if (plan->page) {
        open_page(app, *plan);
        if (plan->bind_capture) app.add_systems(engine::Update, menu::scripted_capture_systems());
    }
    add_page_steps(app, *plan);

    add_editor_capture(app, plan->screen);
    // The campaign screens: an invented saved game in slot 0, then its mine
    // map or the saved games.
    if (plan->screen == "campaign-map" || plan->screen == "campaign-slots")
        app.add_systems(engine::Update, campaign_menu::prepare_capture_save_system(plan->screen == "campaign-map"));

    const bool in_menu = plan->shot.in_menu;
    app.insert_resource(std::move(plan->shot));
    app.insert_resource(looks::SeedFromMatch{});
    app.add_systems(engine::Update, run_capture);
    app.add_systems(engine::Update, fast_forward_match);
    app.add_systems(engine::Update, join_capture_room);
    if (!in_menu) app.add_systems(engine::Update, enter_match_from_menu);
}

}  // namespace kestrova::client::autoshot
