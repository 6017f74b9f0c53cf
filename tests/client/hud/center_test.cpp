// The centre message: what each phase and mode says, its colour, and the
// pop-in scale.
#include "client/hud/center.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/records/match.hpp"
#include "client/session/placement_text.hpp"
#include "core/arena/setup.hpp"
#include "core/game/game.hpp"
#include "core/modes/br_placement.hpp"

namespace hud = kestrova::client::hud;
namespace core = kestrova::core;
namespace session = kestrova::client::session;
using kestrova::client::Lang;

namespace {

// Checks the centre message outside the campaign: countdown, GO!, battle royale news, placement,
// paint notices, round results, colours and the pop-in scale. A helper makes a match for one mode,
// and each test sets the phase, the step counter and the mode's state directly before reading the
// text in one or more languages. Many cases sit on both sides of a boundary, so changing a
// duration or a comparison in the message rules shows up as a failure at an exact step.
session::Match match_of(core::Mode mode, std::uint8_t players = 4, std::uint8_t bots = 3) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.bots = bots;
    session::Match m;
    m.game = core::new_match(setup, 7);
    // Both mixes used here, 4 with 3 bots and 8 with 7, leave one local player, whose placement is
    // read from slot 0.
    m.local_players = players - bots;
    return m;
}

std::string say(const session::Match& m, Lang lang = Lang::En) { return hud::center_message(m, lang).text; }

}  // namespace

TEST(CenterMessage, CountdownCountsDownAndNamesLaterRounds) {
    session::Match m = match_of(core::Mode::Classic);
    m.game.round = 1;
    struct Case {
        std::uint16_t timer;
        const char* text;
    };
    // The digit is the timer divided by 60, rounded up: 121 gives 3, 120 gives 2, and 1 still
    // gives 1, so 0 is never shown in this range.
    for (const Case c :
         {Case{180, "3"}, Case{121, "3"}, Case{120, "2"}, Case{61, "2"}, Case{60, "1"}, Case{1, "1"}}) {
        m.game.phase = core::Phase::countdown(c.timer);
        EXPECT_EQ(say(m), c.text) << c.timer;
    }
    // From here the round number gets a line of its own above the digit; round 1 showed the digit
    // alone.
    m.game.round = 2;
    m.game.phase = core::Phase::countdown(180);
    EXPECT_EQ(say(m, Lang::Pt), "Rodada 2\n3");
    EXPECT_EQ(say(m, Lang::En), "Round 2\n3");
    EXPECT_EQ(say(m, Lang::Es), "Ronda 2\n3");
}

TEST(CenterMessage, GoForTheFirst45StepsInGold) {
    session::Match m = match_of(core::Mode::Deathmatch);
    m.game.phase = core::Phase::playing();
    m.game.round_steps = 44;
    const hud::CenterReading r = hud::center_message(m, Lang::En);
    EXPECT_EQ(r.text, "GO!");
    EXPECT_EQ(r.tone, hud::CenterTone::Gold);
    EXPECT_EQ(say(m, Lang::Pt), "VAI!");
    EXPECT_EQ(say(m, Lang::Es), "¡YA!");
    // Steps 0 to 44 make the 45, so 45 itself is already blank.
    m.game.round_steps = 45;
    EXPECT_EQ(say(m), "");
}

TEST(CenterMessage, BattleRoyaleTruceGoAndZoneNews) {
    session::Match m = match_of(core::Mode::BattleRoyale, 8, 7);
    auto* br = core::mode_as<core::BrState>(m.game);
    ASSERT_NE(br, nullptr);
    // Replaces the zone schedule with two stages, so the zone times tested below are the ones set
    // here.
    br->stages.assign(2, core::ZoneStage{});
    br->stages[0].reveal = 1000;
    br->stages[0].shrink_start = 1500;
    br->stages[1].reveal = 2000;
    br->stages[1].shrink_start = 2500;
    br->stages[1].shrink_end = 4000;
    m.game.phase = core::Phase::playing();
    struct Case {
        std::uint32_t t;
        const char* text;
    };
    // The truce lasts 300 steps and counts down rounded up: at 59, 241 steps remain and read 5; at
    // 60, 240 remain and read 4. GO! then runs 45 steps from 300, not from 0. Zone notices last
    // 120 steps, as from 1000 to 1119. The end of the last stage's shrink at 4000 brings the final
    // zone, and the danger notice comes at 7000.
    for (const Case c :
         {Case{0, "TRUCE\n5"}, Case{59, "TRUCE\n5"}, Case{60, "TRUCE\n4"}, Case{299, "TRUCE\n1"},
          Case{300, "GO!"}, Case{344, "GO!"}, Case{345, ""}, Case{1000, "NEW ZONE!"}, Case{1119, "NEW ZONE!"},
          Case{1120, ""}, Case{1500, "THE GAS IS CLOSING IN!"}, Case{2100, "NEW ZONE!"},
          Case{4000, "FINAL ZONE!"}, Case{4119, "FINAL ZONE!"}, Case{4120, ""}, Case{7000, "DANGER!"},
          Case{7119, "DANGER!"}, Case{7120, ""}}) {
        m.game.round_steps = c.t;
        EXPECT_EQ(say(m), c.text) << c.t;
    }
    // GO! is white here, while deathmatch shows it in gold.
    m.game.round_steps = 300;
    EXPECT_EQ(hud::center_message(m, Lang::En).tone, hud::CenterTone::White);
    m.game.round_steps = 4000;
    EXPECT_EQ(say(m, Lang::Pt), "ZONA FINAL!");
    m.game.round_steps = 7000;
    EXPECT_EQ(say(m, Lang::Es), "¡PELIGRO!");
}

TEST(CenterMessage, FallenBattleRoyalePlayerReadsThePlacementForAWhile) {
    session::Match m = match_of(core::Mode::BattleRoyale, 8, 7);
    auto* br = core::mode_as<core::BrState>(m.game);
    ASSERT_NE(br, nullptr);
    m.game.phase = core::Phase::playing();
    m.game.round_steps = 200;
    // Five players fell after the local one: it placed 3rd of 8.
    br->eliminated.assign(8, std::nullopt);
    br->eliminated[0] = 100;
    // Slots 3 to 7 hold 50, below the 100 of slot 0, and rank behind it. Slots 1 and 2 have no
    // entry, so they are still in and rank ahead: 2 + 1 = 3rd.
    for (std::size_t s = 3; s < 8; ++s) br->eliminated[s] = 50;
    m.game.players[0].alive = false;
    // The truce is still on at step 200, so this also shows that a recent death puts the placement
    // before the truce count.
    m.game.players[0].dead_steps = 150;
    const std::uint8_t place = core::br_placement(*br, 0);
    EXPECT_EQ(place, 3);
    EXPECT_EQ(say(m), session::placement_text(Lang::En, place, 8));
    // By now the placement has given way. 300 - 200 leaves 100 steps of truce, which rounds up to
    // 2.
    m.game.players[0].dead_steps = 200;
    EXPECT_EQ(say(m), "TRUCE\n2");
}

TEST(CenterMessage, PlacementTextInThreeLanguages) {
    EXPECT_EQ(session::placement_text(Lang::En, 3, 8), "You placed 3rd of 8");
    EXPECT_EQ(session::placement_text(Lang::Pt, 3, 8), "Você ficou em 3º de 8");
    EXPECT_EQ(session::placement_text(Lang::Es, 3, 8), "Quedaste 3º de 8");
    // The first element is spelled as a pair so that the list's type can be deduced from it. 11,
    // 12, 13 and 111 take "th" despite their last digit, while 21 and 22 follow it again.
    for (const auto& [n, suffix] : {std::pair{1u, "st"},
                                    {2u, "nd"},
                                    {3u, "rd"},
                                    {4u, "th"},
                                    {11u, "th"},
                                    {12u, "th"},
                                    {13u, "th"},
                                    {21u, "st"},
                                    {22u, "nd"},
                                    {111u, "th"}})
        EXPECT_EQ(session::ordinal_suffix(n), suffix) << n;
}

TEST(CenterMessage, PaintHiddenScoreOvertimeAndTimeUp) {
    session::Match m = match_of(core::Mode::Paint);
    m.game.rules.time_secs = 90;
    m.game.rules.hide_score_at_end = true;
    m.game.phase = core::Phase::playing();
    // Steps in the 90 seconds: 5400.
    const std::uint32_t limit = 90 * 60;
    struct Case {
        std::uint32_t left;  // steps
        const char* text;
    };
    // Cases give the steps left, not the steps played. The notice starts with 15 seconds left and
    // lasts 120 steps: 13 * 60 + 1 left is its last step, 13 * 60 is blank.
    for (const Case c :
         {Case{16 * 60, ""}, Case{15 * 60, "SCORE HIDDEN!"}, Case{14 * 60 + 1, "SCORE HIDDEN!"},
          Case{13 * 60 + 1, "SCORE HIDDEN!"}, Case{13 * 60, ""}}) {
        m.game.round_steps = limit - c.left;
        EXPECT_EQ(say(m), c.text) << c.left;
    }
    m.game.round_steps = limit - 15 * 60;
    EXPECT_EQ(say(m, Lang::Pt), "PLACAR ESCONDIDO!");
    EXPECT_EQ(say(m, Lang::Es), "¡MARCADOR OCULTO!");

    m.game.phase = core::Phase::overtime();
    // The step counter keeps running past the limit, and overtime's notice covers the first 90
    // steps beyond it.
    m.game.round_steps = limit + 89;
    EXPECT_EQ(say(m), "OVERTIME!");
    EXPECT_EQ(hud::center_message(m, Lang::En).tone, hud::CenterTone::Red);
    EXPECT_EQ(say(m, Lang::Pt), "PRORROGAÇÃO!");
    m.game.round_steps = limit + 90;
    EXPECT_EQ(say(m), "");

    m.game.phase = core::Phase::time_up(60, std::nullopt);
    EXPECT_EQ(say(m, Lang::Pt), "TEMPO!");
    EXPECT_EQ(say(m, Lang::Es), "¡TIEMPO!");
}

TEST(CenterMessage, RoundWinnerInTheSlotColourAndDraw) {
    session::Match m = match_of(core::Mode::Classic);
    // The winner is a slot number, and slot 1 is named by its colour. An empty winner, further
    // down, means a draw.
    m.game.phase = core::Phase::round_over(120, std::uint8_t{1});
    EXPECT_EQ(say(m, Lang::Pt), "Azul venceu\na rodada!");
    EXPECT_EQ(say(m, Lang::En), "Blue wins\nthe round!");
    EXPECT_EQ(say(m, Lang::Es), "¡Azul gana\nla ronda!");
    const hud::CenterReading r = hud::center_message(m, Lang::En);
    // Must hold before the colour is worked out, since the winner's slot is what picks it.
    ASSERT_EQ(r.tone, hud::CenterTone::Winner);
    const auto c = hud::center_colour(r.tone, r.winner);
    // The slot's colour moved 30 % of the way to white: red goes from 0.24 to 0.24 + 0.228 =
    // 0.468.
    EXPECT_NEAR(c[0], 0.24f + 0.76f * 0.3f, 1e-5f);
    EXPECT_NEAR(c[1], 0.47f + 0.53f * 0.3f, 1e-5f);
    EXPECT_NEAR(c[2], 0.86f + 0.14f * 0.3f, 1e-5f);

    m.game.phase = core::Phase::round_over(120, std::nullopt);
    EXPECT_EQ(say(m, Lang::En), "Draw!");
    EXPECT_EQ(say(m, Lang::Pt), "Empate!");
    EXPECT_EQ(say(m, Lang::Es), "¡Empate!");
}

TEST(CenterMessage, PopInScale) {
    EXPECT_FLOAT_EQ(hud::pop_in_scale(0), 1.8f);
    // The scale starts large, dips below full size, then settles at exactly 1 by 0.35 and stays
    // there. The dip is checked loosely, the ends as equal floats.
    EXPECT_NEAR(hud::pop_in_scale(0.19f), 0.86f, 0.01f);
    EXPECT_FLOAT_EQ(hud::pop_in_scale(0.35f), 1.0f);
    EXPECT_FLOAT_EQ(hud::pop_in_scale(3.0f), 1.0f);
}
