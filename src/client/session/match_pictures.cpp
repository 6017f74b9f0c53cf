#include "client/session/match_pictures.hpp"

#include "client/assets/page_stream.hpp"
#include "client/records/app_state.hpp"
#include "client/records/menu_page.hpp"
#include "client/records/match.hpp"
#include "client/records/menu_state.hpp"
#include "client/ui/ui.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace kestrova::client::session {

namespace {

using menu::MenuPage;

// The menu pages a match starts from: the local set-up and its rules and
// players, a room, the ranked search.
bool leads_into_a_match(MenuPage page) {
    switch (page) {
        case MenuPage::NewMatch:
        case MenuPage::Rules:
        case MenuPage::Players:
        case MenuPage::Room:
        case MenuPage::Ranked:
        case MenuPage::RankedSearch: return true;
        default: return false;
    }
}

struct WayIn {
    bool asked = false;        // asked ahead since the way in was last left
    bool since_home = false;   // a match's way was taken since Home last showed
    bool was_home = false;
};

// The campaign's screens and the editor start matches too (its levels, a
// test play). Back on Home from another screen, what the screens before
// asked for goes (outfits, creatures; and a match's world and tiles once
// a match's way was taken: the menus draw a few of the world's pictures,
// which would bring its pages back a screen later), as Home draws none of
// it; the next way in asks ahead again.
void ask_ahead_on_the_way_in(engine::World& world) {
    WayIn& way = world.local<WayIn>();
    const auto state = engine::current_state<AppState>(world);
    const auto* menu = world.get_resource<menu::MenuState>();
    const bool on_the_way = state == AppState::Campaign || state == AppState::Editor || state == AppState::InGame ||
                            (state == AppState::Menu && menu && leads_into_a_match(menu->page));
    const bool home = state == AppState::Menu && menu && menu->page == MenuPage::Home;
    if (home && !way.was_home) {
        assets::let_go_of_pages_home_leaves(world, way.since_home);
        if (way.since_home) world.write_message(MatchWayLeft{});
        way.since_home = false;
    }
    way.was_home = home;
    if (!on_the_way) {
        way.asked = false;
        return;
    }
    way.since_home = true;
    if (way.asked) return;
    way.asked = true;
    assets::ask_ahead_for_match_pages();
    world.write_message(MatchOnItsWay{});
}

void hold_first_frames(engine::World& world) {
    world.write_message(MatchOnItsWay{});
    assets::ask_for_match_pages();
    assets::hold_picture_for_pages(world);
}

void hold_started_match(engine::Trigger<MatchStarted>&, engine::World& world) { hold_first_frames(world); }

}  // namespace

bool match_on_show(const engine::World& world) { return !assets::picture_held_for_pages(world); }

void match_pictures_plugin(engine::App& app) {
    app.add_message<MatchOnItsWay>();
    app.add_message<MatchWayLeft>();
    // After the page is built, so a page that draws some of the world (New
    // match's faces) asks for it whole in the same frame: decoded once. The
    // menu draws before the kit's sparkles, which this module can name
    // without depending on the menu (the menu depends on the session).
    app.add_systems(engine::Update, engine::SystemConfigs(ask_ahead_on_the_way_in).after(ui::UiSet::Sparkle));
    // An online match's first entry is not announced; a match that follows
    // another in the game is.
    app.on_enter(AppState::InGame, hold_first_frames);
    app.world().add_observer<MatchStarted>(hold_started_match);
}

}  // namespace kestrova::client::session
