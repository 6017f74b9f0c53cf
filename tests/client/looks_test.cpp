// The players' looks: races, outfits and worn items by slot, and the system
// that keeps them for the running match.

#include "client/looks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/campaign/campaign.hpp"
#include "client/campaign/party.hpp"
#include "client/net/net.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "core/game/game.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/looks.hpp"

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace looks = kestrova::client::looks;
namespace protocol = kestrova::protocol;

namespace {

using Codes = std::vector<looks::RaceCode>;
using Rows = std::vector<std::optional<looks::Row>>;

// Dereferences the lookup without a test, so pass just keys that the catalogue has.
looks::Row row_of(std::string_view key) { return *protocol::cosmetic_exists(key); }

// Slots are numbered from 0 and teams follow from them: with teams of two, slots 0 and 1 are team
// 0 and slots 2 and 3 team 1; with a team size of 1 each player is a team. Slot, team and count
// are stored in eight bits, so keep players below 256.
core::Game game_of(std::size_t players, core::Mode mode = core::Mode::Classic, std::uint8_t team_size = 1) {
    core::Game g;
    g.mode = mode;
    g.rules.team_size = team_size;
    for (std::size_t i = 0; i < players; ++i) {
        core::Player p;
        p.slot = static_cast<std::uint8_t>(i);
        p.team = static_cast<std::uint8_t>(team_size > 1 ? i / team_size : i);
        g.players.push_back(p);
    }
    // Kept equal to the length of players, since the game stores the count separately.
    g.player_count = static_cast<std::uint8_t>(players);
    return g;
}

core::Game solo_game() { return game_of(32, core::Mode::BattleRoyale); }

// An empty skin means the plain look. In the expected lists the races appear as codes: Humano 0,
// Goblin 1, Anao 2 and Esqueleto 3.
protocol::Looks wearing(std::optional<std::string> skin, protocol::Race race = protocol::Race::Humano) {
    protocol::Looks l;
    l.skin = std::move(skin);
    l.race = race;
    return l;
}

}  // namespace

TEST(LooksRaces, TheCampaignSetTurnsFromThePartyRace) {
    struct Case {
        Codes unlocked;
        std::optional<looks::RaceCode> party;
        Codes expected;
    };
    // The first row starts at the party's race 1 and goes round the list {0, 1, 3}: 1, 3, 0, then
    // 1, 3 again. Without a usable party race the round starts at the front of the list, and an
    // empty list makes everybody 0.
    const Case cases[] = {
        {{0, 1, 3}, 1, {1, 3, 0, 1, 3}},
        {{0, 1, 3}, 2, {0, 1, 3, 0, 1}},  // a party race the run has not unlocked
        {{}, 3, {0, 0, 0, 0, 0}},
        {{0, 2}, std::nullopt, {0, 2, 0, 2, 0}},
    };
    for (const Case& c : cases) {
        const looks::CampaignRaceSet set = looks::campaign_race_set(c.unlocked, c.party);
        EXPECT_EQ(looks::assign_races(5, nullptr, set.allowed, set.preferred), c.expected)
            << "party " << int(c.party.value_or(255)) << ", " << c.unlocked.size() << " unlocked";
    }
    // A preferred race cannot stand in for an empty list: the 2 is ignored and the players are 0.
    EXPECT_EQ(looks::assign_races(3, nullptr, {}, 2), (Codes{0, 0, 0}));
}

TEST(LooksRaces, OnlineSeatsKeepTheirOwnRaceAndComputersTakeTurns) {
    // Three seats, of which the middle one is a computer player; its people entry of 0 makes its
    // own record not count.
    const std::vector<protocol::Looks> seat_looks{wearing({}, protocol::Race::Esqueleto), wearing({}),
                                                  wearing({}, protocol::Race::Goblin)};
    const std::vector<std::uint8_t> people{1, 0, 1};
    const looks::Seats seats{seat_looks, people};
    const Codes allowed{0, 1};
    // Slot 0's skeleton stands although the run has not unlocked it; the
    // computers count from 1 in slot order, and slot 3 lies past the seats.
    EXPECT_EQ(looks::assign_races(5, &seats, allowed, 0), (Codes{3, 1, 1, 0, 1}));

    // Without a campaign's set the computers go by slot modulo four: slot 1 gets 1, slot 3 gets 3
    // and slot 4 wraps to 0, while the people in slots 0 and 2 keep 3 and 1.
    const core::Game classic = game_of(5);
    EXPECT_EQ(looks::assign_races_from_players(classic, 1, &seats, nullptr), (Codes{3, 1, 1, 3, 0}));
}

TEST(LooksRaces, FormulasByModeAtThisMachine) {
    const protocol::Looks dwarf = wearing({}, protocol::Race::Anao);
    // The player's race shifts the whole row: 2 plus the slot, modulo four, gives 2, 3, 0, 1, 2,
    // 3. With nobody at this machine the shift is 0.
    EXPECT_EQ(looks::assign_races_from_players(game_of(6), 1, nullptr, &dwarf), (Codes{2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(looks::assign_races_from_players(game_of(3), 0, nullptr, nullptr), (Codes{0, 1, 2}));

    const Codes solo =
        looks::assign_races_from_players(game_of(32, core::Mode::BattleRoyale), 0, nullptr, nullptr);
    // Everybody is a team of one here, so team >> 3 is the slot divided by 8, giving four blocks
    // of eight in races 0 to 3.
    for (std::size_t i = 0; i < solo.size(); ++i) EXPECT_EQ(solo[i], i / 8) << i;

    // Teams of two: team t = i / 2, so team >> 3 changes every 16 slots.
    const core::Game teams = game_of(32, core::Mode::BattleRoyale, 2);
    const Codes duo = looks::assign_races_from_players(teams, 1, nullptr, &dwarf);
    EXPECT_EQ(duo[0], 2);  // the player's own race
    EXPECT_EQ(duo[1], 1);
    EXPECT_EQ(duo[2], 0);
    // Slot 16 opens team 8, where 8 >> 3 is 1, so the pair of races moves on from 0 and 1 to 2 and
    // 3, one for each partner.
    EXPECT_EQ(duo[16], 2);
    EXPECT_EQ(duo[17], 3);
    // A copy, so that the move of slot 0 to team 8 does not reach the checks on teams further
    // down.
    core::Game later = teams;
    later.players[0].team = 8;
    // Nobody at this machine: slot 0 goes by its team like the others.
    EXPECT_EQ(looks::assign_races_from_players(later, 0, nullptr, &dwarf)[0], 2);

    // Online battle royale: people in their own race, computers by team.
    const std::vector<protocol::Looks> seat_looks{wearing({}, protocol::Race::Esqueleto), wearing({})};
    const std::vector<std::uint8_t> people{1, 0};
    const looks::Seats seats{seat_looks, people};
    const Codes online = looks::assign_races_from_players(teams, 1, &seats, nullptr);
    EXPECT_EQ(online[0], 3);
    EXPECT_EQ(online[1], 1);
    EXPECT_EQ(online[17], 3);
    // Slot 9 lies past the two seats and counts as a computer; 9 >> 3 is 1.
    EXPECT_EQ(looks::assign_races_from_players(solo_game(), 1, &seats, nullptr)[9], 1);
}

TEST(LooksOutfits, PeopleWearTheirOwnSkinWhenItIsAShownSkin) {
    struct Case {
        std::optional<std::string> skin;
        std::vector<std::string> disabled;
        std::optional<looks::Row> expected;
    };
    const Case cases[] = {
        {"capivara", {}, row_of("capivara")},
        {"explorador_trilha", {}, row_of("explorador_trilha")},  // unsold skins still show on their owner
        {"capivara", {"capivara"}, std::nullopt},                // withdrawn from everybody
        {"dinamite_melancia", {}, std::nullopt},                 // not a skin
        {"nao_existe", {}, std::nullopt},
        {std::nullopt, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const protocol::Looks own = wearing(c.skin);
        // One player and no computers, so the result is a single entry and depends on the player's
        // record and the withdrawn list alone.
        const Rows rows = looks::assign_outfits(1, core::Mode::Classic, 1, nullptr, &own, 7, c.disabled);
        EXPECT_EQ(rows, Rows{c.expected}) << c.skin.value_or("-");
    }
}

TEST(LooksOutfits, ComputersDrawDistinctSoldSkinsNoPersonWears) {
    // The person's skin is one that the computers must then leave alone.
    const protocol::Looks own = wearing("caramelo");
    const std::vector<std::string> disabled{"capivara"};
    std::size_t dressed = 0, seen = 0;
    std::set<Rows> draws;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        const Rows rows =
            looks::assign_outfits(32, core::Mode::BattleRoyale, 1, nullptr, &own, seed, disabled);
        ASSERT_EQ(rows.size(), 32u);
        EXPECT_EQ(rows[0], row_of("caramelo"));
        // Starts with the person's own row, so a computer that draws caramelo fails the insertion
        // below just like two computers wearing the same skin.
        std::set<looks::Row> taken{*rows[0]};
        for (std::size_t s = 1; s < rows.size(); ++s) {
            // Counts the computers over all seeds, 31 in each of 40 draws, which makes 1240.
            ++seen;
            // An empty entry is a plain look and a regular outcome of the draw.
            if (!rows[s]) continue;
            ++dressed;
            const protocol::Cosmetic& c = protocol::cosmetic_catalogue()[*rows[s]];
            EXPECT_LT(*rows[s], 52u);
            EXPECT_EQ(c.slot, protocol::CosmeticSlot::Skin);
            EXPECT_EQ(c.sold, 1);
            EXPECT_NE(c.key, "capivara");
            EXPECT_TRUE(taken.insert(*rows[s]).second) << "two slots wear row " << *rows[s];
        }
        // The same arguments must give the same rows again, so the draw may keep no state between
        // calls and read no clock.
        EXPECT_EQ(rows,
                  looks::assign_outfits(32, core::Mode::BattleRoyale, 1, nullptr, &own, seed, disabled));
        draws.insert(rows);
    }
    // Of 1240 computers between 414 and 825 must be dressed, about a third to two thirds, so
    // neither all plain nor all dressed would pass.
    EXPECT_GT(dressed, seen / 3);
    EXPECT_LT(dressed, seen * 2 / 3);
    EXPECT_GT(draws.size(), 30u);  // the seed decides who wears what

    // Every client of a room must draw alike: the draw itself is pinned.
    const auto r = [](std::string_view key) { return std::optional<looks::Row>(row_of(key)); };
    // Fixed rows for fixed seeds. A change in how the draw uses its seed, or in the skins it draws
    // from, shows up here even when two calls still agree with each other.
    EXPECT_EQ(looks::assign_outfits(12, core::Mode::Classic, 1, nullptr, &own, 0, disabled),
              (Rows{r("caramelo"),
                    r("dona_confusa"),
                    {},
                    {},
                    r("saci"),
                    {},
                    r("tapa_pantera"),
                    {},
                    {},
                    {},
                    {},
                    r("sem_breque")}));
    const protocol::Looks ninja = wearing("ninja");
    EXPECT_EQ(looks::assign_outfits(6, core::Mode::Deathmatch, 1, nullptr, &ninja, 0xDEADBEEF, {}),
              (Rows{r("ninja"), {}, {}, r("mineiro_ouro"), r("diabinho_evil"), {}}));

    // In the campaign the computers stay plain, whatever the seed, and the player keeps the skin.
    EXPECT_EQ(looks::assign_outfits(4, core::Mode::Campaign, 1, nullptr, &own, 5, {}),
              (Rows{row_of("caramelo"), std::nullopt, std::nullopt, std::nullopt}));
}

TEST(LooksOutfits, OnlineEverySeatedPersonWearsTheirOwn) {
    const std::vector<protocol::Looks> seat_looks{wearing("ninja"), wearing("robo"), wearing("saci")};
    const std::vector<std::uint8_t> people{1, 0, 1};
    const looks::Seats seats{seat_looks, people};
    const Rows rows = looks::assign_outfits(8, core::Mode::Classic, 1, &seats, nullptr, 0, {});
    EXPECT_EQ(rows[0], row_of("ninja"));
    EXPECT_EQ(rows[2], row_of("saci"));
    // Seat 1 is a computer player: its seat record is not what it wears.
    for (std::size_t s : {1u, 3u, 4u, 5u, 6u, 7u}) {
        // Just the two people's skins are ruled out. The robo in seat 1's record belongs to a
        // computer and is ignored, so any computer may still draw that skin.
        EXPECT_NE(rows[s], row_of("ninja"));
        EXPECT_NE(rows[s], row_of("saci"));
    }
    EXPECT_EQ(rows, looks::assign_outfits(8, core::Mode::Classic, 1, &seats, nullptr, 0, {}));
}

TEST(LooksWorn, ThreeKindsWithEveryItemCheckedAgainstItsKind) {
    // Even without players the three kinds are there, in the order dynamite, celebration,
    // tombstone, each with an empty list of items.
    const auto empty = looks::assign_look_slots(0, 0, nullptr, nullptr, {});
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[0], (looks::WornSlot{1, {}}));
    EXPECT_EQ(empty[1], (looks::WornSlot{2, {}}));
    EXPECT_EQ(empty[2], (looks::WornSlot{5, {}}));

    protocol::Looks own;
    own.dynamite = "dinamite_bengala";
    own.celebration = "lapide_cristal";  // a tombstone in the celebration slot
    own.tombstone = "lapide_fantasma";
    const auto worn = looks::assign_look_slots(3, 1, nullptr, &own, {});
    // The lists have one entry per player, and the computers in slots 1 and 2 wear nothing.
    EXPECT_EQ(worn[0].items, (Rows{row_of("dinamite_bengala"), std::nullopt, std::nullopt}));
    // An item in the wrong place is dropped and not moved to its own kind: the tombstone list
    // below holds lapide_fantasma.
    EXPECT_EQ(worn[1].items, (Rows{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(worn[2].items, (Rows{row_of("lapide_fantasma"), std::nullopt, std::nullopt}));

    const std::vector<std::string> disabled{"lapide_fantasma"};
    // Withdrawing an item works for worn items as it does for skins.
    EXPECT_EQ(looks::assign_look_slots(1, 1, nullptr, &own, disabled)[2].items, Rows{std::nullopt});
    // Nobody at this machine: the settings' record is nobody's.
    EXPECT_EQ(looks::assign_look_slots(1, 0, nullptr, &own, {})[0].items, Rows{std::nullopt});

    looks::Worn w{worn};
    EXPECT_EQ(looks::worn_item(w, looks::kDynamiteKind, 0), row_of("dinamite_bengala"));
    // A slot past the end and, on the next line, a kind that is not kept both give an empty
    // result, so callers need no range check of their own.
    EXPECT_EQ(looks::worn_item(w, looks::kDynamiteKind, 9), std::nullopt);
    EXPECT_EQ(looks::worn_item(w, looks::kFrameKind, 0), std::nullopt);
}

TEST(LooksSeeds, TheOnlineSeedFoldsRoomMapAndSpawns) {
    core::Game g = game_of(2);
    g.trick = core::Trick::Galeria;
    // One coordinate is negative, so the fold has to deal with signed values.
    g.spawns = {{1, 1}, {13, 11}, {-1, 0}};
    // Without a room code the seed is 0 whatever the map and spawns are.
    EXPECT_EQ(looks::online_seed(std::nullopt, g), 0u);
    // A pinned value: programs in one room have to reach the same seed, so the order and form of
    // what is folded in must not change.
    EXPECT_EQ(looks::online_seed("ABCD", g), 0x488d9836d68ff24aull);
    core::Game other = g;
    // The same two numbers swapped. The seed must differ, so adding the coordinates up would not
    // be enough.
    other.spawns[2] = {0, -1};
    EXPECT_NE(looks::online_seed("ABCD", other), looks::online_seed("ABCD", g));

    core::MapId id;
    for (std::uint8_t i = 0; i < 16; ++i) id.bytes[i] = i;
    g.map_choice = core::map_choice::Custom{id};
    // With no spawns left, the custom map's id is what this seed has to tell maps apart by.
    g.spawns.clear();
    EXPECT_EQ(looks::online_seed("ABCD", g), 0x85ec42d3c32406dull);

    // A campaign level is a player-made map only when it says so itself.
    core::Game level = g;
    // A new LevelState does not claim to come from a map, so the Custom choice left in map_choice
    // is ignored and the seed equals that of a Fixed one.
    level.mode_state = core::LevelState{};
    core::Game plain = g;
    plain.map_choice = core::map_choice::Fixed{};
    EXPECT_EQ(looks::online_seed("ABCD", level), looks::online_seed("ABCD", plain));
    // Now the id is taken from the level itself: with map_choice set to Fixed the seed still
    // matches the game that names the same map as Custom.
    std::get<core::LevelState>(level.mode_state).from_map = true;
    std::get<core::LevelState>(level.mode_state).map_id = id;
    level.map_choice = core::map_choice::Fixed{};
    EXPECT_EQ(looks::online_seed("ABCD", level), looks::online_seed("ABCD", g));

    // Each new seed is made from the last one and the clock, so either of them changing is enough
    // to change it.
    EXPECT_NE(looks::reseed(0, 1), looks::reseed(0, 2));
    EXPECT_NE(looks::reseed(looks::reseed(0, 5), 5), looks::reseed(0, 5));  // the same clock reading twice
}

namespace {

// Counts the frames in which the looks module wrote its records.
struct Writes {
    int races = 0, outfits = 0, worn = 0;
};
// Has to run after LooksSet::Update; earlier in the frame it would miss the writes made in that
// same frame.
void count_writes(engine::World& world) {
    auto w = world.resource_mut<Writes>();
    // The counter is raised without marking Writes itself as changed.
    auto& n = w.bypass_change_detection();
    n.races += world.resource_changed<looks::Races>() ? 1 : 0;
    n.outfits += world.resource_changed<looks::Outfits>() ? 1 : 0;
    n.worn += world.resource_changed<looks::Worn>() ? 1 : 0;
}

class LooksModule : public ::testing::Test {
  protected:
    // The settings name a skin, a race and a celebration, so that each of the three records has
    // something to show. The first update runs without a match.
    void SetUp() override {
        client::settings::Settings s = client::settings::default_settings();
        s.looks.skin = "gari";
        s.looks.race = protocol::Race::Goblin;
        s.looks.celebration = "comemoracao_fogos";
        app.insert_resource(std::move(s));
        app.insert_resource(Writes{});
        app.add_plugin(looks::plugin);
        app.add_systems(engine::Update, engine::SystemConfigs(count_writes).after(looks::LooksSet::Update));
        app.update();
    }
    engine::World& world() { return app.world(); }
    // Puts in a new Match, over any that is there, and runs the one frame in which the looks
    // module picks it up.
    void start_match(std::size_t players, std::uint64_t humans) {
        client::session::Match m;
        m.game = game_of(players, core::Mode::BattleRoyale);
        m.local_players = humans;
        world().insert_resource(std::move(m));
        app.update();
    }

    engine::App app;
};

}  // namespace

TEST_F(LooksModule, FollowsTheMatchAndWritesOnlyWhatChanged) {
    EXPECT_TRUE(world().resource<looks::Races>().codes.empty());
    EXPECT_TRUE(world().resource<looks::Worn>().slots.empty());  // no match seen yet

    start_match(8, 1);
    const auto& races = world().resource<looks::Races>().codes;
    const auto& outfits = world().resource<looks::Outfits>().rows;
    ASSERT_EQ(races.size(), 8u);
    EXPECT_EQ(races[0], 1);
    EXPECT_EQ(outfits[0], row_of("gari"));
    EXPECT_EQ(looks::worn_item(world().resource<looks::Worn>(), looks::kCelebrationKind, 0),
              row_of("comemoracao_fogos"));
    // A copy, because outfits refers to the live record and would later be compared with itself.
    const Rows first = outfits;

    Writes before = world().resource<Writes>();
    for (int i = 0; i < 5; ++i) app.update();
    Writes after = world().resource<Writes>();
    EXPECT_EQ(after.races, before.races);
    EXPECT_EQ(after.outfits, before.outfits);
    EXPECT_EQ(after.worn, before.worn);
    EXPECT_EQ(world().resource<looks::Outfits>().rows, first);  // computers keep theirs within a match

    // A change of cosmetics shows at once, as one write.
    world().resource_mut<client::settings::Settings>()->looks.skin.reset();
    app.update();
    EXPECT_EQ(world().resource<looks::Outfits>().rows[0], std::nullopt);
    // One write for the one change, although the update handles the whole settings record; the
    // races, which did not change, must not be written.
    EXPECT_EQ(world().resource<Writes>().outfits, after.outfits + 1);
    EXPECT_EQ(world().resource<Writes>().races, after.races);

    // Without a match the records keep their last values.
    world().remove_resource<client::session::Match>();
    app.update();
    EXPECT_EQ(world().resource<looks::Races>().codes.size(), 8u);
}

TEST_F(LooksModule, AWornSkinTheShopWithdrewIsThePlainLookInAMatch) {
    // The withdrawn list comes from the shop's view, so it has to be in the world before the match
    // is dressed.
    client::online_menu::OnlineUi ui;
    ui.shop = protocol::ShopView{};
    ui.shop->disabled = {"gari"};
    world().insert_resource(std::move(ui));
    start_match(4, 1);
    EXPECT_EQ(world().resource<looks::Outfits>().rows[0], std::nullopt);
    // The other worn items stay.
    EXPECT_EQ(looks::worn_item(world().resource<looks::Worn>(), looks::kCelebrationKind, 0),
              row_of("comemoracao_fogos"));
}

TEST_F(LooksModule, EachNewMatchDrawsTheComputersAfresh) {
    std::set<Rows> draws;
    for (int i = 0; i < 6; ++i) {
        // Nobody plays at this machine, so all 32 are computers and the rows differ by the draw
        // alone. Rounds 1 and 3 leave their match in place, so 2 and 4 replace one directly, and
        // the others follow a removal.
        start_match(32, 0);  // every other match replaces the one before in place
        draws.insert(world().resource<looks::Outfits>().rows);
        if (i % 2 == 1) continue;
        world().remove_resource<client::session::Match>();
        app.update();
    }
    // Six matches, six different draws: both a replaced match and one put in after a removal must
    // be taken as new.
    EXPECT_EQ(draws.size(), 6u);
}

TEST_F(LooksModule, OnlineSeatsWearWhatTheirOwnersWear) {
    client::session::Match m;
    m.game = game_of(4);
    m.local_players = 1;
    client::session::Online online;
    online.seat = 1;
    // A name marks a person and an empty entry a computer, so slots 0 and 1 are people here.
    online.names = {"ana", "bia", std::nullopt, std::nullopt};
    online.looks = {
        wearing("saci", protocol::Race::Anao), wearing("robo", protocol::Race::Esqueleto), {}, {}};
    m.online = online;
    world().insert_resource(std::move(m));
    app.update();
    // The settings' record plays no part online.
    EXPECT_EQ(world().resource<looks::Races>().codes, (Codes{2, 3, 2, 3}));
    const Rows& rows = world().resource<looks::Outfits>().rows;
    EXPECT_EQ(rows[0], row_of("saci"));
    EXPECT_EQ(rows[1], row_of("robo"));
    // Written by hand to match the names above, so the direct call gets the same seats as the
    // module derives from the match.
    const std::vector<std::uint8_t> people{1, 1, 0, 0};
    const looks::Seats seats{online.looks, people};
    // Without a room every client derives the computers' outfits from seed 0.
    EXPECT_EQ(rows, looks::assign_outfits(4, core::Mode::Classic, 1, &seats, nullptr, 0, {}));
    // The settings do have a celebration, put there by SetUp, but the seat's record has none and
    // that is the one that counts.
    EXPECT_EQ(looks::worn_item(world().resource<looks::Worn>(), looks::kCelebrationKind, 0), std::nullopt);
}

namespace {

// A campaign level of the campaign's stages, with `players` miners.
client::session::Match level_match(std::size_t players, std::uint16_t stage = 0) {
    client::session::Match m;
    m.game = game_of(players, core::Mode::Campaign);
    core::LevelState level;
    level.stage = stage;
    m.game.mode_state = level;
    m.local_players = 1;
    return m;
}

}  // namespace

TEST_F(LooksModule, ACampaignLevelPlaysThePartyRaceTheRunHasUnlocked) {
    // The campaign lends its race set as it does in the program.
    world().insert_resource(looks::CampaignRaces{client::campaign::level_race_set});
    client::campaign::Campaign run;
    // The run, its party race and selected must all use the same index, here 1; the race set is
    // looked up through the selected run.
    run.saves.slots[1] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    run.saves.slots[1]->cleared = {"perfuratriz", "mandibula"};  // goblins and skeletons joined
    run.saves.party_race[1] = 3;
    run.selected = 1;
    world().insert_resource(std::move(run));

    world().insert_resource(level_match(4));
    app.update();
    // The unlocked races are 0, 1 and 3 and the party is 3, so the round starts there and wraps:
    // 3, 0, 1, 3.
    EXPECT_EQ(world().resource<looks::Races>().codes, (Codes{3, 0, 1, 3}));
    // A party of another race shows the player without the settings' skin,
    // but still with the celebration.
    EXPECT_EQ(world().resource<looks::Outfits>().rows[0], std::nullopt);
    EXPECT_EQ(looks::worn_item(world().resource<looks::Worn>(), looks::kCelebrationKind, 0),
              row_of("comemoracao_fogos"));

    // A player-made level plays by the players' races.
    world().insert_resource(level_match(4, core::kStageFromMap));
    // The run is still selected with party race 3, so the goblin below can come only from the
    // level being a player-made one.
    app.update();
    EXPECT_EQ(world().resource<looks::Races>().codes[0], 1);  // the settings' goblin
    // Without a run in use, likewise.
    world().resource_mut<client::campaign::Campaign>()->selected.reset();
    // Put in again as a new match, so the races are worked out without the run.
    world().insert_resource(level_match(4));
    app.update();
    EXPECT_EQ(world().resource<looks::Races>().codes[0], 1);
}

namespace {

// One program in an online room: its looks over a match of one person and
// fifteen computers.
struct RoomProgram {
    // Everything has to be in place before the single update at the end, which dresses the match.
    // Two programs built with the same code differ in nothing else.
    explicit RoomProgram(std::string code) {
        app.insert_resource(client::settings::default_settings());
        client::net::Net net;
        net.room.emplace().code = std::move(code);
        app.insert_resource(std::move(net));
        app.add_plugin(looks::plugin);
        client::session::Match m;
        m.game = game_of(16);
        // The spawns go into the seed together with the room's code; being the same in every
        // program here, they leave the code as the difference.
        m.game.spawns = {{1, 1}, {13, 1}, {1, 11}, {13, 11}};
        m.local_players = 1;
        client::session::Online online;
        // Sixteen empty names make computers of all the slots, and then slot 0 becomes the one
        // person.
        online.names.assign(16, std::nullopt);
        online.names[0] = "ana";
        online.looks.assign(16, {});
        m.online = online;
        app.insert_resource(std::move(m));
        app.update();
    }
    // Returns a copy, so the rows can be kept and compared after other programs have run.
    Rows outfits() { return app.world().resource<looks::Outfits>().rows; }
    engine::App app;
};

}  // namespace

TEST(LooksRoom, ProgramsInOneRoomDressTheComputersAlike) {
    // Three separate apps with a world of their own, so equal outfits have to come from the room's
    // code and not from a shared record.
    RoomProgram ana("K7MP"), bia("K7MP"), other("QW3R");
    const Rows dressed = ana.outfits();
    ASSERT_EQ(dressed.size(), 16u);
    EXPECT_EQ(bia.outfits(), dressed);
    EXPECT_NE(other.outfits(), dressed);
    // Rooms full of plain computers would also look alike, so at least one must be dressed. The
    // count skips slot 0, the person.
    EXPECT_GT(std::count_if(dressed.begin() + 1, dressed.end(), [](const auto& r) { return r.has_value(); }), 0);
}
