// The community module: the browser's resource, the saved filters loaded at
// start, a level opened (and played) from the start-up switches, and the
// hooks through which the editor, the text fields and the online menus'
// answer handling reach the browser.

#include "client/community/community.hpp"

#include "client/comp/neighbours.hpp"
#include "client/community/explore_tab.hpp"
#include "client/community/hub_links.hpp"
#include "client/community/internal.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/records/app_state.hpp"
#include "client/env.hpp"
#include "client/menu/menu.hpp"
#include "client/text_input.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::community {
namespace {

void load_level_filters(engine::World& world) {
    if (!world.has_resource<settings::Settings>()) return;
    settings::MapsView saved = world.resource<settings::Settings>().maps_view;
    sanitize_maps_view(saved);
    level_browser_mut(world).filters = std::move(saved);
}

// Exactly six characters of the code alphabet, upper case as given.
bool is_upper_code(std::string_view text) {
    if (text.size() != 6) return false;
    for (char c : text)
        if (text_input::CODE_ALPHABET.find(c) == std::string_view::npos) return false;
    return true;
}

struct EnvOpen {
    bool done = false;
};
void open_level_from_env(engine::World& world) {
    if (std::exchange(world.local<EnvOpen>().done, true)) return;
    const auto value = env::env_lookup("KELMIT_MAP");
    if (!value) return;
    const std::string code = trim_space(*value);
    if (!is_upper_code(code) || !world.has_resource<editor::Editor>()) return;
    editor::open_editor_hub(world);
    open_level_by_code(world, code);
    world.apply_commands();
}

struct EnvPlay {
    std::uint8_t step = 0;
};
void play_level_from_env(engine::World& world) {
    // Fetched afresh at each use: what the actions run may add locals of
    // this system, which moves the stored ones.
    const auto step = [&]() -> std::uint8_t& { return world.local<EnvPlay>().step; };
    if (step() >= 2 || !env::env_lookup("KELMIT_MAP_PLAY") || !world.has_resource<editor::Editor>()) return;
    const auto setup_open = [&] {
        return std::holds_alternative<editor::dialog::ChallengeSetup>(world.resource<editor::Editor>().dialog);
    };
    const bool setup = setup_open();
    const auto& view = world.resource<LevelBrowser>().view;
    if (view) {
        if (step() == 0 && (view->level || setup)) {
            step() = 1;
            if (!setup) run_community_action(world, action_of(Code::PlayOpenLevel));
        } else if (step() != 1) {
            return;
        }
    } else {
        if (step() == 0 && setup)
            step() = 1;
        else if (step() != 1)
            return;
    }
    if (setup_open()) {
        step() = 2;
        run_community_action(world, action_of(Code::StartChallenge));
    }
    world.apply_commands();
}

// The editor's carrier of an action: its row and column are the two small
// operands, its id the word.
void run_editor_command(engine::World& world, const editor::CommunityCommand& c) {
    run_community_action(world, CommunityAction{c.code, static_cast<std::uint8_t>(c.row),
                                                static_cast<std::int8_t>(c.column), c.id});
}

void commit_search(engine::World& world, const std::string& search) {
    level_browser_mut(world).search = search;
    request_level_page(world);
}

void open_searched_code(engine::World& world, const std::string& code) {
    open_level_by_code(world, code);
    if (auto& view = level_browser_mut(world).view) view->from_search = true;
}

void set_levels_offline(engine::World& world, bool offline) {
    if (!world.has_resource<LevelBrowser>()) return;
    if (world.resource<LevelBrowser>().offline != offline) level_browser_mut(world).offline = offline;
}

bool filter_sheet_shown(const engine::World& world) {
    const auto* b = world.get_resource<LevelBrowser>();
    return b && b->filters_open && !b->view;
}

void refresh_if_there(engine::World& world) {
    if (world.has_resource<LevelBrowser>()) refresh_explore_state(world);
}

}  // namespace

void plugin(engine::App& app) {
    engine::World& world = app.world();
    world.init_resource<LevelBrowser>();
    auto& hooks = world.init_resource<editor::Hooks>();
    hooks.run_community_action = run_editor_command;
    hooks.refresh_level_browser = refresh_level_browser;
    hooks.close_level_detail = close_level_detail;
    hooks.restore_saved_filters = restore_saved_filters;
    hooks.filter_sheet_open = filter_sheet_shown;
    auto& typing = world.init_resource<text_input::Hooks>();
    typing.request_level_page = commit_search;
    typing.open_level_by_code = open_searched_code;
    auto& n = world.init_resource<comp::Neighbours>();
    n.apply_level_answer = apply_level_answer;
    n.refresh_explore_state = refresh_if_there;
    n.set_levels_offline = set_levels_offline;
    world.init_resource<menu::Hooks>().open_community_maps = open_community_maps;
    auto& builders = world.init_resource<editor::panels::Builders>();
    builders.explore = build_explore_tab;
    builders.signature = explore_signature;
    builders.level_page = level_page_state;
    builders.published = published_levels;
    app.add_systems(engine::Startup, load_level_filters);
    app.add_systems(engine::Update, open_level_from_env);
    app.add_systems(engine::Update, play_level_from_env);
    app.add_systems(engine::Update, engine::SystemConfigs(prefetch_selected_level).after(editor::EditorSet::Frame));
    // Before the hub is built, so a frame never draws it for the account before.
    app.add_systems(engine::Update, engine::SystemConfigs(follow_account).before(editor::EditorSet::Frame));
    // Filters another screen put in place last only for its visit: back in
    // the menu the saved ones return.
    app.on_enter(AppState::Menu, restore_saved_filters);
}

}  // namespace kestrova::client::community
