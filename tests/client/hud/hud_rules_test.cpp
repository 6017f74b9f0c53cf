// The HUD's pure rules: layout, display names, card contents and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/campaign_fixture.hpp"
#include "client/hud/cards.hpp"
#include "client/hud/clock.hpp"
#include "client/hud/hud.hpp"
#include "client/hud/layout.hpp"
#include "client/records/match.hpp"
#include "client/session/player_names.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/campaign_link.hpp"
#include "protocol/cosmetics.hpp"

namespace hud = kestrova::client::hud;
namespace core = kestrova::core;
namespace session = kestrova::client::session;
using kestrova::client::Lang;

namespace {

// The fixed second argument keeps the setup the same from run to run. Tests take the returned
// match by value and then overwrite its rules, phase or mode state, so each one starts from an
// unplayed game.
core::Game game_of(core::Mode mode, std::uint8_t players = 4, std::uint8_t bots = 3) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.bots = bots;
    return core::new_match(setup, 7);
}

// The player count follows the number of spawn cells, and the other fields keep their defaults. A
// test that needs the two to disagree, or another canvas, changes the returned copy.
hud::LayoutInputs inputs(const std::vector<core::GridCell>& spawns) {
    hud::LayoutInputs in;
    in.players = spawns.size();
    in.spawns = spawns;
    return in;
}

}  // namespace

// The default canvas is 480 by 270, which centres the 240 by 232 frame at (120, 19). A side column
// is 120 wide and takes a card of 104 with 8 to spare on both sides, so the left cards start at 8
// and the right ones at 360 + 8 = 368.
TEST(HudLayout, WideLayoutPutsCardsBesideTheArena) {
    const std::vector<core::GridCell> spawns{{1, 1}, {13, 11}, {13, 1}, {1, 11}};
    const hud::HudLayout l = hud::hud_layout(inputs(spawns));
    EXPECT_EQ(l.frame_w, 240);
    EXPECT_EQ(l.frame_h, 232);
    EXPECT_EQ(l.x0, 120);
    EXPECT_EQ(l.y0, 19);
    EXPECT_EQ(l.frame_top, 0);
    // Indexed by slot, not by corner: slot 1 spawns at (13, 11), so its card goes to the lower
    // right. The lower cards end level with the frame: 19 + 232 - 52 = 199.
    const float want[4][2] = {{8, 43}, {368, 199}, {368, 43}, {8, 199}};
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(l.cards[s].shown) << s;
        EXPECT_EQ(l.cards[s].left, want[s][0]) << s;
        EXPECT_EQ(l.cards[s].top, want[s][1]) << s;
        EXPECT_EQ(l.cards[s].height, 52) << s;
    }
    EXPECT_TRUE(l.powers_shown);
    EXPECT_FALSE(l.touch_shown);
}

// The player count decides which cards show, and the spawn cells decide where they go. Slot 2 is
// counted but has no cell, so its card is shown at the same place as a card for cell (1, 1). Slot
// 3 is past the count and stays hidden.
TEST(HudLayout, TwoPlayersHideTheOtherCardsAndMissingSpawnsCountAsTopLeft) {
    const std::vector<core::GridCell> spawns{{1, 1}, {13, 11}};
    hud::LayoutInputs in = inputs(spawns);
    in.players = 3;  // slot 2 has no spawn cell
    const hud::HudLayout l = hud::hud_layout(in);
    EXPECT_TRUE(l.cards[2].shown);
    EXPECT_EQ(l.cards[2].left, 8);
    EXPECT_EQ(l.cards[2].top, 43);
    EXPECT_FALSE(l.cards[3].shown);
}

// At x0 = 40 a card 104 wide no longer fits beside the frame. The cards line up with the frame's
// left and right edges instead, 40 and 40 + 240 = 280.
TEST(HudLayout, NarrowWindowPutsCardsAboveAndBelowWithoutPowerRows) {
    const std::vector<core::GridCell> spawns{{1, 1}, {13, 11}};
    hud::LayoutInputs in = inputs(spawns);
    in.canvas_w = 320;
    in.canvas_h = 270;  // x0 = 40
    const hud::HudLayout l = hud::hud_layout(in);
    EXPECT_EQ(l.x0, 40);
    EXPECT_EQ(l.cards[0].left, 40);
    // The 33 is the low card's height of 30 plus a gap of 3. The card below uses the same gap from
    // the frame's lower edge at 19 + 232 = 251.
    EXPECT_EQ(l.cards[0].top, 19 - 33);
    EXPECT_EQ(l.cards[1].left, 280 - 104);
    EXPECT_EQ(l.cards[1].top, 251 + 3);
    EXPECT_EQ(l.cards[0].height, 30);
    EXPECT_FALSE(l.powers_shown);
}

// The same inputs are changed step by step, so each part inherits what the earlier ones set. Touch
// cards sit in rows 27 apart, 25 high with a gap of 2: the first at 3, the second at 30, and the
// touch panel after them at 57.
TEST(HudLayout, TouchLayouts) {
    const std::vector<core::GridCell> spawns{{1, 1}, {13, 11}};
    hud::LayoutInputs in = inputs(spawns);
    in.touch = true;
    in.plays_here = true;
    hud::HudLayout l = hud::hud_layout(in);
    EXPECT_EQ(l.cards[0].left, 3);
    EXPECT_EQ(l.cards[0].top, 3);
    EXPECT_EQ(l.cards[1].top, 30);
    EXPECT_EQ(l.cards[1].width, 104);
    EXPECT_EQ(l.cards[1].left, 480 - 3 - 104);
    EXPECT_EQ(l.cards[0].height, 25);
    EXPECT_EQ(l.cards[0].padding, 2);
    EXPECT_TRUE(l.touch_shown);
    EXPECT_EQ(l.touch_left, 3);
    EXPECT_EQ(l.touch_top, 57);
    // The side column of 120 less 3 on both sides.
    EXPECT_EQ(l.touch_max_w, 114);
    EXPECT_FALSE(l.powers_shown);

    in.plays_here = false;  // bots only: no panel
    EXPECT_FALSE(hud::hud_layout(in).touch_shown);

    // Portrait: a following view leaves a margin of 8 above the frame.
    in.plays_here = true;
    in.canvas_w = 270;
    in.canvas_h = 480;
    in.follow = true;
    l = hud::hud_layout(in);
    // Worked out: 480 - 132 - 8 - 232 leaves 108, half of it is 54, and the margin makes y0 = 62.
    // The clamp to 0 means that a canvas too short for everything still keeps the margin above the
    // frame.
    EXPECT_EQ(l.y0, std::round(std::max(480.0f - 132 - 8 - 232, 0.0f) * 0.5f) + 8);
    EXPECT_EQ(l.cards[0].width, 119);  // (240 - 2) / 2
    // Two rows of 27 and one more pixel, so the cards end just above the frame: with y0 = 62 they
    // start at 7 and 34.
    EXPECT_EQ(l.cards[0].top, l.y0 - 55);
    EXPECT_EQ(l.cards[1].top, l.y0 - 28);
    EXPECT_EQ(l.touch_top, l.y0 + 232 + 1);
    in.follow = false;
    // Without a following view the margin is 58, so 58 is left over, half is 29, and y0 becomes
    // 87.
    EXPECT_EQ(hud::hud_layout(in).y0, std::round(std::max(480.0f - 132 - 58 - 232, 0.0f) * 0.5f) + 58);
}

// All four spawns are the same cell, so placing by spawn would stack every card at the upper left.
// Slot 1 at (368, 199) shows that the corner comes from the slot number here.
TEST(HudLayout, CampaignCornersAreFixed) {
    const std::vector<core::GridCell> spawns{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    hud::LayoutInputs in = inputs(spawns);
    in.campaign = true;
    const hud::HudLayout l = hud::hud_layout(in);
    EXPECT_EQ(l.cards[1].left, 368);
    EXPECT_EQ(l.cards[1].top, 199);
    EXPECT_EQ(l.cards[2].top, 43);
    EXPECT_EQ(l.cards[3].left, 8);
}

// Outside battle royale an unnamed slot is called by its colour, and slots past the fourth keep
// the fourth colour: slot 5 is Purple, where wrapping round would give Blue. In battle royale slot
// 0 is addressed as the player, and slots 1 and 33 share a name because the list repeats.
TEST(PlayerDisplayName, NamesBySlotModeAndSeats) {
    session::Match classic{game_of(core::Mode::Classic), std::nullopt, 1};
    session::Match br{game_of(core::Mode::BattleRoyale), std::nullopt, 1};
    session::Match online{game_of(core::Mode::Classic), session::Online{}, 0};
    // Seat 0 has taken the Portuguese colour name of slot 3. The unnamed slot 3 then gets the "Bot
    // " prefix so the two can be told apart. In English its name is Purple, which clashes with
    // nothing.
    online.online->names = {std::string("Roxo"), std::nullopt, std::nullopt, std::nullopt};
    session::Match lower = online;
    // The clash is case-sensitive: "roxo" differs from "Roxo", so slot 3 keeps its plain colour
    // name.
    lower.online->names[0] = "roxo";
    struct Case {
        const session::Match* match;
        Lang lang;
        std::size_t slot;
        const char* name;
    };
    const Case cases[] = {
        {&classic, Lang::En, 0, "Red"},     {&classic, Lang::Pt, 0, "Vermelho"},
        {&classic, Lang::Es, 0, "Rojo"},    {&classic, Lang::En, 1, "Blue"},
        {&classic, Lang::Es, 1, "Azul"},    {&classic, Lang::En, 2, "Green"},
        {&classic, Lang::En, 5, "Purple"},  {&classic, Lang::Es, 3, "Morado"},
        {&br, Lang::Pt, 0, "Você"},         {&br, Lang::En, 0, "You"},
        {&br, Lang::Es, 0, "Tú"},           {&br, Lang::Pt, 1, "Beto"},
        {&br, Lang::Pt, 33, "Beto"},        {&online, Lang::Pt, 0, "Roxo"},
        {&online, Lang::Pt, 3, "Bot Roxo"}, {&online, Lang::Pt, 9, "Bot Roxo"},
        {&online, Lang::En, 3, "Purple"},   {&lower, Lang::Pt, 3, "Roxo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(session::player_display_name(*c.match, c.lang, c.slot), c.name) << c.slot << " " << int(c.lang);
}

TEST(CardContents, OutfitFacesFollowTheCatalogueKinds) {
    // The faces drawn for each outfit row, as the portraits were laid out.
    std::vector<std::size_t> faces;
    for (std::size_t r = 0; r <= 60; ++r) faces.push_back(r);
    // Both ends are included and the faces restart at 0 in each range, so row 61 has face 0, row
    // 64 has face 3 and row 65 has face 0 again.
    for (auto [first, last] : {std::pair{61, 64}, {65, 70}, {71, 74}, {75, 86}, {87, 90}})
        for (int r = first; r <= last; ++r) faces.push_back(std::size_t(r - first));
    for (std::size_t f : {6, 4, 4, 61, 62, 63, 64, 65, 66, 7, 12, 13, 8, 5, 67}) faces.push_back(f);
    // The table adds up to 61 + 30 + 15 = 106 rows. This has to stop the test on a mismatch,
    // because the loop below indexes the vector up to kOutfitRows.
    ASSERT_EQ(faces.size(), hud::kOutfitRows);
    for (std::size_t r = 0; r < hud::kOutfitRows; ++r) {
        EXPECT_EQ(hud::outfit_face(r), faces[r]) << r;
        // The client and the protocol each answer for the same row, and a change to one must be
        // matched in the other.
        EXPECT_EQ(kestrova::protocol::cosmetic_kind_index(r), faces[r]) << r;
    }
    // A row past the end falls back to face 0.
    EXPECT_EQ(hud::outfit_face(200), 0u);
}

// Without an outfit the sprites advance by 161 for each step of the second argument, so 2 adds 322
// and 3 adds 483. The third argument counts only when the last one is true: 5 is added, while 4
// leaves 9961 + 483 unchanged. Outfit row 105 contributes its face, 67.
TEST(CardContents, FaceSprites) {
    EXPECT_EQ(hud::card_face_sprite(std::nullopt, 0, 0, true), 9958u);
    EXPECT_EQ(hud::card_face_sprite(std::nullopt, 2, 5, true), 9958u + 322 + 5);
    EXPECT_EQ(hud::card_face_sprite(std::nullopt, 3, 4, false), 9961u + 483);
    EXPECT_EQ(hud::card_face_sprite(200, 1, 2, true), 9587u);
    EXPECT_EQ(hud::card_face_sprite(105, 1, 2, false), 9655u + 67);
}

// Several items can be held but one is reported, so flags are cleared one at a time to reveal the
// order: Pierce hides Remote.
TEST(CardContents, HeldItemsAndBadges) {
    core::Player p;
    EXPECT_FALSE(hud::held_item(p, 2));
    p.remote = p.pierce = true;
    EXPECT_EQ(hud::held_item(p, 2), core::Item::Pierce);
    p.pierce = false;
    EXPECT_EQ(hud::held_item(p, 2), core::Item::Remote);
    p.remote = false;
    p.powder = true;
    EXPECT_EQ(hud::held_item(p, 2), core::Item::BlackPowder);
    // Black powder is still held here, so Canary is chosen over it.
    p.canary = true;
    EXPECT_EQ(hud::held_item(p, 6), core::Item::Canary);
    EXPECT_EQ(hud::item_icon(core::Item::BlackPowder), 2410u);
    EXPECT_EQ(hud::item_icon(core::Item::Kick), 45u);

    EXPECT_EQ(hud::badge_sprite(4), 2399u);
}

TEST(CardContents, PaintScoresHideAtTheEndAndCountUp) {
    core::Game g = game_of(core::Mode::Paint);
    g.rules.time_secs = 90;
    g.rules.hide_score_at_end = true;
    // This std::get throws unless the new match really carries the paint state, so it also checks
    // the setup.
    std::get<core::PaintState>(g.mode_state).counts[1] = 50;
    g.phase = core::Phase::playing();
    g.round_steps = 90 * 60 - 16 * 60;  // 16 s left
    EXPECT_EQ(hud::score_text(g, 1, 100), "50%");
    g.round_steps += 1;  // 15.98 s left: 16 rounded up, still shown
    EXPECT_EQ(hud::score_text(g, 1, 100), "50%");
    // Exactly 900 steps, 15 s, are left now. The rounded-up seconds drop from 16 to 15 and the
    // score is hidden.
    g.round_steps += 59;
    EXPECT_EQ(hud::score_text(g, 1, 100), "??");
    // Time-up ends the hiding even though the rule is still set. The score counts up as the timer
    // falls from 150 to 60: at 105, 45 of 90 steps have passed, so 50% shows as 25%. Below 60 it
    // stays at the full value.
    g.phase = core::Phase::time_up(150, std::nullopt);
    EXPECT_EQ(hud::score_text(g, 1, 100), "0%");
    g.phase.timer = 105;  // half-way through the count
    EXPECT_EQ(hud::score_text(g, 1, 100), "25%");
    g.phase.timer = 60;
    EXPECT_EQ(hud::score_text(g, 1, 100), "50%");
    g.phase.timer = 10;
    EXPECT_EQ(hud::score_text(g, 1, 100), "50%");
    g.rules.hide_score_at_end = false;
    EXPECT_EQ(hud::score_text(g, 1, 0), "5000%");  // no open cells divides by 1
    EXPECT_EQ(hud::score_text(game_of(core::Mode::Classic), 0, 0), "0");
}

// Slot 4 is outside the four-player match and reads as 0, as does any slot asked about in Classic,
// which has no bags.
TEST(CardContents, GoldCarriedOnlyInGoldRush) {
    core::Game g = game_of(core::Mode::GoldRush);
    std::get<core::GoldRushState>(g.mode_state).bag[2] = 3;
    EXPECT_EQ(hud::carried_gold(g, 2), 3u);
    EXPECT_EQ(hud::carried_gold(g, 4), 0u);
    EXPECT_EQ(hud::carried_gold(game_of(core::Mode::Classic), 2), 0u);
}

namespace {

// Takes the time left instead of the time played. A negative value puts the round past its limit:
// -75 with 90 s gives step 5475. The time left must not exceed the round's length, or the cast to
// unsigned wraps, which is why the 754 s case passes a longer round.
hud::ClockReading read_at(core::Mode mode, std::int64_t steps_left,
                          core::PhaseKind phase = core::PhaseKind::Playing, Lang lang = Lang::En,
                          std::uint16_t secs = 90, bool sudden = false) {
    core::Game g = game_of(mode);
    g.rules.time_secs = secs;
    g.rules.sudden_death = sudden;
    // Just the kind changes; the rest of the phase stays as the new match left it.
    g.phase.kind = phase;
    g.round_steps = static_cast<std::uint32_t>(std::int64_t(secs) * 60 - steps_left);
    return hud::clock_reading(g, lang, false);
}

}  // namespace

// Time left is rounded up, so 30 steps read 0:01 and 601 steps read 0:11, outside the last ten
// seconds. Overtime is rounded down instead: 75 steps past the end read +0:01. Once time is out,
// Playing shows the warning word if sudden death is on and 0:00 if not.
TEST(MatchClock, Readings) {
    using core::Mode;
    using core::PhaseKind;
    using hud::ClockTone;
    struct Case {
        hud::ClockReading got;
        hud::ClockReading want;
    };
    const Case cases[] = {
        {read_at(Mode::Classic, 75 * 60), {"1:15", ClockTone::Cream, false}},
        {read_at(Mode::Classic, 30), {"0:01", ClockTone::Cream, false}},
        {read_at(Mode::Classic, 0), {"0:00", ClockTone::Cream, false}},
        {read_at(Mode::Classic, 10 * 60), {"0:10", ClockTone::Cream, false}},
        {read_at(Mode::Classic, 754 * 60, PhaseKind::Playing, Lang::En, 800),
         {"12:34", ClockTone::Cream, false}},
        {read_at(Mode::Deathmatch, 10 * 60), {"0:10", ClockTone::Red, true}},
        {read_at(Mode::Deathmatch, 10 * 60 + 1), {"0:11", ClockTone::Cream, false}},
        {read_at(Mode::Deathmatch, 10 * 60, PhaseKind::Countdown), {"0:10", ClockTone::Cream, false}},
        {read_at(Mode::GoldRush, 30 * 60), {"0:30", ClockTone::Yellow, true}},
        {read_at(Mode::GoldRush, 31 * 60), {"0:31", ClockTone::Cream, false}},
        {read_at(Mode::GoldRush, 25 * 60, PhaseKind::Playing, Lang::En, 25),
         {"0:25", ClockTone::Yellow, true}},
        {read_at(Mode::Classic, -75, PhaseKind::Overtime), {"+0:01", ClockTone::Red, true}},
        {read_at(Mode::Classic, -3600, PhaseKind::Overtime), {"+1:00", ClockTone::Red, true}},
        {read_at(Mode::Classic, -60, PhaseKind::Playing, Lang::Pt, 90, true),
         {"PERIGO!", ClockTone::Red, true}},
        {read_at(Mode::Classic, -60, PhaseKind::Playing, Lang::En, 90, true),
         {"DANGER!", ClockTone::Red, true}},
        {read_at(Mode::Classic, -60, PhaseKind::Playing, Lang::Es, 90, true),
         {"¡PELIGRO!", ClockTone::Red, true}},
        {read_at(Mode::Classic, -60, PhaseKind::Playing, Lang::En, 90, false),
         {"0:00", ClockTone::Cream, false}},
    };
    // Fields are compared one by one so that a failure names the one that differs along with the
    // row.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].got.text, cases[i].want.text) << i;
        EXPECT_EQ(cases[i].got.tone, cases[i].want.tone) << i;
        EXPECT_EQ(cases[i].got.pulse, cases[i].want.pulse) << i;
    }
}

TEST(MatchClock, CampaignBossHidesAndExitCountdownCountsInYellow) {
    core::Game g = game_of(core::Mode::Classic);
    // The mode and its state are switched by hand and must change together. The reference below is
    // taken after the assignment, since replacing the state's type would leave it dangling.
    g.mode = core::Mode::Campaign;
    g.mode_state = core::LevelState{};
    auto& level = std::get<core::LevelState>(g.mode_state);
    level.boss = core::BossState{};
    EXPECT_EQ(hud::clock_reading(g, Lang::En, false), hud::ClockReading{});
    // With the boss gone, the last argument alone has to keep the clock empty.
    level.boss.reset();
    EXPECT_EQ(hud::clock_reading(g, Lang::En, true), hud::ClockReading{});
    level.exit_countdown = 600;
    EXPECT_EQ(hud::clock_reading(g, Lang::En, true), (hud::ClockReading{"10", hud::ClockTone::Yellow, true}));
    // 541 steps are a little over 9 s and round up to 10. The exit countdown is written without
    // minutes.
    level.exit_countdown = 541;
    EXPECT_EQ(hud::clock_reading(g, Lang::En, true).text, "10");
}

// Red swaps its two shades between steps 14 and 15.
TEST(MatchClock, BlinkAndPulse) {
    EXPECT_EQ(hud::clock_colour(hud::ClockTone::Red, 14), (std::array{1.0f, 0.3f, 0.25f}));
    EXPECT_EQ(hud::clock_colour(hud::ClockTone::Red, 15), (std::array{1.0f, 0.62f, 0.55f}));
    EXPECT_EQ(hud::clock_colour(hud::ClockTone::Yellow, 30), (std::array{1.0f, 0.8f, 0.2f}));
    EXPECT_EQ(hud::clock_colour(hud::ClockTone::Cream, 15), (std::array{1.0f, 0.92f, 0.66f}));
    EXPECT_FLOAT_EQ(hud::badge_scale(false, 0.2f), 1.0f);
    // The values fit a sine of eight times the time: it peaks at pi/16 with 8% extra size. Just
    // past pi/8 the sine is negative and the scale rests at 1 instead of shrinking.
    EXPECT_NEAR(hud::badge_scale(true, 3.14159265f / 16), 1.08f, 1e-5);
    EXPECT_FLOAT_EQ(hud::badge_scale(true, 3.14159265f / 8 + 0.1f), 1.0f);  // resting half
}

TEST(MatchClock, EscapeStageShowsNoClockUntilTheExitCountdown) {
    // Named so that it lives until the end of the test; a temporary would be destroyed on this
    // line.
    const kestrova::testing::FixtureCampaign fixtures;
    const std::optional<std::uint16_t> escape = kestrova::testing::campaign_stage_index("galeria");
    // The index is dereferenced from here on, which is undefined for an empty optional, so the
    // test must stop here.
    ASSERT_TRUE(escape);
    ASSERT_TRUE(std::holds_alternative<core::stage_objective::Fuga>(core::campaign_link().stage(*escape)->objective));
    core::Game g = game_of(core::Mode::Classic);
    g.mode = core::Mode::Campaign;
    core::LevelState level;
    level.stage = *escape;
    g.mode_state = level;
    ASSERT_TRUE(hud::escape_stage(g));
    EXPECT_EQ(hud::clock_reading(g, Lang::En, hud::escape_stage(g)), hud::ClockReading{});
    // The game holds its own copy of the level, so the countdown is set through the game; changing
    // the local would have no effect.
    std::get<core::LevelState>(g.mode_state).exit_countdown = 600;
    EXPECT_EQ(hud::clock_reading(g, Lang::En, hud::escape_stage(g)),
              (hud::ClockReading{"10", hud::ClockTone::Yellow, true}));
    EXPECT_FALSE(hud::escape_stage(game_of(core::Mode::Classic)));
}
