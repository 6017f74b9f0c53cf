#include "client/menu/page_rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "menu_test_support.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
using namespace kestrova::client::menu;
using K = EntryKind;

bool has(const std::vector<MenuEntry>& entries, K kind) {
    return std::any_of(entries.begin(), entries.end(), [&](const MenuEntry& e) { return e.kind == kind; });
}

// The navigation and the draw read one page's rows a frame; whatever they are
// made from changing between the two, or between frames, makes them again.
TEST(PageRows, MadeOncePerFrameAndNeverStale) {
    engine::World world;
    world.insert_resource(engine::Time{});
    world.insert_resource(MenuState{});
    world.insert_resource(client::settings::Settings{});
    world.insert_resource(client::session::LocalSetup{});
    world.insert_resource(client::online_menu::OnlineUi{});
    engine::SystemState navigation, other, draw;
    std::uint64_t made = 0;
    std::vector<MenuEntry> seen;
    const auto read = [&](engine::SystemState& as) {
        world.run_as_system(as, [&](engine::World& w) {
            const PageRows& rows = page_rows(w);
            made = rows.made;
            seen = rows.entries;
        });
    };

    // The resources above are stamped with the first run's tick.
    world.run_as_system(other, [](engine::World&) {});
    read(navigation);
    const std::uint64_t first = made;
    EXPECT_FALSE(has(seen, K::Crates));
    read(draw);
    EXPECT_EQ(made, first) << "nothing changed: the draw reads the navigation's rows";

    // A crate arrives between the two readers: the draw sees it at once.
    world.run_as_system(
        other, [](engine::World& w) { w.resource_mut<client::online_menu::OnlineUi>()->crates.resize(2); });
    read(draw);
    EXPECT_NE(made, first);
    EXPECT_TRUE(has(seen, K::Crates));

    // A page opened by the navigation's own command, in its own run.
    world.run_as_system(navigation, [&](engine::World& w) {
        page_rows(w);
        w.resource_mut<MenuState>()->page = MenuPage::Options;
    });
    read(draw);
    EXPECT_TRUE(has(seen, K::Language)) << "the Options rows";

    // The mode of the set-up, read by value, changes the rules' rows.
    world.resource_mut<MenuState>()->page = MenuPage::Rules;
    read(navigation);
    EXPECT_TRUE(has(seen, K::WinsToMatch)) << "classic";
    world.run_as_system(other, [](engine::World& w) {
        w.resource_mut<client::session::LocalSetup>()->mode = kestrova::core::Mode::Deathmatch;
    });
    read(draw);
    EXPECT_FALSE(has(seen, K::WinsToMatch)) << "deathmatch has no rounds to win";
    EXPECT_TRUE(has(seen, K::Respawn));
}

}  // namespace
