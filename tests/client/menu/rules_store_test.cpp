/*
 * Checks how the rules of a local match are read, defaulted and stepped, and how menu rows derive
 * toggle states, scroll offsets and map positions from them. Rules are stored per mode in the
 * setup: reading falls back to the mode's defaults, while an edit creates the entry and changes it
 * in place. Stepping wraps at both ends of a list and sends a value outside it to the first
 * choice. The last test covers the setup built from saved settings, where people and bots share
 * four places.
 */
#include "client/menu/rules_store.hpp"

#include <gtest/gtest.h>

#include <array>

#include "client/menu/row_ops.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings/store.hpp"
#include "core/game/item.hpp"
#include "core/maps/modes.hpp"

namespace {

using namespace kestrova::client::menu;
namespace core = kestrova::core;
namespace session = kestrova::client::session;
using K = EntryKind;

TEST(RulesStore, DefaultsAgreeWithTheMenusTable) {
    struct Row {
        core::Mode mode;
        std::uint16_t time;
        core::BotLevel bots;
        bool hide;
    };
    const Row rows[] = {
        {core::Mode::Classic, 90, core::BotLevel::Normal, false},
        {core::Mode::Deathmatch, 180, core::BotLevel::Normal, false},
        {core::Mode::GoldRush, 180, core::BotLevel::Normal, false},
        {core::Mode::Paint, 120, core::BotLevel::Normal, true},
        {core::Mode::BattleRoyale, 90, core::BotLevel::Easy, false},
        {core::Mode::Campaign, 90, core::BotLevel::Normal, false},
    };
    for (const Row& r : rows) {
        // Whole records are compared, so a field not set here must equal its value in a plain
        // Rules; a new field with a default that depends on the mode needs a column in the table.
        core::Rules expected;
        expected.time_secs = r.time;
        expected.bot_level = r.bots;
        expected.hide_score_at_end = r.hide;
        EXPECT_EQ(core::default_rules(r.mode), expected) << core::mode_name(r.mode);
    }
}

TEST(RulesStore, StepsWrapAndStrayValuesStepToTheFirst) {
    struct Case {
        K kind;
        // Sixteen bits because a round time of 300 does not fit in a byte; the smaller fields are
        // narrowed when they are written below.
        std::uint16_t before;
        int step;
        std::uint16_t after;
    };
    // Three kinds of step are mixed here. 300 forward wraps to 60 and 60 back wraps to 300; 90
    // forward is a plain step to 120; 75 is not in the list, so it goes to 60 in both directions.
    // A respawn of 4 is also outside its list, which is why it goes to 2 and not on to 5.
    const Case cases[] = {
        {K::RoundTime, 300, +1, 60}, {K::RoundTime, 60, -1, 300}, {K::RoundTime, 75, +1, 60},
        {K::RoundTime, 75, -1, 60},  {K::RoundTime, 90, +1, 120}, {K::WinsToMatch, 5, +1, 1},
        {K::WinsToMatch, 9, -1, 1},  {K::Respawn, 2, -1, 5},      {K::Respawn, 4, +1, 2},
        {K::BotLevel, 3, +1, 0},     {K::BotLevel, 0, -1, 3},     {K::Items, 0, -1, 3},
    };
    for (const Case& c : cases) {
        // A new setup for each case keeps one step from changing the start of the next.
        session::LocalSetup setup;
        // This is a reference to the entry stored for the setup's mode, so the value written
        // through it is the one that step_rules_entry starts from.
        core::Rules& r = lookup_mode_entry(setup);
        switch (c.kind) {
            case K::RoundTime:
                r.time_secs = c.before;
                break;
            case K::WinsToMatch:
                r.wins_to_match = std::uint8_t(c.before);
                break;
            case K::Respawn:
                r.respawn_secs = std::uint8_t(c.before);
                break;
            case K::BotLevel:
                r.bot_level = core::BotLevel(c.before);
                break;
            default:
                r.items = core::ItemAmount(c.before);
                break;
        }
        const core::Rules& out = step_rules_entry(c.kind, 0, c.step, setup);
        const std::uint16_t got = c.kind == K::RoundTime     ? out.time_secs
                                  : c.kind == K::WinsToMatch ? out.wins_to_match
                                  : c.kind == K::Respawn     ? out.respawn_secs
                                  : c.kind == K::BotLevel    ? std::uint16_t(out.bot_level)
                                                             : std::uint16_t(out.items);
        EXPECT_EQ(got, c.after) << entry_kind_name(c.kind) << " " << c.before << " step " << c.step;
    }
}

TEST(RulesStore, WhichItemsSwitchesBetweenAllAndTheClassicSet) {
    // Both directions must give the same sequence, as the row has two choices and a custom mix
    // counts as neither.
    for (const int step : {+1, -1}) {
        session::LocalSetup setup;
        core::Rules& r = lookup_mode_entry(setup);
        // A set bit turns its item off, so this mix lacks the kick alone. The curses have a flag
        // of their own and are switched off separately.
        r.items_off.bits = 1u << static_cast<unsigned>(core::Item::Kick);  // a custom mix
        r.curses = false;
        step_rules_entry(K::WhichItems, 0, step, setup);
        EXPECT_EQ(r.items_off.bits, 0u) << "custom goes to all, step " << step;
        EXPECT_TRUE(r.curses);
        step_rules_entry(K::WhichItems, 0, step, setup);
        // 0x7C00 sets bits 10 to 14, so the classic set turns five items off.
        EXPECT_EQ(r.items_off.bits, 0x7C00u) << "all goes to classic, step " << step;
        // The reference taken before the steps still reads the stored entry, because stepping
        // edits it in place.
        EXPECT_EQ(core::rules_items_state(r, setup.mode), 1);
        step_rules_entry(K::WhichItems, 0, step, setup);
        EXPECT_EQ(r.items_off.bits, 0u) << "classic goes to all, step " << step;
    }
}

TEST(RulesStore, PowerUpRowsToggleTheirItemAndCursesTheirFlag) {
    session::LocalSetup setup;
    const auto curse = static_cast<std::uint8_t>(core::Item::Curse);
    // The curse shares the row kind of the other items but flips the curses flag and leaves the
    // bit mask at 0.
    const core::Rules& r = step_rules_entry(K::PowerUp, curse, +1, setup);
    EXPECT_FALSE(r.curses);
    EXPECT_EQ(r.items_off.bits, 0u);
    // A step back toggles just as a step forward does, since an item is either on or off.
    step_rules_entry(K::PowerUp, static_cast<std::uint8_t>(core::Item::Glove), -1, setup);
    EXPECT_EQ(setup.rules.at(core::Mode::Classic).items_off.bits,
              1u << static_cast<unsigned>(core::Item::Glove));
    // Start is not a rules row, so stepping it must leave the mask from the previous step as it
    // was.
    step_rules_entry(K::Start, 0, +1, setup);
    EXPECT_EQ(setup.rules.at(core::Mode::Classic).items_off.bits,
              1u << static_cast<unsigned>(core::Item::Glove));
}

TEST(RulesStore, EachModeKeepsItsOwnRules) {
    session::LocalSetup setup;
    EXPECT_EQ(rules_in_view(setup).time_secs, 90);
    EXPECT_TRUE(setup.rules.empty()) << "reading creates nothing";
    setup.mode = core::Mode::Deathmatch;
    // Deathmatch starts from its default of 180, so one step forward gives the 210 read at the
    // end, while Classic still reads its own default of 90.
    step_rules_entry(K::RoundTime, 0, +1, setup);
    EXPECT_EQ(setup.rules.size(), 1u) << "an edit creates its mode's entry";
    setup.mode = core::Mode::Classic;
    EXPECT_EQ(rules_in_view(setup).time_secs, 90);
    setup.mode = core::Mode::Deathmatch;
    EXPECT_EQ(rules_in_view(setup).time_secs, 210);
}

TEST(RulesStore, ValueSteppers) {
    // The steps run over modes 0 to 4. Index 5 lies outside them and goes to 0 in either
    // direction, while 0 and 4 wrap into each other.
    EXPECT_EQ(step_mode_index(5, +1), 0);
    EXPECT_EQ(step_mode_index(0, -1), 4);
    EXPECT_EQ(step_mode_index(4, +1), 0);
    EXPECT_EQ(step_mode_index(5, -1), 0);
    constexpr std::array<std::uint8_t, 4> places{8, 16, 24, 32};
    EXPECT_EQ(step_in_list(places, 32, +1), 8);
    EXPECT_EQ(step_in_list(places, 8, -1), 32);
    EXPECT_EQ(step_in_list(places, 20, +1), 8);
    EXPECT_EQ(step_in_list(places, 20, -1), 8) << "a stray value steps to the first either way";
    EXPECT_EQ(step_of_three(2, +1), 0);
    // Unlike the list stepper, this one does not send a stray value to the first choice: 9 ends at
    // 1, as a step back from 2 would.
    EXPECT_EQ(step_of_three(9, -1), 1);
    EXPECT_EQ(step_of_three(0, -1), 2);
}

// The state is 1 for on, 0 for off and 2 for a row that has no toggle, such as the round time.
TEST(RowOps, ToggleStatesReadTheRulesInView) {
    session::LocalSetup setup;
    const auto curse = indexed(K::PowerUp, static_cast<std::uint8_t>(core::Item::Curse));
    EXPECT_EQ(entry_toggle_state(curse, false, setup, nullptr, nullptr), 1) << "defaults: curses on";
    EXPECT_EQ(entry_toggle_state(entry(K::Arsenal), false, setup, nullptr, nullptr), 0);
    EXPECT_EQ(entry_toggle_state(entry(K::Flashes), true, setup, nullptr, nullptr), 1);
    // With no net the room's bots read as on; once a room exists, its setting decides.
    EXPECT_EQ(entry_toggle_state(entry(K::RoomBots), false, setup, nullptr, nullptr), 1);
    EXPECT_EQ(entry_toggle_state(entry(K::Ready), false, setup, nullptr, nullptr), 0);
    kestrova::client::net::Net net;
    net.room.emplace();
    net.room->settings.bots = false;
    EXPECT_EQ(entry_toggle_state(entry(K::RoomBots), false, setup, &net, nullptr), 0)
        << "the room's own flag";
    EXPECT_EQ(entry_toggle_state(entry(K::RoundTime), false, setup, nullptr, nullptr), 2);
    setup.mode = core::Mode::Paint;
    EXPECT_EQ(entry_toggle_state(entry(K::HideScore), false, setup, nullptr, nullptr), 1);
    // Bit 3 turns item 3 off, so its row reads 0 while its neighbour, item 4, still reads 1.
    lookup_mode_entry(setup).items_off.bits = 1u << 3;
    EXPECT_EQ(entry_toggle_state(indexed(K::PowerUp, 3), false, setup, nullptr, nullptr), 0);
    EXPECT_EQ(entry_toggle_state(indexed(K::PowerUp, 4), false, setup, nullptr, nullptr), 1);
}

TEST(RowOps, ScrollKeepsTheSelectedRowInView) {
    const std::vector<MenuEntry> rows(20, entry(K::SoundItem));
    // Rows 20 high with a gap of 4: row i's top is 10 + 24 i.
    EXPECT_EQ(scroll_to_entry(50, rows, 0, 20, 4, 100, false), 0);
    // Row 3 spans 82 to 102, which lies within the view from 30 to 130.
    EXPECT_EQ(scroll_to_entry(30, rows, 3, 20, 4, 100, false), 30) << "inside the view";
    EXPECT_EQ(scroll_to_entry(100, rows, 3, 20, 4, 100, false), 76) << "above: its top less 6";
    // Row 10 spans 250 to 270; with the margin of 6 its end is at 276, and taking off the view's
    // height of 100 gives an offset of 176.
    EXPECT_EQ(scroll_to_entry(0, rows, 10, 20, 4, 100, false), 276 - 100) << "below: its bottom plus 6";
    EXPECT_EQ(scroll_to_entry(76, rows, 3, 20, 4, 100, false), 76) << "exactly on the edge stays";
}

TEST(RowOps, ModeMapIndexFindsTheSetUpsPick) {
    // The expected indexes below are positions in this list, so Random is 3 and Ramal is 4;
    // reordering it changes them.
    const std::vector<core::MapChoice> choices{
        core::map_choice::Fixed{core::Trick::Galeria}, core::map_choice::Fixed{core::Trick::Paiol},
        core::map_choice::Fixed{core::Trick::Cristal}, core::map_choice::Random{},
        core::map_choice::Fixed{core::Trick::Ramal},   core::map_choice::Fixed{core::Trick::Termal},
        core::map_choice::Fixed{core::Trick::Alagada},
    };
    session::LocalSetup setup;
    EXPECT_EQ(mode_map_index(setup, choices), 0u) << "no pick reads as the galeria arena";
    setup.maps[core::Mode::Classic] = core::map_choice::Random{};
    EXPECT_EQ(mode_map_index(setup, choices), 3u);
    setup.maps[core::Mode::Classic] = core::map_choice::Fixed{core::Trick::Ramal};
    EXPECT_EQ(mode_map_index(setup, choices), 4u);
    setup.maps[core::Mode::Classic] = core::map_choice::Custom{};
    EXPECT_EQ(mode_map_index(setup, choices), 0u) << "an unregistered map reads as the galeria arena";
    setup.mode = core::Mode::BattleRoyale;
    // The pick is stored under the mode's own key and sits at position 1 in the list, yet the
    // result must still be 0.
    setup.maps[core::Mode::BattleRoyale] = core::map_choice::Fixed{core::Trick::Paiol};
    EXPECT_EQ(mode_map_index(setup, choices), 0u) << "battle royale plays galeria only";
    // With the community flag set the last position is taken, 6 of a list of seven, whatever the
    // stored pick.
    setup.community = true;
    EXPECT_EQ(mode_map_index(setup, choices), 6u);
    // The flag is still set here, so an empty list must give 0 and not one less than its size.
    EXPECT_EQ(mode_map_index(setup, {}), 0u);
}

TEST(LocalSetupFromSettings, PeopleAndBotsAreKeptInRange) {
    struct Case {
        int humans, bots;
        std::uint8_t want_humans, want_bots;
    };
    // People are held between 1 and 4 first, and bots then get what is left of 4: with 2 people, 9
    // bots become 2, and with 7 people cut to 4, no bot remains.
    const Case cases[] = {{7, 3, 4, 0}, {0, 3, 1, 3}, {2, 9, 2, 2}, {5, 0, 4, 0}};
    for (const Case& c : cases) {
        const std::string json =
            "{\"humans\": " + std::to_string(c.humans) + ", \"bots\": " + std::to_string(c.bots) + "}";
        const auto loaded = kestrova::client::settings::settings_from_json(json);
        // A failed load must stop the test here, because the next line takes the loaded value.
        ASSERT_TRUE(loaded) << json;
        const session::LocalSetup setup = session::local_setup_from(&loaded.value());
        EXPECT_EQ(setup.humans, c.want_humans) << json;
        EXPECT_EQ(setup.bots, c.want_bots) << json;
        EXPECT_LE(setup.humans + setup.bots, 4) << json;
    }
}

}  // namespace
