// The results screen's rules: the celebration's curves and confetti, what
// the backdrop lets through, the podium's order and pictures, the
// battle-royale rows, and the option labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/campaign/campaign_results/campaign_results.hpp"
#include "client/hud/cards.hpp"
#include "client/results/rules.hpp"
#include "client/session/placement_text.hpp"
#include "core/game/game.hpp"
#include "engine/render/color.hpp"

namespace {

namespace results = kestrova::client::results;
namespace campaign_results = kestrova::client::campaign_results;
namespace core = kestrova::core;
using kestrova::client::Lang;

// These tests feed fixed ages, slots, standings and languages to the results screen's rules and
// compare each answer with a number or text worked out by hand. Most of the rules are plain
// functions of their arguments, so a test calls them in any order and needs no app or renderer.
// Curves are sampled at their start, in between and after their end, where they must hold still.
// The exceptions are the confetti step, which moves the piece it is given, and the battle-royale
// grouping, which reads a small game built in the test. The texts are checked word for word,
// accents and separators included.
TEST(ResultsCelebration, HeadlineZoomsInAndSettles) {
    struct Case {
        float age, scale;
    };
    // A negative age holds the starting size of 2. The value 0.806 at 0.2 is below the resting
    // size: the headline shrinks past 1 and comes back to it by 0.4.
    const Case cases[] = {{-1, 2}, {0, 2}, {0.2f, 0.806f}, {0.4f, 1}, {3, 1}};
    for (const Case& c : cases) EXPECT_NEAR(results::headline_scale(c.age), c.scale, 1e-3) << c.age;
}

TEST(ResultsCelebration, BalloonPopsWithOvershootAndShrinksAway) {
    struct Case {
        float age, scale;
    };
    // The pop passes full size, about 1.14 at 0.07, before resting at 1. The way out is at half
    // size at 1.41 and reaches 0 by 1.5, then stays there, so an old balloon neither turns
    // negative nor comes back.
    const Case cases[] = {{0, 0.2f}, {0.07f, 1.1382212f}, {0.14f, 1}, {1, 1}, {1.41f, 0.5f}, {1.5f, 0}, {2, 0}};
    for (const Case& c : cases) EXPECT_NEAR(results::balloon_scale(c.age), c.scale, 1e-4) << c.age;
}

TEST(ResultsCelebration, CountUpsReachTheirTargetsWithTheRightWord) {
    const results::CountUp one{" wins", " win", 1};
    const results::CountUp none{" wins", " win", 0};
    const results::CountUp many{" wins", " win", 7};
    // The word follows the number on show, not the target: a target of 1 still reads "0 wins" at
    // the start and takes the singular only once the count arrives.
    EXPECT_EQ(results::count_up_text(one, 0), "0 wins");
    EXPECT_EQ(results::count_up_text(one, 0.9f), "1 win");
    for (const float age : {0.0f, 0.3f, 0.9f, 5.0f}) EXPECT_EQ(results::count_up_text(none, age), "0 wins") << age;
    EXPECT_EQ(results::count_up_text(many, 0.9f), "7 wins");
    EXPECT_EQ(results::count_up_text(many, 0.3f), "5 wins");  // 7 x (1 - (2/3)^3) = 4.93
    // A negative target counts as well and must land on itself.
    EXPECT_EQ(results::count_up_value(-7, 0.9f), -7);
    // The largest int is not representable as a float, which rounds it up to 2147483648.
    // Converting that back to int would overflow, so a finished count has to give the exact
    // target.
    EXPECT_EQ(results::count_up_value(2147483647, 2), 2147483647);
}

TEST(ResultsCelebration, MinersIdleOrCheerAtTheirFrameRates) {
    const results::PodiumMiner idle{148, false, 2};
    const results::PodiumMiner cheer{148, true, 1};
    struct Case {
        float age;
        std::uint64_t idle_sprite, cheer_sprite;
        float hop;
    };
    // Columns are age, idle picture, cheering picture and hop. The cheer has six pictures, 54 to
    // 59 past the base, each lasting slightly over 0.1: age 0.53 shows the sixth, 59, and 0.64 is
    // back at 54. The idle strip runs slower, only at its second picture by 0.22. A negative age
    // shows the first picture of either.
    const Case cases[] = {
        {-0.5f, 148, 148 + 54, 0}, {0, 148, 148 + 54, 0},       {0.11f, 148, 148 + 55, -2.5f},
        {0.22f, 149, 148 + 56, -5}, {0.35f, 150, 148 + 57, -4}, {0.43f, 150, 148 + 58, 0.5f},
        {0.53f, 151, 148 + 59, 0},  {0.64f, 152, 148 + 54, 0},  {1.24f, 148, 148 + 59, 0},
    };
    // A layer of one picture (a race figure's face or hat) hops with the rest.
    const results::PodiumMiner hat{9954, true, 1, true};
    // All three figures are read at the same age, so the hat must carry the cheering miner's
    // offset at every sample while its own picture stays 9954. The idle miner never leaves offset
    // 0.
    for (const Case& c : cases) {
        EXPECT_EQ(results::miner_frame(hat, c.age).sprite, 9954u) << c.age;
        EXPECT_EQ(results::miner_frame(hat, c.age).offset, c.hop) << c.age;
        EXPECT_EQ(results::miner_frame(idle, c.age).sprite, c.idle_sprite) << c.age;
        EXPECT_EQ(results::miner_frame(idle, c.age).offset, 0) << c.age;
        EXPECT_EQ(results::miner_frame(cheer, c.age).sprite, c.cheer_sprite) << c.age;
        EXPECT_EQ(results::miner_frame(cheer, c.age).offset, c.hop) << c.age;
    }
}

TEST(ResultsCelebration, ConfettiStartFromTheSeedsFallAndWrap) {
    // Piece 0 gets the bare base of each formula, because its seed adds nothing: x 0, y -10,
    // speeds -20 and 30, spin -6.
    const results::ConfettoStart first = results::confetto_start(0);
    EXPECT_EQ(first.piece.pos[0], 0);
    EXPECT_EQ(first.piece.pos[1], -10);
    EXPECT_EQ(first.piece.vel[0], -20);
    EXPECT_EQ(first.piece.vel[1], 30);
    EXPECT_EQ(first.piece.spin, -6);
    // There are six colours, taken in turn by index, so the seventh piece repeats the first one's.
    const std::uint32_t colours[] = {0xFF5959, 0xFFD64D, 0x66E680, 0x66A6FF, 0xE680FF, 0xFFFFFF, 0xFF5959};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(results::confetto_start(i).colour, colours[i]) << i;
    // The second piece: a = 0x9E3779B1.
    const results::ConfettoStart second = results::confetto_start(1);
    // Each property takes its own byte of the seed as a fraction of 255. The lowest byte, 0xB1 =
    // 177, gives x = 480 x 177 / 255, about 333.2. The next, 0x79 = 121, lifts the start to about
    // -66.9, and the top one, 0x9E = 158, makes the fall speed about 54.8.
    EXPECT_NEAR(second.piece.pos[0], 480.0f * 0xB1 / 255, 1e-3);
    EXPECT_NEAR(second.piece.pos[1], -10 - 120.0f * 0x79 / 255, 1e-3);
    EXPECT_NEAR(second.piece.vel[1], 30 + 40.0f * 0x9E / 255, 1e-3);

    results::Confetto falling{{10, 300.5f}, {0, 30}, 1};
    results::step_confetto(falling, 0.05f, 0);
    EXPECT_NEAR(falling.pos[1], 302 - 330, 1e-4);  // 301 + 1.5 and straight back up by 330
    // The lower edge is inclusive: 299.5 + 30 x 0.05 lands exactly on 301 and already wraps, to
    // 301 - 330 = -29. Subtracting a fixed distance, rather than resetting to a fixed height,
    // keeps how far each piece had overshot.
    results::Confetto at301{{10, 301 - 1.5f}, {0, 30}, 1};
    results::step_confetto(at301, 0.05f, 0);
    EXPECT_NEAR(at301.pos[1], -29, 1e-4);
}

TEST(ResultsOverlay, BackdropDarkensAsItsDesignedOpacityDoes) {
    using kestrova::engine::render::linear_to_srgb;
    using kestrova::engine::render::srgb_to_linear;
    // This is the alpha to blend with in linear light so that the result looks like the designed
    // opacity in sRGB. For a dark backdrop it has to be higher than the designed number.
    const float a = kestrova::client::ui::linear_light_alpha(results::kOverlayBackdrop, results::kOverlayOpacity);
    EXPECT_GT(a, 0.96f);
    EXPECT_LT(a, 0.99f);
    // What shows through over a bright, a mid and a dark arena, blended in
    // linear light, against the sRGB blend the screen is designed with.
    for (const float under : {1.0f, 0.5f, 0.2f}) {
        // One channel of the backdrop colour stands for all, as the arena values tried are greys.
        const float c = results::kOverlayBackdrop[1];
        const float shown = linear_to_srgb(a * srgb_to_linear(c) + (1 - a) * srgb_to_linear(under));
        const float designed = results::kOverlayOpacity * c + (1 - results::kOverlayOpacity) * under;
        EXPECT_NEAR(shown, designed, 0.05f) << under;
        // Blending with the unconverted 0.91 lets too much through: over white, 0.09 of linear
        // light alone encodes to about 0.33 in sRGB, where the design adds only 0.09. The
        // converted alpha must at least halve that error. Over the dark arena the gap is smaller,
        // so just the closeness above is required there.
        const float plain = linear_to_srgb(0.91f * srgb_to_linear(c) + 0.09f * srgb_to_linear(under));
        if (under >= 0.5f) {
            EXPECT_GT(plain - designed, 0.06f) << "the same number in linear light shows far more";
            EXPECT_LT(std::abs(shown - designed), (plain - designed) / 2) << under;
        }
    }
}

TEST(ResultsPodium, OrderHeightsAndWidths) {
    EXPECT_EQ(results::podium_order(1), (std::vector<std::size_t>{0}));
    // The result holds standings indices from left to right. The runner-up stands left of the
    // winner, third goes to the right and fourth after it, while a lone winner has no neighbour.
    EXPECT_EQ(results::podium_order(2), (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(results::podium_order(3), (std::vector<std::size_t>{1, 0, 2}));
    EXPECT_EQ(results::podium_order(4), (std::vector<std::size_t>{1, 0, 2, 3}));
    EXPECT_EQ(results::block_height(1), 34);
    EXPECT_EQ(results::block_height(2), 24);
    EXPECT_EQ(results::block_height(3), 16);
    EXPECT_EQ(results::block_height(4), 10);
    EXPECT_EQ(results::podium_row_width(true, true, false, false), 222);
    EXPECT_EQ(results::podium_row_width(true, false, true, true), 236);
    // With the first flag off and the second on, the third flag alone leaves the width at 250.
    // Adding the fourth to it brings 26 more.
    EXPECT_EQ(results::podium_row_width(false, true, false, false), 250);
    EXPECT_EQ(results::podium_row_width(false, true, true, false), 250);
    EXPECT_EQ(results::podium_row_width(false, true, true, true), 276);
}

TEST(ResultsPodium, PicturesByWhatTheSlotWears) {
    EXPECT_EQ(results::podium_miner_sprite(std::nullopt, 2), 148u + 68 * 2);
    // Each miner colour takes a block of 68 pictures. Slot 9 has no block of its own and uses the
    // same one as 3, so the lookup can't run on into unrelated pictures.
    EXPECT_EQ(results::podium_miner_sprite(std::nullopt, 9), 148u + 68 * 3);
    EXPECT_EQ(results::podium_miner_sprite(5, 0), 4963u + 68 * 5);
    // An unknown outfit falls back to the first outfit's block instead of reaching 200 blocks
    // further.
    EXPECT_EQ(results::podium_miner_sprite(200, 0), 4963u);
    // Without an outfit the row shows the face the slot's HUD card showed.
    EXPECT_EQ(results::list_portrait_sprite(std::nullopt, 1), kestrova::client::hud::card_face_sprite(std::nullopt, 1, 0, true));
    EXPECT_EQ(results::list_portrait_sprite(60, 1), 9587u + 60);
    EXPECT_EQ(results::celebration_sprite(200), 9749u);
    // A name that matches no emote still yields a picture, so the row is never left without an
    // icon.
    EXPECT_EQ(results::emote_icon_sprite("no such emote"), 9785u);
}

TEST(ResultsTexts, SubtitlesStatisticsAndOptionLabels) {
    EXPECT_EQ(results::subtitle_text(core::Mode::Classic, Lang::En), "Classic - final");
    EXPECT_EQ(results::subtitle_text(core::Mode::Classic, Lang::Pt), "Clássico - fim");
    EXPECT_EQ(results::subtitle_text(core::Mode::Classic, Lang::Es), "Clásico - fin");
    EXPECT_EQ(results::subtitle_text(core::Mode::GoldRush, Lang::Es), "Fiebre del oro - fin");
    // The six counters all differ, so a text that reads the wrong field can't pass by chance.
    // Deathmatch leaves the gold out, and the gold rush leaves out both kinds of KO.
    core::Standing row;
    row.kills = 3;
    row.deaths = 1;
    row.self_kills = 2;
    row.gold_carried = 4;
    row.gold_picked = 9;
    row.gold_spilled = 5;
    EXPECT_EQ(results::podium_stats_text(core::Mode::Deathmatch, Lang::En, row), "KOs 3 · deaths 1 · self-KOs 2");
    EXPECT_EQ(results::podium_stats_text(core::Mode::GoldRush, Lang::Es, row),
              "en la bolsa 4 · recogidas 9 · perdidas 5 · muertes 1");

    using Codes = std::vector<std::uint8_t>;
    // Without progress the answer is codes 1 and 2, whatever the flag would add.
    EXPECT_EQ(campaign_results::rush_option_codes(std::nullopt, true), (Codes{1, 2}));
    EXPECT_EQ(campaign_results::rush_option_codes(campaign_results::RushProgress{1, 3}, false), (Codes{1, 2}));
    // Code 0 replaces 1 only when there is progress short of its total and the flag is set. At 3
    // of 3 nothing is left to go on to, and code 3 stands alone.
    EXPECT_EQ(campaign_results::rush_option_codes(campaign_results::RushProgress{1, 3}, true), (Codes{0, 2}));
    EXPECT_EQ(campaign_results::rush_option_codes(campaign_results::RushProgress{3, 3}, true), (Codes{3}));
}

TEST(ResultsBattleRoyale, RankLabelsPlacementsAndTimes) {
    // The last two digits are looked at before the last one: 11, 12 and 13 take "th" although 1, 2
    // and 3 don't, while 21, 22 and 101 follow their last digit again.
    const std::pair<std::uint32_t, const char*> suffixes[] = {{1, "st"},  {2, "nd"},  {3, "rd"}, {4, "th"},
                                                              {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                              {22, "nd"}, {101, "st"}};
    for (const auto& [n, s] : suffixes) EXPECT_EQ(kestrova::client::session::ordinal_suffix(n), s) << n;
    EXPECT_EQ(results::rank_label(Lang::En, 11), "11th");
    EXPECT_EQ(results::rank_label(Lang::Pt, 11), "11º");
    EXPECT_EQ(kestrova::client::session::placement_text(Lang::En, 11, 12), "You placed 11th of 12");
    EXPECT_EQ(kestrova::client::session::placement_text(Lang::Pt, 11, 12), "Você ficou em 11º de 12");
    EXPECT_EQ(kestrova::client::session::placement_text(Lang::Es, 11, 12), "Quedaste 11º de 12");
    EXPECT_EQ(results::team_placement_text(Lang::En, 7, 8), "Your team placed 7th of 8");
    EXPECT_EQ(results::team_placement_text(Lang::Es, 7, 8), "Tu equipo quedó 7º de 8");
    // Times come in steps, 60 to the second, and part seconds are dropped: 3599 steps are 59.98 s
    // and read 0:59, and 7325 are 122 whole seconds, 2:02.
    EXPECT_EQ(results::br_stats_text(Lang::En, 2, 3599), "2 KOs  ·  0:59");
    EXPECT_EQ(results::br_stats_text(Lang::En, 0, 3600), "0 KOs  ·  1:00");
    EXPECT_EQ(results::br_stats_text(Lang::Pt, 5, 7325), "5 abates  ·  2:02");
}

TEST(ResultsBattleRoyale, ShownEntriesKeepTheLocalOne) {
    using Shown = std::vector<std::size_t>;
    // Arguments are the number of entries, the room for them and the local player's index. Index
    // 10 lies outside the first eight, so it takes the last place and entry 7 gives way; the list
    // never grows beyond its room.
    EXPECT_EQ(results::shown_entries(12, 8, 10), (Shown{0, 1, 2, 3, 4, 5, 6, 10}));
    EXPECT_EQ(results::shown_entries(12, 8, 3), (Shown{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(results::shown_entries(12, 8, std::nullopt), (Shown{0, 1, 2, 3, 4, 5, 6, 7}));
    // Index 6 is the first one past a room of six, the closest case in which the swap is needed.
    EXPECT_EQ(results::shown_entries(8, 6, 6), (Shown{0, 1, 2, 3, 4, 6}));
    EXPECT_EQ(results::shown_entries(3, 8, 2), (Shown{0, 1, 2}));
}

TEST(ResultsBattleRoyale, TeamsGroupInStandingsOrderAndPortraitsFollowTheTeam) {
    core::Game game;
    game.mode = core::Mode::BattleRoyale;
    core::BrState br;
    br.team_size = 2;
    game.mode_state = br;
    // Slots 0 and 1 form team 0, and slots 2 and 3 form team 1.
    for (std::uint8_t s = 0; s < 4; ++s) {
        core::Player p;
        p.slot = s;
        p.team = s / 2;
        game.players.push_back(p);
    }
    auto row = [](std::uint8_t slot, std::uint32_t step, std::uint16_t kills, std::uint8_t place) {
        core::Standing s;
        s.slot = slot;
        s.last_step = step;
        s.kills = kills;
        s.placement = place;
        return s;
    };
    // The rows are in standings order with the teams interleaved, and slot 3 comes before its
    // teammate 2. That tells the order of the teams apart from the order within a team.
    const std::vector<core::Standing> rows{row(3, 900, 1, 1), row(0, 700, 2, 2), row(2, 500, 4, 1), row(1, 600, 0, 2)};
    const std::vector<results::TeamResult> teams = results::team_results(game, rows);
    ASSERT_EQ(teams.size(), 2u);
    // A team ranks by its best-placed row, so team 1 leads. Members are listed by slot, the step
    // is the latest of the two (900 over 500), the kills add up (1 + 4 = 5), and the last two
    // values are the team and its place.
    EXPECT_EQ(teams[0], (results::TeamResult{{2, 3}, 900, 5, 1, 1}));
    EXPECT_EQ(teams[1], (results::TeamResult{{0, 1}, 700, 2, 0, 2}));
    // Member 1 of team 1: ((1 + 2 x 0) & 3) << 3 | 1.
    EXPECT_EQ(results::slot_portrait_sprite(game, std::nullopt, 3), 2324u + (1u << 3 | 1));
    EXPECT_EQ(results::slot_portrait_sprite(game, std::nullopt, 0), 2324u);
    // An outfit decides the portrait by itself, and team and member no longer matter.
    EXPECT_EQ(results::slot_portrait_sprite(game, 3, 0), 9587u + 3);
    game.mode = core::Mode::Classic;
    // The mode alone switches the team rule off, even with the battle-royale state still in the
    // game: slot 3 is simply 2324 + 3.
    EXPECT_EQ(results::slot_portrait_sprite(game, std::nullopt, 3), 2327u);
}

}  // namespace
