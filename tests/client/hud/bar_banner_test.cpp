// The paint bar's segments and the map banner's text, fade and place.
#include <gtest/gtest.h>

#include "client/custom_meta.hpp"
#include "client/hud/banner.hpp"
#include "client/hud/paint_bar.hpp"
#include "core/arena/setup.hpp"
#include "core/game/game.hpp"

namespace hud = kestrova::client::hud;
namespace core = kestrova::core;
using kestrova::client::Lang;

namespace {

// Checks two readings of the match display, the paint bar and the map banner, as plain values
// computed from a game, with no window or program running. Each test makes a new match, writes the
// phase, counts or map it needs straight into it, and compares the returned widths, alpha and
// text. The matches have one human and bots for the rest, so at least one player must be asked
// for.
core::Game banner_game(core::Mode mode, std::uint8_t players = 2) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.bots = std::uint8_t(players - 1);
    return core::new_match(setup, 3);
}

}  // namespace

TEST(PaintBar, SegmentsAreTheTeamsSharesOfTheView) {
    core::Game g = banner_game(core::Mode::Paint);
    g.phase = core::Phase::playing();
    auto& paint = std::get<core::PaintState>(g.mode_state);
    paint.counts = {30, 20, 40, 10};  // the last two teams are not playing
    // The bar is 16 wide for each of the 13 columns in view, 208 in all. With 100 cells to paint,
    // 30 cells give 30 / 100 * 208 = 62.4 and 20 give 41.6. The match has two players, so the
    // counts of 40 and 10 add nothing.
    const hud::PaintBarReading r = hud::paint_bar(g, 13, 100);
    EXPECT_TRUE(r.shown);
    EXPECT_FLOAT_EQ(r.widths[0], 62.4f);
    EXPECT_FLOAT_EQ(r.widths[1], 41.6f);
    EXPECT_EQ(r.widths[2], 0.0f);
    EXPECT_EQ(r.widths[3], 0.0f);
    // A layout with nothing to paint divides by one.
    paint.counts = {1, 0, 0, 0};
    // With 0 cells to paint the divisor becomes 1, so a count of 1 fills the whole 208.
    EXPECT_FLOAT_EQ(hud::paint_bar(g, 13, 0).widths[0], 208.0f);
    EXPECT_FALSE(hud::paint_bar(banner_game(core::Mode::Classic), 13, 100).shown);
}

TEST(PaintBar, HiddenScoreEmptiesTheBarAndGrowsItBack) {
    core::Game g = banner_game(core::Mode::Paint);
    g.rules.time_secs = 90;
    g.rules.hide_score_at_end = true;
    // The two teams hold all 100 cells between them, so the summed widths equal the length of bar
    // shown, up to 15 * 16 = 240.
    std::get<core::PaintState>(g.mode_state).counts = {50, 50, 0, 0};
    const std::uint32_t limit = 90 * 60;
    // Takes the game by reference, so each call reads the phase and step count the loop has just
    // written.
    const auto total = [&] {
        const auto w = hud::paint_bar(g, 15, 100).widths;
        return w[0] + w[1] + w[2] + w[3];
    };
    struct Case {
        core::Phase phase;
        std::uint32_t steps;
        float total;
    };
    // The bar is full with 16 s left and empty from exactly 15 s left, through overtime. Once time
    // is up it grows back as the timer falls from 150 to 60, by (150 - timer) / 90 of its length:
    // at 105 that is 45 / 90 * 240 = 120. Below 60 it stays full.
    const Case cases[] = {
        {core::Phase::playing(), limit - 16 * 60, 240},
        {core::Phase::playing(), limit - 15 * 60, 0},
        {core::Phase::overtime(), limit + 30, 0},
        {core::Phase::time_up(150, std::nullopt), limit, 0},
        {core::Phase::time_up(105, std::nullopt), limit, 120},
        {core::Phase::time_up(60, std::nullopt), limit, 240},
        {core::Phase::time_up(1, std::nullopt), limit, 240},
    };
    for (const Case& c : cases) {
        g.phase = c.phase;
        g.round_steps = c.steps;
        EXPECT_FLOAT_EQ(total(), c.total) << int(c.phase.kind) << " " << c.phase.timer << " " << c.steps;
    }
    // The cut falls inside a segment: the first team's share is whole, the
    // second team's is cut where the shown length ends.
    g.phase = core::Phase::time_up(120, std::nullopt);
    const auto w = hud::paint_bar(g, 15, 100).widths;
    EXPECT_FLOAT_EQ(w[0], 80.0f);
    EXPECT_FLOAT_EQ(w[1], 0.0f);
    // At 75 the shown length is 75 / 90 * 240 = 200: the first team's 120 fits whole and 80 is
    // left for the second.
    g.phase = core::Phase::time_up(75, std::nullopt);
    EXPECT_FLOAT_EQ(hud::paint_bar(g, 15, 100).widths[1], 80.0f);
}

TEST(MapBanner, FadesOutOverTheCountdownAndNeverShowsInBattleRoyale) {
    core::Game g = banner_game(core::Mode::Classic);
    g.trick = core::Trick::Galeria;
    g.round = 1;
    struct Case {
        std::uint16_t timer;
        float alpha;
    };
    // Alpha is (timer - 90) / 20, held between 0 and 1: 110 gives 1, 100 gives 0.5 and 91 gives
    // 0.05. From 90 down the text is empty as well, not just transparent.
    for (const Case c :
         {Case{180, 1}, Case{110, 1}, Case{100, 0.5f}, Case{91, 0.05f}, Case{90, 0}, Case{1, 0}}) {
        g.phase = core::Phase::countdown(c.timer);
        const hud::BannerReading r = hud::map_banner(g, Lang::En, nullptr, nullptr, false);
        EXPECT_NEAR(r.alpha, c.alpha, 1e-5f) << c.timer;
        EXPECT_EQ(r.text, c.alpha > 0 ? "Gallery" : "") << c.timer;
    }
    g.phase = core::Phase::countdown(150);
    EXPECT_EQ(hud::map_banner(g, Lang::Pt, nullptr, nullptr, false).text, "Galeria");
    EXPECT_EQ(hud::map_banner(g, Lang::Es, nullptr, nullptr, false).text, "Galería");
    EXPECT_EQ(hud::map_banner(g, Lang::En, nullptr, nullptr, false).margin_top, 16.0f);
    g.round = 2;
    // From the first round to the second the banner moves down, from a margin of 16 to 30.
    EXPECT_EQ(hud::map_banner(g, Lang::En, nullptr, nullptr, false).margin_top, 30.0f);
    g.phase = core::Phase::playing();
    EXPECT_EQ(hud::map_banner(g, Lang::En, nullptr, nullptr, false).alpha, 0.0f);

    core::Game br = banner_game(core::Mode::BattleRoyale, 8);
    // At timers of 180 and 120 the other modes would show the banner in full, so the empty reading
    // comes from the mode and not from the fade.
    for (const core::Phase phase :
         {core::Phase::countdown(180), core::Phase::countdown(120), core::Phase::playing()}) {
        br.phase = phase;
        const hud::BannerReading r = hud::map_banner(br, Lang::En, nullptr, nullptr, false);
        EXPECT_EQ(r.alpha, 0.0f);
        EXPECT_EQ(r.text, "");
    }
}

TEST(MapBanner, NamesEveryArenaAndCommunityMaps) {
    core::Game g = banner_game(core::Mode::Deathmatch);
    g.phase = core::Phase::countdown(170);
    // Names stand in the order of the Trick values, because the loop uses the value as the index.
    // The loop's bound is kTrickCount, so a new arena needs its name added here at the matching
    // place.
    const char* english[] = {"Gallery",   "Powder Store", "Crystal Grotto", "Crusher Plant", "Propped Mine",
                             "Rail Spur", "Cage Shaft",   "Hot Springs",    "Flooded Grotto"};
    for (int t = 0; t < core::kTrickCount; ++t) {
        g.trick = core::Trick(t);
        EXPECT_EQ(hud::map_banner(g, Lang::En, nullptr, nullptr, false).text, english[t]) << t;
    }
    g.trick = core::Trick::Alagada;
    EXPECT_EQ(hud::map_banner(g, Lang::Es, nullptr, nullptr, false).text, "Gruta Inundada");

    // The ids differ in their first byte so that they are separate keys: one with a name, one left
    // out of the names and one whose name is empty.
    core::MapId known, unknown, blank;
    known.bytes[0] = 1;
    unknown.bytes[0] = 2;
    blank.bytes[0] = 3;
    kestrova::client::custom_meta::CustomMeta meta;
    meta.names[known] = "Túnel do Zé";
    meta.names[blank] = "";
    struct Case {
        core::MapId id;
        Lang lang;
        const char* text;
    };
    // A stored name is shown as it is, an empty one included; only an id with no entry gets the
    // general wording in the player's language. The custom choice also wins over the trick still
    // set from above.
    for (const Case& c : {Case{known, Lang::En, "Túnel do Zé"}, Case{unknown, Lang::Pt, "Mapa da comunidade"},
                          Case{unknown, Lang::En, "Community map"},
                          Case{unknown, Lang::Es, "Mapa de la comunidad"}, Case{blank, Lang::En, ""}}) {
        g.map_choice = core::map_choice::Custom{c.id};
        const hud::BannerReading r = hud::map_banner(g, c.lang, &meta, nullptr, false);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.alpha, 1.0f);  // an empty name still fades as usual
    }
    g.map_choice = core::map_choice::Custom{unknown};
    // With no table of names at all, the general wording is used just as for an id that isn't in
    // it.
    EXPECT_EQ(hud::map_banner(g, Lang::En, nullptr, nullptr, false).text, "Community map");
}
