// The campaign menu in the whole program, headless: the road from Home, the
// saved games' keys and deletes, the new game's set-up and start, the
// milestone kept when a slot opens, the texts in the three languages, the
// gamepad and touch footers, the phone counter, the capture's save, and
// screenshots of every state when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/app/app_state.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/capture_save.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/saves.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/input/neighbours.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "engine/app/state.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace cm = kestrova::client::campaign_menu;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace tx = kestrova::engine::text;
using client::AppState;
using client::Lang;
using cm::CampaignPage;
using engine::KeyCode;
using Sounds = std::vector<std::uint8_t>;

core::CampaignRun run_with_samples(std::uint32_t samples, core::Difficulty d = core::Difficulty::Normal) {
    core::CampaignRun run = core::new_campaign_run(d, false, 1);
    for (std::uint32_t i = 0; i < samples; ++i) run.medals["s" + std::to_string(i)] = {.cleared = true, .sample = true};
    return run;
}

class CampaignMenuProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    CampaignMenuProgram() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsSmall", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsPortraitTouch", "KESTROVA_RENDER_SHOTS"}};
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (name.rfind("Screenshots", 0) == 0) no_pictures = false;
        if (name == "ScreenshotsSmall") shot_window = "800x600";
        if (name == "ScreenshotsPortraitTouch") shot_window = "810x1440";
    }
    void SetUp() override {
        for (const char* n : {"CAMPAIGN_NO_SAVE", "CAMPAIGN", "AUTOSHOT", "AUTOSHOT_KEEP_SAVE", "BENCH"}) {
            env_.unset(std::string("KESTROVA_") + n);
            env_.unset(std::string("KELMIT_") + n);
        }
        HeadlessProgramTest::SetUp();
        client::ui::set_touch_layout(false);
    }
    void TearDown() override {
        client::ui::set_touch_layout(false);
        HeadlessProgramTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    void tap(std::initializer_list<KeyCode> keys) {
        for (const KeyCode k : keys) {
            engine::inject_key_tap(engine::injected_input(world()), k);
            application.update();
        }
        application.update();
    }
    Sounds sounds() {
        Sounds out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    const cm::MenuView& view() { return world().resource<cm::MenuView>(); }
    cm::MenuView& edit_view() { return *world().resource_mut<cm::MenuView>(); }
    cc::Campaign& campaign() { return *world().resource_mut<cc::Campaign>(); }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
    void set_lang(Lang lang) { world().resource_mut<client::settings::Settings>()->lang = lang; }
    void open_campaign() {
        enter(AppState::Campaign);
        frames(2);
        sounds();
    }
    bool shows(const std::string& wanted) {
        bool found = false;
        world().query<const tx::Text, engine::With<engine::ui::Node>>().each(
            [&](const tx::Text& t) { found = found || t.value == wanted; });
        return found;
    }
    std::size_t count(const std::string& wanted) {
        std::size_t n = 0;
        world().query<const tx::Text, engine::With<engine::ui::Node>>().each(
            [&](const tx::Text& t) { n += t.value == wanted; });
        return n;
    }
    std::optional<engine::Entity> find_button(cm::Button wanted) {
        std::optional<engine::Entity> found;
        world().query<const cm::Button>().each([&](engine::Entity e, const cm::Button& b) {
            if (b == wanted) found = e;
        });
        return found;
    }
    void every_state(const std::string& size);
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        world().query<const tx::Text, engine::With<engine::ui::Node>>().each([&](const tx::Text& t) { out.push_back(t.value); });
        return out;
    }
    cc::Saves saved() {
        const auto parsed = cc::parse_saves(read(file("kestrova", "campaign.json")));
        EXPECT_TRUE(parsed.has_value());
        return parsed ? parsed.value() : cc::Saves{};
    }
};

TEST_F(CampaignMenuProgram, HomesCampaignCardOpensTheSavedGamesAndBackReturnsHome) {
    ASSERT_EQ(state(), AppState::Menu);
    frames(2);
    tap({KeyCode::Enter});
    frames(2);
    ASSERT_EQ(state(), AppState::Campaign);
    EXPECT_EQ(view().page, CampaignPage::Slots);
    EXPECT_TRUE(shows("SAVED GAMES"));
    EXPECT_TRUE(shows("Campaign"));
    EXPECT_EQ(count("empty: new game"), 3u);
    sounds();
    tap({KeyCode::Escape});
    EXPECT_EQ(state(), AppState::Menu);
    EXPECT_EQ(sounds().front(), 19);

    // An active slot with a run opens its mine map where the run stands.
    campaign().saves.slots[1] = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    campaign().saves.slots[1]->node = "1-3";
    campaign().selected = 1;
    open_campaign();
    EXPECT_EQ(view().page, CampaignPage::Map);
    EXPECT_EQ(view().node, core::resume_node(*campaign().saves.slots[1]));
}

TEST_F(CampaignMenuProgram, SavedGamesRowsWrapAndTheSideButtonsSkipALockedRush) {
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    open_campaign();
    tap({KeyCode::ArrowUp});
    EXPECT_EQ(view().selected, 3u);
    EXPECT_EQ(sounds(), (Sounds{17}));
    EXPECT_TRUE(shows("Start")) << "the challenges row: choose, start, back";
    EXPECT_FALSE(shows("Change"));
    tap({KeyCode::ArrowDown});
    EXPECT_EQ(view().selected, 0u);

    tap({KeyCode::ArrowRight});
    EXPECT_TRUE(view().erase_column) << "the locked Boss Rush is skipped";
    EXPECT_FALSE(view().rush_column);
    EXPECT_EQ(count("Delete"), 3u) << "the button, the arrows' hint and the confirm hint";
    tap({KeyCode::ArrowLeft});
    EXPECT_FALSE(view().erase_column);
    EXPECT_FALSE(view().rush_column);

    tap({KeyCode::ArrowRight, KeyCode::Enter});
    EXPECT_EQ(view().erase_armed, 0u);
    EXPECT_TRUE(shows("Really delete?"));
    tap({KeyCode::ArrowDown});
    EXPECT_FALSE(view().erase_armed) << "a move up or down cancels the armed delete";
    EXPECT_FALSE(view().erase_column);
    EXPECT_TRUE(campaign().saves.slots[0].has_value());
}

TEST_F(CampaignMenuProgram, DeletingArmsFirstThenEmptiesRunAttemptAndRecords) {
    campaign().saves.slots[1] = core::new_campaign_run(core::Difficulty::Hard, false, 1);
    campaign().saves.slots[2] = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    campaign().saves.rush[1]["1c1p"] = core::Record{100, 0};
    campaign().saves.party_race[1] = 2;
    open_campaign();
    campaign().selected = 1;
    frames(1);

    cm::erase_slot_cmd(world(), 2);
    EXPECT_EQ(view().erase_armed, 2u);
    cm::erase_slot_cmd(world(), 1);
    EXPECT_EQ(view().erase_armed, 1u) << "deleting slot 1 while slot 2 is armed arms slot 1";
    EXPECT_TRUE(campaign().saves.slots[1].has_value());

    tap({KeyCode::ArrowDown});  // row 1; the move disarms
    sounds();
    tap({KeyCode::Delete});
    EXPECT_EQ(view().erase_armed, 1u);
    EXPECT_EQ(sounds(), (Sounds{18}));
    tap({KeyCode::Delete});
    EXPECT_EQ(sounds(), (Sounds{18}));
    EXPECT_FALSE(campaign().saves.slots[1].has_value());
    EXPECT_FALSE(campaign().selected) << "the deleted slot was the selected one";
    EXPECT_FALSE(view().erase_armed);
    const cc::Saves file = saved();
    EXPECT_FALSE(file.slots[1].has_value());
    EXPECT_TRUE(file.slots[2].has_value());
    EXPECT_TRUE(file.rush[1].empty());
    EXPECT_EQ(file.party_race[1], 0);

    // Deleting another slot keeps the selection.
    campaign().selected = 2;
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    cm::erase_slot_cmd(world(), 0);
    cm::erase_slot_cmd(world(), 0);
    EXPECT_EQ(campaign().selected, 2);
}

TEST_F(CampaignMenuProgram, NewGameKeysCycleSilentlyOnConfirmAndBackReturnsToTheFirstSlot) {
    open_campaign();
    tap({KeyCode::ArrowDown, KeyCode::ArrowDown});
    sounds();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::NewGame);
    EXPECT_EQ(view().new_game_slot, 2u);
    EXPECT_EQ(view().selected, 0u);
    EXPECT_TRUE(shows("NEW GAME"));
    EXPECT_EQ(sounds(), (Sounds{18}));

    edit_view().difficulty = 1;
    tap({KeyCode::Enter});
    EXPECT_EQ(view().difficulty, 2);
    tap({KeyCode::Enter});
    EXPECT_EQ(view().difficulty, 0);
    EXPECT_EQ(sounds(), Sounds{}) << "confirm on the difficulty row is silent";
    tap({KeyCode::ArrowLeft});
    EXPECT_EQ(view().difficulty, 2);
    EXPECT_EQ(sounds(), (Sounds{17}));

    tap({KeyCode::ArrowUp});
    EXPECT_EQ(view().selected, 2u) << "up from the first row wraps to Start";
    EXPECT_TRUE(shows("Start"));
    EXPECT_FALSE(shows("Change")) << "three hints on Start";
    tap({KeyCode::ArrowDown, KeyCode::ArrowDown});
    EXPECT_EQ(view().selected, 1u);
    EXPECT_EQ(count("Change"), 2u) << "four hints on the rows";
    sounds();
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Slots);
    EXPECT_EQ(view().selected, 0u);
    EXPECT_EQ(sounds(), Sounds{});
    EXPECT_EQ(state(), AppState::Campaign);
}

TEST_F(CampaignMenuProgram, StartMakesAndSavesTheRunAndOpensItsMap) {
    campaign().people = 1;
    campaign().saves.party_race[0] = 3;
    open_campaign();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::NewGame);
    edit_view().difficulty = 1;
    edit_view().friendly_fire = false;
    tap({KeyCode::Enter, KeyCode::ArrowDown, KeyCode::Enter, KeyCode::ArrowDown});
    sounds();
    tap({KeyCode::Enter});
    const cc::Saves file = saved();
    ASSERT_TRUE(file.slots[0].has_value());
    EXPECT_EQ(file.slots[0]->difficulty, core::Difficulty::Hard);
    EXPECT_TRUE(file.slots[0]->friendly_fire);
    EXPECT_EQ(file.slots[0]->node, "1-1");
    EXPECT_EQ(file.slots[0]->lives, 2);
    EXPECT_EQ(file.party_race[0], 0) << "a new party is humano";
    EXPECT_EQ(campaign().selected, 0);
    EXPECT_EQ(view().page, CampaignPage::Map);
    EXPECT_EQ(view().node, "1-1");
    EXPECT_EQ(view().focus, cm::MapItem::Map);
    EXPECT_EQ(sounds(), (Sounds{18}));
}

TEST_F(CampaignMenuProgram, OpeningASlotKeepsTheMilestoneItHasReached) {
    ASSERT_EQ(cm::sample_requirement(), 30);
    open_campaign();
    for (const auto& [samples, milestone] : {std::pair{12u, 10}, {30u, 30}, {25u, 20}, {9u, 0}}) {
        campaign().saves.slots[1] = run_with_samples(samples);
        edit_view().page = CampaignPage::Slots;
        cm::slot_click_cmd(world(), 1);
        EXPECT_EQ(view().page, CampaignPage::Map);
        EXPECT_EQ(view().milestones[1], milestone) << samples;
        EXPECT_EQ(campaign().selected, 1);
    }
}

TEST_F(CampaignMenuProgram, TextsInTheThreeLanguages) {
    struct Case {
        Lang lang;
        std::vector<std::string> slots, new_game;
    };
    const std::vector<Case> cases{
        {Lang::Pt,
         {"Espaço 2 · Difícil", "vazio: novo jogo", "Apagar mesmo?", "Desafios da comunidade", "JOGOS SALVOS",
          "Campanha", "Escolher", "Começar", "Voltar"},
         {"NOVO JOGO", "Dificuldade", "Fácil", "Normal", "Difícil", "mais tempo\nchefes com menos vida",
          "como foi pensado", "mais inimigos\nchefes mais fortes", "Fogo amigo", "o fogo dos aliados também machuca",
          "Começar", "Mudar"}},
        {Lang::En,
         {"Slot 2 · Hard", "empty: new game", "Really delete?", "Community Challenges", "SAVED GAMES", "Campaign",
          "Choose", "Start", "Back"},
         {"NEW GAME", "Difficulty", "Easy", "Normal", "Hard", "more time\nweaker bosses", "as intended",
          "more enemies\nstronger bosses", "Friendly fire", "allies' fire also hurts", "Start", "Change"}},
        {Lang::Es,
         {"Espacio 2 · Difícil", "vacío: partida nueva", "¿Borrar de verdad?", "Desafíos de la comunidad",
          "PARTIDAS GUARDADAS", "Campaña", "Elegir", "Empezar", "Volver"},
         {"PARTIDA NUEVA", "Dificultad", "Fácil", "Normal", "Difícil", "más tiempo\njefes con menos vida",
          "como fue pensado", "más enemigos\njefes más fuertes", "Fuego amigo", "el fuego de los aliados también daña",
          "Empezar", "Cambiar"}},
    };
    campaign().saves.slots[1] = core::new_campaign_run(core::Difficulty::Hard, false, 1);
    campaign().saves.slots[1]->ticks_played = 2232000;
    open_campaign();
    for (const Case& c : cases) {
        set_lang(c.lang);
        edit_view() = cm::MenuView{.page = CampaignPage::Slots, .erase_armed = 1};
        frames(2);
        for (const std::string& t : c.slots) EXPECT_TRUE(shows(t)) << t;
        EXPECT_TRUE(shows("10:20"));
        EXPECT_TRUE(shows("0%"));
        edit_view() = cm::MenuView{.page = CampaignPage::NewGame};
        frames(2);
        for (const std::string& t : c.new_game) EXPECT_TRUE(shows(t)) << t;
    }
}

TEST_F(CampaignMenuProgram, GamepadLabelsTouchHidesTheFooterAndThePhoneCounterCounts) {
    open_campaign();
    const auto challenges = find_button(cm::button(cm::ButtonKind::Challenges));
    ASSERT_TRUE(challenges);
    static int opened = 0;
    world().resource_mut<cm::Hooks>()->open_challenges = [](engine::World&) { ++opened; };
    click(*challenges);
    EXPECT_EQ(opened, 1) << "a click on the challenges opens the level hub";
    EXPECT_TRUE(shows("Enter"));
    EXPECT_TRUE(shows("Esc"));
    world().insert_resource(client::input::InputKind::Gamepad);
    frames(2);
    EXPECT_TRUE(shows("A"));
    EXPECT_TRUE(shows("B"));
    EXPECT_FALSE(shows("Enter"));

    client::remote_pad::RemotePads pads;
    pads.slots[0].connected = pads.slots[2].connected = true;
    world().insert_resource(pads);
    frames(2);
    EXPECT_TRUE(shows("2")) << "two phones counted";

    world().insert_resource(client::input::InputKind::Touch);
    client::ui::set_touch_layout(true);
    frames(2);
    EXPECT_FALSE(shows("Choose")) << "no footer in the touch layout";
    EXPECT_FALSE(shows("B")) << "no key chip on the back button";
    tap({KeyCode::Escape});
    EXPECT_EQ(state(), AppState::Menu) << "back still works";
}

TEST_F(CampaignMenuProgram, CaptureSavePutsItsRunInSlotZero) {
    cm::prepare_capture_save(world(), true);
    frames(2);
    ASSERT_TRUE(campaign().saves.slots[0].has_value());
    const core::CampaignRun& run = *campaign().saves.slots[0];
    EXPECT_EQ(run.node, "1-5");
    EXPECT_EQ(run.ticks_played, 75600u);
    EXPECT_EQ(run.cleared, (std::set<std::string>{"1-1", "1-2", "1-3", "1-5"}));
    EXPECT_EQ(run.medals.at("1-2"), (core::Medals{.cleared = true}));
    EXPECT_EQ(run.medals.at("1-5"), (core::Medals{.cleared = true, .sample = true}));
    EXPECT_EQ(campaign().selected, 0);
    EXPECT_EQ(state(), AppState::Campaign);
    EXPECT_EQ(view().page, CampaignPage::Map);

    campaign().saves.slots[0]->node = "1-2";
    env_.set("KELMIT_AUTOSHOT_KEEP_SAVE", "");
    cm::prepare_capture_save(world(), false);
    EXPECT_EQ(campaign().saves.slots[0]->node, "1-2") << "the run already there stays";
    EXPECT_FALSE(campaign().selected);
}

void CampaignMenuProgram::every_state(const std::string& size) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    std::filesystem::create_directories(folder);
    campaign().saves.slots[0] = run_with_samples(12, core::Difficulty::Hard);
    campaign().saves.slots[0]->ticks_played = 2232000;
    open_campaign();
    struct Shot {
        const char* name;
        Lang lang;
        cm::MenuView view;
    };
    const std::vector<Shot> shots{
        {"slots-pt", Lang::Pt, {.page = CampaignPage::Slots}},
        {"slots-delete-en", Lang::En, {.page = CampaignPage::Slots, .erase_armed = 0, .erase_column = true}},
        {"slots-challenges-es", Lang::Es, {.page = CampaignPage::Slots, .selected = 3}},
        {"slots-empty-slot-en", Lang::En, {.page = CampaignPage::Slots, .selected = 1}},
        {"new-game-pt", Lang::Pt, {.page = CampaignPage::NewGame, .new_game_slot = 1}},
        {"new-game-start-en", Lang::En, {.page = CampaignPage::NewGame, .selected = 2, .friendly_fire = true}},
        {"new-game-es", Lang::Es, {.page = CampaignPage::NewGame, .selected = 1, .difficulty = 0}},
    };
    for (const Shot& s : shots) {
        set_lang(s.lang);
        edit_view() = s.view;
        frames(6);
        const std::string name = "campaign-" + size + "-" + s.name + ".png";
        engine::render::screenshot(world(), (std::filesystem::path(folder) / name).string());
        frames(2);
    }
}

TEST_F(CampaignMenuProgram, Screenshots) { every_state("1440"); }
TEST_F(CampaignMenuProgram, ScreenshotsSmall) { every_state("800"); }
TEST_F(CampaignMenuProgram, ScreenshotsPortraitTouch) {
    world().insert_resource(client::input::InputKind::Touch);
    client::ui::set_touch_layout(true);
    every_state("portrait");
}

}  // namespace
