// The campaign HUD: where its boxes sit, what its objective line, health
// blocks and boss card show, and the tree its builder makes once per match,
// in a world of its own and in a test App that leaves the match screen.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/records/app_state.hpp"
#include "client/assets/assets.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/camera/camera.hpp"
#include "client/hud/campaign_hud/campaign_hud.hpp"
#include "client/campaign/campaign.hpp"
#include "client/hud/campaign_hud/rules.hpp"
#include "client/hud/campaign_hud/systems.hpp"
#include "client/input/input.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/arena/setup.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/maps/campaign_link.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace chud = kestrova::client::campaign_hud;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace session = kestrova::client::session;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
using engine::Entity;
using kestrova::client::Lang;

namespace {

// Starts as an ordinary two-player match, since that gives a filled arena, and is then turned into
// a level. The mode and the mode state must change together, because readers pick the state's type
// by the mode. A default level has no enemies and no boss.
core::Game campaign_game(core::LevelState level = {}) {
    core::MatchSetup setup;
    setup.players = 2;
    core::Game g = core::new_match(setup, 11);
    g.mode = core::Mode::Campaign;
    g.mode_state = std::move(level);
    g.phase = core::Phase::playing();
    return g;
}

// The rules take the stage by pointer, apart from the game, so a stage made here need not be in
// any campaign. Only its objective differs between tests.
core::Stage stage_with(core::StageObjective objective) {
    core::Stage stage;
    stage.id = "galeria-funda";
    stage.nome = {"Galeria Funda", "Deep Gallery", "Galería Honda"};
    stage.objective = std::move(objective);
    return stage;
}

// std::get throws if the game is not in a level. The reference points into the game and ends with
// it, or when its mode state is replaced.
core::LevelState& level_in(core::Game& g) { return std::get<core::LevelState>(g.mode_state); }

// The carried campaign's first stage that passes the test.
template <typename Test>
std::optional<std::uint16_t> carried_stage(Test&& test) {
    const core::CampaignLink& campaign = core::campaign_link();
    // Stages are tried in campaign order and null ones are passed over, so the answer is the
    // lowest index that fits, or nothing.
    for (std::uint16_t i = 0; i < campaign.stage_count(); ++i)
        if (const core::Stage* s = campaign.stage(i); s && test(*s)) return i;
    return std::nullopt;
}

// Phase, stage and stage steps keep their defaults, which stand for the first step of the
// entrance. A test that needs another moment sets them itself.
core::BossState boss_of(core::BossKind kind, std::uint8_t hp, std::uint8_t max) {
    core::BossState boss;
    boss.kind = kind;
    boss.hp = hp;
    boss.hp_max = max;
    return boss;
}

}  // namespace

TEST(CampaignHudRules, TheBoxesFrameTheArenaView) {
    struct Case {
        const char* what;
        chud::BoxInputs in;
        // The last value is the text size: 8 on desktop, 9.5 with the touch layout flag, 7 on
        // landscape touch without it and 8.5 on portrait touch.
        chud::BoxPlaces out;
    };
    // A cell is 16 px and the frame is 24 px taller than the view, so 15 x 13 cells make 240 x
    // 232. On 480 x 270 that leaves a left edge of 120 and a top of 19. The left box then sits at
    // 123 and 22, the right one at 123 from the right and 23 down, the card at 19 + 22 = 41 and
    // the bottom box at 19 + 232 - 22 = 229. Touch moves the right box 28 px further in, from 123
    // to 151.
    const Case cases[] = {
        {"desktop", {15, 13, false, 480, 270, false, false}, {120, 240, 41, 123, 22, 123, 23, 120, 240, 229, 8.0f}},
        {"desktop, touch layout flag", {15, 13, false, 480, 270, false, true},
         {120, 240, 41, 123, 22, 123, 23, 120, 240, 229, 9.5f}},
        // Landscape touch keeps the centred frame; the right box makes room for pause.
        {"touch, landscape", {15, 13, false, 480, 270, true, false},
         {120, 240, 41, 123, 22, 151, 23, 120, 240, 229, 7.0f}},
        // T = 58 + round((480 - 132 - 58 - 232) / 2) = 87.
        {"touch, portrait", {15, 13, false, 270, 480, true, true},
         {15, 240, 109, 18, 90, 46, 91, 15, 240, 297, 8.5f}},
        {"touch, portrait, battle-royale view", {15, 13, true, 270, 480, true, true},
         {15, 240, 84, 18, 65, 46, 66, 15, 240, 272, 8.5f}},
        // No free space below: only that is clamped, the top margin stays.
        {"touch, portrait, short", {15, 13, false, 270, 300, true, true},
         {15, 240, 80, 18, 61, 46, 62, 15, 240, 268, 8.5f}},
        // Halves round away from zero.
        {"odd canvas", {15, 13, false, 481, 271, false, false},
         {121, 240, 42, 124, 23, 123, 24, 121, 240, 230, 8.0f}},
        // Too small a canvas: the boxes follow the frame off its edges.
        {"small canvas", {15, 13, false, 200, 150, false, false},
         {-20, 240, -19, -17, -38, -17, -37, -20, 240, 169, 8.0f}},
        {"wide level", {24, 15, false, 480, 270, false, false}, {48, 384, 25, 51, 6, 51, 7, 48, 384, 245, 8.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(chud::campaign_box_places(c.in), c.out) << c.what;
}

TEST(CampaignHudRules, TheObjectiveLineByKindWithItsProgress) {
    namespace so = core::stage_objective;
    struct Case {
        const char* what;
        core::StageObjective objective;
        // A plain function pointer is enough, because none of the setup lambdas captures anything.
        // Each one changes a new game.
        void (*setup)(core::Game&);
        Lang lang;
        bool touch;
        std::string text;
        // Empty means that the objective has no icon at all. Whether an existing icon is shown is
        // a separate matter that depends on touch.
        std::optional<std::uint32_t> icon;
    };
    const auto three_enemies = [](core::Game& g) { level_in(g).enemies.resize(3); };
    const auto rescue = [](core::Game& g) {
        auto& l = level_in(g);
        l.miners.resize(5);
        // State 2 goes with the delivered miners and state 1 with one who is following. The line
        // reads 2 of 5 and adds "+1" for the follower.
        l.miners[0].state = l.miners[1].state = 2;
        l.miners[2].state = 1;
        l.miners_delivered = 2;
    };
    const auto rescue_alone = [](core::Game& g) {
        auto& l = level_in(g);
        l.miners.resize(5);
        // The same level without a follower, to show that the suffix disappears instead of reading
        // "+0".
        l.miners[0].state = l.miners[1].state = 2;
        l.miners_delivered = 2;
    };
    so::Fuga escape;
    // Twenty seconds are 1200 steps and the seconds left are rounded up. At step 61 there are 1139
    // left, just under 19 seconds, so the line says 19. At step 1199 one step still counts as 1,
    // and from 1200 on the text changes to the call to run.
    escape.atraso = 20;
    so::Sobreviver survive;
    survive.ondas.resize(5);
    so::Ouro gold;
    gold.meta = 10;
    const Case cases[] = {
        {"hunt", so::Cacada{}, three_enemies, Lang::En, false, "enemies 3", 2731},
        {"hunt on touch", so::Cacada{}, three_enemies, Lang::En, true, "3", 2731},
        {"hunt cleared", so::Cacada{}, [](core::Game&) {}, Lang::Es, false, "enemigos 0", 2731},
        {"keys", so::Chaves{}, [](core::Game& g) { level_in(g).keys_taken = 1, level_in(g).keys = 3; }, Lang::Es, false,
         "llaves 1/3", 2732},
        {"switches", so::Interruptores{},
         [](core::Game& g) {
             auto& l = level_in(g);
             l.switches.resize(3);
             // The three switches get columns 2, 4 and 6 in row 3, the same cells whose tiles are
             // set next. The list gives the total and the tiles tell which switches are on, so the
             // two must agree on their places.
             for (int i = 0; i < 3; ++i) l.switches[std::size_t(i)].column = 2 + 2 * i, l.switches[std::size_t(i)].row = 3;
             g.tiles[core::cell_index(g, 2, 3)] = core::Tile{core::TileKind::Switch, 1, 0};
             g.tiles[core::cell_index(g, 4, 3)] = core::Tile{core::TileKind::Switch, 0, 0};  // off again
             g.tiles[core::cell_index(g, 6, 3)] = core::Tile{core::TileKind::Switch, 1, 0};
         },
         Lang::En, false, "switches 2/3", 2733},
        {"boss arena", so::Chefe{}, [](core::Game&) {}, Lang::En, true, "", std::nullopt},
        {"rescue with a follower", so::Resgate{}, rescue, Lang::Pt, false, "mineiros 2/5 +1", 2800},
        {"rescue", so::Resgate{}, rescue_alone, Lang::Pt, false, "mineiros 2/5", 2800},
        {"survive", survive,
         [](core::Game& g) {
             level_in(g).next_wave = 3;  // the third still on its way
             // A wave counts once it has fully arrived: three have been started and one is
             // pending, so the line shows 3 - 1 = 2 of the five.
             level_in(g).pending_waves.resize(1);
         },
         Lang::Es, false, "oleadas 2/5", 2801},
        {"demolition without targets standing", so::Demolicao{}, [](core::Game& g) { level_in(g).targets = 4; },
         Lang::Pt, false, "alvos 4/4", 2802},
        {"gold with nuggets carried", gold,
         [](core::Game& g) {
             level_in(g).gold_delivered = 3;
             // The gold still in players' hands is added up over all four places, 1 + 0 + 2 + 0 =
             // 3, and shown apart from the three nuggets already delivered.
             level_in(g).carried_gold = {1, 0, 2, 0};
         },
         Lang::En, false, "nuggets 3/10 +3", 2803},
        {"escape, 19 s to the gas", escape, [](core::Game& g) { g.round_steps = 61; }, Lang::En, false, "gas in 19",
         2804},
        {"escape, the last step", escape, [](core::Game& g) { g.round_steps = 1199; }, Lang::Pt, false, "gás em 1",
         2804},
        {"escape, the gas is on", escape, [](core::Game& g) { g.round_steps = 1200; }, Lang::En, false, "run!", 2804},
        {"escape, the gas on touch", escape, [](core::Game& g) { g.round_steps = 5000; }, Lang::Es, true, "¡corre!",
         2804},
    };
    for (const Case& c : cases) {
        // A new game for each row, so that enemies, miners or tiles from one case cannot count in
        // the next.
        core::Game g = campaign_game();
        c.setup(g);
        const core::Stage stage = stage_with(c.objective);
        const chud::ObjectiveReading r = chud::objective_reading(g, &stage, std::nullopt, c.lang, c.touch);
        EXPECT_EQ(r.text, c.text) << c.what;
        EXPECT_EQ(r.icon, c.icon) << c.what;
        // The icon's number is reported on desktop too, but it is only to be shown on touch, where
        // the word is left out of the line.
        EXPECT_EQ(r.icon_shown, c.icon.has_value() && c.touch) << c.what;
    }

    // Without a stage, or outside a level, there is nothing to say.
    EXPECT_EQ(chud::objective_reading(campaign_game(), nullptr, std::nullopt, Lang::En, true), chud::ObjectiveReading{});
    core::Game classic = campaign_game();
    // Mode and state are both replaced, and the call below passes a valid hunt stage, so the empty
    // reading can only come from the match not being a level.
    classic.mode = core::Mode::Classic;
    classic.mode_state = core::ClassicState{};
    const core::Stage hunt = stage_with(so::Cacada{});
    EXPECT_EQ(chud::objective_reading(classic, &hunt, std::nullopt, Lang::En, false), chud::ObjectiveReading{});
}

TEST(CampaignHudRules, ABossRushShowsItsProgressAndRunningTime) {
    core::Game g = campaign_game();
    g.round_steps = 100;
    const core::Stage boss = stage_with(core::stage_objective::Chefe{});
    // Ten bosses, the third by an index counted from zero, and 3600 steps from the fights before.
    // This fight's 100 steps make 3700, or 61 whole seconds, hence 1:01.
    const chud::RushProgress third{10, 2, 3600};
    EXPECT_EQ(chud::objective_reading(g, &boss, third, Lang::En, false),
              (chud::ObjectiveReading{"Boss 3/10 · 1:01", 2734, false}));
    EXPECT_EQ(chud::objective_reading(g, &boss, third, Lang::Pt, true),
              (chud::ObjectiveReading{"3/10 · 1:01", 2734, true}));
    // A rush line needs no stage: the progress alone supplies the count and the time.
    EXPECT_EQ(chud::objective_reading(g, nullptr, third, Lang::Es, false).text, "Jefe 3/10 · 1:01");
    // Once the match is over this fight's steps are already in the rush's.
    g.phase = core::Phase::match_over(std::nullopt);
    EXPECT_EQ(chud::objective_reading(g, &boss, third, Lang::En, false).text, "Boss 3/10 · 1:00");
    // Past the last boss the count stays on it.
    EXPECT_EQ(chud::objective_reading(g, &boss, chud::RushProgress{4, 4, 0}, Lang::En, false).text, "Boss 4/4 · 0:00");

    struct Case {
        std::uint64_t steps;
        const char* text;
    };
    // Seconds are cut off, not rounded: 3599 steps are still 0:59. Hours appear from 216000 steps
    // on, and then the minutes take two digits, so 219660 steps, or 3661 seconds, read 1:01:01.
    const Case times[] = {{0, "0:00"},          {59, "0:00"},           {3599, "0:59"},       {3700, "1:01"},
                          {215'999, "59:59"},   {216'000, "1:00:00"},   {219'660, "1:01:01"}, {2'160'000, "10:00:00"}};
    for (const Case& c : times) EXPECT_EQ(chud::rush_time(c.steps), c.text) << c.steps;
}

TEST(CampaignHudRules, HealthBlocksOnePerPointAndTheFinalBossInThirds) {
    const core::BossState drill = boss_of(core::BossKind::Perfuratriz, 12, 15);
    for (std::size_t i = 0; i < chud::kBossBlocks; ++i) {
        const chud::BlockLook b = chud::boss_block(&drill, i);
        // How many blocks are shown depends on the maximum, and how many are full on the current
        // health. Here 15 are shown, 12 of them full, and the last five of the 20 stay hidden.
        EXPECT_EQ(b.shown, i < 15) << i;
        EXPECT_EQ(b.sprite, i < 12 ? 2702u : 2703u) << i;
        EXPECT_EQ(b.tint, (std::array<float, 4>{1, 1, 1, 1})) << i;
        EXPECT_EQ(b.margin_left, 0.0f) << i;
    }
    const std::array<float, 4> top{0.9f, 1.6f, 7.0f, 1}, middle{1.3f, 7.0f, 1.2f, 1}, low{1.4f, 0.9f, 0.7f, 1};
    const core::BossState mother = boss_of(core::BossKind::MaeKelmita, 15, 15);
    // Seven points fill the whole low third and two blocks of the middle one. The other eight are
    // the empty ones.
    const core::BossState hurt = boss_of(core::BossKind::MaeKelmita, 7, 15);
    for (std::size_t i = 0; i < 15; ++i) {
        const chud::BlockLook b = chud::boss_block(&mother, i);
        // Blocks are numbered from the low end, so as health falls the top colour goes first and
        // the low colour is the last to remain.
        EXPECT_EQ(b.tint, i < 5 ? low : i < 10 ? middle : top) << i;
        // The gap belongs to the first block of the middle and of the top third, which parts the
        // bar without any elements of its own between the blocks.
        EXPECT_EQ(b.margin_left, i == 5 || i == 10 ? 5.0f : 0.0f) << i;
        // An empty block is plain, but keeps the gap of its third.
        const chud::BlockLook h = chud::boss_block(&hurt, i);
        EXPECT_EQ(h.tint, i < 7 ? b.tint : (std::array<float, 4>{1, 1, 1, 1})) << i;
        EXPECT_EQ(h.margin_left, b.margin_left) << i;
    }
    // The final boss keeps to the same limit: with a maximum of 15 the block at index 15 is past
    // the end.
    EXPECT_FALSE(chud::boss_block(&mother, 15).shown);
    for (std::size_t i = 0; i < chud::kBossBlocks; ++i) EXPECT_FALSE(chud::boss_block(nullptr, i).shown) << i;
}

TEST(CampaignHudRules, TheBossCardFadesInAtTheEntranceAndAtEachNewStage) {
    using K = core::BossPhaseKind;
    struct Case {
        const char* what;
        K phase;
        // The entrance starts at 150 ticks, so its step is 150 minus this value: 138 ticks are
        // step 12. Outside the entrance the card goes by the stage's own steps instead.
        std::uint16_t ticks;  // of the phase, counting down
        std::uint8_t stage;
        std::uint16_t stage_steps;
        // Alpha, slide and portrait frame, in that order. Both ends of the entrance are clear;
        // with 7 ticks left the card is at half strength and 8 px up, on its way to 0 and 16 px. A
        // later stage slides in as it fades, with the stage number as its frame. A hidden card
        // goes back to frame 0.
        chud::CardLook card;
    };
    const Case cases[] = {
        {"entrance begins", K::Intro, 150, 0, 0, {0, 0, 0}},
        {"intro step 12", K::Intro, 138, 0, 12, {0.5f, 0, 0}},
        {"intro step 60", K::Intro, 90, 0, 60, {1, 0, 0}},
        {"intro step 143", K::Intro, 7, 0, 143, {0.5f, -8, 0}},
        {"intro step 150", K::Intro, 0, 0, 150, {0, -16, 0}},
        {"first stage", K::Roam, 30, 0, 4, {0, 0, 0}},
        {"stage 2, 4 steps in", K::Roam, 30, 1, 4, {0.5f, -5, 1}},
        {"stage 2, 72 steps in", K::Aim, 30, 1, 72, {1, 0, 1}},
        {"stage 2, 90 steps in", K::Aim, 30, 1, 90, {0.25f, 0, 1}},
        {"stage 2, 96 steps in", K::Aim, 30, 1, 96, {0, 0, 0}},
        {"dying right after a stage change", K::Dying, 170, 2, 4, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The kind and the health play no part in the expected card: only phase, ticks, stage and
        // stage steps vary between the rows.
        core::BossState boss = boss_of(core::BossKind::Estopim, 5, 10);
        boss.phase = core::BossPhase{c.phase, c.ticks};
        boss.stage = c.stage;
        boss.stage_steps = c.stage_steps;
        const chud::CardLook card = chud::boss_card(boss);
        EXPECT_FLOAT_EQ(card.alpha, c.card.alpha) << c.what;
        EXPECT_FLOAT_EQ(card.slide, c.card.slide) << c.what;
        EXPECT_EQ(card.frame, c.card.frame) << c.what;
    }
}

TEST(CampaignHudRules, EveryBossKindHasAPortrait) {
    // Walking the numbers relies on the boss kinds being numbered from 0 without gaps up to the
    // count. A kind added without a portrait then fails here under its number.
    for (int k = 0; k < core::kBossKindCount; ++k) {
        const client::render_chefes::BossLook& look = client::render_chefes::boss_look(static_cast<core::BossKind>(k));
        EXPECT_GT(look.portrait_sprite(), 0u) << k;
        EXPECT_GE(look.portrait_frames(), 1u) << k;
    }
    EXPECT_EQ(client::render_chefes::boss_look(core::BossKind::Perfuratriz).portrait_frames(), 1u);
    EXPECT_EQ(client::render_chefes::boss_look(core::BossKind::MaeKelmita).portrait_frames(), 3u);
}

namespace {

// The four systems in a world of their own, on a 480 x 270 desktop canvas.
struct HudWorld {
    engine::World world;
    engine::Schedule chain;

    // Puts in what the four systems read, with Built still false so that the first run makes the
    // tree. No Campaign is inserted: a test that needs one adds it before running, and the others
    // show that the HUD works without it.
    explicit HudWorld(core::Game game, Lang lang = Lang::En) {
        world.insert_resource(session::Match{std::move(game), std::nullopt, 1});
        world.insert_resource(client::camera::View{});
        world.insert_resource(client::camera::Canvas{});
        world.insert_resource(client::input::InputKind::Keyboard);
        auto settings = client::settings::default_settings();
        settings.lang = lang;
        world.insert_resource(settings);
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(chud::Built{});
        chain.add(chud::campaign_hud_chain());
    }
    void run(int frames = 1) {
        // Only the HUD's own systems run. Nothing moves the game on, so steps, phase and health
        // stay exactly as the test set them.
        for (int i = 0; i < frames; ++i) chain.run(world);
    }
    // Changes made through this reference leave the match unmarked. A test that edits the game and
    // runs again therefore also shows that the HUD notices the new values without a change mark.
    core::Game& game() { return world.resource_mut<session::Match>().bypass_change_detection().game; }
    core::LevelState& level() { return level_in(game()); }

    template <typename Marker>
    std::vector<Entity> all() {
        std::vector<Entity> out;
        world.query<engine::With<Marker>>().each([&](Entity e) { out.push_back(e); });
        return out;
    }
    template <typename Marker>
    Entity one() {
        // A value comes back only if exactly one entity has the marker, so a box that is missing
        // or built twice fails the test at this point.
        const auto e = world.query<engine::With<Marker>>().single();
        EXPECT_TRUE(e.has_value());
        return e.value_or(Entity{});
    }
    template <typename Marker>
    std::string text() {
        const auto* t = world.get<tx::Text>(one<Marker>());
        return t ? t->value : "<none>";
    }
    template <typename Marker>
    const eui::Node& node() {
        // Dereferenced without a check: ask only for markers that are in the tree and carry a
        // Node.
        return *world.get<eui::Node>(one<Marker>());
    }
    std::vector<bool> blocks_shown() {
        std::vector<bool> shown(chud::kBossBlocks);
        world.query<const chud::BossBlock, const eui::Node>().each(
            [&](const chud::BossBlock& b, const eui::Node& n) {
                // Each block is filed under its own index, since a query promises no order. An
                // index past the end makes at() throw instead of writing outside the list.
                shown.at(b.index) = n.display != eui::Display::None;
            });
        return shown;
    }
};

}  // namespace

TEST(CampaignHud, ALevelWithoutABossHasThreeBoxesAndNoCard) {
    core::LevelState unknown;
    unknown.stage = 4000;  // no stage the campaign holds
    HudWorld hud(campaign_game(unknown));
    hud.level().lives = 3;
    // The first run builds the tree and the second meets it already built, so the counts of one
    // below also rule out a second build.
    hud.run(2);
    EXPECT_TRUE(hud.world.resource<chud::Built>().value);
    EXPECT_EQ(hud.all<chud::LeftBox>().size(), 1u);
    EXPECT_EQ(hud.all<chud::RightBox>().size(), 1u);
    EXPECT_EQ(hud.all<chud::BottomBox>().size(), 1u);
    EXPECT_TRUE(hud.all<chud::BossCardBox>().empty());
    EXPECT_TRUE(hud.all<chud::BossCardPanel>().empty());
    EXPECT_EQ(hud.text<chud::BossName>(), "");
    // All 20 blocks are made even without a boss and are merely hidden, whereas the card is not
    // built at all.
    EXPECT_EQ(hud.all<chud::BossBlock>().size(), 20u);
    EXPECT_EQ(hud.blocks_shown(), std::vector<bool>(20, false));
    const auto* z = hud.world.get<eui::GlobalZIndex>(hud.one<chud::LeftBox>());
    ASSERT_TRUE(z);
    EXPECT_EQ(z->value, 3);

    // Placed round the 15 x 13 view, and filled.
    EXPECT_EQ(hud.node<chud::LeftBox>().left, eui::px(123));
    EXPECT_EQ(hud.node<chud::LeftBox>().top, eui::px(22));
    EXPECT_EQ(hud.node<chud::RightBox>().right, eui::px(123));
    EXPECT_EQ(hud.node<chud::RightBox>().top, eui::px(23));
    EXPECT_EQ(hud.node<chud::BottomBox>().top, eui::px(229));
    EXPECT_EQ(hud.node<chud::BottomBox>().width, eui::px(240));
    EXPECT_EQ(hud.text<chud::LivesText>(), "3");
    EXPECT_EQ(hud.world.get<tx::TextFont>(hud.one<chud::ObjectiveText>())->size, 8.0f);
    // Without its stage there is no line and no icon.
    EXPECT_EQ(hud.text<chud::ObjectiveText>(), "");
    EXPECT_EQ(hud.node<chud::ObjectiveIcon>().display, eui::Display::None);

    // The sample stays dim until it is taken.
    const auto tint = [&] { return hud.world.get<eui::ImageNode>(hud.one<chud::SampleIcon>())->color; };
    EXPECT_EQ(tint(), engine::render::srgb(0.45f, 0.42f, 0.5f, 0.55f));
    // The same tree is updated in place: the icon takes on full colour and the lives follow on the
    // very next run.
    hud.level().sample_taken = true;
    hud.level().lives = 2;
    hud.run();
    EXPECT_EQ(tint(), engine::render::linear(1, 1, 1, 1));
    EXPECT_EQ(hud.text<chud::LivesText>(), "2");

    // Built once: later frames only update.
    EXPECT_EQ(hud.all<chud::BossBlock>().size(), 20u);
}

TEST(CampaignHud, OtherMatchesBuildNothing) {
    for (const core::Mode mode : {core::Mode::Classic, core::Mode::BattleRoyale}) {
        core::Game g = campaign_game();
        g.mode = mode;
        // The state's type has to follow the mode here as well; a campaign state under another
        // mode would be a match that cannot occur.
        if (mode == core::Mode::Classic) g.mode_state = core::ClassicState{};
        else g.mode_state = core::BrState{};
        HudWorld hud(std::move(g));
        hud.run(2);
        EXPECT_FALSE(hud.world.resource<chud::Built>().value);
        EXPECT_TRUE(hud.all<chud::LeftBox>().empty());
        EXPECT_TRUE(hud.all<chud::BossBlock>().empty());
    }
}

TEST(CampaignHud, ABossLevelHasAHiddenCardAndTheBossNameInGold) {
    const auto heart = carried_stage([](const core::Stage& s) { return s.id == "falso-coracao"; });
    ASSERT_TRUE(heart) << "the carried campaign holds no false heart";
    core::LevelState level;
    level.stage = *heart;
    level.boss = boss_of(core::BossKind::FalsoCoracao, 12, 15);

    struct Case {
        Lang lang;
        // Empty leaves the Campaign resource out of the world altogether. With no run to ask, the
        // boss keeps its disguise.
        std::optional<client::campaign::Campaign> campaign;
        std::string name;
    };
    client::campaign::Campaign unknown;
    unknown.selected = 1;
    // The run is made in the slot that is selected, as the name depends on what that run has seen.
    // The cases after this one are copies of it with one more fact each.
    auto& unknown_run = unknown.saves.slots[1].emplace();
    unknown_run.node = "falso-coracao";
    client::campaign::Campaign told = unknown;
    told.saves.slots[1]->story_seen.insert("final-ouro");
    client::campaign::Campaign just_beaten = unknown;  // the ending is held, but its scene is still to play
    // Holding the ending alone is not enough to reveal the name: while beaten_boss still names the
    // heart, the disguise stays. Once that is reset, the same run shows the stage's own name.
    just_beaten.saves.slots[1]->endings.insert(core::Ending::FoolsGold);
    just_beaten.beaten_boss = "falso-coracao";
    client::campaign::Campaign past_heart = just_beaten;
    past_heart.beaten_boss.reset();
    const std::string own = client::pick(
        client::Names{core::campaign_link().stage(*heart)->nome.pt, core::campaign_link().stage(*heart)->nome.en,
                      core::campaign_link().stage(*heart)->nome.es},
        Lang::En);
    // If the two names were equal, the cases could not tell the disguise from the stage's own
    // name.
    ASSERT_NE(own, "Golden Heart");
    const Case cases[] = {
        {Lang::En, std::nullopt, "Golden Heart"},
        {Lang::Pt, std::nullopt, "Coração Dourado"},
        {Lang::Es, unknown, "Corazón Dorado"},
        {Lang::En, just_beaten, "Golden Heart"},
        {Lang::En, told, own},
        {Lang::En, past_heart, own},
    };
    for (const Case& c : cases) {
        HudWorld hud(campaign_game(level), c.lang);
        // Inserted before the first run, so the name is already right on the frame that builds the
        // tree.
        if (c.campaign) hud.world.insert_resource(*c.campaign);
        hud.run();
        EXPECT_EQ(hud.text<chud::BossName>(), c.name);
        // The name above the health blocks and the one on the card must agree, or one of them
        // would give the disguise away.
        EXPECT_EQ(hud.text<chud::BossCardName>(), c.name);
        EXPECT_EQ(hud.world.get<tx::TextColor>(hud.one<chud::BossName>())->color,
                  engine::render::srgb(1.0f, 0.839f, 0.322f));
        // At the first step of the entrance the card is still hidden and clear.
        EXPECT_EQ(hud.node<chud::BossCardPanel>().display, eui::Display::None);
        EXPECT_EQ(hud.world.get<eui::BackgroundColor>(hud.one<chud::BossCardPanel>())->color.a, 0.0f);
        EXPECT_EQ(hud.world.get<eui::GlobalZIndex>(hud.one<chud::BossCardBox>())->value, 4);
    }

    // Twelve of fifteen points: the blocks of the three missing ones empty.
    HudWorld hud(campaign_game(level));
    hud.run();
    std::vector<bool> shown(20, false);
    // Fifteen are shown, after the maximum and not after the 12 points left; lost points keep
    // their place as empty blocks.
    for (std::size_t i = 0; i < 15; ++i) shown[i] = true;
    EXPECT_EQ(hud.blocks_shown(), shown);
    EXPECT_EQ(hud.node<chud::BossCardBox>().top, eui::px(41));
    // The line of a boss arena is empty.
    EXPECT_EQ(hud.text<chud::ObjectiveText>(), "");

    // Halfway in, the card shows at full strength with the portrait's first frame.
    hud.level().boss->phase = core::BossPhase{core::BossPhaseKind::Intro, 75};
    // With 75 of 150 ticks left the card is between its two fades, so its alpha is 1 and the panel
    // has its full 0.78.
    hud.run();
    EXPECT_EQ(hud.node<chud::BossCardPanel>().display, eui::Display::Flex);
    EXPECT_FLOAT_EQ(hud.world.get<eui::BackgroundColor>(hud.one<chud::BossCardPanel>())->color.a,
                    engine::render::srgb(0, 0, 0, 0.78f).a);
    const auto* portrait = hud.world.get<eui::ImageNode>(hud.one<chud::BossPortrait>());
    // Both the image and its atlas are needed by the comparison below, which dereferences the
    // pointer.
    ASSERT_TRUE(portrait && portrait->atlas);
    EXPECT_FALSE(kestrova::client::sprites::node_sprite_differs(
        *portrait, kestrova::client::sprites::SpriteId(client::render_chefes::boss_look(core::BossKind::FalsoCoracao).portrait_sprite())));
}

TEST(CampaignHud, ABossRushLineComesFromTheCampaign) {
    const auto boss = carried_stage([](const core::Stage& s) { return s.boss.has_value(); });
    ASSERT_TRUE(boss);
    core::LevelState level;
    level.stage = *boss;
    level.boss = boss_of(core::BossKind::Perfuratriz, 8, 8);
    HudWorld hud(campaign_game(level));
    client::campaign::Campaign campaign;
    campaign.rush.emplace();
    campaign.rush->nodes = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    campaign.rush->index = 2;
    // The rush holds 3640 steps and this fight adds 60, which makes 3700, or 1:01. The ten nodes
    // give the total, and index 2 is shown as the third.
    campaign.rush->ticks = 3640;
    hud.world.insert_resource(campaign);
    hud.game().round_steps = 60;
    hud.run();
    EXPECT_EQ(hud.text<chud::ObjectiveText>(), "Boss 3/10 · 1:01");
    EXPECT_EQ(hud.node<chud::ObjectiveIcon>().display, eui::Display::None);
    // Inserting again replaces the resource. The next run must turn the existing tree to touch:
    // the word goes, the icon appears, the right box moves in from 123 to 151 and the text shrinks
    // to 7.
    hud.world.insert_resource(client::input::InputKind::Touch);
    hud.run();
    EXPECT_EQ(hud.text<chud::ObjectiveText>(), "3/10 · 1:01");
    EXPECT_EQ(hud.node<chud::ObjectiveIcon>().display, eui::Display::Flex);
    EXPECT_EQ(hud.node<chud::RightBox>().right, eui::px(151));
    EXPECT_EQ(hud.world.get<tx::TextFont>(hud.one<chud::ObjectiveText>())->size, 7.0f);
}

namespace {

// The plugin in a test App, standing in the match screen with a level.
class CampaignHudApp : public ::testing::Test {
  protected:
    // Resources go in before the plugin and the first update. Built is not among them, so it has
    // to come from the plugin. The second update would show up a tree that is built again on each
    // frame.
    void SetUp() override {
        app.init_state(client::AppState::InGame);
        app.insert_resource(client::camera::View{});
        app.insert_resource(client::camera::Canvas{});
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::assets::GameAssets{});
        app.insert_resource(session::Match{campaign_game(), std::nullopt, 1});
        app.add_plugin(chud::plugin);
        app.update();
        app.update();
    }
    // Each tree has one left box, so counting them counts the trees. A count also tells none from
    // two, which single() does not.
    std::size_t roots() {
        std::size_t n = 0;
        app.world().query<engine::With<chud::LeftBox>>().each([&](Entity) { ++n; });
        return n;
    }
    engine::App app;
};

}  // namespace

TEST_F(CampaignHudApp, LeavingTheMatchScreenLetsTheNextLevelBuildAFreshTree) {
    ASSERT_EQ(roots(), 1u);
    // Kept so that the tree built later can be told from this one.
    const auto first = app.world().query<engine::With<chud::LeftBox>>().single();
    engine::set_next_state(app.world(), client::AppState::Menu);
    // The request to change state takes effect in this update, and the tree must be gone by its
    // end.
    app.update();
    EXPECT_EQ(roots(), 0u);
    // Built has to fall back to false along with the tree; if it stayed true, the next level would
    // get no HUD.
    EXPECT_FALSE(app.world().resource<chud::Built>().value);
    std::size_t blocks = 0;
    app.world().query<engine::With<chud::BossBlock>>().each([&](Entity) { ++blocks; });
    // The blocks have to go along with their box, or each level played would leave another 20
    // behind.
    EXPECT_EQ(blocks, 0u);

    engine::set_next_state(app.world(), client::AppState::InGame);
    // The match is still in the world from SetUp, so returning to the screen is enough for the
    // tree to be built within this one update.
    app.update();
    ASSERT_EQ(roots(), 1u);
    // A different entity proves that the tree was made anew and not merely hidden and shown again.
    EXPECT_NE(*app.world().query<engine::With<chud::LeftBox>>().single(), *first);
    EXPECT_TRUE(app.world().resource<chud::Built>().value);
}
