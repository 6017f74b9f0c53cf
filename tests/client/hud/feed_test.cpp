// The kill feed's rows and the floating texts the frame's events make, their
// words, colours, sizes and places, and how a text rises and fades.
#include "client/hud/feed/feed.hpp"

#include <gtest/gtest.h>

#include "client/camera/resources.hpp"
#include "client/records/match.hpp"
#include "core/arena/setup.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"

namespace feed = kestrova::client::feed;
namespace core = kestrova::core;
namespace ev = kestrova::core::ev;
namespace session = kestrova::client::session;
namespace camera = kestrova::client::camera;
using kestrova::client::Lang;

namespace {

// Makes a match with one local player and bots in the other slots. With the default of 4 there are
// 3 bots and slots 0 to 3 exist, so an event naming slot 7 or 9 points at nobody.
session::Match feed_match(core::Mode mode, std::uint8_t players = 4) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.bots = std::uint8_t(players - 1);
    session::Match m;
    m.game = core::new_match(setup, 9);
    m.local_players = 1;
    return m;
}

// Plans one frame's feed from a hand-made event list. The default view has no scroll, so places
// come out as arena pixels plus the fixed offsets.
feed::FeedPlan plan(const session::Match& m, std::vector<core::GameEvent> events, Lang lang = Lang::En,
                    camera::View view = {}) {
    return feed::plan_feed(m, view, session::FrameEvents{std::move(events)}, lang);
}

core::DeathCause cause(core::DeathCauseKind kind, std::uint8_t owner = 0) { return {kind, owner}; }

}  // namespace

// Every death here is player 1's, so the killer column alone tells the cases apart. The second
// half changes the mode and counts rows.
TEST(KillFeed, RowsNameTheKillerOnlyWhenAnotherPlayerCausedTheDeath) {
    using K = core::DeathCauseKind;
    const session::Match dm = feed_match(core::Mode::Deathmatch);
    struct Case {
        core::DeathCause cause;
        std::optional<std::uint8_t> killer;
    };
    // The owner matters only for a flame or a collapse, and only when it differs from the victim.
    // Flame owned by 1 is player 1's own, so the row has no killer.
    const Case cases[] = {
        {cause(K::Flame, 2), 2},
        {cause(K::Collapse, 3), 3},
        {cause(K::Flame, 1), std::nullopt},
        {cause(K::Gas), std::nullopt},
        {cause(K::Trolley), std::nullopt},
        {cause(K::Wall), std::nullopt},
        {cause(K::Enemy), std::nullopt},
    };
    for (const Case& c : cases) {
        // One death must give exactly one row. The ASSERT stops the test before rows[0] is read
        // from an empty list.
        const feed::FeedPlan p = plan(dm, {ev::PlayerDied{1, c.cause}});
        ASSERT_EQ(p.rows.size(), 1u);
        EXPECT_EQ(p.rows[0], (feed::RowPlan{c.killer, 1}))
            << int(c.cause.kind) << " by " << int(c.cause.owner);
    }
    struct ModeCase {
        core::Mode mode;
        std::size_t rows;
    };
    // The same death by player 2's flame gives no row in Classic or Battle Royale and one row in
    // Paint or Gold Rush.
    for (const ModeCase c : {ModeCase{core::Mode::Classic, 0}, ModeCase{core::Mode::BattleRoyale, 0},
                             ModeCase{core::Mode::Paint, 1}, ModeCase{core::Mode::GoldRush, 1}}) {
        session::Match m = feed_match(c.mode);
        EXPECT_EQ(plan(m, {ev::PlayerDied{1, cause(K::Flame, 2)}}).rows.size(), c.rows) << int(c.mode);
    }
    session::Match level = feed_match(core::Mode::Classic);
    // The mode is overwritten after new_match, so the plan has to follow game.mode as it stands,
    // not the setup the match was built from.
    level.game.mode = core::Mode::Campaign;
    EXPECT_EQ(plan(level, {ev::PlayerDied{0, cause(K::Enemy)}}).rows.size(), 1u);
}

// The first argument is an optional outfit and the second a slot. The slot picks the portrait only
// when there is no outfit.
TEST(KillFeed, PortraitsByOutfitOrSlot) {
    EXPECT_EQ(feed::killer_portrait(std::nullopt, 0), 2324u);
    EXPECT_EQ(feed::victim_portrait(std::nullopt, 2), 2358u);
    EXPECT_EQ(feed::victim_portrait(std::nullopt, 5), 2359u);  // past slot 3: slot 3's
    EXPECT_EQ(feed::killer_portrait(std::size_t{0}, 1), 9587u);
    // Victim portraits count up from 9655, so outfit 7 gives 9655 + 7 = 9662. The slot, 1 here,
    // plays no part.
    EXPECT_EQ(feed::victim_portrait(std::size_t{7}, 1), 9662u);
    // The outfit number is not always the offset: outfit 105 lands 67 past the first killer
    // portrait, not 105. Outfit 106 falls back to the first victim portrait.
    EXPECT_EQ(feed::killer_portrait(std::size_t{105}, 0), 9587u + 67);
    EXPECT_EQ(feed::victim_portrait(std::size_t{106}, 0), 9655u);  // past the catalogue
}

TEST(FloatingTexts, ItemNamesInViewAtThePlayer) {
    session::Match m = feed_match(core::Mode::Classic);
    core::Player& p = m.game.players[0];
    // Positions count 256 units to a cell and a cell is 16 pixels wide, so 3 * 256 + 128 = 896
    // units is pixel 56.
    p.x = 3 * 256 + 128;  // centre of cell (3, 5)
    p.y = 5 * 256 + 128;
    const feed::FeedPlan picked = plan(m, {ev::ItemPicked{0, core::Item::FullFire}});
    ASSERT_EQ(picked.texts.size(), 1u);
    const feed::TextPlan& t = picked.texts[0];
    EXPECT_EQ(t.text, "MAX FIRE!");
    EXPECT_EQ(t.colour, (std::array{1.0f, 0.8f, 0.3f}));
    EXPECT_EQ(t.size, 7.0f);
    EXPECT_FLOAT_EQ(t.x, 56);
    // Row 5's centre is pixel 88. The arena starts 24 below the top and the text sits 34 above the
    // centre, which gives 78.
    EXPECT_FLOAT_EQ(t.y, 88 + 24 - 34);
    EXPECT_FLOAT_EQ(t.life, 0.9f);
    EXPECT_EQ(plan(m, {ev::ItemPicked{0, core::Item::FullFire}}, Lang::Pt).texts[0].text, "FOGO MÁXIMO!");
    EXPECT_EQ(plan(m, {ev::ItemPicked{0, core::Item::FullFire}}, Lang::Es).texts[0].text, "¡FUEGO MÁXIMO!");
    EXPECT_TRUE(plan(m, {ev::ItemPicked{7, core::Item::FullFire}}).texts.empty());  // no such player

    // A scrolled view: the cell just left of it shows nothing; one
    // overlapping its edge by a pixel shows the text, placed by the scroll.
    camera::View view;
    // Cell 3 covers pixels 48 to 63. At scroll 64 its last pixel is just outside, and at 63 one
    // column is still in view.
    view.scroll = {64, 32};
    EXPECT_TRUE(plan(m, {ev::ItemPicked{0, core::Item::Kick}}, Lang::En, view).texts.empty());
    view.scroll = {63, 32};
    const feed::FeedPlan edge = plan(m, {ev::ItemPicked{0, core::Item::Kick}}, Lang::En, view);
    ASSERT_EQ(edge.texts.size(), 1u);
    // The text stays centred on the player even when that centre is out of view, so x is -7 and is
    // not pulled back to the edge.
    EXPECT_FLOAT_EQ(edge.texts[0].x, 56 - 63);
    EXPECT_FLOAT_EQ(edge.texts[0].y, 88 - 32 + 24 - 34);

    EXPECT_EQ(feed::item_colour(core::Item::Curse), (std::array{0.85f, 0.55f, 1.0f}));
    EXPECT_EQ(feed::item_colour(core::Item::Key), (std::array{0.75f, 0.95f, 1.0f}));
    struct Name {
        core::Item item;
        const char* pt;
        const char* en;
        const char* es;
    };
    // Each item has its own words in each language; the clock's happen to be the same in all
    // three.
    for (const Name& n : {Name{core::Item::BombUp, "+1 DINAMITE", "+1 DYNAMITE", "+1 DINAMITA"},
                          Name{core::Item::Helmet, "CAPACETE!", "HARD HAT!", "¡CASCO!"},
                          Name{core::Item::Clock, "+30 S", "+30 S", "+30 S"},
                          Name{core::Item::Key, "CHAVE!", "KEY!", "¡LLAVE!"}}) {
        EXPECT_EQ(feed::item_text(n.item, Lang::Pt), n.pt);
        EXPECT_EQ(feed::item_text(n.item, Lang::En), n.en);
        EXPECT_EQ(feed::item_text(n.item, Lang::Es), n.es);
    }
}

TEST(FloatingTexts, ScoresCalloutsAndDeposits) {
    session::Match dm = feed_match(core::Mode::Deathmatch);
    // Slot 9 does not exist and is dropped, while a score of 0 still gets a text. Four events
    // therefore make three texts, in event order.
    const feed::FeedPlan scores =
        plan(dm, {ev::Scored{1, 3}, ev::Scored{2, -1}, ev::Scored{0, 0}, ev::Scored{9, 1}});
    ASSERT_EQ(scores.texts.size(), 3u);
    EXPECT_EQ(scores.texts[0].text, "+3");
    // The colour follows the scoring slot, not the sign: this one is slot 1's and the next is slot
    // 2's.
    EXPECT_EQ(scores.texts[0].colour, (std::array{0.24f, 0.47f, 0.86f}));
    EXPECT_EQ(scores.texts[1].text, "-1");
    EXPECT_EQ(scores.texts[1].colour, (std::array{0.27f, 0.67f, 0.31f}));
    // Zero is written bare; only a gain gets the plus sign.
    EXPECT_EQ(scores.texts[2].text, "0");
    EXPECT_EQ(scores.texts[0].size, 10.0f);
    EXPECT_FLOAT_EQ(scores.texts[0].life, 1.0f);

    struct Callout {
        std::uint8_t count;
        const char* pt;
        const char* en;
    };
    for (const Callout c : {Callout{2, "DUPLO!", "DOUBLE!"}, Callout{3, "TRIPLO!", "TRIPLE!"},
                            Callout{5, "MASSACRE!", "RAMPAGE!"}}) {
        // Uses at(0) so that a missing callout throws and is reported, where operator[] on an
        // empty vector would be undefined.
        EXPECT_EQ(plan(dm, {ev::MultiKill{0, c.count}}, Lang::Pt).texts.at(0).text, c.pt);
        EXPECT_EQ(plan(dm, {ev::MultiKill{0, c.count}}, Lang::En).texts.at(0).text, c.en);
    }
    EXPECT_FLOAT_EQ(plan(dm, {ev::MultiKill{0, 2}}).texts[0].life, 1.4f);
    // The same double kill makes no callout in Classic.
    EXPECT_TRUE(plan(feed_match(core::Mode::Classic), {ev::MultiKill{0, 2}}).texts.empty());

    // Eight players, so that slot 5 exists and its colour can be checked.
    session::Match rush = feed_match(core::Mode::GoldRush, 8);
    camera::View view;
    view.scroll = {10, 4};
    const feed::FeedPlan deposit = plan(rush, {ev::DepositDone{5, 4}}, Lang::En, view);
    ASSERT_EQ(deposit.texts.size(), 1u);
    EXPECT_EQ(deposit.texts[0].text, "+4");
    // Scroll is taken off both axes: 120 - 10 = 110 across and 110 - 4 = 106 down. The test never
    // places player 5, so the spot does not come from a position set here.
    EXPECT_FLOAT_EQ(deposit.texts[0].x, 110);
    EXPECT_FLOAT_EQ(deposit.texts[0].y, 106);
    EXPECT_FLOAT_EQ(deposit.texts[0].life, 1.2f);
    EXPECT_EQ(deposit.texts[0].colour,
              (std::array{36 / 255.0f, 188 / 255.0f, 198 / 255.0f}));  // slot 5: teal
    EXPECT_TRUE(plan(dm, {ev::DepositDone{0, 4}}).texts.empty());
}

TEST(FloatingTexts, RiseFadeAndTouchSizes) {
    // Starts at second 10 and lives 1 second, so each time below minus 10 is the text's age.
    const feed::Floating f{10.0f, 1.0f, 5, 50};
    struct Case {
        float now;
        float rise;
        float alpha;
    };
    // It climbs 20 pixels a second up to 12 at age 0.6, then holds. Only then does it fade, over
    // the last 0.4: at age 0.8 alpha is 0.2 / 0.4 = 0.5, and at 0.99 it is 0.01 / 0.4 = 0.025.
    for (const Case c : {Case{10.0f, 0, 1}, Case{10.5f, 10, 1}, Case{10.6f, 12, 1}, Case{10.8f, 12, 0.5f},
                         Case{10.99f, 12, 0.025f}}) {
        const auto pose = feed::floating_pose(f, c.now);
        ASSERT_TRUE(pose) << c.now;
        EXPECT_NEAR(pose->rise, c.rise, 1e-3f) << c.now;
        EXPECT_NEAR(pose->alpha, c.alpha, 1e-3f) << c.now;
    }
    // The end of life is exclusive: at exactly start plus life there is no pose left to draw.
    EXPECT_FALSE(feed::floating_pose(f, 11.0f));
    EXPECT_FALSE(feed::floating_pose({0, 0.9f, 0, 0}, 0.9f));

}

// A text asked to start in the top strip starts low enough to stay under it
// once risen; one that would reach below the view's last row is lifted; the
// rest keep the top their event asks for.
TEST(FloatingTexts, TopsKeptInsideTheArenaUnderTheStrip) {
    struct Case {
        float top, size;
        std::int32_t rows;
        float kept;
    };
    const float under = feed::kArenaTop + feed::kFloatRise;  // 36
    // The bottom limit is 24 + rows * 16 less a text height of 1.25 times the size. For 13 rows
    // and size 10 that is 219.5, so 220 is lifted by half a pixel. One row gives 27.5, which is
    // above 36, so the top limit has to be applied last.
    const Case cases[] = {
        {-2, 7, 13, under},                    // a pickup on row 0: 34 above its centre
        {14, 7, 13, under},                    // row 1
        {36, 10, 13, 36},                      // exactly risen to the strip's edge
        {78, 7, 13, 78},                       // further down: the event's own offset
        {220, 10, 13, 24 + 208 - 12.5f},       // the deposit text of a view scrolled past the cart
        {50, 10, 1, under},                    // a view too short for both: under the strip wins
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(feed::floating_top(c.top, c.size, c.rows), c.kept) << c.top << " at size " << c.size;

    // Through the plan: a player on row 1 gets a kept top, at its own column.
    session::Match m = feed_match(core::Mode::Classic);
    m.game.players[0].x = 7 * 256 + 128;
    m.game.players[0].y = 1 * 256 + 128;
    // Two events at one player, with text sizes 7 and 10. The pickup asks for 24 + 24 - 34 = 14,
    // as in the second case above.
    const feed::FeedPlan p = plan(m, {ev::ItemPicked{0, core::Item::BombUp}, ev::Scored{0, 1}});
    ASSERT_EQ(p.texts.size(), 2u);
    for (const feed::TextPlan& t : p.texts) {
        EXPECT_FLOAT_EQ(t.x, 120);
        // Both texts end on the same top; the limit does not space them apart.
        EXPECT_FLOAT_EQ(t.y, under);
    }
}
