// The invented rooms of the lobby captures and the invented ranked search.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "client/autoshot/fake.hpp"
#include "client/comp/account_world.hpp"
#include "client/net/net.hpp"
#include "support/scoped_switches.hpp"

namespace {

namespace autoshot = kestrova::client::autoshot;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace protocol = kestrova::protocol;

// Makes sure a Net resource exists before a test reaches for it: net() dereferences the resource
// pointer unchecked, and fake_room_view writes its room there. The check first keeps a Net that
// the account world may have brought along.
struct RoomWorld : client::comp::testing::AccountWorld {
    RoomWorld() : AccountWorld(true) {
        if (!world().has_resource<client::net::Net>()) app.init_resource<client::net::Net>();
    }
    client::net::Net& net() { return *world().resource_mut<client::net::Net>(); }
    // Dereferences the optional room, so it may be called only after fake_room_view has filled it.
    // The first test asserts that the room is there; the later ones rely on that.
    const protocol::RoomView& room() { return *net().room; }
    std::vector<std::optional<std::uint8_t>> teams() {
        std::vector<std::optional<std::uint8_t>> out;
        for (const auto& m : room().members) out.push_back(m.team);
        return out;
    }
    std::vector<bool> ready() {
        std::vector<bool> out;
        for (const auto& m : room().members) out.push_back(m.ready);
        return out;
    }
};

class FakeRoom : public ::testing::Test {
  protected:
    // Clears the room switches before each test, so a value left in the shell that runs the tests
    // cannot change the room. Within one test a switch keeps its value until it is set again or
    // unset.
    void SetUp() override {
        for (const char* n : {"KELMIT_AUTOSHOT_ROOM", "KELMIT_AUTOSHOT_SEARCHING", "KELMIT_AUTOSHOT_MAP",
                              "KELMIT_AUTOSHOT_GUEST", "KELMIT_AUTOSHOT_READY", "KELMIT_AUTOSHOT_MODES"})
            env_.unset(n);
    }
    kestrova::testing::ScopedSwitches env_;
};

TEST_F(FakeRoom, ThePrivateLobbyHasFourMembersAndThePlayerNotReady) {
    RoomWorld w;
    autoshot::fake_room_view(w.world(), "privatelobby");
    ASSERT_TRUE(w.net().room.has_value());
    EXPECT_EQ(w.room().code, "K7MP");
    EXPECT_FALSE(w.room().ranked);
    EXPECT_EQ(w.room().settings.mode, core::Mode::Deathmatch);
    EXPECT_EQ(w.room().settings.rules.time_secs, 180);
    EXPECT_EQ(w.ready(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(w.room().members[0].name, autoshot::own_fake_nick());
    EXPECT_EQ(w.room().members[3].name, "Visitante");
    EXPECT_FALSE(w.ui().room_ranked);
    EXPECT_EQ(w.net().found_mode, client::net::kNoMode);
}

TEST_F(FakeRoom, TheRankedLobbyHasNoCodeAndAFoundMatch) {
    RoomWorld w;
    autoshot::fake_room_view(w.world(), "rankedlobby");
    EXPECT_TRUE(w.room().code.empty());
    EXPECT_TRUE(w.room().ranked);
    EXPECT_TRUE(w.ui().room_ranked);
    EXPECT_EQ(w.net().found_mode, 1);
    EXPECT_EQ(w.net().found_at, 1000000000.0);
}

// The blocks share one env_, so what one sets is still there in the next. That is why the second
// block unsets the searching switch that the first one set.
TEST_F(FakeRoom, RoomVariants) {
    {
        env_.set("KELMIT_AUTOSHOT_ROOM", "squads");
        env_.set("KELMIT_AUTOSHOT_SEARCHING", "1");
        RoomWorld w;
        autoshot::fake_room_view(w.world(), "privatelobby");
        EXPECT_EQ(w.room().settings.mode, core::Mode::BattleRoyale);
        EXPECT_EQ(w.room().settings.rules.team_size, 4);
        EXPECT_TRUE(w.room().searching);
        // Four members do not make one full squad here: three share team 0 and the last stands
        // alone in team 1, so the lobby shows a split. With duos below the same four pair off two
        // and two.
        EXPECT_EQ(w.teams(), (std::vector<std::optional<std::uint8_t>>{0, 0, 0, 1}));
    }
    {
        env_.set("KELMIT_AUTOSHOT_ROOM", "duos");
        env_.unset("KELMIT_AUTOSHOT_SEARCHING");
        RoomWorld w;
        autoshot::fake_room_view(w.world(), "privatelobby");
        EXPECT_FALSE(w.room().searching);
        EXPECT_EQ(w.teams(), (std::vector<std::optional<std::uint8_t>>{0, 0, 1, 1}));
    }
    {
        env_.set("KELMIT_AUTOSHOT_ROOM", "crowd");
        RoomWorld w;
        autoshot::fake_room_view(w.world(), "privatelobby");
        ASSERT_EQ(w.room().members.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(w.room().members[i].slot, i);
            EXPECT_EQ(w.room().members[i].ready, i != 0 && i != 4 && i != 7 && i != 10) << i;
        }
        EXPECT_EQ(w.room().settings.mode, core::Mode::BattleRoyale);
    }
    {
        env_.set("KELMIT_AUTOSHOT_ROOM", "drop");
        RoomWorld w;
        autoshot::fake_room_view(w.world(), "privatelobby");
        EXPECT_FALSE(w.room().members[3].connected);
    }
    {
        env_.set("KELMIT_AUTOSHOT_ROOM", "two");
        env_.set("KELMIT_AUTOSHOT_GUEST", "yes");
        env_.set("KELMIT_AUTOSHOT_READY", "1");
        RoomWorld w;
        autoshot::fake_room_view(w.world(), "roomrules");
        ASSERT_EQ(w.room().members.size(), 2u);
        EXPECT_EQ(w.room().you, 1);
        EXPECT_TRUE(w.room().members[1].ready);
        EXPECT_TRUE(w.room().settings.bots);
    }
    {
        env_.set("KELMIT_AUTOSHOT_ROOM", "two");
        // An empty value counts as no guest, so the player is back in seat 0. The ready switch is
        // still 1 from the block above, yet seat 1 is not ready: the switch does not reach another
        // player's seat.
        env_.set("KELMIT_AUTOSHOT_GUEST", "");
        RoomWorld w;
        autoshot::fake_room_view(w.world(), "privatelobby");
        EXPECT_EQ(w.room().you, 0);
        EXPECT_FALSE(w.room().members[1].ready);
    }
}

TEST_F(FakeRoom, TheMapSwitchMustSuitTheRoomsMode) {
    env_.set("KELMIT_AUTOSHOT_MAP", " Paiol ");
    RoomWorld dm;
    autoshot::fake_room_view(dm.world(), "privatelobby");
    EXPECT_EQ(dm.room().settings.map, core::MapChoice{core::map_choice::Fixed{core::Trick::Paiol}});
    // The map switch still says Paiol, but in a battle royale room it does not fit, so the room
    // keeps Galeria. An unknown word, tried next, ends the same way.
    env_.set("KELMIT_AUTOSHOT_ROOM", "br");
    RoomWorld br;
    autoshot::fake_room_view(br.world(), "privatelobby");
    EXPECT_EQ(br.room().settings.map, core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}});
    env_.set("KELMIT_AUTOSHOT_MAP", "nada");
    RoomWorld kept;
    autoshot::fake_room_view(kept.world(), "privatelobby");
    EXPECT_EQ(kept.room().settings.map, core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}});
}

TEST_F(FakeRoom, TheSearchModesAndTheQuietLink) {
    // Known keys keep the order they were written in, paint as 3 before gold as 2, and the unknown
    // x is dropped. When no key is known the answer is the same {0, 1} as with no switch.
    EXPECT_EQ(autoshot::fake_search_modes(std::string_view(" paint , gold ,x")), (std::vector<std::uint8_t>{3, 2}));
    EXPECT_EQ(autoshot::fake_search_modes(std::string_view("x,,y")), (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(autoshot::fake_search_modes(std::nullopt), (std::vector<std::uint8_t>{0, 1}));

    env_.set("KELMIT_AUTOSHOT_MODES", "deathmatch");
    RoomWorld w;
    autoshot::fake_ranked_search(w.world(), false);
    ASSERT_TRUE(w.net().queue_status.has_value());
    EXPECT_EQ(w.net().queue_status->modes, (std::vector<core::Mode>{core::Mode::Deathmatch}));
    EXPECT_EQ(w.net().queue_status->waited_secs, 45u);
    EXPECT_EQ(w.net().queue_status->in_queue, 3u);
    // The largest double is a moment no clock reaches, so the link does not try to connect while
    // the invented search is on the screen.
    EXPECT_EQ(w.net().next_attempt, std::numeric_limits<double>::max());
    EXPECT_EQ(w.net().found_mode, client::net::kNoMode);
    EXPECT_EQ(w.ui().ranked_modes, (std::vector<std::uint8_t>{1}));
    RoomWorld found;
    autoshot::fake_ranked_search(found.world(), true);
    EXPECT_EQ(found.net().found_mode, 1);
}

}  // namespace
