// Stills of the Explore tab in the whole program headless, from level
// browser records the test sets: the list loading, failed, empty and loaded
// (the invented community's cards, a featured one selected), the last page,
// and the filter sheet for each kind of map, signed out and in; wide, small
// and tall on touch, in the three languages, under KESTROVA_RENDER_SHOTS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "client/app/app.hpp"
#include "client/autoshot/fake_maps.hpp"
#include "client/community/community.hpp"
#include "client/community/level_texts.hpp"
#include "client/editor/editor.hpp"
#include "client/input/input.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"

namespace {

namespace client = kestrova::client;
namespace community = kestrova::client::community;
namespace editor = kestrova::client::editor;
namespace engine = kestrova::engine;
namespace fake_maps = kestrova::client::autoshot::fake_maps;
using client::Lang;

// Each case builds the whole program in its own `application` and steps it frame by frame, while
// the test overwrites the level browser record between pictures. The parameter is the window size
// as text and whether the case runs on touch, so one test body serves every layout.
class ExploreStills : public kestrova::testing::DataFolderTest,
                      public ::testing::WithParamInterface<std::pair<const char*, bool>> {
protected:
    engine::World& world() { return application.world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // The browser as a page answer would leave it; no answer of a request of
    // the program's own lands on it (their ids are not this one). The
    // account is signed in or out as the record says, or the browser would
    // follow the account and ask again.
    void set(const std::function<void(community::LevelBrowser&)>& fill) {
        // The write is queued and happens only when the world applies its commands, so frames must
        // run after set() before a picture shows it. The function is captured by copy because it
        // outlives this call; what it holds by reference has to live until then, as the locals of
        // the test body do.
        world().commands().queue([fill](engine::World& w) {
            community::LevelBrowser& b = community::level_browser_mut(w);
            b.page_request = ~std::uint64_t{0};
            fill(b);
            auto s = w.resource_mut<client::settings::Settings>();
            // The token is written only when its presence disagrees with signed_in, so a record
            // that keeps the same account state leaves the settings alone.
            if (s.get().account_token.has_value() != b.signed_in)
                s->account_token = b.signed_in ? std::optional<std::string>("token") : std::nullopt;
        });
    }
    engine::App application;
};

TEST_P(ExploreStills, InThreeLanguages) {
    // Without a folder to write to the test is skipped before anything is built, so an ordinary
    // run pays nothing for it.
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const auto [window, touch] = GetParam();
    const std::filesystem::path dir = std::filesystem::path(folder) / "explore";
    std::filesystem::create_directories(dir);
    // The environment is settled before build(), so that values inherited from the shell do not
    // compete with the ones set below.
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_SEED"}) env_.unset(n);
    env_.set("KELMIT_WINDOW", window);
    env_.set("KESTROVA_TUTORIAL", "0");
    if (touch) env_.set("KELMIT_TOUCH", "1");
    client::app::build(application, {.headless = true, .before_plugin = {}});
    // With a manual clock each update advances by exactly one fixed timestep, whatever the
    // machine's speed, so the same frame count gives the same moment in every picture.
    auto clock = world().resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = world().resource<engine::FixedTime>().timestep;
    application.update();
    world().commands().queue([](engine::World& w) {
        editor::open_editor_hub(w);
        editor::run_action(w, editor::action::SetHubTab{editor::HubTab::Explore});
    });
    frames(3);

    const std::string size = window;
    // The eight frames let the queued record and the new layout settle before the picture is asked
    // for, and one more frame runs after the request. Touch is set again for each picture, written
    // only if it has changed. A file is named like loaded-1440x810-pt.png.
    const auto shot = [&](const std::string& stop, const char* lang) {
        if (touch) world().resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Touch);
        frames(8);
        engine::render::screenshot(world(), (dir / (stop + "-" + size + "-" + lang + ".png")).string());
        frames(1);
    };
    // The invented levels are reused in a circle when more cards are wanted than there are levels,
    // while the card number i keeps counting. The modulo needs a list that is not empty.
    const auto cards = [](community::LevelBrowser& b, std::size_t count) {
        b.cards.clear();
        const auto levels = fake_maps::fake_levels();
        for (std::size_t i = 0; i < count; ++i)
            b.cards.push_back(fake_maps::fake_level_card(i, levels[i % levels.size()]));
    };
    const std::pair<Lang, const char*> langs[] = {{Lang::Pt, "pt"}, {Lang::En, "en"}, {Lang::Es, "es"}};
    // Each language gives 13 pictures: five states of the list and eight sheets, so 39 for each
    // window. The steps build on one another, since a step changes only the fields it names.
    for (const auto& [lang, name] : langs) {
        world().resource_mut<client::settings::Settings>()->lang = lang;
        set([](community::LevelBrowser& b) {
            b.cards.clear();
            b.page = b.pages = 0;
            b.total = 0;
            b.page_state = community::load::Loading{};
        });
        shot("loading", name);
        set([lang](community::LevelBrowser& b) {
            // The failure holds a finished text, not a code, so it has to be made again in the
            // language of this pass.
            b.page_state = community::load::Failed{
                community::level_error_text(lang, kestrova::client::api::failure::Network{})};
        });
        shot("failed", name);
        set([](community::LevelBrowser& b) {
            // The cards were already cleared by the loading step, so Loaded here means an answer
            // with nothing in it.
            b.page_state = community::load::Loaded{};
            b.page = b.pages = 1;
            b.total = 0;
        });
        shot("empty", name);
        set([&](community::LevelBrowser& b) {
            cards(b, 12);
            b.page = 1;
            b.pages = 3;
            b.total = 30;
            b.selected = 0;
            b.filters.order = "mais_jogados";
            b.filters.period = "semana";
        });
        shot("loaded", name);
        set([&](community::LevelBrowser& b) {
            // The total of 30 stays from the step before; with 30 cards and page equal to pages
            // there is nothing more to fetch.
            cards(b, 30);
            b.page = b.pages = 3;
            b.selected = 4;
            b.signed_in = true;
            b.filters.order = "novos";
        });
        shot("last-page", name);
        // The empty string stands for no kind chosen and becomes "any" in the file name, as in
        // sheet-any-out.
        for (const char* kind : {"", "arena", "desafio", "br"}) {
            for (const bool in : {false, true}) {
                set([kind, in](community::LevelBrowser& b) {
                    b.filters_open = true;
                    b.signed_in = in;
                    if (*kind)
                        b.filters.kind = kind;
                    else
                        b.filters.kind.reset();
                    // Stars are set only for the signed-in half, so each kind is seen both with
                    // and without a minimum chosen.
                    if (in)
                        b.filters.stars = 4;
                    else
                        b.filters.stars.reset();
                });
                shot(std::string("sheet-") + (*kind ? kind : "any") + (in ? "-in" : "-out"), name);
            }
        }
        set([](community::LevelBrowser& b) { b.filters_open = false; });
        // The sheet is closed again, or it would still lie over the list in the next language's
        // first pictures.
        frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ExploreStills,
                         ::testing::Values(std::pair<const char*, bool>{"1440x810", false},
                                           std::pair<const char*, bool>{"800x600", false},
                                           std::pair<const char*, bool>{"810x1440", true}));

}  // namespace
