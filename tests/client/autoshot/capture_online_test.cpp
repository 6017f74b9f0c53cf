// Captures of the online screens in the whole program, headless: the
// invented state stays as placed and nothing reaches a server, and a lobby
// capture meets our own game server in-process, waiting for its guest.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <initializer_list>
#include <thread>
#include <utility>

#include "client/api/requests.hpp"
#include "client/api/transport/api.hpp"
#include "client/app/app.hpp"
#include "client/autoshot/autoshot.hpp"
#include "client/autoshot/fake.hpp"
#include "client/autoshot/online_steps.hpp"
#include "client/custom_meta.hpp"
#include "client/headless_program.hpp"
#include "client/invite_toast/invite_toast.hpp"
#include "client/maps_cache.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "protocol/state_wire.hpp"
#include "server/server_fixture.hpp"

namespace {

namespace api = kestrova::client::api;
namespace autoshot = kestrova::client::autoshot;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace protocol = kestrova::protocol;
using Switches = std::initializer_list<std::pair<const char*, const char*>>;

// The whole program, headless, with its online screens either filled with invented data or joined
// to a game server in this process. Tests that use a server put its address and certificate file
// in the environment before start. After that they advance by frames when the result depends on
// frames, and by until when it depends on the server.
class CaptureOnline : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Besides the capture switches this clears room codes, automatic joins and account tokens,
        // which could otherwise send a test to a real room or sign it in.
        for (const char* n :
             {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_BENCH",
              "KESTROVA_BENCH", "KELMIT_DRIVE", "KELMIT_AUTOSHOT_FILM", "KESTROVA_AUTOSHOT_FILM", "KELMIT_AUTOSHOT_LIVE",
              "KELMIT_AUTOSHOT_ACCOUNT", "KELMIT_AUTOSHOT_TOAST", "KELMIT_AUTOSHOT_RANK", "KELMIT_AUTOSHOT_MEMBERS",
              "KELMIT_AUTOSHOT_FRIENDS", "KELMIT_ROOM_CODE", "KESTROVA_ROOM_CODE", "KELMIT_AUTOJOIN_MAP",
              "KESTROVA_AUTOJOIN_MAP", "KELMIT_JOIN", "KESTROVA_JOIN", "KELMIT_ONLINE_AUTOJOIN",
              "KESTROVA_ONLINE_AUTOJOIN", "KELMIT_AUTOSHOT_TYPE", "KELMIT_AUTOSHOT_AD", "KELMIT_AUTOSHOT_RATE", "KELMIT_AUTOSHOT_CODE",
              "KESTROVA_ACCOUNT_TOKEN", "KELMIT_ACCOUNT_TOKEN"})
            env_.unset(n);
        env_.set("KESTROVA_TUTORIAL", "0");
        env_.set("KESTROVA_WINDOW", "320x180");
        // Keeps the capture from reaching its exit while a test still waits. One until makes at
        // most about 10,000 updates, 20 s at 2 ms or more each, far below this linger.
        env_.set("KELMIT_AUTOSHOT_LINGER", "100000");
    }
    void start(const char* screen, Switches switches = {}) {
        env_.set("KELMIT_AUTOSHOT", (root_ / "shot.png").string());
        env_.set("KELMIT_AUTOSHOT_SCREEN", screen);
        for (const auto& [name, value] : switches) env_.set(name, value);
        client::app::build(app_, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(app_);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // Game time follows the number of updates, not the wall clock, even while until is
        // sleeping between them.
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_.update();
    }
    engine::World& world() { return app_.world(); }
    const client::online_menu::OnlineUi& ui() { return world().resource<client::online_menu::OnlineUi>(); }
    const autoshot::Autoshot& shot() { return world().resource<autoshot::Autoshot>(); }
    // Updates the program until the predicate holds, or gives up after 20 seconds of real time.
    // Frames cannot be the limit here, because the server answers in its own time, and the manual
    // clock says nothing about that. The predicate is tested after an update, so what it sees
    // includes that frame's work.
    template <typename Pred>
    bool until(Pred pred) {
        // A steady clock, so a change of the system time neither shortens nor stretches the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            app_.update();
            if (pred()) return true;
            // Gives the server a chance to run between updates.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    engine::App app_;
};

TEST_F(CaptureOnline, TheInventedScreensStayAsPlacedAndNothingReachesAServer) {
    // A real server is up and the program knows its address and certificate. Having no links at
    // the end therefore means that none was tried, not that none was possible.
    kestrova::server::testing::ServerFixture server;
    env_.set("KESTROVA_CA_FILE", server.ca_file());
    env_.set("KESTROVA_SERVER", server.server->url("wss"));
    start("friends", {{"KELMIT_AUTOSHOT_TOAST", "gift"}, {"KELMIT_AUTOSHOT_AD", "ready"}});
    ASSERT_TRUE(ui().friends.has_value());
    // A copy, since ui() refers to the live resource and comparing that with itself would prove
    // nothing.
    const protocol::FriendsView friends = *ui().friends;
    // Long enough for the page to make its own request and for the capture to start, both of which
    // are checked below.
    frames(40);
    ASSERT_TRUE(ui().friends.has_value());
    EXPECT_EQ(*ui().friends, friends) << "the page's own request took no data over it";
    EXPECT_FALSE(ui().status.has_value()) << "and reported no missing service";
    EXPECT_EQ(ui().kept_invites.size(), 1u);
    EXPECT_TRUE(shot().started.has_value());
    const auto& toasts = world().resource<client::invite_toast::Toasts>().queue;
    ASSERT_FALSE(toasts.empty());
    EXPECT_TRUE(std::holds_alternative<protocol::social_notice::Gift>(toasts.front()));
    EXPECT_EQ(ui().rewarded.state, 2);
    // A change is refused at once; a read gets a bare answer.
    auto& a = *world().resource_mut<api::Api>();
    // Calling an empty std::function throws, so the test stops here if the hook was not installed.
    ASSERT_TRUE(a.answer_hook);
    const auto buy = a.answer_hook(api::BuyItem{});
    // The reply has two layers: the outer one says that the hook answered at all, the inner one
    // whether the request succeeded. The purchase is answered and refused, while the shop read
    // below is answered and succeeds.
    ASSERT_TRUE(buy.has_value());
    EXPECT_FALSE(*buy);
    const auto read = a.answer_hook(api::GetShop{});
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read);
    // Seen from the server's side. The next check asks the same of the client.
    EXPECT_TRUE(server.server->links().empty()) << "no link to the game server";
    EXPECT_FALSE(world().resource<client::net::Net>().link.has_value());
}

TEST_F(CaptureOnline, ARankedResultCarriesItsOutcome) {
    start("rankresult", {{"KELMIT_AUTOSHOT_RANK", "abandon"}});
    // No frame has run yet, so the outcome must have been placed while the program was being
    // built.
    const auto& out = world().resource<client::net::Net>().rank_result;
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->points_before, 700);
    // Leaving the match costs 24 points, 700 - 676, and puts the player last, fourth of four.
    EXPECT_EQ(out->points_after, 676);
    EXPECT_EQ(out->position, 4);
    EXPECT_EQ(out->humans, 4);
    EXPECT_TRUE(out->abandoned);
    EXPECT_EQ(out->abandons, 2);
    EXPECT_EQ(out->coins, 30u);
    EXPECT_EQ(out->balance, 1270u);
    EXPECT_FALSE(out->pass.has_value());
    EXPECT_EQ(shot().online_view, 1);
}

TEST_F(CaptureOnline, ALobbyCaptureWaitsForItsGuestOnOurServer) {
    kestrova::server::testing::ServerFixture server;
    env_.set("KESTROVA_CA_FILE", server.ca_file());
    env_.set("KESTROVA_SERVER", server.server->url("wss"));
    start("lobby", {{"KELMIT_AUTOSHOT_MEMBERS", "2"}});
    // The lobby talks to a real server, so the account that the invented screens may show must not
    // be there.
    EXPECT_FALSE(ui().account.has_value()) << "a lobby capture is not signed in by a placeholder";
    ASSERT_TRUE(until([&] { return world().resource<client::net::Net>().room.has_value(); }));
    // Copied, because later updates may replace the room while the guest still needs its code.
    const std::string code = world().resource<client::net::Net>().room->code;
    // Forty frames with the room present, so that being alone is what holds the capture back.
    frames(40);
    EXPECT_FALSE(shot().started) << "alone in the room";
    auto guest = kestrova::server::testing::person(server, "Bia");
    guest->send(protocol::client_msg::JoinRoom{code});
    // The room is looked up again on each try and tested before use, since an update may change or
    // clear it.
    ASSERT_TRUE(until([&] {
        const auto& room = world().resource<client::net::Net>().room;
        return room && room->members.size() == 2;
    }));
    // Two members are not enough. This is checked before Ready is sent, so the start that follows
    // can be put down to that message.
    EXPECT_FALSE(shot().started) << "the guest is not ready";
    guest->send(protocol::client_msg::Ready{true});
    ASSERT_TRUE(until([&] { return shot().started.has_value(); }));
    EXPECT_EQ(world().resource<client::menu::MenuState>().page, client::menu::MenuPage::Room);
}

TEST_F(CaptureOnline, TypingGoesThroughTheFieldsOwnRules) {
    start("online", {{"KELMIT_AUTOSHOT_TYPE", "k7-mp1x"}});
    frames(3);
    const auto& state = world().resource<client::menu::MenuState>();
    ASSERT_TRUE(state.edit.has_value());
    EXPECT_EQ(state.edit->field, client::text_input::TextField::RoomCode);
    // The k and the first letters after it are raised, and the dash is dropped: k, 7, -, m, p
    // gives K7MP. Only these four characters are compared.
    EXPECT_EQ(state.edit->buffer.substr(0, 4), "K7MP") << "upper-cased, the dash and the one refused";
    // Looks for either character anywhere in the buffer, so a dash or a 1 kept after the fourth
    // place would also fail.
    EXPECT_EQ(state.edit->buffer.find_first_of("-1"), std::string::npos);
    EXPECT_EQ(state.selected, 1u);
}

TEST_F(CaptureOnline, AMapToRateIsKnownCachedAndChosen) {
    // A complete arena of 15 by 13 cells, written out here so that the test needs no map file from
    // elsewhere.
    const std::string arena =
        "versao = 1\ntipo = \"arena\"\ncaixotes = 60\nlayout = '''\n"
        "###############\n#1_........._3#\n#_#.#.#.#.#.#_#\n#.............#\n#.#.#.#.#.#.#.#\n"
        "#......#......#\n#.#.#.#.#.#.#.#\n#.............#\n#.#.#.#.#.#.#.#\n#.............#\n"
        "#_#.#.#.#.#.#_#\n#4_........._2#\n###############\n'''\n";
    const auto file = root_ / "encruzilhada.toml";
    // The stream is a temporary and closes at the end of this statement, so the whole text is on
    // disk before the program starts.
    std::ofstream(file) << arena;
    start("newmatch", {{"KELMIT_AUTOSHOT_RATE", file.c_str()}});
    const auto& cache = world().resource<client::maps_cache::MapCache>();
    ASSERT_FALSE(cache.entries.empty());
    EXPECT_EQ(cache.entries.front().code, "MMF7BY");
    EXPECT_EQ(cache.entries.front().name, "Encruzilhada");
    EXPECT_EQ(cache.entries.front().key.size(), 32u);
    const auto& setup = world().resource<client::session::LocalSetup>();
    // The choice of map is kept per mode, so it is looked up under the mode that the set-up has
    // selected.
    const auto chosen = setup.maps.find(setup.mode);
    ASSERT_NE(chosen, setup.maps.end());
    // Checked first, since std::get on another kind of choice would throw.
    ASSERT_TRUE(std::holds_alternative<kestrova::core::map_choice::Custom>(chosen->second));
    const auto id = std::get<kestrova::core::map_choice::Custom>(chosen->second).id;
    // The id links the two records: the map chosen for the match must be the one whose name was
    // stored.
    EXPECT_EQ(world().resource<client::custom_meta::CustomMeta>().names.at(id), "Encruzilhada");
    // A missing token becomes an empty text of size 0, so it fails the comparison instead of being
    // read through an empty optional.
    EXPECT_EQ(world().resource<client::settings::Settings>().account_token.value_or("").size(), 8u);
}

TEST_F(CaptureOnline, AMapFileThatIsNoMapChangesNothing) {
    const auto file = root_ / "nada.toml";
    // It has the version line but neither the kind nor the layout that the arena above carries. A
    // code is given as well, to show that the code alone does not make the map known.
    std::ofstream(file) << "versao = 1\n";
    start("newmatch", {{"KELMIT_AUTOSHOT_RATE", file.c_str()}, {"KELMIT_AUTOSHOT_CODE", "ABCDEF"}});
    EXPECT_TRUE(world().resource<client::custom_meta::CustomMeta>().names.empty());
    EXPECT_FALSE(world().resource<client::settings::Settings>().account_token.has_value());
}

TEST_F(CaptureOnline, TheRankedResultsPassReports) {
    struct Row {
        const char* rank;
        std::uint8_t before, after;
        bool capped;
        std::size_t missions, rewards;
    };
    // The three rows separate the cases: progress within a level, a step from 29 to 30 that brings
    // rewards, and experience held at its cap with the level unchanged.
    for (const Row& r : {Row{"pass", 8, 8, false, 1, 0}, Row{"passup", 29, 30, false, 2, 2},
                         Row{"passcap", 8, 8, true, 0, 0}}) {
        // The function under test needs only the Net resource, so a bare App is enough, and a new
        // one for each row keeps an earlier result from passing for this one.
        engine::App app;
        app.init_resource<client::net::Net>();
        autoshot::write_capture_rank(app.world(), r.rank);
        const auto& out = app.world().resource<client::net::Net>().rank_result;
        ASSERT_TRUE(out && out->pass) << r.rank;
        EXPECT_EQ(out->pass->season, 2);
        EXPECT_EQ(out->pass->level_before, r.before) << r.rank;
        EXPECT_EQ(out->pass->level, r.after) << r.rank;
        EXPECT_EQ(out->pass->xp_capped, r.capped) << r.rank;
        EXPECT_EQ(out->pass->missions_done.size(), r.missions) << r.rank;
        EXPECT_EQ(out->pass->rewards.size(), r.rewards) << r.rank;
        EXPECT_EQ(out->points_before, 742);
        // These reports share one gain, 776 - 742 = 34 points.
        EXPECT_EQ(out->points_after, 776);
    }
    engine::App black;
    black.init_resource<client::net::Net>();
    autoshot::write_capture_rank(black.world(), "black");
    EXPECT_EQ(black.world().resource<client::net::Net>().rank_result->board_position, 9u);
    engine::App waiting;
    waiting.init_resource<client::net::Net>();
    autoshot::write_capture_rank(waiting.world(), "waiting");
    // This name stands for a result that has not come, so the optional must stay empty rather than
    // hold a default outcome.
    EXPECT_FALSE(waiting.world().resource<client::net::Net>().rank_result.has_value());
}

}  // namespace
