// The boss card: its words by kind and language (the disguised false heart
// too), the band's pop, settle and shrink, and in the whole program a boss
// level's card shown once, again after a restart, not past the first 120
// steps, not under a scripted capture unless asked, and ended by a key only
// after 0.4 s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/records/app_state.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/boss_card/boss_card.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/level_start.hpp"
#include "client/headless_program.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/ui/sizes.hpp"
#include "engine/render/render.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "engine/app/state.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace boss_card_test {

namespace client = kestrova::client;
namespace bc = kestrova::client::boss_card;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using client::Lang;

TEST(BossCardWords, TitlesNamesAndTaglinesByKind) {
    struct Case {
        // Held as a byte, which a stream would print as a character, so the failure messages below
        // turn it into an int.
        std::uint8_t kind;
        Lang lang;
        const char* stage;
        // The disguise changes the words of kind 9: with it the false heart's card says "CORAÇÃO
        // DOURADO", although the stage is called "Falso Coração"; without it the English card says
        // "FALSE HEART".
        bool disguised;
        bc::CardWords words;
    };
    // The last row sets the disguise on kind 0 and still expects the drill's own words, so the
    // flag must have no effect there. Names come out in capitals, accented letters included:
    // "Mandíbula" becomes "MANDÍBULA".
    const Case cases[] = {
        {0, Lang::Pt, "Perfuratriz", false, {"CHEFE DA MINA", "PERFURATRIZ", "\u201CEsqueceu o freio em 1987.\u201D"}},
        {1, Lang::Pt, "Estopim", false,
         {"CHEFE DA MINA", "ESTOPIM", "\u201CUsa estopim curto até para acender bolo.\u201D"}},
        {2, Lang::En, "Druse", false, {"MINE BOSS", "DRUSE", "\u201CShines bright. Thinks light.\u201D"}},
        {3, Lang::Es, "Mandíbula", false,
         {"JEFE DE LA MINA", "MANDÍBULA", "\u201CMastica roca, rieles y mineros distraídos.\u201D"}},
        {8, Lang::En, "", false, {"MINE BOSS", "BAGRE", "\u201CBlind as a bat, sniffs gunpowder from a mile.\u201D"}},
        {9, Lang::Pt, "Falso Coração", true,
         {"CHEFE FINAL", "CORAÇÃO DOURADO", "\u201CBrilha mais que um milhão de moedas.\u201D"}},
        {9, Lang::En, "False Heart", false, {"FINAL BOSS", "FALSE HEART", "\u201C100% certified kelmit. Zero actual gold.\u201D"}},
        {10, Lang::Es, "Madre Kelmita", false,
         {"JEFE FINAL", "MADRE KELMITA", "\u201CLa dueña del alquiler de la caverna.\u201D"}},
        {0, Lang::En, "Drill", true, {"MINE BOSS", "DRILL", "\u201CForgot its brakes back in 1987.\u201D"}},
    };
    for (const Case& c : cases) {
        const bc::CardWords w = bc::card_words(c.kind, c.lang, c.stage, c.disguised);
        EXPECT_EQ(w.title, c.words.title) << int(c.kind);
        EXPECT_EQ(w.name, c.words.name) << int(c.kind);
        EXPECT_EQ(w.tagline, c.words.tagline) << int(c.kind);
    }
}

// The first argument is the time since the card came up and the second its whole duration. The pop
// starts at 0.76, overshoots to 1.06 at 0.18 s and rests at 1 from 0.28 s.
TEST(BossCardWords, TheBandPopsSettlesAndShrinks) {
    EXPECT_FLOAT_EQ(bc::band_scale(0, 1.55f), 0.76f);
    EXPECT_FLOAT_EQ(bc::band_scale(0.18f, 1.55f), 1.06f);
    EXPECT_FLOAT_EQ(bc::band_scale(0.28f, 1.55f), 1.0f);
    EXPECT_FLOAT_EQ(bc::band_scale(1.33f, 1.55f), 1.0f);
    // The shrink fills the last 0.22 s, from 1.33 to 1.55. At 1.44 half of it is done, so the
    // scale is 1 - 0.12 / 2 = 0.94.
    EXPECT_NEAR(bc::band_scale(1.44f, 1.55f), 0.94f, 1e-4);
    EXPECT_NEAR(bc::band_scale(1.55f, 1.55f), 0.88f, 1e-4);
    EXPECT_NEAR(bc::band_scale(9.0f, 1.55f), 0.88f, 1e-4) << "never below 0.88";
}

class BossCardProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    // The running test's name decides the options here, in the constructor, because they have to
    // be in place before SetUp starts the program.
    BossCardProgram() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}, {"ScreenshotsPortraitTouch", "KESTROVA_RENDER_SHOTS"}};
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A prefix match, so that both screenshot tests turn pictures on.
        if (name.rfind("Screenshots", 0) == 0) no_pictures = false;
        if (name == "ScreenshotsPortraitTouch") shot_window = "810x1440";
        if (name == "AfterTheFirstRunHelpPages") tutorial_pages = true;
    }
    void every_card(const std::string& size);
    // Both spellings of each variable are cleared before the base SetUp, so that settings from the
    // surrounding shell can't reach the program. A test that needs one sets it afterwards.
    void SetUp() override {
        for (const char* n : {"CAMPAIGN_NO_SAVE", "CAMPAIGN", "AUTOSHOT", "BOSS_CARD", "BENCH"}) {
            env_.unset(std::string("KESTROVA_") + n);
            env_.unset(std::string("KELMIT_") + n);
        }
        HeadlessProgramTest::SetUp();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Puts a new run in slot 0 and selects it before starting the level. The asserts return from
    // this helper alone: after a failure here the calling test still goes on with its next line.
    void start_boss(const char* boss = "perfuratriz") {
        auto c = world().resource_mut<client::campaign::Campaign>();
        c->saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        c->selected = 0;
        ASSERT_TRUE(client::campaign::start_campaign_level(world(), boss));
        frames(3);
        ASSERT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::InGame);
    }
    std::size_t cards() { return world().query<engine::With<bc::BossCardRoot>>().entities().size(); }
    const bc::CardState& state() { return world().resource<bc::CardState>(); }
    // Compares the whole text of each UI text node, so a partial match doesn't count, and neither
    // does a different language.
    bool shows(const std::string& wanted) {
        bool found = false;
        world().query<const engine::text::Text, engine::With<engine::ui::Node>>().each(
            [&](const engine::text::Text& t) { found = found || t.value == wanted; });
        return found;
    }
};

TEST_F(BossCardProgram, ABossLevelShowsItsCardOnceAndAgainAfterARestart) {
    // The language is chosen before the level starts, since the card's words are compared in
    // English below.
    world().resource_mut<client::settings::Settings>()->lang = Lang::En;
    start_boss();
    EXPECT_EQ(cards(), 1u);
    EXPECT_TRUE(state().showing);
    EXPECT_EQ(state().kind, 0);
    EXPECT_EQ(state().duration, 1.55f);
    EXPECT_TRUE(shows("MINE BOSS"));
    EXPECT_TRUE(shows("\u201CForgot its brakes back in 1987.\u201D"));
    // A key before 0.4 s does nothing; after it the card goes.
    engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::Space);
    frames(2);
    EXPECT_EQ(cards(), 1u);
    // At 60 steps a second, 24 steps make 0.4 s, which takes the second key press past the limit
    // that swallowed the first.
    run_steps(24);
    engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::Space);
    frames(2);
    EXPECT_FALSE(state().showing);
    EXPECT_EQ(cards(), 0u);
    // The steps asked for so far come to 24 + 60 = 84, below the limit of 120, so it is the
    // once-per-level rule that keeps the card away here and not lateness.
    run_steps(60);
    EXPECT_EQ(cards(), 0u) << "once per level";
    // A restart: the step counter goes back, the card comes again.
    world().resource_mut<client::session::Match>()->game.total_steps = 0;
    frames(2);
    EXPECT_EQ(cards(), 1u);
    // At 60 steps a second, 100 steps are about 1.67 s, a little more than the card's 1.55 s.
    run_steps(100);
    EXPECT_EQ(cards(), 0u) << "gone after its 1.55 s";
}

TEST_F(BossCardProgram, AfterTheFirstRunHelpPages) {
    start_boss();
    ASSERT_TRUE(world().resource<client::tutorial::Tutorial>().open) << "a fresh profile's pages";
    // Waiting behind the pages must not use the card up: it has to be still due when they close,
    // as the checks further down show.
    frames(30);
    EXPECT_EQ(cards(), 0u) << "not over the pages";
    EXPECT_FALSE(state().showing);
    client::tutorial::close_tutorial(world());
    frames(2);
    EXPECT_TRUE(state().showing);
    EXPECT_EQ(cards(), 1u);
}

TEST_F(BossCardProgram, NoneLateNoneUnderACaptureUnlessAskedAndMinimalIsStill) {
    // Set after SetUp, which clears it, and before the level starts, so the capture rule already
    // holds on the first frame.
    env_.set("KELMIT_AUTOSHOT", "");
    start_boss();
    EXPECT_EQ(cards(), 0u) << "a scripted capture";
    env_.set("KELMIT_BOSS_CARD", "");
    world().resource_mut<client::settings::Settings>()->effects = client::settings::EffectsLevel::Minimal;
    // One step past the limit. It is set before the next update, so the card now allowed by the
    // other variable gets no frame in which it could still appear in time.
    world().resource_mut<client::session::Match>()->game.total_steps = 121;
    frames(2);
    EXPECT_EQ(cards(), 0u) << "past step 120";
    // Setting the counter back brings the level inside the limit again, and one frame is enough
    // for the card.
    world().resource_mut<client::session::Match>()->game.total_steps = 0;
    frames(1);
    ASSERT_EQ(cards(), 1u);
    EXPECT_EQ(state().duration, 0.75f);
    world().query<engine::With<bc::BossCardBand>, const engine::ui::UiTransform>().each(
        [](const engine::ui::UiTransform& t) {
            // This early in its life an animated band would still be near 0.76. A scale of exactly
            // 1 shows that minimal effects skip the pop while the tilt stays.
            EXPECT_EQ(t.scale[0], 1.0f);
            EXPECT_FLOAT_EQ(t.rotation, -0.055f);
        });
    // At 60 steps a second, 50 steps are about 0.83 s, enough to outlast 0.75 s.
    run_steps(50);
    EXPECT_EQ(cards(), 0u) << "0.75 s at minimal effects";
}

// Starts each listed boss level in turn and takes one picture of its card, rotating through the
// three languages rather than shooting every boss in every language.
void BossCardProgram::every_card(const std::string& size) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    std::filesystem::create_directories(folder);
    struct Shot {
        const char* boss;
        Lang lang;
    };
    const Shot shots[] = {{"perfuratriz", Lang::Pt}, {"estopim", Lang::En}, {"drusa", Lang::Es},  {"mandibula", Lang::Pt},
                          {"cupim-rei", Lang::En},   {"maria-fumaca", Lang::Es}, {"mao-do-poco", Lang::Pt},
                          {"salamandra", Lang::En},  {"bagre", Lang::Es},     {"falso-coracao", Lang::Pt},
                          {"mae-kelmita", Lang::En}};
    for (const Shot& s : shots) {
        world().resource_mut<client::settings::Settings>()->lang = s.lang;
        start_boss(s.boss);
        // At 60 steps a second this is 0.5 s into the card: after the band settles at 0.28 s and
        // before it starts to shrink at 1.33 s.
        run_steps(30);
        engine::render::screenshot(world(), (std::filesystem::path(folder) / ("boss-card-" + size + "-" + s.boss + ".png")).string());
        frames(2);
        // Back to the menu, so that the next boss enters the game state anew instead of starting
        // on top of this level.
        engine::set_next_state(world(), client::AppState::Menu);
        frames(3);
    }
}

TEST_F(BossCardProgram, Screenshots) { every_card("1440"); }
TEST_F(BossCardProgram, ScreenshotsPortraitTouch) {
    // The call takes no world, so the setting isn't tied to this test's program and has to be
    // switched back by hand.
    client::ui::set_touch_layout(true);
    every_card("portrait");
    client::ui::set_touch_layout(false);
}

}  // namespace boss_card_test
