// The battle-royale HUD's pure rules: the status bar's readouts, the downed
// notice, team rows, tags and arrows, the items row and the death feed's
// sentences.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client/hud/br_feed.hpp"
#include "client/hud/br_items.hpp"
#include "client/hud/br_status.hpp"
#include "client/hud/br_team.hpp"
#include "client/records/match.hpp"
#include "client/ui/palette.hpp"
#include "core/game/game.hpp"

namespace br = kestrova::client::br_hud;
namespace core = kestrova::core;
namespace session = kestrova::client::session;
namespace ev = kestrova::core::ev;
using kestrova::client::Lang;

namespace {

// A battle royale of `n` players standing in a row of cells, slot s in team
// s / team_size.
core::Game royale(std::size_t n, std::uint8_t team_size = 1) {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    g.rules.team_size = team_size;
    core::BrState br;
    br.team_size = team_size;
    g.mode_state = br;
    g.width = g.height = 63;
    g.players.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        g.players[s].slot = std::uint8_t(s);
        g.players[s].team = std::uint8_t(s / team_size);
        g.players[s].x = (std::int32_t(s) * 256) + 128;
        g.players[s].y = 128;
    }
    return g;
}

core::BrState& br_of(core::Game& g) { return std::get<core::BrState>(g.mode_state); }

// The canvas point of a position: a view at the arena's corner draws cell
// (c, r) at (16c, 16r + 24).
void put_on_canvas(core::Player& p, float sx, float sy) {
    p.x = std::int32_t(sx * 16);
    p.y = std::int32_t((sy - 24) * 16);
}

}  // namespace

TEST(BrStatus, AliveCountSoloAndTeams) {
    core::Game solo = royale(8);
    solo.players[3].alive = false;
    EXPECT_EQ(br::alive_text(solo, Lang::Pt), "VIVOS 7/8");
    EXPECT_EQ(br::alive_text(solo, Lang::En), "ALIVE 7/8");

    // Ten players in teams of four: three teams, the last one of two.
    core::Game teams = royale(10, 4);
    for (std::size_t s : {0, 1, 2, 3}) teams.players[s].alive = false;
    teams.players[5].downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 0};  // still alive
    EXPECT_EQ(br::alive_text(teams, Lang::Pt), "TIMES 2/3  ·  VIVOS 6");
    EXPECT_EQ(br::alive_text(teams, Lang::Es), "EQUIPOS 2/3  ·  VIVOS 6");
    EXPECT_EQ(br::alive_text(teams, Lang::En), "TEAMS 2/3  ·  ALIVE 6");
}

TEST(BrStatus, GasTimerThroughThePlan) {
    core::Game g = royale(4);
    br_of(g).stages = {{0, 0, 3900, 5000, 600, 1}};
    struct Case {
        std::uint32_t t;
        Lang lang;
        std::string text;
        bool calm;
    };
    const Case cases[] = {
        {0, Lang::Pt, "GÁS EM 1:05", true},
        {3900 - 601, Lang::En, "GAS IN 0:11", true},
        {3900 - 600, Lang::En, "GAS IN 0:10", false},
        {3900 - 1, Lang::Es, "GAS EN 0:01", false},
        {3900, Lang::Pt, "GÁS AVANÇANDO", false},
        {4999, Lang::En, "GAS CLOSING IN", false},
        {5000, Lang::Pt, "ZONA FINAL 0:50", true},
        {5000 + 2999, Lang::En, "FINAL ZONE 0:01", true},
        {5000 + 3000, Lang::Pt, "PERIGO!", false},
        {5000 + 3000, Lang::Es, "¡PELIGRO!", false},
    };
    // Steps 0..14 blink in the alarm colour, 15..29 in the calm one.
    g.total_steps = 3;
    for (const Case& c : cases) {
        g.round_steps = c.t;
        const auto r = br::gas_reading(g, c.lang);
        ASSERT_TRUE(r) << c.t;
        EXPECT_EQ(r->text, c.text) << c.t;
        EXPECT_EQ(r->colour, c.calm ? br::kCalm : br::kAlarm) << c.t;
    }
    g.total_steps = 20;
    g.round_steps = 3900;
    EXPECT_EQ(br::gas_reading(g, Lang::En)->colour, br::kCalm);

    core::Game bare = royale(4);
    EXPECT_EQ(br::gas_reading(bare, Lang::Pt)->text, "ZONA FINAL 0:50");
    EXPECT_EQ(br::gas_reading(bare, Lang::Pt)->colour, br::kCalm);
    core::Game classic;
    EXPECT_FALSE(br::gas_reading(classic, Lang::Pt));
}

TEST(BrStatus, RadarCountdownAndGauge) {
    core::Game g = royale(4);
    EXPECT_EQ(br::radar_reading(g, Lang::Pt), (br::RadarReading{"RADAR AO VIVO", 1.0f}));
    EXPECT_EQ(br::radar_reading(g, Lang::Es)->text, "RADAR EN VIVO");

    br_of(g).stages = {{100, 100, 3000, 5000, 600, 1}, {5000, 5000, 6000, 7000, 0, 1}};
    struct Case {
        std::uint32_t t;
        std::optional<std::uint32_t> ping;  // the step of the latest radar snapshot
        std::string text;
        float fill;
    };
    const Case cases[] = {
        // Before the first stage: the ping is one period after its start.
        {40, std::nullopt, "RADAR 0:11", 40.0f / 700.0f},
        // Inside it, after a ping: the wait starts again from the ping.
        {700, 700, "RADAR 0:10", 0.0f},
        {1000, 700, "RADAR 0:05", 300.0f / 600.0f},
        // The second stage's period 0 counts as 1: a ping every step.
        {5500, 5499, "RADAR 0:01", 0.5f},
        {7000, 6999, "RADAR LIVE", 1.0f},
    };
    for (const Case& c : cases) {
        g.round_steps = c.t;
        br_of(g).radar = c.ping ? std::optional<std::vector<core::RadarBlip>>(std::vector<core::RadarBlip>{})
                                : std::nullopt;
        br_of(g).radar_step = c.ping.value_or(0);
        const auto r = br::radar_reading(g, Lang::En);
        ASSERT_TRUE(r) << c.t;
        EXPECT_EQ(r->text, c.text) << c.t;
        EXPECT_FLOAT_EQ(r->fill, c.fill) << c.t;
    }

    // A stage too short for its period pings never: the bare label, empty.
    br_of(g).stages = {{0, 0, 200, 500, 600, 1}};
    g.round_steps = 10;
    EXPECT_EQ(br::radar_reading(g, Lang::En), (br::RadarReading{"RADAR", 0.0f}));
}

TEST(BrStatus, DownedNoticeOfTheLocalPlayer) {
    core::Game g = royale(4, 2);
    session::Match m{g, std::nullopt, 1};
    auto& p = m.game.players[0];
    EXPECT_FALSE(br::downed_text(m, Lang::Pt));  // standing
    p.downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 2};
    const std::pair<std::uint16_t, std::string> cases[] = {{901, "CAÍDO 16"}, {60, "CAÍDO 1"}, {0, "CAÍDO 0"}};
    for (const auto& [bleed, text] : cases) {
        p.bleed_timer = bleed;
        EXPECT_EQ(br::downed_text(m, Lang::Pt), text);
    }
    EXPECT_EQ(br::downed_text(m, Lang::En), "DOWN 0");
    p.alive = false;
    EXPECT_FALSE(br::downed_text(m, Lang::Pt));

    // Online the own seat is the one told about; bots alone have nobody.
    m.game.players[2].downed_cause = core::DeathCause{core::DeathCauseKind::Gas, 0};
    m.online = session::Online{};
    m.online->seat = 2;
    EXPECT_EQ(br::downed_text(m, Lang::Es), "CAÍDO 0");
    m.online.reset();
    m.local_players = 0;
    EXPECT_FALSE(br::local_player(m));
    EXPECT_FALSE(br::downed_text(m, Lang::Pt));
}

TEST(BrTeam, RowsOfTheFollowedTeam) {
    core::Game g = royale(8, 4);
    session::Match m{g, std::nullopt, 1};
    auto& players = m.game.players;
    players[5].alive = false;
    players[6].downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 1};
    players[6].bleed_timer = 125;

    // Solo play and other modes leave the rows alone.
    session::Match solo{royale(8), std::nullopt, 1};
    EXPECT_FALSE(br::team_rows(solo, Lang::Pt, 0));
    // Nobody followed: no members.
    EXPECT_EQ(br::team_rows(m, Lang::Pt, std::nullopt)->size(), 0u);

    m.game.total_steps = 15;  // an odd span: the downed status is lit
    const auto rows = br::team_rows(m, Lang::Pt, 4);
    ASSERT_EQ(rows->size(), 4u);
    const br::Rgb blue = kestrova::client::ui::palette_rgb(1);
    EXPECT_EQ((*rows)[0], (br::RowReading{blue, "Edu", br::kGold, "", br::kDownedRed}));
    EXPECT_EQ((*rows)[1], (br::RowReading{br::kGrey, "Fabi", br::kGrey, "FORA", br::kGrey}));
    EXPECT_EQ((*rows)[2], (br::RowReading{blue, "Gui", br::kWhite, "CAÍDO 3", br::kDownedOn}));
    EXPECT_EQ((*rows)[3].name_colour, br::kWhite);
    m.game.total_steps = 30;
    EXPECT_EQ((*br::team_rows(m, Lang::En, 4))[2].status_colour, br::kDownedRed);
    EXPECT_EQ((*br::team_rows(m, Lang::En, 4))[1].status, "OUT");
    EXPECT_EQ((*br::team_rows(m, Lang::Es, 4))[1].status, "FUERA");
}

TEST(BrTeam, TagsSpreadAndDrop) {
    core::Game g = royale(4, 4);
    const br::ViewBox view{0, 0, 20, 12};
    for (auto& p : g.players) put_on_canvas(p, 100, 150);
    g.total_steps = 0;
    // Three teammates on one cell stack 8 pixels apart above the lift.
    auto tags = br::ally_tags(g, 0, view);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0], (br::TagPlace{1, 100, 150 - 36}));
    EXPECT_EQ(tags[1], (br::TagPlace{2, 100, 150 - 36 - 8}));
    EXPECT_EQ(tags[2], (br::TagPlace{3, 100, 150 - 36 - 16}));

    // A downed teammate's tag rides higher; the bob lifts every tag by one.
    g.players[1].downed_cause = core::DeathCause{core::DeathCauseKind::Gas, 0};
    g.total_steps = 20;
    tags = br::ally_tags(g, 0, view);
    EXPECT_EQ(tags[0].y, 150 - 48 - 1);

    // Tags reaching into the top 29 pixels are dropped, the rest kept in order.
    g.players[1].downed_cause.reset();
    g.total_steps = 0;
    put_on_canvas(g.players[1], 60, 36 + 29 - 1);  // anchor y 28
    put_on_canvas(g.players[2], 200, 36 + 29);     // anchor y 29
    tags = br::ally_tags(g, 0, view);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].slot, 2u);
    EXPECT_EQ(tags[1].slot, 3u);

    // Outside team play, or with nobody followed, there are none.
    EXPECT_TRUE(br::ally_tags(royale(4), 0, view).empty());
    EXPECT_TRUE(br::ally_tags(g, std::nullopt, view).empty());
}

TEST(BrTeam, ArrowsAtTheEdgeNearestFirst) {
    core::Game g = royale(5, 5);
    const br::ViewBox view{0, 0, 20, 12};
    const float w = 320, h = 192;
    put_on_canvas(g.players[0], w / 2, h / 2 + 24);
    for (std::size_t s = 1; s < 5; ++s) put_on_canvas(g.players[s], w / 2, h / 2 + 24);

    // On the right edge of the arrow area: in view. One pixel further: an
    // arrow pinned to the edge, pointing right.
    put_on_canvas(g.players[1], w - 15, h / 2 + 24);
    auto arrows = br::ally_arrows(g, 0, view);
    ASSERT_TRUE(arrows);
    EXPECT_TRUE(arrows->empty());
    put_on_canvas(g.players[1], w - 14, h / 2 + 24);
    arrows = br::ally_arrows(g, 0, view);
    ASSERT_EQ(arrows->size(), 1u);
    EXPECT_FLOAT_EQ((*arrows)[0].x, w - 15);
    EXPECT_FLOAT_EQ((*arrows)[0].y, h / 2 + 24);
    EXPECT_FLOAT_EQ((*arrows)[0].angle, 0.0f);
    EXPECT_EQ((*arrows)[0].colour, kestrova::client::ui::palette_rgb(0));

    // Four off screen: nearest first by the larger of the cell differences,
    // ties in slot order; above the view the arrow sits on the top edge.
    put_on_canvas(g.players[1], w + 400, h / 2 + 24);  // 35 cells right (rounded to cells)
    put_on_canvas(g.players[2], w / 2, -200);          // 20 cells up
    put_on_canvas(g.players[3], -100, h / 2 + 24);     // 16.25 -> 17 cells left
    put_on_canvas(g.players[4], w / 2 + 10, h + 120);  // 12 cells down
    arrows = br::ally_arrows(g, 0, view);
    ASSERT_EQ(arrows->size(), 4u);
    std::vector<std::size_t> order;
    for (const auto& a : *arrows) order.push_back(a.slot);
    EXPECT_EQ(order, (std::vector<std::size_t>{4, 3, 2, 1}));
    EXPECT_EQ((*arrows)[0].distance, 12u);
    EXPECT_FLOAT_EQ((*arrows)[2].y, 33);
    EXPECT_FLOAT_EQ((*arrows)[2].angle, -std::numbers::pi_v<float> / 2);

    // Solo play leaves the arrows alone; nobody followed hides them.
    EXPECT_FALSE(br::ally_arrows(royale(4), 0, view));
    EXPECT_TRUE(br::ally_arrows(g, std::nullopt, view)->empty());
}

TEST(BrItems, SpecialsOrderAndKey) {
    core::Player p;
    p.remote = p.pierce = true;
    EXPECT_EQ(br::special_codes(p), (std::vector<std::uint8_t>{7}));
    p.pierce = false;
    p.powder = true;
    EXPECT_EQ(br::special_codes(p), (std::vector<std::uint8_t>{6}));

    p.kick = p.glove = p.pierce = p.pickaxe = p.helmet = p.canary = p.boots = true;
    const std::vector<std::uint8_t> all{4, 5, 7, 10, 13, 11, 12};
    EXPECT_EQ(br::special_codes(p), all);
    std::vector<kestrova::client::sprites::SpriteId> icons;
    for (auto c : all) icons.push_back(br::item_sprite(c));
    EXPECT_EQ(icons, (std::vector<kestrova::client::sprites::SpriteId>{45, 46, 48, 2406, 2409, 2407, 2408}));

    p.fire = 5;
    p.curse = core::Curse::ShortFire;
    const br::ItemsKey cursed = br::items_key(3, p);
    EXPECT_EQ(cursed.fire, 1);
    EXPECT_EQ(cursed.mask, (1u << 4) | (1u << 5) | (1u << 7) | (1u << 10) | (1u << 13) | (1u << 11) | (1u << 12));
    p.curse = core::Curse::Slow;
    EXPECT_EQ(br::items_key(3, p).fire, 5);
    EXPECT_NE(br::items_key(3, p), cursed);
}

TEST(BrItems, BreathGaugeColour) {
    const auto near = [](br::Rgba a, br::Rgba b) {
        return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f &&
               a.a == b.a;
    };
    EXPECT_FLOAT_EQ(br::breath_fraction(3600), 0.5f);
    EXPECT_TRUE(near(br::breath_colour(0.5f), {0.725f, 0.55f, 0.6f, 1}));
    EXPECT_TRUE(near(br::breath_colour(0.0f), {1.0f, 0.25f, 0.2f, 1}));
    EXPECT_TRUE(near(br::breath_colour(br::breath_fraction(7200)), {0.45f, 0.85f, 1.0f, 1}));
}

TEST(BrFeed, SentencesAndColours) {
    // Slot 0 is the human here ("Você"), slots 6 and 7 the bots Gui and Helô.
    session::Match m{royale(8, 2), std::nullopt, 1};
    const core::DeathCause flame_by_6{core::DeathCauseKind::Flame, 6};
    const core::DeathCause own_flame{core::DeathCauseKind::Flame, 0};
    const core::DeathCause bot_own{core::DeathCauseKind::Collapse, 7};
    const core::DeathCause wall{core::DeathCauseKind::Wall, 0};
    const core::DeathCause gas{core::DeathCauseKind::Gas, 0};
    const core::DeathCause quit{core::DeathCauseKind::Quit, 0};
    const br::Rgb gold = br::kHighlightGold, white = br::kWhiteRow;
    struct Case {
        core::GameEvent event;
        std::array<const char*, 3> text;  // pt, en, es
        br::Rgb colour;
    };
    const Case cases[] = {
        {ev::PlayerDied{0, flame_by_6}, {"Gui explodiu você", "Gui blew up you", "Gui te voló"}, gold},
        {ev::PlayerDied{7, flame_by_6}, {"Gui explodiu Helô", "Gui blew up Helô", "Gui voló a Helô"}, white},
        {ev::PlayerDied{7, {core::DeathCauseKind::Flame, 0}},
         {"Você explodiu Helô", "You blew up Helô", "Tú voló a Helô"},
         gold},
        {ev::PlayerDied{0, own_flame}, {"Você se explodiu", "You blew yourself up", "Te volaste"}, gold},
        {ev::PlayerDied{7, bot_own}, {"Helô se explodiu", "Helô blew themself up", "Helô se voló"}, white},
        {ev::PlayerDied{0, wall}, {"Você foi esmagado", "You were crushed", "Fuiste aplastado"}, gold},
        {ev::PlayerDied{7, {core::DeathCauseKind::Trolley, 0}},
         {"Helô foi esmagado", "Helô was crushed", "Helô fue aplastado"},
         white},
        {ev::PlayerDied{0, gas}, {"Você sufocou no gás", "You choked on the gas", "Te asfixiaste en el gas"}, gold},
        {ev::PlayerDied{7, gas}, {"Helô sufocou no gás", "Helô choked on the gas", "Helô se asfixió en el gas"}, white},
        {ev::PlayerDied{0, quit}, {"Você abandonou", "You quit", "Abandonaste"}, gold},
        {ev::PlayerDied{7, quit}, {"Helô abandonou", "Helô quit", "Helô abandonó"}, white},
        {ev::PlayerDowned{0, 6}, {"Gui derrubou você", "Gui downed you", "Gui te derribó"}, gold},
        {ev::PlayerDowned{7, 6}, {"Gui derrubou Helô", "Gui downed Helô", "Gui derribó a Helô"}, white},
        {ev::PlayerDowned{7, 0}, {"Você derrubou Helô", "You downed Helô", "Tú derribó a Helô"}, gold},
        {ev::PlayerDowned{0, 0},
         {"Você caiu com a própria dinamite", "You went down from your own dynamite", "Caíste con tu propia dinamita"},
         gold},
        {ev::PlayerDowned{7, 7},
         {"Helô caiu com a própria dinamite", "Helô went down from their own dynamite",
          "Helô cayó con su propia dinamita"},
         white},
        {ev::PlayerDowned{0, std::nullopt}, {"Você caiu no gás", "You went down in the gas", "Caíste en el gas"}, gold},
        {ev::PlayerDowned{7, std::nullopt}, {"Helô caiu no gás", "Helô went down in the gas", "Helô cayó en el gas"},
         white},
        {ev::PlayerRescued{0, 1}, {"Beto resgatou você", "Beto rescued you", "Beto te rescató"}, br::kRescueGreen},
        {ev::PlayerRescued{1, 0}, {"Você resgatou Beto", "You rescued Beto", "Tú rescató a Beto"}, br::kRescueGreen},
        {ev::PlayerRescued{7, 6}, {"Gui resgatou Helô", "Gui rescued Helô", "Gui rescató a Helô"},
         br::kPaleRescueGreen},
    };
    const Lang langs[] = {Lang::Pt, Lang::En, Lang::Es};
    for (const Case& c : cases)
        for (int l = 0; l < 3; ++l) {
            const auto line = br::feed_line(m, c.event, langs[l]);
            ASSERT_TRUE(line) << c.text[l];
            EXPECT_EQ(line->text, c.text[l]);
            EXPECT_EQ(line->colour, c.colour) << c.text[l];
        }
    EXPECT_FALSE(br::feed_line(m, ev::PlayerRespawned{0}, Lang::En));

    // Online only the own seat is spoken to; the other people are named.
    m.online = session::Online{};
    m.online->seat = 1;
    m.online->names = {std::string("Ana Paula"), std::string("Bruno"), std::nullopt};
    const auto line = br::feed_line(m, ev::PlayerDied{0, {core::DeathCauseKind::Flame, 1}}, Lang::En);
    EXPECT_EQ(line->text, "Bruno blew up Ana Paula");
    EXPECT_EQ(line->colour, gold);  // the own seat did it
    EXPECT_EQ(br::feed_line(m, ev::PlayerDied{1, {core::DeathCauseKind::Flame, 2}}, Lang::Es)->text, "Caio te voló");
}
