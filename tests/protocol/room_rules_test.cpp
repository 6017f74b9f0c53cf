/*
 * Checks how room settings are brought into a valid form, when a room may start or enter the quick
 * queue, and which seats its members get. Normalizing returns a corrected copy instead of
 * refusing, with separate treatment for battle royale and campaign. The start and queue tests
 * begin with an acceptable room and spoil one condition at a time, so a failure points at a single
 * rule. Small builders supply these rooms and leave other fields at their defaults.
 */
#include "protocol/room_rules.hpp"

#include <gtest/gtest.h>

#include "core/maps/builtin.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::protocol {
namespace {

RoomSettings settings_of(core::Mode mode, std::uint8_t team_size, std::uint8_t slots) {
    RoomSettings s;
    s.mode = mode;
    s.rules.team_size = team_size;
    s.rules.slots = slots;
    return s;
}

TEST(RoomRules, NormalizeSlotsAndTeams) {
    struct Case {
        std::uint8_t team_size, slots, want_team_size, want_slots;
    };
    // Team sizes end up as 1, 2 or 4: 3 goes down to 2, 5 to 4, and 0 up to 1. Slots are kept
    // within 2 to 32 and rounded up to whole teams, so 5 slots in pairs become 6 and 9 in fours
    // become 12. For 255 in fours, rounding up would reach 256, which a byte cannot hold, yet the
    // result must be 32.
    const Case cases[] = {
        {3, 5, 2, 6}, {4, 40, 4, 32}, {1, 0, 1, 2},    {0, 0, 1, 2}, {5, 9, 4, 12},
        {2, 7, 2, 8}, {1, 33, 1, 32}, {4, 255, 4, 32}, {2, 3, 2, 4},
    };
    for (const auto& c : cases) {
        const auto out = normalize_room_settings(settings_of(core::Mode::Deathmatch, c.team_size, c.slots));
        // The casts print numbers; a std::uint8_t would be streamed as a character.
        EXPECT_EQ(out.rules.team_size, c.want_team_size) << int(c.team_size) << "/" << int(c.slots);
        EXPECT_EQ(out.rules.slots, c.want_slots) << int(c.team_size) << "/" << int(c.slots);
    }

    // Zero times and wins are raised to 1, while the item, bot level and sudden death choices must
    // survive. The campaign run is dropped because the mode is not campaign.
    RoomSettings zeros = settings_of(core::Mode::Classic, 1, 4);
    zeros.rules.time_secs = 0;
    zeros.rules.wins_to_match = 0;
    zeros.rules.respawn_secs = 0;
    zeros.rules.items = core::ItemAmount::Few;
    zeros.rules.items_off.bits = 0x41;
    zeros.rules.sudden_death = false;
    zeros.rules.bot_level = core::BotLevel::Hard;
    zeros.campaign = core::CampaignRun{};
    const auto out = normalize_room_settings(zeros);
    EXPECT_EQ(out.rules.time_secs, 1);
    EXPECT_EQ(out.rules.wins_to_match, 1);
    EXPECT_EQ(out.rules.respawn_secs, 1);
    EXPECT_EQ(out.rules.items, core::ItemAmount::Few);
    EXPECT_EQ(out.rules.items_off.bits, 0x41u);
    EXPECT_FALSE(out.rules.sudden_death) << "outside battle royale it stays as given";
    EXPECT_EQ(out.rules.bot_level, core::BotLevel::Hard);
    EXPECT_FALSE(out.campaign);
}

TEST(RoomRules, NormalizeBattleRoyaleAndMaps) {
    RoomSettings royale = settings_of(core::Mode::BattleRoyale, 4, 16);
    royale.bots = false;
    royale.rules.sudden_death = false;
    // Battle royale replaces this fixed map with Galeria but keeps a random choice. Classic,
    // further down, keeps the same Termal map, so the replacement depends on the mode.
    royale.map = core::map_choice::Fixed{core::Trick::Termal};
    auto out = normalize_room_settings(royale);
    EXPECT_TRUE(out.bots);
    EXPECT_TRUE(out.rules.sudden_death);
    EXPECT_EQ(out.map, core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}});

    royale.map = core::map_choice::Random{};
    EXPECT_EQ(normalize_room_settings(royale).map, core::MapChoice{core::map_choice::Random{}});

    RoomSettings classic = settings_of(core::Mode::Classic, 1, 4);
    classic.map = core::map_choice::Fixed{core::Trick::Termal};
    EXPECT_EQ(normalize_room_settings(classic).map, classic.map);

    // No map is registered under this id, so the choice falls back to Galeria instead of staying
    // unresolved.
    core::MapId unknown;
    unknown.bytes.fill(0xEE);
    classic.map = core::map_choice::Custom{unknown};
    EXPECT_EQ(normalize_room_settings(classic).map,
              core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}});
}

TEST(RoomRules, NormalizeKeepsARegisteredMapThatSuitsTheMode) {
    core::MapDef def;
    def.map = core::sample_custom_map(core::Trick::Galeria);
    def.layout = core::builtin_trick_layout(0);
    def.layout.spawns.resize(4);
    def.gold_rush = false;
    // Keep this id different from the 0xEE one, which NormalizeBattleRoyaleAndMaps needs to be
    // unregistered.
    def.id.bytes.fill(0xC7);
    const core::MapDef& kept = core::register_map(def);

    RoomSettings room = settings_of(core::Mode::Classic, 1, 4);
    room.map = core::map_choice::Custom{kept.id};
    EXPECT_EQ(normalize_room_settings(room).map, room.map);
    room.mode = core::Mode::GoldRush;  // an arena without gold does not suit gold rush
    EXPECT_EQ(normalize_room_settings(room).map, core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}});
}

TEST(RoomRules, NormalizeCampaignTakesFixedRules) {
    // The values set here differ from the fixed campaign rules, so a rule passed through by
    // mistake breaks the comparison.
    RoomSettings coop = settings_of(core::Mode::Campaign, 3, 7);
    coop.bots = true;
    coop.rules.time_secs = 5;
    coop.rules.items = core::ItemAmount::None;
    coop.rules.arsenal = true;
    coop.rules.hide_score_at_end = true;
    coop.rules.items_off.bits = 7;
    coop.map = core::map_choice::Random{};
    coop.campaign = core::CampaignRun{};
    coop.campaign->node = "1-1";
    const auto out = normalize_room_settings(coop);

    // Fields are written out instead of relying on the defaults of Rules, so a changed default
    // does not silently move the expectation.
    core::Rules fixed;
    fixed.items_off = {};
    fixed.time_secs = 90;
    fixed.wins_to_match = 3;
    fixed.respawn_secs = 3;
    fixed.slots = 32;
    fixed.team_size = 1;
    fixed.items = core::ItemAmount::Many;
    fixed.bot_level = core::BotLevel::Normal;
    fixed.sudden_death = true;
    fixed.curses = true;
    fixed.arsenal = false;
    fixed.hide_score_at_end = false;
    EXPECT_EQ(out.rules, fixed);
    // A random map is replaced too, unlike in battle royale.
    EXPECT_EQ(out.map, core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}});
    EXPECT_EQ(out.mode, core::Mode::Campaign);
    EXPECT_TRUE(out.bots);
    EXPECT_EQ(out.campaign, coop.campaign);
}

// Builds a room in which all members are ready, with index 0 as the host. Callers then change what
// they want to test.
RoomView lobby(std::size_t members, bool bots, core::Mode mode = core::Mode::Classic) {
    RoomView room;
    room.settings.mode = mode;
    room.settings.bots = bots;
    room.settings.rules.slots = 16;
    room.members.resize(members);
    for (auto& m : room.members) m.ready = true;
    return room;
}

TEST(RoomRules, WhenTheHostMayStart) {
    RoomView two = lobby(2, false);
    two.members[0].ready = false;  // the host's own flag is not looked at
    EXPECT_TRUE(room_can_start(two));
    two.members[1].ready = false;
    EXPECT_FALSE(room_can_start(two));
    two.host = 1;
    EXPECT_FALSE(room_can_start(two)) << "member 0 is now a guest who is not ready";

    // Without bots one person is not enough. With bots even an empty room may start, since bots
    // can fill the seats.
    EXPECT_FALSE(room_can_start(lobby(1, false)));
    EXPECT_TRUE(room_can_start(lobby(1, true)));
    EXPECT_TRUE(room_can_start(lobby(0, true)));
    RoomView royale = lobby(1, true, core::Mode::BattleRoyale);
    EXPECT_TRUE(room_can_start(royale));
    royale.settings.rules.slots = 1;
    EXPECT_FALSE(room_can_start(royale)) << "battle royale counts its slots";

    RoomView ranked = lobby(2, false);
    ranked.ranked = true;
    EXPECT_FALSE(room_can_start(ranked));
    RoomView searching = lobby(2, false);
    searching.searching = true;
    EXPECT_FALSE(room_can_start(searching));
    RoomView playing = lobby(2, false);
    playing.status = RoomStatus::Playing;
    EXPECT_FALSE(room_can_start(playing));
    // This start check refuses campaign rooms even with two ready members and bots.
    EXPECT_FALSE(room_can_start(lobby(2, true, core::Mode::Campaign)));
}

// A squad qualifies in battle royale when its member count equals the team size, all members have
// a rank and the guests are ready. The host's own flag is ignored, as in room_can_start.
TEST(RoomRules, QuickReadySquads) {
    RoomView squad = lobby(4, false, core::Mode::BattleRoyale);
    squad.settings.rules.team_size = 4;
    for (auto& m : squad.members) m.rank = RankBadge{100, std::nullopt};
    squad.members[0].ready = false;
    EXPECT_TRUE(room_quick_ready(squad));

    // Works on a copy of the squad, so changes do not add up from one check to the next.
    auto changed = [&](auto&& change) {
        RoomView r = squad;
        change(r);
        return room_quick_ready(r);
    };
    EXPECT_FALSE(changed([](RoomView& r) { r.members[2].rank.reset(); }));
    EXPECT_FALSE(changed([](RoomView& r) { r.members[3].ready = false; }));
    EXPECT_FALSE(changed([](RoomView& r) { r.members.push_back(r.members[1]); }));
    EXPECT_FALSE(changed([](RoomView& r) { r.settings.rules.team_size = 2; }));
    EXPECT_FALSE(changed([](RoomView& r) { r.settings.mode = core::Mode::Classic; }));
    EXPECT_FALSE(changed([](RoomView& r) { r.ranked = true; }));
    EXPECT_FALSE(changed([](RoomView& r) { r.status = RoomStatus::Playing; }));
    EXPECT_TRUE(changed([](RoomView& r) { r.searching = true; })) << "a running search does not matter here";
}

TEST(RoomRules, SeatsByTeam) {
    using Prefs = std::vector<std::optional<std::uint8_t>>;
    using Seats = std::vector<std::uint8_t>;
    // Four slots in pairs make two teams: seats 0 and 1 belong to team 0, seats 2 and 3 to team 1.
    // A member whose wish cannot be met, or who has none, gets the lowest free seat.
    const RoomSettings pairs = settings_of(core::Mode::BattleRoyale, 2, 4);
    EXPECT_EQ(member_teams(pairs, Prefs{0, 0, 0}), (Seats{0, 1, 2}));
    EXPECT_EQ(member_teams(pairs, Prefs{std::nullopt, 1, 1}), (Seats{0, 2, 3}));
    EXPECT_EQ(member_teams(pairs, Prefs{7, 1, std::nullopt}), (Seats{0, 2, 1}));   // no team 7
    EXPECT_EQ(member_teams(pairs, Prefs{0, 0, 1, 1, 0}), (Seats{0, 1, 2, 3, 4}));  // the fifth has no room
    // The first two fill team 1 in seats 2 and 3, the next two fall back to 0 and 1, and the fifth
    // gets 4, beyond the four slots.
    EXPECT_EQ(member_teams(pairs, Prefs{1, 1, 1, 1, 1}), (Seats{2, 3, 0, 1, 4}));
    // Wishes count in battle royale with teams. In deathmatch, or with teams of one, seats simply
    // follow the member order.
    EXPECT_EQ(member_teams(settings_of(core::Mode::Deathmatch, 2, 4), Prefs{1, 1, 0}), (Seats{0, 1, 2}));
    EXPECT_EQ(member_teams(settings_of(core::Mode::BattleRoyale, 1, 4), Prefs{1, 1, 0}), (Seats{0, 1, 2}));
    EXPECT_TRUE(member_teams(pairs, Prefs{}).empty());

    RoomView room;
    room.members.resize(2);
    room.members[0].name = "Ana";
    room.members[0].slot = 3;
    room.members[1].name = "Bo";
    EXPECT_EQ(member_name_at_slot(room, 3), "Ana");
    // Bo has no slot, and an unset slot must not be read as 0. Nor is the index used: Ana is
    // member 0 but sits at 3.
    EXPECT_EQ(member_name_at_slot(room, 0), std::nullopt);
}

}  // namespace
}  // namespace kestrova::protocol
