// The results' options after a ranked match: alone, "Play again" queues the
// last search's modes again (all four when none is kept) from the menu; from
// a group, it asks the server for the way back to the group.
#include <gtest/gtest.h>

#include "client/headless_program.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/results/build.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "engine/app/state.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace cm = kestrova::protocol::client_msg;
using client::AppState;

// Puts a local match into the shape of a finished ranked one, calls the results' first option
// directly and reads what it left behind: the messages in Net's queue, the menu's searching flag
// and the app state. ranked_match() must come first, since it creates the Match that the action
// works on. The queue is read before the next update, the app state after it.
class RankedOptions : public kestrova::testing::HeadlessProgramTest {
protected:
    RankedOptions() {
        no_pictures = true;
        small_window = "640x360";
    }
    void ranked_match(bool group) {
        client::session::LocalSetup setup;
        setup.mode = core::Mode::Classic;
        setup.humans = 1;
        setup.bots = 1;
        setup.maps[core::Mode::Classic] = core::map_choice::Fixed{core::Trick::Galeria};
        world().insert_resource(setup);
        enter(AppState::InGame);
        application.update();
        auto match = world().resource_mut<client::session::Match>();
        client::session::Online online;
        online.ranked = true;
        online.group_match = group;
        // One entry per player in each of the three lists, so a lookup by slot stays in range; an
        // empty entry stands for no name, look or rank.
        online.names.assign(match->game.players.size(), std::nullopt);
        online.looks.assign(match->game.players.size(), {});
        online.ranks.assign(match->game.players.size(), std::nullopt);
        // Written past change detection, so the match does not count as changed by this edit.
        match.bypass_change_detection().online = online;
        world().resource_mut<client::settings::Settings>()->account_token = "t";
        world().resource_mut<client::settings::Settings>()->server_url = "127.0.0.1:9";
    }
    std::optional<cm::SearchRanked> searched() {
        // The first search in the queue wins, so one left from an earlier round would hide a newer
        // one.
        for (const auto& m : world().resource<client::net::Net>().queue)
            if (const auto* s = std::get_if<cm::SearchRanked>(&m)) return *s;
        return std::nullopt;
    }
    // Runs even when an ASSERT has ended the test early, so the connection is dropped there too.
    void TearDown() override { kestrova::client::net::net_drop_connection(*world().resource_mut<client::net::Net>()); }
};

TEST_F(RankedOptions, AloneTheSameSearchAgainAllFourWithoutAKeptList) {
    for (const bool kept : {false, true}) {
        ranked_match(false);
        // The kept list holds mode numbers: 3 must come back as Paint, and an empty list as all
        // four modes.
        world().resource_mut<client::online_menu::OnlineUi>()->ranked_modes =
            kept ? std::vector<std::uint8_t>{3} : std::vector<std::uint8_t>{};
        client::results::post_match_action(world(), 0);
        const auto search = searched();
        ASSERT_TRUE(search) << kept;
        const std::vector<core::Mode> all{core::Mode::Classic, core::Mode::Deathmatch, core::Mode::GoldRush,
                                          core::Mode::Paint};
        EXPECT_EQ(search->modes, kept ? std::vector<core::Mode>{core::Mode::Paint} : all);
        EXPECT_TRUE(world().resource<client::online_menu::OnlineUi>().searching);
        application.update();
        EXPECT_EQ(world().resource<kestrova::engine::State<AppState>>().get(), AppState::Menu);
        // The second round needs a fresh start, as searched() would return the first round's
        // search if it were still queued.
        client::net::net_drop_connection(*world().resource_mut<client::net::Net>());
    }
}

TEST_F(RankedOptions, FromAGroupTheWayBackToTheGroup) {
    ranked_match(true);
    client::online_menu::sync_server_link(world());
    client::results::post_match_action(world(), 0);
    const auto& queue = world().resource<client::net::Net>().queue;
    // Stops here on an empty queue, where back() would be undefined.
    ASSERT_FALSE(queue.empty());
    // Only the last message is compared, so others may stand before it.
    EXPECT_EQ(queue.back(), kestrova::protocol::ClientMsg{cm::BackToRoom{}});
    EXPECT_FALSE(searched());
    application.update();
    EXPECT_EQ(world().resource<kestrova::engine::State<AppState>>().get(), AppState::Menu) << "to the room page";
}

}  // namespace
