// The campaign menu in the whole program, headless: the road from Home, the
// saved games' keys and deletes, the new game's set-up and start, the
// milestone kept when a slot opens, the texts in the three languages, the
// gamepad and touch footers, the phone counter, the capture's save, and
// screenshots of every state when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/capture_save.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/layout.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/api/transport/api.hpp"
#include "client/campaign/saves.hpp"
#include "client/community/community.hpp"
#include "client/editor/editor.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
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
namespace cs = kestrova::client::campaign_story;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace tx = kestrova::engine::text;
using client::AppState;
using client::Lang;
using cm::CampaignPage;
using engine::KeyCode;
using Sounds = std::vector<std::uint8_t>;

// The medals are filed under invented ids "s0", "s1" and so on, which serves tests that only need
// the number of samples. Nothing is added to `cleared`, so progress through the map stays at the
// start.
core::CampaignRun run_with_samples(std::uint32_t samples, core::Difficulty d = core::Difficulty::Normal) {
    core::CampaignRun run = core::new_campaign_run(d, false, 1);
    for (std::uint32_t i = 0; i < samples; ++i) run.medals["s" + std::to_string(i)] = {.cleared = true, .sample = true};
    return run;
}

// Each test drives the running program by injected keys or by calling a command directly, lets
// frames pass, and then reads the menu's resources, the texts on screen, the sounds or the save
// file. State that no key reaches quickly is written straight into the resources, and a frame or
// two must follow before the screen reflects it.
class CampaignMenuProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    // The choice is made from the running test's name in the constructor, since the base fixture's
    // SetUp runs later. Only the tests whose names begin with "Screenshots" draw pictures.
    // Renaming one of them means changing its name in this list and in the window sizes below too.
    CampaignMenuProgram() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsSmall", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsPortraitTouch", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsPortraitKeys", "KESTROVA_RENDER_SHOTS"}};
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // `rfind` with position 0 can match only at the very beginning, so this is a starts-with
        // check.
        if (name.rfind("Screenshots", 0) == 0) no_pictures = false;
        if (name == "ScreenshotsSmall") shot_window = "800x600";
        if (name == "ScreenshotsPortraitTouch" || name == "ScreenshotsPortraitKeys") shot_window = "810x1440";
    }
    // The variables are removed under both prefixes before the base SetUp, so that the environment
    // of whoever runs the tests cannot change how the program starts or saves. The touch layout is
    // set through a free function and not kept in the world, so a new program does not reset it.
    void SetUp() override {
        for (const char* n : {"CAMPAIGN_NO_SAVE", "CAMPAIGN", "AUTOSHOT", "AUTOSHOT_KEEP_SAVE", "BENCH"}) {
            env_.unset(std::string("KESTROVA_") + n);
            env_.unset(std::string("KELMIT_") + n);
        }
        HeadlessProgramTest::SetUp();
        client::ui::set_touch_layout(false);
    }
    // The layout flag is put back even when a test switched it on and then failed an assertion;
    // otherwise the following tests in the process would lay out for touch.
    void TearDown() override {
        client::ui::set_touch_layout(false);
        HeadlessProgramTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Every key gets a frame of its own, so a list of keys is a sequence of presses and not a
    // chord. The extra frame at the end lets the screen catch up with the last key before a test
    // reads it.
    void tap(std::initializer_list<KeyCode> keys) {
        for (const KeyCode k : keys) {
            engine::inject_key_tap(engine::injected_input(world()), k);
            application.update();
        }
        application.update();
    }
    // Reading consumes the sounds. Tests therefore call it with the result dropped just before the
    // step they measure, and compare the next result with the full list of ids expected, in order.
    Sounds sounds() {
        Sounds out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    const cm::MenuView& view() { return world().resource<cm::MenuView>(); }
    // Writing through this bypasses the menu's own rules: a test can stand on a locked node or arm
    // a delete without the keys that lead there.
    cm::MenuView& edit_view() { return *world().resource_mut<cm::MenuView>(); }
    cc::Campaign& campaign() { return *world().resource_mut<cc::Campaign>(); }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
    void set_lang(Lang lang) { world().resource_mut<client::settings::Settings>()->lang = lang; }
    // Drops the sounds of getting here as well, so a test starts with none pending. Entering with
    // a selected slot that holds a run lands on its map and not on the saved games, so tests of
    // the slot page leave the selection empty until afterwards.
    void open_campaign() {
        enter(AppState::Campaign);
        frames(2);
        sounds();
    }
    // Compares the whole text of a node, not a part of it. That is why "not cleared" on screen
    // does not count as "cleared", and why the card test can ask for both.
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
    // With several equal buttons the last one visited wins, and an empty result means that no such
    // button is on screen, which the tests for hidden rows rely on.
    std::optional<engine::Entity> find_button(cm::Button wanted) {
        std::optional<engine::Entity> found;
        world().query<const cm::Button>().each([&](engine::Entity e, const cm::Button& b) {
            if (b == wanted) found = e;
        });
        return found;
    }
    void every_state(const std::string& size);
    void every_map_state(const std::string& size);
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        world().query<const tx::Text, engine::With<engine::ui::Node>>().each([&](const tx::Text& t) { out.push_back(t.value); });
        return out;
    }
    // Reads the file on disk, not the resource in memory, so a change that was made but not saved
    // shows up as a failure. If the file does not parse, the test is marked failed and goes on
    // with empty saves, so that the caller does not read a missing value.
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
    // There are four rows, the three slots and the challenges at index 3, so one step up from the
    // first row wraps to 3.
    tap({KeyCode::ArrowUp});
    EXPECT_EQ(view().selected, 3u);
    EXPECT_EQ(sounds(), (Sounds{17}));
    EXPECT_TRUE(shows("Start")) << "the challenges row: choose, start, back";
    EXPECT_FALSE(shows("Change"));
    tap({KeyCode::ArrowDown});
    EXPECT_EQ(view().selected, 0u);

    // The new run has no ending, so its Boss Rush is locked, and one step to the right goes over
    // it to the delete button. One step left must come back the same way, with both column flags
    // off.
    tap({KeyCode::ArrowRight});
    EXPECT_TRUE(view().erase_column) << "the locked Boss Rush is skipped";
    EXPECT_FALSE(view().rush_column);
    EXPECT_EQ(count("Delete"), 3u) << "the button, the arrows' hint and the confirm hint";
    tap({KeyCode::ArrowLeft});
    EXPECT_FALSE(view().erase_column);
    EXPECT_FALSE(view().rush_column);

    tap({KeyCode::ArrowRight, KeyCode::Enter});
    // The armed slot is optional, and here it holds slot 0. Comparing with 0 is not the same as
    // asking whether it is set: an armed slot 0 and nothing armed must stay distinct.
    EXPECT_EQ(view().erase_armed, 0u);
    EXPECT_TRUE(shows("Really delete?"));
    tap({KeyCode::ArrowDown});
    EXPECT_FALSE(view().erase_armed) << "a move up or down cancels the armed delete";
    EXPECT_FALSE(view().erase_column);
    // The run is still there after arming and moving away: the first press only asks, and nothing
    // is removed until the same slot is confirmed.
    EXPECT_TRUE(campaign().saves.slots[0].has_value());
}

TEST_F(CampaignMenuProgram, DeletingArmsFirstThenEmptiesRunAttemptAndRecords) {
    campaign().saves.slots[1] = core::new_campaign_run(core::Difficulty::Hard, false, 1);
    campaign().saves.slots[2] = core::new_campaign_run(core::Difficulty::Easy, false, 1);
    // The rush record and the party's race live beside the slot, not inside its run, so emptying
    // the slot alone would leave them to the next game. Both get values here to show that they are
    // wiped.
    campaign().saves.rush[1]["1c1p"] = core::Record{100, 0};
    campaign().saves.party_race[1] = 2;
    open_campaign();
    // Selected only after opening, since selecting first would have opened the mine map in place
    // of the list.
    campaign().selected = 1;
    frames(1);

    // The command is called directly with the slot's number, the way a click on any row could, so
    // it can name a slot other than the armed one. The arming must follow the last slot asked for
    // and must not delete on this second call.
    cm::erase_slot_cmd(world(), 2);
    EXPECT_EQ(view().erase_armed, 2u);
    cm::erase_slot_cmd(world(), 1);
    EXPECT_EQ(view().erase_armed, 1u) << "deleting slot 1 while slot 2 is armed arms slot 1";
    EXPECT_TRUE(campaign().saves.slots[1].has_value());

    tap({KeyCode::ArrowDown});  // row 1; the move disarms
    sounds();
    // The first press arms row 1 and the second deletes it. The arming made by the command above
    // was undone by the move down, so the count starts again.
    tap({KeyCode::Delete});
    EXPECT_EQ(view().erase_armed, 1u);
    tap({KeyCode::Delete});
    EXPECT_FALSE(campaign().saves.slots[1].has_value());
    EXPECT_FALSE(campaign().selected) << "the deleted slot was the selected one";
    EXPECT_FALSE(view().erase_armed);
    const cc::Saves file = saved();
    EXPECT_FALSE(file.slots[1].has_value());
    // Slot 2 was armed for a while but never confirmed, and it must survive in the file too.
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
    // Two steps down from the first row reach slot 2, the slot that the new game page must
    // remember as its target.
    tap({KeyCode::ArrowDown, KeyCode::ArrowDown});
    sounds();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::NewGame);
    EXPECT_EQ(view().new_game_slot, 2u);
    EXPECT_EQ(view().selected, 0u);
    EXPECT_TRUE(shows("NEW GAME"));

    // Set by hand so that the cycle starts at a known point whatever the default is. Three
    // difficulties wrap: 1 to 2, 2 to 0, and to the left from 0 back to 2. Confirm and the arrows
    // change the same value, but only the arrows sound.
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
    // From Start at index 2, one step down wraps to the difficulty and the second lands on
    // friendly fire at index 1.
    tap({KeyCode::ArrowDown, KeyCode::ArrowDown});
    EXPECT_EQ(view().selected, 1u);
    EXPECT_EQ(count("Change"), 2u) << "four hints on the rows";
    sounds();
    // Back goes to the saved games and stays in the campaign. The focus returns to the first row,
    // although the page was opened from the third slot.
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Slots);
    EXPECT_EQ(view().selected, 0u);
    EXPECT_EQ(sounds(), Sounds{});
    EXPECT_EQ(state(), AppState::Campaign);
}

// The gold frame marks the focus alone: once it leaves the difficulty row,
// the chosen card is no longer framed like the focused row below it.
TEST_F(CampaignMenuProgram, NewGameFramesOnlyTheFocusedRowInGold) {
    open_campaign();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::NewGame);
    // Counts the image nodes whose atlas index is the cell of the wanted sprite, so the check sees
    // what is really drawn and not what the view claims. A node without an atlas counts as 0.
    const auto drawn = [&](client::sprites::SpriteId id) {
        const std::uint16_t cell = client::sprites::resolve_sprite(id).index;
        std::size_t n = 0;
        world().query<const engine::ui::ImageNode>().each([&](const engine::ui::ImageNode& image) {
            n += image.atlas && image.atlas->index == cell;
        });
        return n;
    };
    struct Case {
        std::size_t row, chosen_card, focused_chip, focused_start;
    };
    // Each row expects exactly one gold piece and none of the other two: the card's frame on row
    // 0, the chip on row 1 and the button on row 2. Looking for all three every time catches a
    // frame left behind by the previous row.
    for (const Case c : {Case{0, 1, 0, 0}, Case{1, 0, 1, 0}, Case{2, 0, 0, 1}}) {
        edit_view().selected = c.row;
        frames(2);
        EXPECT_EQ(drawn(2469), c.chosen_card) << "row " << c.row;
        EXPECT_EQ(drawn(139), c.focused_chip) << "row " << c.row;
        EXPECT_EQ(drawn(2466), c.focused_start) << "row " << c.row;
    }
}

TEST_F(CampaignMenuProgram, StartMakesAndSavesTheRunAndOpensItsMap) {
    campaign().people = 1;
    // An old race left over in the slot, so that the reset to 0 on starting a new game is visible.
    campaign().saves.party_race[0] = 3;
    open_campaign();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::NewGame);
    // Both values are fixed first so that the key presses give a known result: Enter turns
    // difficulty 1 into 2, which is Hard, then one row down Enter switches friendly fire on, and
    // the next step down lands on Start.
    edit_view().difficulty = 1;
    edit_view().friendly_fire = false;
    tap({KeyCode::Enter, KeyCode::ArrowDown, KeyCode::Enter, KeyCode::ArrowDown});
    sounds();
    tap({KeyCode::Enter});
    // Read from the disk before the prologue is left, so the new run must already be stored when
    // Start is pressed and not only once the map opens.
    const cc::Saves file = saved();
    ASSERT_TRUE(file.slots[0].has_value());
    EXPECT_EQ(file.slots[0]->difficulty, core::Difficulty::Hard);
    EXPECT_TRUE(file.slots[0]->friendly_fire);
    EXPECT_EQ(file.slots[0]->node, "1-1");
    EXPECT_EQ(file.slots[0]->lives, 2);
    EXPECT_EQ(file.party_race[0], 0) << "a new party is humano";
    EXPECT_EQ(campaign().selected, 0);
    EXPECT_EQ(view().page, CampaignPage::Story) << "the prologue first";
    // Both sounds are expected, 18 before 131, from the single press of Start.
    EXPECT_EQ(sounds(), (Sounds{18, 131}));
    // Leaving the prologue opens the map on the run's first node, with the focus on the map itself
    // and not on one of the buttons.
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Map);
    EXPECT_EQ(view().node, "1-1");
    EXPECT_EQ(view().focus, cm::MapItem::Map);
}

TEST_F(CampaignMenuProgram, OpeningASlotKeepsTheMilestoneItHasReached) {
    // The milestones expected below depend on this count. If the requirement changes, the test
    // stops here and does not report four puzzling mismatches.
    ASSERT_EQ(cs::sample_requirement(), 30);
    open_campaign();
    // The milestone is the sample count cut down to tens: 12 gives 10, 25 gives 20, 9 gives 0. The
    // smaller counts come after 30 on purpose: opening a slot sets the value anew, so it can also
    // go down when another run is in the slot.
    for (const auto& [samples, milestone] : {std::pair{12u, 10}, {30u, 30}, {25u, 20}, {9u, 0}}) {
        campaign().saves.slots[1] = run_with_samples(samples);
        // The previous round left the menu on the map, so the page is put back before the next
        // click on the slot.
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
    // At 60 ticks a second this is 37,200 seconds, ten hours and twenty minutes, shown as "10:20".
    // That text and the "0%" are the same in all three languages and are checked once per round.
    campaign().saves.slots[1]->ticks_played = 2232000;
    open_campaign();
    for (const Case& c : cases) {
        set_lang(c.lang);
        // The whole view is replaced, so nothing from the previous language's round remains. Slot
        // index 1 is armed because "Really delete?" is on screen only while a delete waits, and
        // the same slot is titled as number 2.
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

TEST_F(CampaignMenuProgram, TheChallengesOpenTheCommunitysChallengesAndLeadBack) {
    std::vector<std::uint8_t> asked;
    // The hook answers each request in place of the network: it notes the request's kind and
    // reports a network failure. The test therefore sees what the page asks for, and the page has
    // to cope without any levels.
    world().resource_mut<client::api::Api>()->answer_hook = [&asked](const client::api::ApiRequest& r)
        -> std::optional<client::api::ApiResult> {
        asked.push_back(client::api::api_kind(r));
        return client::api::ApiResult{kestrova::Err{client::api::ApiFailure{client::api::failure::Network{}}}};
    };
    {
        // The block ends the access to the settings before the program runs on. All three choices
        // are set away from their defaults to show which are carried over: the order and the
        // period are, the kind is not.
        auto settings = world().resource_mut<client::settings::Settings>();
        settings->maps_view.order = "mais_jogados";
        settings->maps_view.period = "mes";
        settings->maps_view.kind = "br";
    }
    open_campaign();
    const auto challenges = find_button(cm::button(cm::ButtonKind::Challenges));
    ASSERT_TRUE(challenges);
    click(*challenges);
    frames(2);
    ASSERT_EQ(state(), AppState::Editor);
    EXPECT_EQ(world().resource<client::editor::Editor>().hub_tab, client::editor::HubTab::Explore);
    const auto& browser = world().resource<client::community::LevelBrowser>();
    EXPECT_EQ(browser.filters.order, "mais_jogados");
    EXPECT_EQ(browser.filters.period, "mes");
    EXPECT_EQ(browser.filters.kind, std::nullopt) << "the other filters at their defaults";
    EXPECT_EQ(browser.filters.tags, std::vector<std::string>{"desafio"});
    EXPECT_TRUE(browser.filters_open);
    // No single level is opened: the browser stays on its list, with the filter sheet open over
    // it.
    EXPECT_FALSE(browser.view);
    // Exactly one listing is asked for. A second would mean that setting the filters and opening
    // the tab each start a search of their own.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), client::api::ListLevels::kind), 1);
    // Back from the hub is back in the campaign, and the saved filters stand.
    tap({KeyCode::Escape});
    frames(2);
    if (state() == AppState::Editor) {  // the first Back closes the filter sheet
        tap({KeyCode::Escape});
        frames(2);
    }
    EXPECT_EQ(state(), AppState::Campaign);
    // The kind was left out of this visit's filters only. The stored setting must still hold the
    // player's choice afterwards.
    EXPECT_EQ(world().resource<client::settings::Settings>().maps_view.kind, "br");
}

TEST_F(CampaignMenuProgram, GamepadLabelsTouchHidesTheFooterAndThePhoneCounterCounts) {
    open_campaign();
    EXPECT_TRUE(shows("Enter"));
    EXPECT_TRUE(shows("Esc"));
    // Inserting the resource again replaces the kind of input, as if the player had picked up a
    // gamepad. The key names in the footer must follow without the page being reopened.
    world().insert_resource(client::input::InputKind::Gamepad);
    frames(2);
    EXPECT_TRUE(shows("A"));
    EXPECT_TRUE(shows("B"));
    EXPECT_FALSE(shows("Enter"));

    client::remote_pad::RemotePads pads;
    // Seats 0 and 2 are taken and seat 1 is left empty, so the counter has to count connected
    // seats and cannot use the highest one.
    pads.seats[0].connected = pads.seats[2].connected = true;
    world().insert_resource(std::move(pads));
    frames(2);
    EXPECT_TRUE(shows("2")) << "two phones counted";

    // The kind of input and the layout are separate switches, and the touch case needs both. The
    // footer and the chips vanish, yet Escape must go on working, since the key itself is still
    // handled.
    world().insert_resource(client::input::InputKind::Touch);
    client::ui::set_touch_layout(true);
    frames(2);
    EXPECT_FALSE(shows("Choose")) << "no footer in the touch layout";
    EXPECT_FALSE(shows("B")) << "no key chip on the back button";
    tap({KeyCode::Escape});
    EXPECT_EQ(state(), AppState::Menu) << "back still works";
}

TEST_F(CampaignMenuProgram, CaptureSavePutsItsRunInSlotZero) {
    // With `true` the prepared run is selected and its map opened. The exact contents are pinned
    // because the captured pictures depend on them.
    cm::prepare_capture_save(world(), true);
    frames(2);
    ASSERT_TRUE(campaign().saves.slots[0].has_value());
    const core::CampaignRun& run = *campaign().saves.slots[0];
    EXPECT_EQ(run.node, "1-5");
    // 75,600 ticks are 1,260 seconds, or 21 minutes of play.
    EXPECT_EQ(run.ticks_played, 75600u);
    // "1-4" is missing although "1-5" is there. The medals differ as well: "1-2" is merely
    // cleared, while "1-5" also has its sample.
    EXPECT_EQ(run.cleared, (std::set<std::string>{"1-1", "1-2", "1-3", "1-5"}));
    EXPECT_EQ(run.medals.at("1-2"), (core::Medals{.cleared = true}));
    EXPECT_EQ(run.medals.at("1-5"), (core::Medals{.cleared = true, .sample = true}));
    EXPECT_EQ(campaign().selected, 0);
    EXPECT_EQ(state(), AppState::Campaign);
    EXPECT_EQ(view().page, CampaignPage::Map);

    // The node is changed to tell the kept run from a newly made one, which would stand on "1-5"
    // again. With `false` no slot is selected afterwards, even though the run stays.
    campaign().saves.slots[0]->node = "1-2";
    env_.set("KELMIT_AUTOSHOT_KEEP_SAVE", "");
    cm::prepare_capture_save(world(), false);
    EXPECT_EQ(campaign().saves.slots[0]->node, "1-2") << "the run already there stays";
    EXPECT_FALSE(campaign().selected);
}

// The run holds the seven numbered nodes of the first depth, both as cleared and as medals, and no
// boss. It therefore gives an open boss, locked depths beyond it and unlocked side rooms to the
// tests that need them, without any ending or story seen.
core::CampaignRun first_depth_cleared() {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const char* id : {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "1-7"}) {
        run.cleared.insert(id);
        run.medals[id] = {.cleared = true};
    }
    run.node = "1-6";
    return run;
}

// Takes the value without checking for an error, so it may be used only while the campaign content
// is loaded. The test that swaps in an empty folder does not call it.
const kestrova::core::CampaignFile& graph() {
    return *core::campaign_graph(core::campaign_data()).value();
}

// The first node of the graph whose level or boss asks for the given check.
template <typename F>
std::string first_node(F&& wanted) {
    for (const core::Node& n : graph().no)
        if (wanted(n)) return n.id;
    // An empty id means that nothing matched. A caller that goes on to look the node up should
    // assert on it first, as the card test does for the locked and the sampled node.
    return {};
}

TEST_F(CampaignMenuProgram, TheMapsArrowsGoDownAndBackRefuseAndStart) {
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    // Two people and one bot make a party of three, which the match started at the end must have.
    // The steps between change both numbers and have to bring them back.
    campaign().people = 2;
    campaign().bots = 1;
    open_campaign();
    cm::slot_click_cmd(world(), 0);
    frames(2);
    ASSERT_EQ(view().page, CampaignPage::Map);
    EXPECT_EQ(view().node, "1-1");
    EXPECT_TRUE(shows("MINE MOUTH")) << "the depth's name is the title";
    EXPECT_TRUE(shows("Go down"));

    // The node is set directly, although the new run has not opened it yet. Looking at a locked
    // node is allowed; only going down is refused.
    edit_view().node = "1-3";
    frames(1);
    sounds();
    tap({KeyCode::ArrowRight});
    EXPECT_EQ(view().node, "1-7");
    EXPECT_EQ(sounds(), (Sounds{17}));
    tap({KeyCode::ArrowLeft});
    EXPECT_EQ(view().node, "1-3");
    sounds();
    // The refusal sounds 19, the same as going back, and the state must not change.
    tap({KeyCode::Enter});
    EXPECT_EQ(sounds(), (Sounds{19})) << "1-3 is not open yet";
    EXPECT_EQ(state(), AppState::Campaign);
    EXPECT_TRUE(shows("still locked"));

    // Right walks every discovered node in order and stops after the last;
    // Left walks back; Up on the map moves nothing.
    {
        edit_view().node = "1-1";
        frames(1);
        // The expected number comes from the graph and the rule itself, so the test holds when
        // nodes are added. The loop presses Right that many times, one more than the steps needed,
        // so at its end the view has surely stopped on the last node.
        std::size_t discovered = 0;
        for (const core::Node& n : graph().no) discovered += core::node_discovered(*campaign().saves.slots[0], graph(), n);
        std::set<std::string> seen{"1-1"};
        for (std::size_t i = 0; i < discovered; ++i) {
            tap({KeyCode::ArrowRight});
            seen.insert(view().node);
        }
        EXPECT_EQ(seen.size(), discovered) << "every discovered node reached by Right";
        const std::string last = view().node;
        tap({KeyCode::ArrowRight});
        EXPECT_EQ(view().node, last) << "past the last node";
        EXPECT_EQ(view().focus, cm::MapItem::Map);
        tap({KeyCode::ArrowLeft});
        EXPECT_NE(view().node, last);
        tap({KeyCode::ArrowUp});
        EXPECT_EQ(view().focus, cm::MapItem::Map);
        // The left arrow must agree with `neighbour_node` for one step back from the last node,
        // and the Up press before this check must not have moved it.
        EXPECT_EQ(view().node, *cm::neighbour_node(graph(), *campaign().saves.slots[0], last, -1, 0));
    }

    // Down from any node focuses Go down, where Up leads back to the map.
    edit_view().node = "1-3";
    frames(1);
    tap({KeyCode::ArrowDown});
    EXPECT_EQ(view().focus, cm::MapItem::GoDown);
    EXPECT_EQ(view().node, "1-3");
    EXPECT_TRUE(shows("Options"));
    tap({KeyCode::ArrowUp});
    EXPECT_EQ(view().focus, cm::MapItem::Map);
    tap({KeyCode::ArrowDown});
    EXPECT_EQ(view().focus, cm::MapItem::GoDown);
    tap({KeyCode::ArrowDown});
    EXPECT_EQ(view().focus, cm::MapItem::People);
    // Three people and one bot still fit in a party of four, so the bot stays. The step back to
    // two then leaves room for the second bot that Enter adds below.
    tap({KeyCode::ArrowRight});
    EXPECT_EQ(campaign().people, 3);
    EXPECT_EQ(campaign().bots, 1);
    tap({KeyCode::ArrowLeft});
    tap({KeyCode::ArrowDown, KeyCode::Enter});
    EXPECT_EQ(view().focus, cm::MapItem::Bots);
    EXPECT_EQ(campaign().bots, 2) << "confirm steps the bots";
    // From the bots, three steps up pass the people and Go down and end on the map.
    tap({KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::ArrowUp});
    EXPECT_EQ(view().focus, cm::MapItem::Map);
    tap({KeyCode::ArrowDown, KeyCode::Escape});
    EXPECT_EQ(view().focus, cm::MapItem::Map) << "back on an item returns to the map";
    EXPECT_EQ(view().page, CampaignPage::Map);

    // Escape on the map: the saved games, no active slot, sound 19.
    sounds();
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Slots);
    EXPECT_FALSE(campaign().selected);
    EXPECT_EQ(sounds(), (Sounds{19}));

    // A playable node goes down into its level with the chosen party.
    cm::slot_click_cmd(world(), 0);
    campaign().bots = 1;
    frames(1);
    tap({KeyCode::Enter});
    frames(2);
    ASSERT_EQ(state(), AppState::InGame);
    const auto& match = world().resource<client::session::Match>();
    EXPECT_EQ(match.game.mode, core::Mode::Campaign);
    EXPECT_EQ(match.game.players.size(), 3u) << "two people and a bot";
    EXPECT_EQ(campaign().level_node, "1-1");
}

TEST_F(CampaignMenuProgram, CyclePeopleWrapsAndCutsTheBots) {
    open_campaign();
    struct Case {
        std::uint8_t people, bots;
        int step;
        std::uint8_t want_people, want_bots;
    };
    // A party has at most four places, and people have priority. From 1 person and 3 bots, one
    // step back wraps to 4 people and leaves no bots; from 2 and 2, a third person leaves one bot.
    // Wrapping from 4 to 1 adds no bots.
    for (const Case& c : {Case{4, 0, +1, 1, 0}, Case{1, 3, -1, 4, 0}, Case{2, 2, +1, 3, 1}, Case{1, 3, +1, 2, 2}}) {
        campaign().people = c.people;
        campaign().bots = c.bots;
        sounds();
        cm::cycle_people(world(), c.step);
        frames(1);
        EXPECT_EQ(campaign().people, c.want_people) << int(c.people) << " by " << c.step;
        EXPECT_EQ(campaign().bots, c.want_bots) << int(c.people) << " by " << c.step;
        EXPECT_EQ(sounds(), (Sounds{17}));
    }
}

TEST_F(CampaignMenuProgram, TheLevelCardReadsItsNode) {
    campaign().saves.slots[0] = first_depth_cleared();
    campaign().selected = 0;
    open_campaign();
    ASSERT_EQ(view().page, CampaignPage::Map);

    // A level: its objective, three medals with its target time.
    edit_view().node = "1-1";
    frames(2);
    EXPECT_TRUE(shows("defeat every enemy"));
    EXPECT_TRUE(shows("cleared"));
    // Both answers are exact texts, so the cleared node must show the one and not the other. The
    // boss below is checked the other way round.
    EXPECT_FALSE(shows("not cleared"));
    EXPECT_TRUE(shows("Sample"));
    const auto* stage = core::stage_by_id(core::campaign_data(), "1-1").value();
    EXPECT_TRUE(shows(cm::target_time(stage->alvo)));
    // Counts the pictures kept for the level cards. Visiting "1-2" adds one, and coming back to
    // "1-1" must add none, which shows that a finished picture is reused and not drawn again.
    const auto pictures = [&] { return world().resource<client::campaign_map::Thumbs>().images.size(); };
    const std::size_t drawn = pictures();
    edit_view().node = "1-2";
    frames(2);
    edit_view().node = "1-1";
    frames(2);
    EXPECT_EQ(pictures(), drawn + 1) << "1-1 drawn once";

    // A boss: its own objective, two medal chips.
    edit_view().node = "perfuratriz";
    frames(2);
    EXPECT_TRUE(shows("bring down the boss"));
    // The boss's card has no time medal, so the target time of the level shown before must be
    // gone.
    EXPECT_FALSE(shows(cm::target_time(stage->alvo)));
    EXPECT_TRUE(shows("not cleared")) << "a node never won does not read \"cleared\"";
    EXPECT_FALSE(shows("cleared"));

    // A node behind depths whose bosses are still to beat.
    const std::string locked = first_node([&](const core::Node& n) {
        return !core::missing_requirements(*campaign().saves.slots[0], graph(), n.id).empty();
    });
    ASSERT_FALSE(locked.empty());
    edit_view().node = locked;
    frames(2);
    EXPECT_TRUE(shows("still locked"));
    EXPECT_TRUE(shows("defeat first:"));
    const std::string missing = core::missing_requirements(*campaign().saves.slots[0], graph(), locked).front();
    EXPECT_TRUE(shows(core::depth_by_id(graph(), missing)->nome.en));

    // The true exit's samples, lavender short of the count and green at it.
    const std::string sampled = first_node([](const core::Node& n) { return n.amostras.has_value(); });
    ASSERT_FALSE(sampled.empty());
    // The real medals are removed first so that the count is exact. The added ones have a sample
    // without being cleared and still count: 12, and then 30 with the second loop, which meets the
    // requirement.
    campaign().saves.slots[0]->medals.clear();
    for (int i = 0; i < 12; ++i) campaign().saves.slots[0]->medals["s" + std::to_string(i)] = {.sample = true};
    edit_view().node = sampled;
    frames(2);
    EXPECT_TRUE(shows("true exit 12/30"));
    for (int i = 12; i < 30; ++i) campaign().saves.slots[0]->medals["s" + std::to_string(i)] = {.sample = true};
    frames(2);
    EXPECT_TRUE(shows("true exit 30/30"));

    // The false heart is the Golden Heart until it is known.
    edit_view().node = first_node([](const core::Node& n) { return n.chefe == "falso-coracao"; });
    frames(2);
    EXPECT_TRUE(shows("Golden Heart"));

    // The notice of the last defeat.
    edit_view().node = "1-1";
    campaign().depth_reset = true;
    frames(2);
    EXPECT_TRUE(shows("no Continues left: back to the start of the Depth"));
}

TEST_F(CampaignMenuProgram, TheBossRushPartShowsTheBestRoute) {
    core::CampaignRun run = first_depth_cleared();
    std::size_t bosses = 0;
    // Marks the first seven bosses in the graph's order as beaten. The cap matters because the
    // record below belongs to a route of seven, and another count would look for a different one.
    for (const core::Node& n : graph().no)
        if (n.chefe && bosses < 7) {
            run.cleared.insert(n.id);
            ++bosses;
        }
    run.endings.insert(core::Ending::FoolsGold);
    campaign().saves.slots[0] = run;
    // The key joins the number of bosses and of people, seven and one, which is why `people` is
    // set to 1 below. The record is in ticks: 43,500 / 60 = 725 seconds, shown as 12:05.
    campaign().saves.rush[0]["7c1p"] = core::Record{43500, 0};
    campaign().selected = 0;
    campaign().people = 1;
    open_campaign();
    edit_view().focus = cm::MapItem::BossRush;
    frames(2);
    EXPECT_TRUE(shows("Best 12:05 · 7 Bosses"));
    EXPECT_TRUE(shows("Every boss you have beaten, back to back, with one shared life counter."));
    set_lang(Lang::Pt);
    frames(2);
    EXPECT_TRUE(shows("Melhor 12:05 · 7 Chefes"));

    // With the endings gone the same part must show how to unlock it. The beaten bosses and the
    // record are still there, so neither is enough to open the Boss Rush.
    campaign().saves.slots[0]->endings.clear();
    frames(2);
    EXPECT_TRUE(shows("Vença um final para destravar a Corrida de Chefes."));
}

TEST_F(CampaignMenuProgram, TouchWithoutAPadHasNoPeopleRow) {
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    campaign().selected = 0;
    open_campaign();
    EXPECT_TRUE(find_button(cm::button(cm::ButtonKind::People)));
    world().insert_resource(client::input::InputKind::Touch);
    client::ui::set_touch_layout(true);
    frames(2);
    // On a touch screen without any pad there is nobody else to add, so the row goes, while the
    // bots stay. Any connected pad brings it back, here the one in seat 1.
    EXPECT_FALSE(find_button(cm::button(cm::ButtonKind::People)));
    EXPECT_TRUE(find_button(cm::button(cm::ButtonKind::Bots)));
    client::remote_pad::RemotePads pads;
    pads.seats[1].connected = true;
    world().insert_resource(std::move(pads));
    frames(2);
    EXPECT_TRUE(find_button(cm::button(cm::ButtonKind::People))) << "a pad brings the people back";
}

TEST_F(CampaignMenuProgram, MapTextsInTheThreeLanguages) {
    campaign().saves.slots[0] = first_depth_cleared();
    campaign().selected = 0;
    open_campaign();
    struct Case {
        Lang lang;
        std::vector<std::string> texts;
    };
    for (const Case& c : {Case{Lang::Pt, {"Descer", "Pessoas", "Bots", "Corrida de Chefes", "Com amigos", "Diário",
                                          "Escolher", "Opções", "Voltar"}},
                          Case{Lang::En, {"Go down", "People", "Bots", "Boss Rush", "With friends", "Journal",
                                          "Choose", "Options", "Back"}},
                          Case{Lang::Es, {"Bajar", "Personas", "Bots", "Carrera de Jefes", "Con amigos", "Diario",
                                          "Elegir", "Opciones", "Volver"}}}) {
        // The language is changed while the map stays open, so the texts have to be rebuilt in
        // place and not only on entry.
        set_lang(c.lang);
        frames(2);
        for (const std::string& t : c.texts) EXPECT_TRUE(shows(t)) << t;
    }
}

// A campaign folder without its graph: the content failed to load.
TEST_F(CampaignMenuProgram, WithoutTheContentAUsedSlotShowsNoProgress) {
    // The content is replaced for the whole process and not just for this world, so it must be
    // loaded again before the test ends. The checks are EXPECTs for that reason: an ASSERT would
    // return early and leave the following tests without a campaign.
    const std::filesystem::path empty = root_ / "no-campaign";
    std::filesystem::create_directories(empty);
    (void)core::use_campaign_data(core::build_campaign_data(core::directory_documents(empty.string()), empty.string()));
    core::CampaignRun run = first_depth_cleared();
    campaign().saves.slots[0] = run;
    open_campaign();
    // The run has seven cleared nodes, but without a graph there is nothing to measure them
    // against, so the slot shows 0%. Its title needs only the run and stays complete.
    EXPECT_TRUE(shows("0%"));
    EXPECT_TRUE(shows("Slot 1 · Normal"));
    campaign().selected = 0;
    edit_view().page = CampaignPage::Map;
    frames(2);
    EXPECT_FALSE(shows("Go down")) << "no mine map without the content";
    (void)core::reload_campaign_data();
}

// Called after `every_state`, which creates the folder that both write to. The run is richer than
// in the other tests, with samples, an ending and a beaten boss, so that one save can show every
// part of the map page.
void CampaignMenuProgram::every_map_state(const std::string& size) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    core::CampaignRun run = first_depth_cleared();
    for (int i = 0; i < 12; ++i) run.medals["s" + std::to_string(i)] = {.sample = true};
    run.endings.insert(core::Ending::FoolsGold);
    run.cleared.insert("perfuratriz");
    campaign().saves.slots[0] = run;
    // One boss is beaten and one person plays, so the key is built for 1 and 1. The time is the
    // same 12:05 as in the Boss Rush test.
    campaign().saves.rush[0][cc::rush_key(1, 1)] = core::Record{43500, 0};
    campaign().selected = 0;
    open_campaign();
    const std::string locked = first_node([&](const core::Node& n) {
        return !core::missing_requirements(run, graph(), n.id).empty();
    });
    const std::string sampled = first_node([](const core::Node& n) { return n.amostras.has_value(); });
    struct Shot {
        const char* name;
        Lang lang;
        std::string node;
        cm::MapItem focus;
    };
    // Each shot combines a node, a focused item and a language. All three languages are seen
    // without taking every combination, and the file name ends with the language used.
    for (const Shot& s : {Shot{"map-level-pt", Lang::Pt, "1-8", cm::MapItem::Map},
                          Shot{"map-locked-en", Lang::En, locked, cm::MapItem::GoDown},
                          Shot{"map-boss-es", Lang::Es, "perfuratriz", cm::MapItem::Bots},
                          Shot{"map-rush-en", Lang::En, "1-1", cm::MapItem::BossRush},
                          Shot{"map-true-exit-pt", Lang::Pt, sampled, cm::MapItem::People}}) {
        set_lang(s.lang);
        edit_view().page = CampaignPage::Map;
        edit_view().node = s.node;
        edit_view().focus = s.focus;
        frames(6);
        const std::string name = "campaign-" + size + "-" + s.name + ".png";
        engine::render::screenshot(world(), (std::filesystem::path(folder) / name).string());
        // The view is left as it is for two more frames after the picture is asked for, before the
        // next shot replaces it.
        frames(2);
    }
}

void CampaignMenuProgram::every_state(const std::string& size) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    std::filesystem::create_directories(folder);
    campaign().saves.slots[0] = run_with_samples(12, core::Difficulty::Hard);
    campaign().saves.slots[0]->ticks_played = 2232000;
    open_campaign();
    // A shot carries a whole view, unlike on the map, where the page, the node and the focus are
    // set one by one.
    struct Shot {
        const char* name;
        Lang lang;
        cm::MenuView view;
    };
    // Fields that are not named keep the defaults of the view. Slot 0 is the only one with a run,
    // so row 1 shows the focus on an empty slot, and row 3 is the challenges.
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
        // Assigning the whole view clears what the previous shot set, such as the armed delete,
        // which would otherwise appear in the pictures that follow.
        edit_view() = s.view;
        frames(6);
        const std::string name = "campaign-" + size + "-" + s.name + ".png";
        engine::render::screenshot(world(), (std::filesystem::path(folder) / name).string());
        frames(2);
    }
}

// The text passed on becomes part of every file name, so each of the four tests needs its own or
// it would overwrite the pictures of another. It does not set the window size, which the
// constructor picks from the test's name.
TEST_F(CampaignMenuProgram, Screenshots) {
    every_state("1440");
    every_map_state("1440");
}
TEST_F(CampaignMenuProgram, ScreenshotsSmall) {
    every_state("800");
    every_map_state("800");
}
TEST_F(CampaignMenuProgram, ScreenshotsPortraitTouch) {
    // Input and layout are switched before the first page opens, so every picture is built for
    // touch from the start. The keys variant uses the same 810x1440 window without these two
    // lines.
    world().insert_resource(client::input::InputKind::Touch);
    client::ui::set_touch_layout(true);
    every_state("portrait");
    every_map_state("portrait");
}
// A tall window with keys takes the touch layout's forms, the people row kept.
TEST_F(CampaignMenuProgram, ScreenshotsPortraitKeys) {
    every_state("portrait-keys");
    every_map_state("portrait-keys");
}

}  // namespace
