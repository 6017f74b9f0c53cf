// A community level's page in the whole program headless: the browser's
// open level shows in the hub in place of the tabs, Esc closes it back to
// Explore, and the report dialog's Esc closes only the dialog. Stills of the
// page's states and layers in the three languages, wide, small and tall on
// touch, under KESTROVA_RENDER_SHOTS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/input/input.hpp"
#include "client/rate/rate.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/maps/custom.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace community = kestrova::client::community;
namespace editor = kestrova::client::editor;
namespace engine = kestrova::engine;
using client::Lang;
using engine::KeyCode;

// Runs the program without a window, one update at a time, and reads the result from the world:
// texts, focus and state. A test calls build() once, then changes the browser with open() or sends
// keys with tap(); both run frames before they return, so expectations can follow directly.
class LevelPageWalk : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Values left in the developer's shell would change the window size or the input kind, so
        // they are cleared before the test sets its own. The variables exist under two prefixes,
        // and the window is set below through the second one.
        for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_SEED"}) env_.unset(n);
        env_.set("KELMIT_WINDOW", "640x360");
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    // Kept out of SetUp so that a test can still change the environment first; the stills set
    // their window size and touch this way.
    void build() {
        client::app::build(application, {.headless = true, .before_plugin = {}});
        auto clock = world().resource_mut<engine::Clock>();
        // With a manual clock each update advances by exactly one fixed timestep. What has
        // happened by a given check then depends on the number of frames run, not on the speed of
        // the machine.
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        // The hub is opened by a queued command, after one update has already run. The frames that
        // follow let the command run and the hub's nodes be built before the first check.
        world().commands().queue([](engine::World& w) {
            editor::open_editor_hub(w);
            editor::run_action(w, editor::action::SetHubTab{editor::HubTab::Explore});
        });
        frames(3);
    }
    engine::World& world() { return application.world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Three frames follow the key, so the action it triggers and the rebuilt interface are in
    // place when the caller checks them.
    void tap(KeyCode key) {
        engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), key);
        frames(3);
    }
    // Looks for a text equal to the whole string on any interface node. Visibility is not
    // consulted, so a text counts as shown as long as its node exists.
    bool shows(const std::string& text) {
        bool found = false;
        world().query<const engine::text::Text, engine::With<engine::ui::Node>>().each(
            [&](const engine::text::Text& t) { found = found || t.value == text; });
        return found;
    }
    // A level of `tipo` with the body the Create tab makes for that kind.
    static kestrova::protocol::LevelDetail level(const char* tipo, kestrova::core::MapKind kind, bool mine) {
        editor::Editor e;
        e.new_type = kind;
        // Only the Br kind picks a generator; the other kinds keep the one a new Editor starts
        // with.
        if (kind == kestrova::core::MapKind::Br) e.new_generator = editor::NewGenerator::GenerateBase;
        kestrova::protocol::LevelDetail d;
        // The same code that open() puts in the view, so the level and the page asking for it
        // agree.
        d.card.codigo = "PAXAL2";
        d.card.nome = kind == kestrova::core::MapKind::Br ? "Mata Fechada" : "Paiol do Zé";
        d.card.autor = "Zeca";
        d.card.tipo = tipo;
        d.card.modos = kind == kestrova::core::MapKind::Br        ? std::vector<std::string>{"br"}
                       : kind == kestrova::core::MapKind::Desafio ? std::vector<std::string>{"campaign"}
                                                                  : std::vector<std::string>{"classic", "paint"};
        d.card.vagas = kind == kestrova::core::MapKind::Br ? 8 : 4;
        // The average is 13 / 3, about 4.33, so the page has a fraction to round.
        d.card.estrelas_soma = 13;
        d.card.estrelas_n = 3;
        d.card.jogadores = 31;
        d.card.partidas = 52;
        d.card.vitorias = 17;
        d.card.dificuldade = 2;
        d.card.dificuldade_do_criador = true;
        d.card.simetrico = kind == kestrova::core::MapKind::Arena;
        d.card.destaque = true;
        d.card.etiquetas = {"caotico"};
        d.card.publicado = 1772841600;
        d.card.atualizado = 1773841600;
        // The body comes from the program's own generator and map writer instead of a string typed
        // here, so it follows the map format when that changes.
        d.card.corpo = kestrova::core::write_custom_map(editor::generate_hub_map(e)).value();
        d.descricao = "Barris por toda parte: cuidado com a corrente.";
        d.sou_autor = mine;
        d.baseado_em = kestrova::protocol::LevelRef{"CRSTA3", "Cristais da Serra"};
        return d;
    }
    // Puts the browser into a given state directly, without a request. Without a detail the page
    // has just its code and the load state, as while loading or after a failure. The panel number
    // chooses the layer over the page: 0 none, 1 the report dialog, 2 the unpublish dialog.
    void open(std::optional<kestrova::protocol::LevelDetail> detail, community::LoadState state = {},
              community::DetailMode panel = 0) {
        // The arguments are captured by copy because the command runs later, during the frames
        // below.
        world().commands().queue([=](engine::World& w) {
            community::LevelBrowser& b = community::level_browser_mut(w);
            community::LevelView view;
            view.code = "PAXAL2";
            view.level = detail;
            view.state = state;
            view.detail_mode = panel;
            // The whole view is replaced, so a dialog or an error from the previous call does not
            // carry over. The rating question is a separate field of the browser and is not
            // cleared here.
            b.view = view;
            // Signed in as the browser knows it, so it has no account change to follow.
            b.signed_in = true;
            w.resource_mut<client::settings::Settings>()->account_token = "token";
        });
        frames(3);
    }
    engine::App application;
};

TEST_F(LevelPageWalk, TheOpenLevelTakesTheTabsPlaceAndEscGoesBackToExplore) {
    build();
    ASSERT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::Editor);
    EXPECT_TRUE(shows("Explore"));
    // Still loading, the level has no detail yet, but its page already takes the place of the
    // tabs.
    open(std::nullopt, community::load::Loading{});
    EXPECT_TRUE(shows("Loading..."));
    EXPECT_FALSE(shows("Explore")) << "no tabs over a level";
    // The 1 opens the page with its report dialog on top, so page and dialog texts are both
    // expected.
    open(level("arena", kestrova::core::MapKind::Arena, false), community::load::Loaded{}, 1);
    EXPECT_TRUE(shows("Paiol do Zé"));
    EXPECT_TRUE(shows("Why report?"));
    {
        const auto& f = world().resource<editor::hub_nav::HubFocus>().focus;
        // The pointer is null both when nothing is focused and when the focused action is of
        // another kind, so one assertion covers the two.
        const auto* c = f ? std::get_if<editor::action::Community>(&*f) : nullptr;
        ASSERT_TRUE(c) << "a report reason or Cancel is focused";
        EXPECT_EQ(c->command.code, 32) << "Cancel first";
    }
    tap(KeyCode::Escape);
    EXPECT_FALSE(shows("Why report?")) << "Esc closes the dialog first";
    // tap() has already run three frames; these three more let the focus pass from the closed
    // dialog's buttons to the page before it is read again.
    frames(3);
    {
        const auto& f = world().resource<editor::hub_nav::HubFocus>().focus;
        const auto* c = f ? std::get_if<editor::action::Community>(&*f) : nullptr;
        ASSERT_TRUE(c);
        EXPECT_EQ(c->command.code, 25) << "Play is the page's first focus";
    }
    EXPECT_TRUE(shows("Paiol do Zé"));
    // The first Esc must leave the view itself open, otherwise the second one would have nothing
    // to close and the checks after it would prove little.
    ASSERT_TRUE(world().resource<community::LevelBrowser>().view);
    tap(KeyCode::Escape);
    EXPECT_FALSE(world().resource<community::LevelBrowser>().view.has_value());
    // Closing the level must not also leave the editor: the state is unchanged and the tabs are
    // back.
    EXPECT_EQ(world().resource<engine::State<client::AppState>>().get(), client::AppState::Editor);
    EXPECT_TRUE(shows("Explore"));
}

// The parameter is the window size as text and whether the run is on touch.
class LevelPageStills : public LevelPageWalk, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// Compares no pictures. It writes them for a person to look at and fails only if the program
// itself breaks on the way.
TEST_P(LevelPageStills, InThreeLanguages) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    // Skipped before any folder is made or the program is built, so an ordinary test run spends
    // nothing here.
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const auto [window, touch] = GetParam();
    const std::filesystem::path dir = std::filesystem::path(folder) / "level-page";
    std::filesystem::create_directories(dir);
    // Replaces the size from SetUp and has to come before build(), which starts the program with
    // these values.
    env_.set("KELMIT_WINDOW", window);
    if (touch) env_.set("KELMIT_TOUCH", "1");
    build();
    const std::string size = window;
    // Takes one still of the current state. Eight frames let the page settle, and one more runs
    // after the request, before the caller changes the page. Files are named by state, size and
    // language, such as "arena-own-1440x810-pt.png".
    const auto shot = [&](const std::string& stop, const char* lang) {
        // Asserted again before each still, since input handling may change the kind between them;
        // set_if_neq writes only when the value differs.
        if (touch) world().resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Touch);
        frames(8);
        engine::render::screenshot(world(), (dir / (stop + "-" + size + "-" + lang + ".png")).string());
        frames(1);
    };
    using kestrova::core::MapKind;
    const std::pair<Lang, const char*> langs[] = {{Lang::Pt, "pt"}, {Lang::En, "en"}, {Lang::Es, "es"}};
    for (const auto& [lang, name] : langs) {
        // The language changes before the first open(), so that the page's texts are already
        // rebuilt in it for the loading still.
        world().resource_mut<client::settings::Settings>()->lang = lang;
        open(std::nullopt, community::load::Loading{});
        shot("loading", name);
        open(std::nullopt, community::load::Failed{"Mapa não encontrado."});
        shot("failed", name);
        open(level("arena", MapKind::Arena, false), community::load::Loaded{});
        shot("arena-other", name);
        open(level("arena", MapKind::Arena, true), community::load::Loaded{});
        shot("arena-own", name);
        open(level("desafio", MapKind::Desafio, false), community::load::Loaded{});
        shot("challenge", name);
        // The challenge sheet belongs to the editor's dialog and not to the level view, so open()
        // does not close it. It is reset by hand after its still, or it would cover the next one.
        world().commands().queue([](engine::World& w) {
            w.resource_mut<editor::Editor>()->dialog = editor::dialog::ChallengeSetup{};
        });
        shot("challenge-sheet", name);
        world().commands().queue(
            [](engine::World& w) { w.resource_mut<editor::Editor>()->dialog = editor::dialog::None{}; });
        open(level("br", MapKind::Br, false), community::load::Loaded{});
        shot("br", name);
        open(level("arena", MapKind::Arena, false), community::load::Loaded{}, 1);
        shot("report", name);
        open(level("arena", MapKind::Arena, true), community::load::Loaded{}, 2);
        shot("unpublish", name);
        open(level("arena", MapKind::Arena, false), community::load::Loaded{});
        // The question is added to a page that is already open, and its code and name match those
        // of the level underneath.
        world().commands().queue([](engine::World& w) {
            client::rate::Question q;
            q.code = "PAXAL2";
            q.name = "Paiol do Zé";
            q.kind = "arena";
            q.stars = 4;
            community::level_browser_mut(w).rating = q;
        });
        shot("rating", name);
        // The question and the view are cleared separately. A question left behind would stand
        // over the loading still of the next language.
        world().commands().queue([](engine::World& w) { community::level_browser_mut(w).rating.reset(); });
        world().commands().queue([](engine::World& w) { community::level_browser_mut(w).view.reset(); });
        frames(2);
    }
}

// Ten states in three languages give 30 stills for each of these screens.
INSTANTIATE_TEST_SUITE_P(Screens, LevelPageStills,
                         ::testing::Values(std::pair<const char*, bool>{"1440x810", false},
                                           std::pair<const char*, bool>{"800x600", false},
                                           std::pair<const char*, bool>{"810x1440", true}));

}  // namespace
