// The battle-royale HUD's nine systems in a world of their own: the tree the
// builder makes, and what each updater writes into it frame by frame.
#include "client/hud/br_hud.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/hud/br_feed.hpp"
#include "client/hud/br_status.hpp"
#include "client/hud/br_systems.hpp"
#include "client/hud/br_team.hpp"
#include "client/hud/hud.hpp"
#include "client/input/input.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/events.hpp"
#include "core/game/game.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace br = kestrova::client::br_hud;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace ev = kestrova::core::ev;
namespace session = kestrova::client::session;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
using engine::Entity;
using kestrova::client::Lang;

namespace {

// Builds small matches by hand and runs the HUD's chain of systems over them in a bare world, with
// no match simulation or renderer behind it. BrWorld holds that world: its constructor puts in the
// resources and an empty HUD frame, the first run hangs the tree under the frame, and later runs
// write the match into it. Nothing moves unless a test moves it, so each check follows the same
// path: edit the match, the clock, the events or the language, run the chain, then look at the
// nodes. Nodes are found by their marker and then by child position, so the order of children
// matters to these tests.
core::Game royale_match(std::size_t n, std::uint8_t team_size = 1) {
    core::Game g;
    g.mode = core::Mode::BattleRoyale;
    g.rules.team_size = team_size;
    g.mode_state = core::BrState{};
    g.width = g.height = 63;
    g.phase = core::Phase::playing();
    g.players.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        g.players[s].slot = std::uint8_t(s);
        // Integer division fills the teams in slot order: in fours, slots 0 to 3 are team 0 and 4
        // to 7 team 1, while a size of 1 gives each slot its own team. The size must not be zero.
        g.players[s].team = std::uint8_t(s / team_size);
        // Everyone shares one spot, 1664 units or 6.5 cells from both edges, so a test moves just
        // the players it wants apart.
        g.players[s].x = g.players[s].y = 6 * 256 + 128;  // the middle of a 20 x 12 view
    }
    return g;
}

struct BrWorld {
    engine::World world;
    engine::Schedule chain;
    Entity frame;

    // The last argument is the number of people at this machine; with 0 the match is bots alone
    // and no slot counts as the local player.
    explicit BrWorld(core::Game game, Lang lang = Lang::Pt, std::uint64_t local = 1) {
        world.insert_resource(session::Match{std::move(game), std::nullopt, local});
        world.insert_resource(session::FrameEvents{});
        client::camera::View view;
        view.cols = 20;
        view.rows = 12;
        world.insert_resource(view);
        world.insert_resource(client::camera::Spectate{});
        auto settings = client::settings::default_settings();
        settings.lang = lang;
        world.insert_resource(settings);
        world.insert_resource(engine::Time{});
        world.insert_resource(client::assets::GameAssets{});
        chain.add(br::br_hud_chain());
        // The builder is part of the chain and looks for this frame, so the tree appears on the
        // first run and not here.
        frame = world.spawn(client::hud::HudFrame{}, eui::Node{});
    }
    // Runs the HUD systems and nothing else: steps, timers, time and events stay as the test left
    // them, however many frames go by.
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) chain.run(world);
    }
    // Edits made through this are not flagged as changes, so the updaters have to notice them by
    // looking at the values.
    session::Match& match() { return world.resource_mut<session::Match>().bypass_change_detection(); }
    core::Game& game() { return match().game; }
    void set_lang(Lang lang) { world.resource_mut<client::settings::Settings>()->lang = lang; }
    void advance(double seconds) {
        world.resource_mut<engine::Time>()->raw_elapsed += engine::Duration::from_secs_f64(seconds);
    }
    // Replaces the list, and run does not empty it: a death left in place would be fed again by
    // the next run, which is why tests follow up with an empty list.
    void happen(std::vector<core::GameEvent> events) {
        world.resource_mut<session::FrameEvents>()->events = std::move(events);
    }

    template <typename Marker>
    std::vector<Entity> all() {
        std::vector<Entity> out;
        world.query<engine::With<Marker>>().each([&](Entity e) { out.push_back(e); });
        return out;
    }
    // For markers that should sit on one node. If the query does not give a single match, the test
    // is marked as failed and goes on with a default Entity.
    template <typename Marker>
    Entity one() {
        const auto e = world.query<engine::With<Marker>>().single();
        EXPECT_TRUE(e.has_value());
        return e.value_or(Entity{});
    }
    // A copy, so a list taken before a run can be compared with one taken after it; a node without
    // children gives an empty list.
    std::vector<Entity> kids(Entity e) {
        const auto* c = world.get<engine::Children>(e);
        return c ? c->list : std::vector<Entity>{};
    }
    std::string text(Entity e) {
        const auto* t = world.get<tx::Text>(e);
        return t ? t->value : "<none>";
    }
    // The texts under a node, depth first.
    std::vector<std::string> texts_under(Entity e) {
        std::vector<std::string> out;
        for (const Entity k : kids(e)) {
            if (const auto* t = world.get<tx::Text>(k)) out.push_back(t->value);
            for (auto& s : texts_under(k)) out.push_back(s);
        }
        return out;
    }
    // Looks at the node's own display and not at its parents. The entity must have a Node, as the
    // pointer is not checked.
    bool shown(Entity e) { return world.get<eui::Node>(e)->display == eui::Display::Flex; }
    engine::render::Color text_colour(Entity e) { return world.get<tx::TextColor>(e)->color; }
};

// Uses the engine's own conversion with full alpha, so colours can be compared for equality.
engine::render::Color srgb(const br::Rgb& c) { return engine::render::srgb(c[0], c[1], c[2], 1); }

// Which marker each child of the frame carries, by name.
std::vector<std::string> frame_children(BrWorld& w) {
    std::vector<std::string> out;
    for (const Entity e : w.kids(w.frame)) {
        auto& world = w.world;
        // The first marker that fits names the child; one with no known marker becomes "?", so an
        // unexpected child fails the list comparison instead of going unseen.
        out.push_back(world.has<br::BrBar>(e)          ? "BrBar"
                      : world.has<br::ItemsBox>(e)     ? "ItemsBox"
                      : world.has<br::DeathFeed>(e)    ? "DeathFeed"
                      : world.has<br::SpectateText>(e) ? "SpectateText"
                      : world.has<br::DownedText>(e)   ? "DownedText"
                      : world.has<br::TeamPanel>(e)    ? "TeamPanel"
                      : world.has<br::AllyTag>(e)      ? "AllyTag"
                      : world.has<br::AllyArrow>(e)    ? "AllyArrow"
                                                       : "?");
    }
    return out;
}

}  // namespace

TEST(BrHudTree, SoloTeamAndTouchBuilds) {
    {
        BrWorld w(royale_match(8), Lang::En);
        engine::Schedule build;
        // The builder runs alone here, which shows the tree before an updater has touched it.
        build.add(br::build_system());
        build.run(w.world);
        EXPECT_EQ(frame_children(w),
                  (std::vector<std::string>{"BrBar", "ItemsBox", "DeathFeed", "SpectateText", "DownedText"}));
        EXPECT_EQ(w.world.get<eui::Node>(w.one<br::AliveText>())->width, eui::px(90));
        EXPECT_TRUE(w.all<br::TeamRow>().empty());
        // The label is the builder's until the breath system first runs.
        const Entity label = w.kids(w.one<br::BreathBox>()).front();
        EXPECT_EQ(w.text(label), "FÔLEGO");
        for (const Entity e : {w.one<br::BreathBox>(), w.one<br::SpectateText>(), w.one<br::DownedText>()})
            EXPECT_FALSE(w.shown(e));
        EXPECT_TRUE(w.shown(w.one<br::BrBar>()));
        EXPECT_TRUE(w.shown(w.one<br::ItemsRow>()));
    }
    {
        BrWorld w(royale_match(16, 4), Lang::En);
        w.run(2);  // built once: the second frame adds nothing
        EXPECT_EQ(w.text(w.kids(w.one<br::BreathBox>()).front()), "BREATH");
        // A team of four has four panel rows but three tags and three arrows, because the followed
        // player needs neither.
        EXPECT_EQ(frame_children(w),
                  (std::vector<std::string>{"BrBar", "ItemsBox", "DeathFeed", "SpectateText", "DownedText",
                                            "TeamPanel", "AllyTag", "AllyTag", "AllyTag", "AllyArrow", "AllyArrow",
                                            "AllyArrow"}));
        std::vector<std::size_t> rows;
        for (const Entity e : w.kids(w.one<br::TeamPanel>())) rows.push_back(w.world.get<br::TeamRow>(e)->index);
        EXPECT_EQ(rows, (std::vector<std::size_t>{0, 1, 2, 3}));
        // Wider than the 90 of solo play: the team text holds the count of teams as well as that
        // of players.
        EXPECT_EQ(w.world.get<eui::Node>(w.one<br::AliveText>())->width, eui::px(126));
        // The first child of an arrow is the part that turns, made of four boxes; the distance
        // text comes after it.
        for (const Entity e : w.all<br::AllyArrow>()) EXPECT_EQ(w.kids(w.kids(e).front()).size(), 4u);
    }
    {
        client::ui::set_touch_layout(true);
        BrWorld w(royale_match(8, 2));
        w.run();
        // The switch is global and outlives this world, so it goes back as soon as the tree is
        // built, or later tests would get touch sizes.
        client::ui::set_touch_layout(false);
        const auto size = [&](Entity e) { return w.world.get<tx::TextFont>(e)->size; };
        EXPECT_EQ(size(w.one<br::AliveText>()), 8.5f);
        EXPECT_EQ(size(w.one<br::GasText>()), 8.5f);
        EXPECT_EQ(w.world.get<eui::Node>(w.one<br::AliveText>())->width, eui::px(88));
        EXPECT_EQ(size(w.kids(w.one<br::BreathBox>()).front()), 8.5f);
        EXPECT_EQ(size(w.kids(w.one<br::DownedText>()).front()), 10.5f);
        EXPECT_EQ(size(w.kids(w.all<br::TeamRow>().front())[1]), 8.5f);
        EXPECT_EQ(size(w.kids(w.all<br::AllyTag>().front()).front()), 8.5f);
    }
    {
        // A game left at its defaults is no battle royale: the whole chain runs and must add
        // nothing.
        core::Game classic;
        BrWorld w(classic);
        w.run();
        EXPECT_TRUE(w.kids(w.frame).empty());
    }
}

TEST(BrHudStatus, WritesTheBarAndSkipsADoubledNode) {
    BrWorld w(royale_match(8));
    w.game().players[2].alive = false;
    w.run();
    EXPECT_EQ(w.text(w.one<br::AliveText>()), "VIVOS 7/8");
    // With no gas stages the final zone counts from step 0 and lasts 3000 steps: 3000 / 60 = 50
    // seconds. At step 3000 the warning takes its place.
    EXPECT_EQ(w.text(w.one<br::GasText>()), "ZONA FINAL 0:50");
    EXPECT_EQ(w.text(w.one<br::RadarText>()), "RADAR AO VIVO");
    EXPECT_EQ(w.world.get<eui::Node>(w.one<br::RadarFill>())->width, eui::percent(100));

    // The updater writes when exactly one node has the marker. With a second one it leaves both as
    // they were, while the gas text is still brought up to date.
    w.world.spawn(br::AliveText{}, eui::Node{}, tx::Text{"?"});
    w.game().players[3].alive = false;
    w.game().round_steps = 3000;
    w.run();
    for (const Entity e : w.all<br::AliveText>()) EXPECT_NE(w.text(e), "VIVOS 6/8");
    EXPECT_EQ(w.text(w.one<br::GasText>()), "PERIGO!");
}

TEST(BrHudItems, BreathRowAndFollowedPlayer) {
    BrWorld w(royale_match(8));
    auto& p = w.game().players[0];
    w.run();
    const Entity box = w.one<br::BreathBox>(), fill = w.one<br::BreathFillUi>(), row = w.one<br::ItemsRow>();
    EXPECT_FALSE(w.shown(box));
    EXPECT_EQ(w.kids(row).size(), 6u);  // three icons, three counts
    EXPECT_EQ(w.texts_under(row), (std::vector<std::string>{"1", "2", "0"}));

    p.health = 3600;
    w.run();
    EXPECT_TRUE(w.shown(box));
    EXPECT_EQ(w.world.get<eui::Node>(fill)->width, eui::percent(50));
    const auto colour = w.world.get<eui::BackgroundColor>(fill)->color;
    // Halfway between the empty colour (1, 0.25, 0.2) and the full one (0.45, 0.85, 1): red, for
    // example, is (1 + 0.45) / 2 = 0.725. The value is blended, hence the small tolerance below.
    const auto want = engine::render::srgb(0.725f, 0.55f, 0.6f, 1);
    EXPECT_NEAR(colour.r, want.r, 1e-5);
    EXPECT_NEAR(colour.g, want.g, 1e-5);
    EXPECT_NEAR(colour.b, want.b, 1e-5);

    // The row is rebuilt only when what it shows changes.
    const std::vector<Entity> before = w.kids(row);
    w.run();
    EXPECT_EQ(w.kids(row), before);
    p.fire = 4;
    // This curse makes the row show a fire of 1 although the player's own value stays 4.
    p.curse = core::Curse::ShortFire;
    // Three flags give two more icons, because pierce takes the place of remote: the row goes from
    // 6 children to 8.
    p.kick = p.remote = p.pierce = true;
    w.run();
    EXPECT_NE(w.kids(row), before);
    EXPECT_EQ(w.kids(row).size(), 8u);
    EXPECT_EQ(w.texts_under(row), (std::vector<std::string>{"1", "1", "0"}));

    // Dead for 59 steps the local player is still followed; from 60 on the
    // watched one (its breath is full: the box hides).
    p.alive = false;
    p.dead_steps = 59;
    w.world.resource_mut<client::camera::Spectate>()->target = 5;
    w.run();
    EXPECT_EQ(w.kids(row).size(), 8u);
    // The gauge hides at once on death, even with breath at half and the player still the one
    // followed.
    EXPECT_FALSE(w.shown(box));
    p.dead_steps = 60;
    w.run();
    EXPECT_EQ(w.kids(row).size(), 6u);
}

TEST(BrHudFeed, KeepsTheNewestFourAndAgesOut) {
    BrWorld w(royale_match(8), Lang::En);
    w.run();
    const Entity feed = w.one<br::DeathFeed>();
    const auto died = [](std::uint8_t s) {
        return core::GameEvent{ev::PlayerDied{s, {core::DeathCauseKind::Gas, 0}}};
    };
    // Six events but five deaths: the bomb makes no row, and the fifth death pushes out the
    // oldest, slot 1, leaving slots 2 to 5.
    w.happen({died(1), ev::BombPlaced{}, died(2), died(3), died(4), died(5)});
    w.run();
    w.happen({});
    EXPECT_EQ(w.texts_under(feed), (std::vector<std::string>{"Caio choked on the gas", "Duda choked on the gas",
                                                             "Edu choked on the gas", "Fabi choked on the gas"}));
    w.advance(4.0);
    w.run();
    EXPECT_EQ(w.kids(feed).size(), 4u);  // exactly four seconds old: still shown

    // An aged row leaves before a new one is counted: the new row pushes
    // out nothing fresher.
    w.happen({died(6)});
    w.run();
    w.happen({});
    // At 4.0 seconds slot 6 pushed out slot 2. At 4.5 the rows of slots 3 to 5 are over the limit
    // and leave, while slot 6 is half a second old and stays beside the new death.
    w.advance(0.5);
    w.happen({died(0)});
    w.run();
    w.happen({});
    EXPECT_EQ(w.texts_under(feed), (std::vector<std::string>{"Gui choked on the gas", "You choked on the gas"}));
    // Rows stand in order of arrival and start with their sentence, so this is the text about the
    // local player, which is why it is gold.
    const Entity mine = w.kids(w.kids(feed)[1]).front();
    EXPECT_EQ(w.text_colour(mine), srgb(br::kHighlightGold));
    EXPECT_EQ(w.world.get<tx::TextFont>(mine)->size, 7.0f);
}

TEST(BrHudSpectate, LineAfterDeathAndTheNewHudCache) {
    BrWorld w(royale_match(8, 2));
    auto& spectate = w.world.resource_mut<client::camera::Spectate>().bypass_change_detection();
    spectate.target = 7;
    w.run();
    const Entity holder = w.one<br::SpectateText>();
    EXPECT_FALSE(w.shown(holder));  // alive

    w.game().players[0].alive = false;
    // One step short of the 60, a second of play, after which the view passes to the watched
    // player; the two values test both sides of the limit.
    w.game().players[0].dead_steps = 59;
    w.run();
    EXPECT_FALSE(w.shown(holder));
    w.game().players[0].dead_steps = 60;
    w.run();
    EXPECT_TRUE(w.shown(holder));
    EXPECT_EQ(w.texts_under(holder), (std::vector<std::string>{"ASSISTINDO", "Helô", "bomba / detonar: trocar"}));
    // Slot 7 plays for team 3: the name takes the team's colour.
    const Entity panel = w.kids(holder).front();
    // The panel's first child is the line with the label and the name, in that order; the key hint
    // comes after that line.
    const Entity name = w.kids(w.kids(panel).front())[1];
    EXPECT_EQ(w.text_colour(name), srgb(kestrova::client::ui::palette_rgb(3)));

    const Entity before = w.kids(holder).front();
    w.run();
    EXPECT_EQ(w.kids(holder).front(), before);  // not rebuilt for nothing
    // Same player watched, new language: the language has to be part of what the updater compares,
    // or the old words would stay.
    w.set_lang(Lang::Es);
    w.run();
    EXPECT_EQ(w.texts_under(holder), (std::vector<std::string>{"VIENDO", "Helô", "bomba / detonar: cambiar"}));

    // The end of the match hides the line even though the player is still dead and a target is
    // still set.
    w.game().phase = core::Phase{core::PhaseKind::MatchOver, 0, std::nullopt};
    w.run();
    EXPECT_FALSE(w.shown(holder));
    w.game().phase = core::Phase::playing();

    // A new HUD (a second battle royale) gets its row and panel at once,
    // though the followed player, counts and language are those cached.
    w.world.despawn(w.frame);
    w.frame = w.world.spawn(client::hud::HudFrame{}, eui::Node{});
    // The same chain runs on, with whatever it remembers from the old HUD. Comparing the shown
    // values alone would find no difference and leave the new row and panel empty.
    w.run();
    EXPECT_EQ(w.kids(w.one<br::ItemsRow>()).size(), 6u);
    EXPECT_TRUE(w.shown(w.one<br::SpectateText>()));
    EXPECT_EQ(w.texts_under(w.one<br::SpectateText>()).size(), 3u);
}

TEST(BrHudSpectate, BotsOnlyNeverShowTheLineOrTheNotice) {
    // With nobody local, slot 0 is a bot like the others, so its long death and the set target
    // must not bring up the line, nor a downed bot the notice.
    BrWorld w(royale_match(8), Lang::Pt, 0);
    w.world.resource_mut<client::camera::Spectate>()->target = 3;
    w.game().players[0].alive = false;
    w.game().players[0].dead_steps = 500;
    w.game().players[1].downed_cause = core::DeathCause{core::DeathCauseKind::Gas, 0};
    w.run(2);
    EXPECT_FALSE(w.shown(w.one<br::SpectateText>()));
    EXPECT_FALSE(w.shown(w.one<br::DownedText>()));
}

TEST(BrHudDowned, NoticeWhileTheLocalPlayerIsDown) {
    BrWorld w(royale_match(8, 2));
    w.run();
    const Entity notice = w.one<br::DownedText>();
    auto& p = w.game().players[0];
    p.downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 3};
    // Seconds are rounded up: 901 steps are one more than 15 full seconds, so the notice says 16.
    p.bleed_timer = 901;
    w.run();
    EXPECT_TRUE(w.shown(notice));
    EXPECT_EQ(w.text(w.kids(notice).front()), "CAÍDO 16");
    // Clearing the cause is enough to hide the notice; the timer still stands at 901.
    p.downed_cause.reset();
    w.run();
    EXPECT_FALSE(w.shown(notice));
    EXPECT_EQ(w.text(w.kids(notice).front()), "CAÍDO 16");  // left as it was
}

TEST(BrHudTeam, RowsTagsAndArrowsFollowTheWatchedTeam) {
    // Teams of four: slot 0 with 1..3, slot 4 with 5..7.
    BrWorld w(royale_match(8, 4), Lang::En);
    auto& g = w.game();
    g.players[1].x += 256;                  // beside slot 0, in view
    g.players[2].x = g.players[3].x = 40 * 256;  // far to the right
    g.players[3].y += 3 * 256;
    g.players[5].x += 2 * 256;
    // Set from the start but without effect while slot 0 lives; it starts to count once that
    // player has been dead for 60 steps.
    w.world.resource_mut<client::camera::Spectate>()->target = 4;
    w.run();

    // Finds a row by its stored index, so the order in which the query visits the rows does not
    // matter. The name is the row's second child.
    const auto row_name = [&](std::size_t i) {
        for (const Entity e : w.all<br::TeamRow>())
            if (w.world.get<br::TeamRow>(e)->index == i) return w.text(w.kids(e)[1]);
        return std::string("<none>");
    };
    EXPECT_EQ(row_name(0), "You");
    EXPECT_EQ(row_name(1), "Beto");

    const auto tags = w.all<br::AllyTag>();
    // The nodes are a fixed set, filled from the front with the rest hidden: slot 1, in view,
    // takes the first tag, and slots 2 and 3, out of view, take the first two arrows.
    EXPECT_TRUE(w.shown(tags[0]));
    EXPECT_FALSE(w.shown(tags[1]));
    EXPECT_EQ(w.text(w.kids(tags[0]).front()), "Beto");
    // Slot 1 stands at world (7.5 x 16, 6.5 x 16): canvas (120, 128), lifted 36.
    EXPECT_EQ(w.world.get<eui::Node>(tags[0])->left, eui::px(90));
    EXPECT_EQ(w.world.get<eui::Node>(tags[0])->top, eui::px(128 - 36 - 5));

    const auto arrows = w.all<br::AllyArrow>();
    EXPECT_TRUE(w.shown(arrows[0]));
    EXPECT_TRUE(w.shown(arrows[1]));
    EXPECT_FALSE(w.shown(arrows[2]));
    // Cell 40 less cell 6 is 34. Slot 3 is also three rows down, but the larger of the two
    // differences counts, so it reads 34 as well and the tie is settled by slot order.
    EXPECT_EQ(w.text(w.kids(arrows[0])[1]), "34");  // slot 2, straight to the right
    EXPECT_EQ(w.text(w.kids(arrows[1])[1]), "34");
    // The view is 20 x 16 = 320 wide, arrows stop 15 short of its edge, and the node begins 13 to
    // the left of that point.
    EXPECT_EQ(w.world.get<eui::Node>(arrows[0])->left, eui::px(320 - 15 - 13));
    // Slot 2 lies 8 pixels below the centre's row, 480 to the right.
    EXPECT_NEAR(w.world.get<eui::UiTransform>(w.kids(arrows[0]).front())->rotation,
                std::atan2(8.0f, 480.0f) + std::numbers::pi_v<float> / 2, 1e-5);
    const auto boxes = w.kids(w.kids(arrows[0]).front());
    EXPECT_EQ(w.world.get<eui::BackgroundColor>(boxes[2])->color, srgb(kestrova::client::ui::palette_rgb(0)));
    EXPECT_EQ(w.world.get<eui::BackgroundColor>(boxes[0])->color,
              engine::render::srgb(0.05f, 0.03f, 0.08f, 0.9f));

    // A teammate at the view's left side keeps its whole name in view.
    g.players[1].x = 2 * 16;
    w.run();
    EXPECT_EQ(w.world.get<eui::Node>(tags[0])->left, eui::px(0));
    g.players[1].x = 6 * 256 + 128 + 256;

    // Dead for 59 steps the local player keeps the panel; at 60 it follows
    // the watched player's team.
    g.players[0].alive = false;
    g.players[0].dead_steps = 59;
    w.run();
    EXPECT_EQ(row_name(0), "You");
    // A dead player's name turns grey at once, well before the panel moves on to another team.
    EXPECT_EQ(w.world.get<tx::TextColor>(w.kids(w.all<br::TeamRow>().front())[1])->color, srgb(br::kGrey));
    g.players[0].dead_steps = 60;
    w.run();
    EXPECT_EQ(row_name(0), "Edu");
    // Slots 4 to 7 are the team now: slot 5 gets the first tag, and as the whole team stands in
    // view no arrow is needed.
    EXPECT_EQ(w.text(w.kids(w.all<br::AllyTag>()[0]).front()), "Fabi");
    EXPECT_FALSE(w.shown(w.all<br::AllyArrow>()[0]));
}

TEST(BrHudStill, AStillFrameWritesNothing) {
    BrWorld w(royale_match(16, 4));
    w.game().players[1].x += 256;
    // With slot 1 in view and slot 2 far outside it, a tag and an arrow are both in use while the
    // writes are counted.
    w.game().players[2].x = 40 * 256;
    w.run(2);
    std::size_t changed = 0;
    // Changes are measured from this system's own last run, so it is registered once and run
    // twice. The first run counts what the build wrote and proves that the queries find something;
    // the second sees just what the single frame in between wrote, which must be nothing, as no
    // value in the match has moved.
    const auto id = w.world.register_system([&](engine::World& world) {
        changed = world.query<engine::Changed<eui::Node>>().count() +
                  world.query<engine::Changed<tx::Text>>().count() +
                  world.query<engine::Changed<tx::TextColor>>().count() +
                  world.query<engine::Changed<eui::BackgroundColor>>().count() +
                  world.query<engine::Changed<eui::UiTransform>>().count();
    });
    w.world.run_system(id);
    EXPECT_GT(changed, 0u);
    w.run();
    w.world.run_system(id);
    EXPECT_EQ(changed, 0u);
}
