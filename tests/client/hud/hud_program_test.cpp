// The HUD in the whole program, headless: where the frame and the cards sit,
// what the cards say in each language, the dead face, the league badges and
// the still frame that writes nothing. Screenshots when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "client/app/app.hpp"
#include "client/headless_program.hpp"
#include "client/hud/cards.hpp"
#include "client/hud/hud.hpp"
#include "client/looks.hpp"
#include "client/records/app_state.hpp"
#include "client/render/player_moods.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace {

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace hud = kestrova::client::hud;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
using engine::render::Visibility;

// One run of the whole client for one test. The constructor gets it ready, frames() moves it on,
// and the readers below look a node up by its marker type and slot.
struct Program {
    engine::App application;
    engine::World& world() { return application.world(); }

    explicit Program(const client::session::LocalSetup& setup) {
        app::build(application, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(application);
        // The clock is set to manual before the first update, so each update advances exactly one
        // fixed step and frame counts do not depend on the machine's speed.
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        // The setup goes in before the state change is requested, so it is there when the match
        // starts. The change is only requested here: run frames() before reading the match or the
        // HUD.
        world().insert_resource(setup);
        engine::set_next_state(world(), client::AppState::InGame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    core::Game& game() {
        // Hands out the game without marking Match as changed, so an edit or a read through here
        // does not raise the change flag by itself. Call frames() afterwards to let the HUD catch
        // up.
        return world().resource_mut<client::session::Match>().bypass_change_detection().game;
    }
    void set_lang(client::Lang lang) { world().resource_mut<client::settings::Settings>()->lang = lang; }

    // The box of the node with a marker, in UI pixels.
    template <typename Marker>
    std::array<float, 4> box(std::size_t slot = 0) {
        // All -1 means no node matched. If several match, the last one visited wins.
        std::array<float, 4> out{-1, -1, -1, -1};
        world().query<const Marker, const eui::ComputedNode>().each(
            [&](const Marker& m, const eui::ComputedNode& n) {
                // Markers without a slot, such as HudFrame, skip this check at compile time, and
                // the slot argument is then ignored. The return leaves only this node's visit.
                if constexpr (requires { m.slot; })
                    if (m.slot != slot) return;
                // Layout is computed in physical pixels; this factor brings it back to UI pixels,
                // so the expected numbers hold at any scale.
                const float k = n.inverse_scale_factor;
                out = {n.x * k, n.y * k, n.width * k, n.height * k};
            });
        return out;
    }
    template <typename Marker>
    std::string text(std::size_t slot) {
        // Stays empty when no node has the slot, which looks the same as a node with empty text.
        std::string out;
        world().query<const Marker, const tx::Text>().each([&](const Marker& m, const tx::Text& t) {
            if (m.slot == slot) out = t.value;
        });
        return out;
    }
    template <typename Marker>
    bool hidden(std::size_t slot) {
        // Reads the node's own Visibility, not one inherited from a parent. True proves that the
        // node exists and is hidden; false is also the answer when no node matches.
        bool out = false;
        world().query<const Marker, const Visibility>().each([&](const Marker& m, Visibility v) {
            if (m.slot == slot) out = v == Visibility::Hidden;
        });
        return out;
    }
    template <typename Marker>
    eui::ImageNode image(std::size_t slot) {
        // A slot with no node gives a default ImageNode.
        eui::ImageNode out;
        world().query<const Marker, const eui::ImageNode>().each(
            [&](const Marker& m, const eui::ImageNode& i) {
                if (m.slot == slot) out = i;
            });
        return out;
    }
};

client::session::LocalSetup setup_of(core::Mode mode, std::uint8_t humans, std::uint8_t bots) {
    client::session::LocalSetup setup;
    setup.mode = mode;
    setup.humans = humans;
    setup.bots = bots;
    // Pins the map for the chosen mode, so that runs do not differ by map.
    setup.maps[mode] = core::map_choice::Fixed{core::Trick::Galeria};
    return setup;
}

// Sets the environment that every program here starts from. A test that needs another value sets
// it before it builds its Program.
class HudProgram : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"})
            env_.unset(n);
        // The window is 1440 by 810, three physical pixels to each UI pixel, so the layout works
        // in 480 by 270.
        env_.set("KESTROVA_TUTORIAL", "0");
        env_.set("KESTROVA_WINDOW", "1440x810");
    }
    kestrova::testing::ScopedSwitches env_;
};

}  // namespace

TEST_F(HudProgram, TwoPlayerClassicFrameCardsAndNames) {
    Program p(setup_of(core::Mode::Classic, 1, 1));
    p.frames(4);
    const auto frame = p.box<hud::HudFrame>();
    // The frame is centred: (480 - 240) / 2 = 120 across and (270 - 232) / 2 = 19 down.
    EXPECT_EQ(frame, (std::array<float, 4>{120, 19, 240, 232}));
    // Card 0 stands left of the frame, 24 below its top (19 + 24 = 43). Card 1 starts 8 past its
    // right edge (120 + 240 + 8 = 368).
    EXPECT_EQ(p.box<hud::Card>(0)[0], 8);
    EXPECT_EQ(p.box<hud::Card>(0)[1], 43);
    EXPECT_EQ(p.box<hud::Card>(1)[0], 368);
    EXPECT_EQ(p.box<hud::Card>(1)[1], 199);
    EXPECT_FALSE(p.hidden<hud::Card>(0));
    EXPECT_FALSE(p.hidden<hud::Card>(1));
    // A match of two still builds cards 2 and 3; they are hidden, not absent.
    EXPECT_TRUE(p.hidden<hud::Card>(2));
    EXPECT_TRUE(p.hidden<hud::Card>(3));

    using client::Lang;
    const std::array<std::pair<Lang, std::array<const char*, 2>>, 3> names{{
        {Lang::En, {"Red", "Blue · CPU"}},
        {Lang::Pt, {"Vermelho", "Azul · CPU"}},
        {Lang::Es, {"Rojo", "Azul · CPU"}},
    }};
    // One frame after the language changes, the names already on screen must follow without the
    // HUD being rebuilt. The CPU mark stays the same in each language.
    for (const auto& [lang, want] : names) {
        p.set_lang(lang);
        p.frames(1);
        EXPECT_EQ(p.text<hud::CardName>(0), want[0]);
        EXPECT_EQ(p.text<hud::CardName>(1), want[1]);
    }
}

TEST_F(HudProgram, DeadFaceGreysAndComesBackOnRespawn) {
    // Two humans and no bots, so player 1's death and return are the test's own edits.
    Program p(setup_of(core::Mode::Classic, 2, 0));
    p.frames(3);
    const engine::render::Color white{1, 1, 1, 1};
    EXPECT_EQ(p.image<hud::CardFace>(1).color, white);
    p.game().players[1].alive = false;
    p.frames(1);
    const eui::ImageNode dead = p.image<hud::CardFace>(1);
    // Death changes both the tint and the picture, and the frame round the face gets a tint of its
    // own.
    EXPECT_EQ(dead.color, engine::render::srgb(0.6f, 0.55f, 0.65f, 0.8f));
    // Looks are read from the running program, since the expected face depends on the outfit and
    // race that slot 1 was given.
    const auto race = client::looks::race_of(p.world().resource<client::looks::Races>(), 1);
    const auto outfit = client::looks::outfit_of(p.world().resource<client::looks::Outfits>(), 1);
    EXPECT_FALSE(client::sprites::node_sprite_differs(dead, hud::card_face_sprite(outfit, race, 0, false)));
    EXPECT_EQ(p.image<hud::CardFrame>(1).color, engine::render::srgb(0.75f, 0.7f, 0.8f, 0.7f));
    p.game().players[1].alive = true;
    // The face follows the mood the drawing kept the frame before.
    p.frames(3);
    EXPECT_EQ(p.image<hud::CardFace>(1).color, white);
    // The living face depends on the current mood, so it is read from PlayerMoods at this moment;
    // the dead face above was checked with mood 0.
    EXPECT_FALSE(client::sprites::node_sprite_differs(
        p.image<hud::CardFace>(1),
        hud::card_face_sprite(outfit, race, p.world().resource<client::render::PlayerMoods>().face[1],
                              true)));
    EXPECT_EQ(p.image<hud::CardFrame>(1).color, white);
}

TEST_F(HudProgram, GoldRushBagAndOnlineBadges) {
    Program p(setup_of(core::Mode::GoldRush, 2, 0));
    p.frames(3);
    EXPECT_TRUE(p.hidden<hud::CardBag>(0));
    // std::get throws if the match is not in Gold Rush. The badge is hidden while the bag is empty
    // and shows one frame after it fills.
    std::get<core::GoldRushState>(p.game().mode_state).bag[0] = 3;
    p.frames(1);
    EXPECT_FALSE(p.hidden<hud::CardBag>(0));
    EXPECT_EQ(p.text<hud::CardBag>(0), "+3");
    // Only alive is edited, not the bag: a dead player's badge is hidden.
    p.game().players[0].alive = false;
    p.frames(1);
    EXPECT_TRUE(p.hidden<hud::CardBag>(0));

    // With no online record there are no league badges.
    EXPECT_TRUE(p.hidden<hud::CardBadge>(0));
    auto& match = p.world().resource_mut<client::session::Match>().bypass_change_detection();
    // The record has to exist before its ranks can be written through the arrow below.
    match.online = client::session::Online{};
    // A negative rank still gets a badge, and only a slot with no rank hides it. Slot 2 has no
    // player here but its badge is still shown, because the badge's own visibility follows the
    // rank alone.
    match.online->ranks = {client::session::Rank{1234}, client::session::Rank{5000},
                           client::session::Rank{-5}, std::nullopt};
    p.frames(1);
    const std::array<client::sprites::SpriteId, 3> want{2399, 2401, 2395};
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_FALSE(p.hidden<hud::CardBadge>(s)) << s;
        EXPECT_FALSE(client::sprites::node_sprite_differs(p.image<hud::CardBadge>(s), want[s])) << s;
    }
    EXPECT_TRUE(p.hidden<hud::CardBadge>(3));
}

// Counts nodes, so zero means never built, where a hidden node would still count. The frame, the
// four paint segments and the map banner exist in this mode too.
TEST_F(HudProgram, BattleRoyaleBuildsNoCardsOrClock) {
    Program p(setup_of(core::Mode::BattleRoyale, 1, 3));
    p.frames(2);
    EXPECT_EQ(p.world().query<const hud::HudFrame>().count(), 1u);
    EXPECT_EQ(p.world().query<const hud::PaintSegment>().count(), 4u);
    EXPECT_EQ(p.world().query<const hud::MapBanner>().count(), 1u);
    EXPECT_EQ(p.world().query<const hud::Card>().count(), 0u);
    EXPECT_EQ(p.world().query<const hud::HudClock>().count(), 0u);
    EXPECT_EQ(p.world().query<const hud::TouchPowers>().count(), 0u);
}

TEST_F(HudProgram, TouchLayoutAtSpawnTakesTheLargerFonts) {
    // Has to come before the Program is built, so that the HUD spawns in the touch layout.
    env_.set("KESTROVA_TOUCH", "1");
    Program p(setup_of(core::Mode::Classic, 1, 1));
    p.frames(2);
    // The marker is passed as an empty value only so that its type can be deduced. For markers
    // with a slot, slot 0 is measured; -1 means no such text.
    auto size_of = [&]<typename Marker>(Marker) {
        float size = -1;
        p.world().query<const Marker, const tx::TextFont>().each([&](const Marker& m, const tx::TextFont& f) {
            if constexpr (requires { m.slot; })
                if (m.slot != 0) return;
            size = f.size;
        });
        return size;
    };
    EXPECT_EQ(size_of(hud::HudClock{}), 12.0f);
    EXPECT_EQ(size_of(hud::CardName{}), 7.5f);
    EXPECT_EQ(size_of(hud::CardBag{}), 8.5f);
    EXPECT_EQ(size_of(hud::PowerCount{}), 8.5f);
    EXPECT_EQ(size_of(hud::MapBanner{}), 11.5f);
    EXPECT_EQ(size_of(hud::CardScore{}), 12.0f);
    EXPECT_EQ(size_of(hud::CenterMessage{}), 22.0f);
    // The touch panel shows the local player's powers; the cards fold theirs.
    EXPECT_NEAR(p.box<hud::TouchPowers>()[0], 3, 0.01);
    EXPECT_NEAR(p.box<hud::TouchPowers>()[1], 57, 0.01);
    // The cards stack 27 apart, at 3 and 30, and the powers panel at 57 is the same step further
    // down. The tolerance absorbs rounding from the UI scale.
    EXPECT_NEAR(p.box<hud::Card>(0)[1], 3, 0.01);
    EXPECT_NEAR(p.box<hud::Card>(1)[1], 30, 0.01);
}

TEST_F(HudProgram, StillFrameWritesNothing) {
    Program p(setup_of(core::Mode::Classic, 2, 0));
    // Past the countdown number's pop-in, which moves for 0.35 s.
    p.frames(30);
    std::size_t changed = 0;
    // Changed is measured from this system's own previous run, so it has to be one registered
    // system run again and again. Visibility is counted only on UI nodes, which leaves out
    // whatever else in the world shows or hides.
    const auto id = p.world().register_system([&](engine::World& w) {
        changed = w.query<engine::Changed<eui::Node>>().count() +
                  w.query<engine::Changed<tx::Text>>().count() +
                  w.query<engine::Changed<tx::TextColor>>().count() +
                  w.query<engine::Changed<eui::ImageNode>>().count() +
                  w.query<engine::Changed<Visibility>, engine::With<eui::Node>>().count() +
                  w.query<engine::Changed<eui::UiTransform>>().count();
    });
    p.world().run_system(id);
    EXPECT_GT(changed, 0u);  // the first run sees everything
    // One frame and one run each time, so a count belongs to a single frame. All three must fall
    // within one countdown number, because a new number writes its text.
    for (int i = 0; i < 3; ++i) {
        p.frames(1);
        p.world().run_system(id);
        EXPECT_EQ(changed, 0u) << i;
    }
}

TEST_F(HudProgram, CentreMessagePopsInOnEachNewTextOnly) {
    Program p(setup_of(core::Mode::Classic, 1, 1));
    p.frames(2);
    // Gives the message and its horizontal scale; an empty text with scale 0 means there is no
    // such node.
    const auto centre = [&] {
        std::pair<std::string, float> out;
        p.world().query<const hud::CenterMessage, const tx::Text, const eui::UiTransform>().each(
            [&](const hud::CenterMessage&, const tx::Text& t, const eui::UiTransform& tf) {
                out = {t.value, tf.scale[0]};
            });
        return out;
    };
    ASSERT_EQ(p.game().phase.kind, core::PhaseKind::Countdown);
    std::string first = centre().first;
    EXPECT_FALSE(first.empty());
    // The first number is already up to two frames into its pop-in, so this bound is looser than
    // the last one.
    EXPECT_GT(centre().second, 1.2f);
    p.frames(25);
    EXPECT_EQ(centre().first, first);
    EXPECT_FLOAT_EQ(centre().second, 1.0f);  // the same number again stays settled
    // Steps one frame at a time to stop on the very frame the number changes, while the scale is
    // still near its peak. The limit of 70 makes a stuck countdown fail the next check instead of
    // looping for ever.
    for (int i = 0; i < 70 && centre().first == first; ++i) p.frames(1);
    EXPECT_NE(centre().first, first);
    EXPECT_GT(centre().second, 1.5f);
}

// Pictures of the HUD for looking at by eye, into the render tests' shots
// folder; skipped unless KESTROVA_RENDER_SHOTS names it.
TEST_F(HudProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        const char* window;
        bool touch;
        core::Mode mode;
        std::uint8_t humans;
        int frames;
        int tweak;  // 0 none, 1 a bag of 3 on slot 0, 2 slot 2 dead, 3 slot 1 won the round
    };
    // Zero humans gives a match of four bots. The frame counts choose the moment: 40 is during the
    // countdown, 196 is at the start call and 240 is after it.
    const Shot shots[] = {
        {"hud-classic-wide", "1440x810", false, core::Mode::Classic, 0, 240, 0},
        {"hud-classic-800", "800x600", false, core::Mode::Classic, 0, 240, 0},
        {"hud-classic-narrow", "640x480", false, core::Mode::Classic, 0, 240, 0},
        {"hud-classic-touch", "1440x810", true, core::Mode::Classic, 1, 240, 0},
        {"hud-paint", "1440x810", false, core::Mode::Paint, 0, 600, 0},
        {"hud-goldrush", "1440x810", false, core::Mode::GoldRush, 0, 400, 1},
        {"hud-dead", "1440x810", false, core::Mode::Deathmatch, 0, 300, 2},
        {"hud-centre-count-wide", "1440x810", false, core::Mode::Classic, 0, 40, 0},
        {"hud-centre-go-wide", "1440x810", false, core::Mode::Classic, 0, 196, 0},
        {"hud-centre-go-800", "800x600", false, core::Mode::Paint, 0, 196, 0},
        {"hud-centre-truce-800", "800x600", false, core::Mode::BattleRoyale, 1, 100, 0},
        {"hud-centre-winner-wide", "1440x810", false, core::Mode::Classic, 0, 60, 3},
    };
    // Each shot builds its own Program, destroyed at the end of the pass, so neither a tweak nor a
    // layout carries over.
    for (const Shot& s : shots) {
        env_.set("KESTROVA_WINDOW", s.window);
        // The switch is cleared as well as set, or the shot after a touch one would start in the
        // touch layout too.
        if (s.touch)
            env_.set("KESTROVA_TOUCH", "1");
        else
            env_.unset("KESTROVA_TOUCH");
        // Bots fill the match up to four, so slot 2 exists for the dead-player shot. The cast is
        // needed because the subtraction gives an int.
        Program p(setup_of(s.mode, s.humans, std::uint8_t(4 - s.humans)));
        p.frames(s.frames);
        // Tweaks go in after the warm-up frames, so the match cannot play on past them. This one
        // works only on a Gold Rush shot, as std::get throws in other modes.
        if (s.tweak == 1) std::get<core::GoldRushState>(p.game().mode_state).bag[0] = 3;
        if (s.tweak == 2) p.game().players[2].alive = false;
        if (s.tweak == 3) p.game().phase = core::Phase::round_over(240, std::uint8_t{1});
        // The winner message gets 30 frames to finish popping in; the other tweaks need only the
        // two frames below to reach the HUD.
        if (s.tweak == 3) p.frames(30);
        p.frames(2);
        engine::render::screenshot(p.world(), (dir / (std::string(s.name) + ".png")).string());
        p.frames(2);
    }
}
