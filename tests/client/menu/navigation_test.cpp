/*
 * Drives the menu's page stack in two ways: through a headless program whose state changes and
 * resources are real, and through plain calls on a hand-built MenuState. In both, a page change
 * moves the current page and its selected row onto the back list or off it again, so the checks
 * read page, selection, back list and text edit together. The fixture tests also cover what hangs
 * on a page change, such as the music override and the stored rules of a mode.
 */
#include "client/menu/navigation.hpp"

#include <gtest/gtest.h>

#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/rules_store.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"

namespace {

namespace client = kestrova::client;
using namespace kestrova::client::menu;

// The zeros after each page stand for an entry left with its first row selected, so a stack built
// here describes pages that were pushed from row 0.
std::vector<BackEntry> stack(std::initializer_list<MenuPage> pages) {
    std::vector<BackEntry> out;
    for (MenuPage p : pages) out.push_back({p, 0, 0});
    return out;
}

class MenuProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    // No check reads a picture.
    MenuProgram() { no_pictures = true; }
    const MenuState& state() { return world().resource<MenuState>(); }
};

TEST_F(MenuProgram, StartsOnHomeAndComesBackToTheLocalPageThatWasLeft) {
    EXPECT_EQ(state().page, MenuPage::Home);
    EXPECT_TRUE(state().back.empty());
    EXPECT_EQ(state().selected, 0u);
    EXPECT_EQ(world().resource<MenuView>().page, 0) << "Home is built on the first frame";

    {
        // The handle lives in its own block so that it is gone before the program changes state
        // below.
        auto s = world().resource_mut<MenuState>();
        push_menu_page(*s, MenuPage::NewMatch, 0);
        s->selected = 4;
        s->edit.emplace();
    }
    // Both view fields are planted so the return can be told apart from a view left alone: page
    // must read 1 afterwards, while the signature must have been replaced.
    world().resource_mut<MenuView>()->page = 1;
    world().resource_mut<MenuView>()->signature = "stale";
    world().resource_mut<client::audio::MusicOverride>()->track = 7;
    enter(client::AppState::InGame);
    EXPECT_EQ(world().resource<client::audio::MusicOverride>().track, 255)
        << "leaving the menu clears the override";
    // The match is removed while still in the game, so the menu is entered again without one and
    // has to rely on the page it kept.
    world().remove_resource<client::session::Match>();
    enter(client::AppState::Menu);
    EXPECT_EQ(state().page, MenuPage::NewMatch);
    EXPECT_EQ(state().selected, 4u);
    EXPECT_EQ(state().back, stack({MenuPage::Home}));
    EXPECT_FALSE(state().edit) << "a text edit is not carried across";
    EXPECT_EQ(world().resource<MenuView>().page, 1);
    EXPECT_NE(world().resource<MenuView>().signature, "stale") << "the first frame rebuilds";
}

TEST_F(MenuProgram, BackFromTheSoundTestRestoresTheMenuMusic) {
    {
        auto s = world().resource_mut<MenuState>();
        push_menu_page(*s, MenuPage::Options, 0);
        // The selection is set before the second push because the push stores the row being left.
        // Going back from the sound test then gives row 9 again.
        s->selected = 9;
        push_menu_page(*s, MenuPage::SoundTest, 0);
    }
    world().resource_mut<client::audio::MusicOverride>()->track = 3;
    menu_back(world());
    EXPECT_EQ(world().resource<client::audio::MusicOverride>().track, 255);
    EXPECT_EQ(state().page, MenuPage::Options);
    EXPECT_EQ(state().selected, 9u);
    // The first of these calls goes from Options to Home and empties the stack; the second has
    // nothing left to pop.
    menu_back(world());
    menu_back(world());
    EXPECT_EQ(state().page, MenuPage::Home) << "back on Home with an empty stack stays";
}

TEST_F(MenuProgram, RestoreDefaultsDropsOnlyTheModeInView) {
    {
        // Both modes get an override so that the check can tell removing one entry from clearing
        // the whole map. The set-up's mode is left at its default, which is Classic.
        auto setup = world().resource_mut<client::session::LocalSetup>();
        setup->rules[kestrova::core::Mode::Classic].time_secs = 300;
        setup->rules[kestrova::core::Mode::Paint].time_secs = 60;
    }
    push_menu_page(*world().resource_mut<MenuState>(), MenuPage::Rules, 0);
    restore_mode_rules(world());
    const auto& rules = world().resource<client::session::LocalSetup>().rules;
    EXPECT_FALSE(rules.contains(kestrova::core::Mode::Classic));
    EXPECT_TRUE(rules.contains(kestrova::core::Mode::Paint));

    // Opened from a room, the room's rules are not the local store's.
    world().resource_mut<client::session::LocalSetup>()->rules[kestrova::core::Mode::Classic].time_secs = 300;
    auto s = world().resource_mut<MenuState>();
    // The page is still Rules from the push above. Only the Room entry in its back list now marks
    // the rules as belonging to a room, and that alone must stop the reset.
    s->back = stack({MenuPage::Home, MenuPage::Players, MenuPage::Room});
    restore_mode_rules(world());
    EXPECT_TRUE(
        world().resource<client::session::LocalSetup>().rules.contains(kestrova::core::Mode::Classic));
}

TEST(MenuEntry_, TheOnlinePagesTheRoomAndARankedSearchDecideThePageOnReturn) {
    // Three separate inputs to the entry decision: a net with a room, a room flagged as ranked,
    // and a search still running.
    client::net::Net in_room;
    in_room.room.emplace();
    client::online_menu::OnlineUi ranked;
    ranked.room_ranked = true;
    client::online_menu::OnlineUi searching;
    searching.searching = true;

    MenuState kept;
    kept.page = MenuPage::Rules;
    kept.back = stack({MenuPage::Home, MenuPage::Players, MenuPage::Room});

    // With a room present the page is Room, and the path is built anew: the ranked flag puts
    // Ranked where the kept stack had Players.
    MenuState s = menu_state_on_entry(kept, &in_room, &ranked);
    EXPECT_EQ(s.page, MenuPage::Room);
    EXPECT_EQ(s.back, stack({MenuPage::Home, MenuPage::Ranked}));
    s = menu_state_on_entry(kept, nullptr, &ranked);
    EXPECT_EQ(s.page, MenuPage::Ranked) << "the room is gone: its hub page";
    EXPECT_EQ(s.back, stack({MenuPage::Home}));
    // Without the online state there is no ranked flag, so the lost room falls back to Players.
    s = menu_state_on_entry(kept, nullptr, nullptr);
    EXPECT_EQ(s.page, MenuPage::Players);
    // Options is no online page, so this case shows that a running search takes over even from a
    // local page with an empty back list.
    kept.page = MenuPage::Options;
    kept.back.clear();
    s = menu_state_on_entry(kept, nullptr, &searching);
    EXPECT_EQ(s.page, MenuPage::RankedSearch);
    EXPECT_EQ(s.back, stack({MenuPage::Home, MenuPage::Ranked}));
}

TEST(ReturnToMenuPage, UnwindsOrBuildsTheDefaultPath) {
    MenuState s;
    // The stack is empty, so there is nothing to unwind to and the default path to Room is laid
    // down.
    return_to_menu_page(s, MenuPage::Room);
    EXPECT_EQ(s.page, MenuPage::Room);
    EXPECT_EQ(s.back, stack({MenuPage::Home, MenuPage::Players}));

    // A selection and an open edit are set first, since a call that reset either one would
    // otherwise go unnoticed in the comparison.
    s.selected = 3;
    s.edit.emplace();
    const MenuState before = s;
    return_to_menu_page(s, MenuPage::Room);
    EXPECT_EQ(s, before) << "on the current page nothing changes";

    push_menu_page(s, MenuPage::Rules, 0);
    // The stack is now Home, Players, Room, so index 1 is Players. Unwinding to it must restore
    // this row and drop Room along with it.
    s.back[1].selected = 2;
    return_to_menu_page(s, MenuPage::Players);
    EXPECT_EQ(s.page, MenuPage::Players);
    EXPECT_EQ(s.selected, 2u);
    EXPECT_EQ(s.back, stack({MenuPage::Home}));
    EXPECT_FALSE(s.edit);

    // SoundTest is not on the stack, so it gets its default path, which is Home alone.
    return_to_menu_page(s, MenuPage::SoundTest);
    EXPECT_EQ(s.back, stack({MenuPage::Home}));
    return_to_menu_page(s, MenuPage::Home);
    EXPECT_EQ(s.page, MenuPage::Home);
    EXPECT_TRUE(s.back.empty());
}

// The number beside a page is compared only where it selects different content: 1 and 2 are the
// same Options page but two different PlayerControls pages.
TEST(SamePage, TheArgumentCountsOnlyForPlayerControls) {
    EXPECT_TRUE(same_page(MenuPage::Options, 1, MenuPage::Options, 2));
    EXPECT_FALSE(same_page(MenuPage::PlayerControls, 1, MenuPage::PlayerControls, 2));
    EXPECT_TRUE(same_page(MenuPage::PlayerControls, 3, MenuPage::PlayerControls, 3));
}

}  // namespace
