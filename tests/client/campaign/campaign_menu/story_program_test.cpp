// Told scenes in the whole program, headless: the prologue of a new game
// with its typing, chime and voices, a depth's scene before its level, the
// endings' music from the Mine Journal, a race's notice after its scene, the
// boss's words and the sample notices on entering the campaign, the frame
// over the map leaving on its own or on a click, the page's tree (dots,
// counter, labels, badge) in three languages, and screenshots when asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign/saves.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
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

namespace story_program {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace cm = kestrova::client::campaign_menu;
namespace cs = kestrova::client::campaign_story;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
namespace tx = kestrova::engine::text;
using client::AppState;
using client::Lang;
using cm::CampaignPage;
using engine::KeyCode;
using Bytes = std::vector<std::uint8_t>;
using Voices = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// The medals get the ids s0, s1 and so on, each with its sample found, so the argument is the
// sample count the campaign sees. With 7, a text that counts down from 30 reads 23. Nothing goes
// into run.cleared, so no node counts as cleared through it.
core::CampaignRun run_with_samples(std::uint32_t samples) {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (std::uint32_t i = 0; i < samples; ++i) run.medals["s" + std::to_string(i)] = {.cleared = true, .sample = true};
    return run;
}

// Clears the seven levels and the boss of the first depth. Each id goes both into run.cleared and
// into the medals, and the medals leave sample unset, so a test that needs samples adds its own on
// top.
core::CampaignRun first_depth_cleared() {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const char* id : {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "1-7", "perfuratriz"}) {
        run.cleared.insert(id);
        run.medals[id] = {.cleared = true};
    }
    run.node = "perfuratriz";
    return run;
}

// The value is taken without asking whether the graph was built, so the campaign data in use must
// already have given a valid one.
const core::CampaignFile& graph() { return *core::campaign_graph(core::campaign_data()).value(); }

// Drives the headless program from outside. A test usually fills a save slot and selects it, opens
// the campaign, then acts through key taps, clicks, commands or direct writes to the resources,
// and reads back the MenuView, the sent messages and the texts on screen. The slot has to be
// filled before open_campaign, since entering the campaign already looks at the run.
class StoryProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    StoryProgram() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsSmall", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsPortraitTouch", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsPortraitKeys", "KESTROVA_RENDER_SHOTS"}};
        // The name of the running test decides about pictures and window size here, in the
        // constructor, so both are settled before SetUp runs. A new picture test needs a name that
        // begins with Screenshots, an entry in pictures_only and, for another window, a line
        // below.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // rfind with position 0 can only match at the start, so this is a prefix test that also
        // takes ScreenshotsSmall and the portrait ones.
        if (name.rfind("Screenshots", 0) == 0) no_pictures = false;
        if (name == "ScreenshotsSmall") shot_window = "800x600";
        if (name == "ScreenshotsPortraitTouch" || name == "ScreenshotsPortraitKeys") shot_window = "810x1440";
    }
    void SetUp() override {
        // The variables are removed under both prefixes before the base SetUp, so whatever reads
        // the environment from there on finds them unset, even when the shell that runs the tests
        // has them.
        for (const char* n : {"CAMPAIGN_NO_SAVE", "CAMPAIGN", "AUTOSHOT", "AUTOSHOT_KEEP_SAVE", "BENCH", "STORY_ALL"}) {
            env_.unset(std::string("KESTROVA_") + n);
            env_.unset(std::string("KELMIT_") + n);
        }
        HeadlessProgramTest::SetUp();
        // The touch layout is set without a world, so it belongs to the process and not to one
        // program. It is put back here and again in TearDown, or a test that turns it on would
        // change the layout of the next one.
        client::ui::set_touch_layout(false);
    }
    void TearDown() override {
        client::ui::set_touch_layout(false);
        HeadlessProgramTest::TearDown();
    }
    // Counts updates, for letting pages rebuild after a change. Tests that wait for a length of
    // time use run_steps, where 60 steps make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Each key gets its own update, and one more follows so that the page can react to the last.
    // Two Enters in one call are therefore two separate presses: in a story the first completes
    // the line and the second moves on.
    void tap(std::initializer_list<KeyCode> keys) {
        for (const KeyCode k : keys) {
            engine::inject_key_tap(engine::injected_input(world()), k);
            application.update();
        }
        application.update();
    }
    // Reading uses the messages up: a second call returns only what was sent in between. Tests
    // rely on this to compare the exact list of sounds that one step caused.
    Bytes sounds() {
        Bytes out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    Bytes synths() {
        Bytes out;
        for (const auto& m : world().read_messages<client::audio::PlaySynth>()) out.push_back(m.jingle);
        return out;
    }
    Voices voices() {
        Voices out;
        for (const auto& m : world().read_messages<client::audio::PlayVoice>()) out.emplace_back(m.race, m.kind);
        return out;
    }
    // Reads the three kinds of message and drops the results, so that the next read starts from
    // here. Call it right before the step under test, or earlier sounds will show up in its list.
    void forget_messages() {
        sounds();
        synths();
        voices();
    }
    // The tests expect 255 whenever no scene holds the music, and the scene's own track otherwise.
    std::uint8_t music() { return world().resource<client::audio::MusicOverride>().track; }
    const cm::MenuView& view() { return world().resource<cm::MenuView>(); }
    // Writing here goes around the commands and their checks, sounds and marks. The screen only
    // follows on a later update, so a test calls frames after an edit and before it reads the
    // texts.
    cm::MenuView& edit_view() { return *world().resource_mut<cm::MenuView>(); }
    cc::Campaign& campaign() { return *world().resource_mut<cc::Campaign>(); }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
    void set_lang(Lang lang) { world().resource_mut<client::settings::Settings>()->lang = lang; }
    void open_campaign() {
        enter(AppState::Campaign);
        frames(2);
        // The messages sent on entering are dropped, so a test that wants to hear them has to use
        // enter itself.
        forget_messages();
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        world().query<const tx::Text, engine::With<eui::Node>>().each([&](const tx::Text& t) { out.push_back(t.value); });
        return out;
    }
    // The whole text must match, in the language that is set, so part of a longer line is not
    // found.
    bool shows(const std::string& wanted) {
        for (const std::string& t : texts())
            if (t == wanted) return true;
        return false;
    }
    std::vector<cs::StoryText> lines() {
        std::vector<cs::StoryText> out;
        world().query<const cs::StoryText>().each([&](const cs::StoryText& l) { out.push_back(l); });
        return out;
    }
    // StoryText keeps the whole line with its counts, while the Text on the same entity holds only
    // what has been typed so far. Comparing the two tells whether the line is complete.
    std::string typed() {
        std::string out;
        world().query<const cs::StoryText, const tx::Text>().each(
            [&](const cs::StoryText&, const tx::Text& t) { out = t.value; });
        return out;
    }
    std::optional<engine::Entity> find_button(cm::ButtonKind kind) {
        std::optional<engine::Entity> found;
        world().query<const cm::Button>().each([&](engine::Entity e, const cm::Button& b) {
            // The whole Button is compared with the one cm::button makes for the kind, not the
            // kind alone. If several match, the last one visited is returned.
            if (b == cm::button(kind)) found = e;
        });
        return found;
    }
    // The widths of the dots under the picture, in order.
    std::vector<float> dot_widths() {
        std::vector<float> out;
        world().query<const eui::Node, const eui::BackgroundColor>().each(
            [&](const eui::Node& n, const eui::BackgroundColor&) {
                // The dots carry no mark of their own and are told by their height of 4.5 px and a
                // background. The current one is 10 wide and the others 4.5, so frame 2 of 4 gives
                // 4.5, 10, 4.5, 4.5. Another node of that height with a background would be
                // counted too.
                if (n.height == eui::px(4.5f)) out.push_back(n.width.value);
            });
        return out;
    }
    // Reads the file on disk rather than the Campaign resource, so it proves that a change was
    // written. Text that does not parse fails the test and gives empty saves.
    cc::Saves saved() {
        const auto parsed = cc::parse_saves(read(file("kestrova", "campaign.json")));
        EXPECT_TRUE(parsed.has_value());
        return parsed ? parsed.value() : cc::Saves{};
    }
    // A node of the depth that the run can play.
    std::string playable_in(const core::CampaignRun& run, const std::string& depth) {
        // Takes the first match in the graph's order. The empty string means that nothing in the
        // depth is open to this run, which callers check before they use it.
        for (const core::Node& n : graph().no)
            if (n.profundidade == depth && core::node_playable(run, graph(), n.id)) return n.id;
        return {};
    }
    // The carried campaign with one more story, whose frames show a boss's
    // badge; read until the test ends.
    void with_badge_story() {
        std::vector<core::SourceDocument> documents = core::carried_documents();
        for (core::SourceDocument& d : documents) {
            // Only campanha.toml is extended. The new tables go after its last line, where each
            // [[historia]] adds one entry to the list and the carried stories stay as they are.
            if (d.name != "campanha.toml") continue;
            d = core::owned_document(d.name, std::string(d.text) + R"(
[[historia]]
id = "teste-chefe"
quando = "entrar:99"

[[historia.quadro]]
tela = "ouro-0"
retrato = "humano"
chefe = "falso-coracao"
quem = { pt = "Mineiro", en = "Miner", es = "Minero" }
texto = { pt = "Olha o coração!", en = "Look at the heart!", es = "¡Mira el corazón!" }

[[historia.quadro]]
tela = "ramais-0"
retrato = "goblin"
chefe = "estopim"
texto = { pt = "Já faltam {faltam}.", en = "{faltam} to go.", es = "Faltan {faltam}." }
)");
        }
        // This replaces the data for the whole process, so it must run before the campaign is
        // opened and the story started by its id. The flag set below tells the destructor to undo
        // it.
        core::use_campaign_data(core::build_campaign_data(std::move(documents), "test"));
        ASSERT_TRUE(core::campaign_graph(core::campaign_data()).has_value());
        reloaded_ = true;
    }
    ~StoryProgram() override {
        // gtest destroys the fixture after TearDown, so the data is restored once the test is
        // over, and only if it was replaced. The next test in the process then finds the usual
        // campaign again.
        if (reloaded_) (void)core::reload_campaign_data();
    }
    void every_state(const std::string& size);
    bool reloaded_ = false;
};

TEST_F(StoryProgram, ANewGameTellsThePrologueTypedVoicedAndSkippable) {
    open_campaign();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::NewGame);
    // The New Game page has three items, so two steps down from the first reach the last, and
    // Enter there starts the run.
    tap({KeyCode::ArrowDown, KeyCode::ArrowDown});
    forget_messages();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::Story);
    ASSERT_TRUE(view().story);
    EXPECT_EQ(view().story->id, "prologo");
    // A default StoryThen leads back to the map, as Escape shows at the end of this test.
    EXPECT_EQ(view().story->then, cm::StoryThen{});
    EXPECT_EQ(view().story->frames, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(view().node, "1-1") << "the map behind the scene is the run's";
    // 131 belongs to the opening of the frame, since it comes alone when Enter moves on to the
    // second frame below. 18 goes with the press that started the game.
    EXPECT_EQ(sounds(), (Bytes{18, 131}));
    EXPECT_EQ(voices(), (Voices{{0, 4}})) << "humano without a voice name: the emote line";
    EXPECT_TRUE(saved().slots[0]->story_seen.contains("prologo")) << "marked seen and saved";

    // Typing: a line that is not whole yet, then Enter completes it.
    frames(3);
    ASSERT_EQ(lines().size(), 1u);
    // A copy, so the full text of the first line is still at hand after the page has changed.
    const cs::StoryText line = lines()[0];
    EXPECT_GT(line.shown, 0u);
    EXPECT_LT(line.shown, line.total);
    EXPECT_EQ(typed().size() < line.text.size(), true);
    EXPECT_TRUE(shows("1/4"));
    EXPECT_TRUE(shows("Go on"));
    EXPECT_TRUE(shows("Skip"));
    EXPECT_EQ(dot_widths(), (std::vector<float>{10, 4.5f, 4.5f, 4.5f}));
    forget_messages();
    tap({KeyCode::Enter});
    EXPECT_EQ(view().story->index, 0u) << "the first Enter only completes the line";
    EXPECT_TRUE(view().story->revealed);
    EXPECT_EQ(typed(), line.text);
    // Completing a line sends a synth and no sound effect, so the sound of an opening frame is not
    // repeated.
    EXPECT_EQ(synths(), Bytes{7});
    EXPECT_EQ(sounds(), Bytes{});

    tap({KeyCode::Enter});
    EXPECT_EQ(view().story->index, 1u);
    EXPECT_FALSE(view().story->revealed);
    EXPECT_EQ(sounds(), Bytes{131});
    EXPECT_EQ(voices(), (Voices{{1, 4}})) << "goblin, voice \"emote\"";
    EXPECT_TRUE(shows("2/4"));
    EXPECT_EQ(dot_widths(), (std::vector<float>{4.5f, 10, 4.5f, 4.5f}));

    tap({KeyCode::ArrowLeft});
    EXPECT_EQ(view().story->index, 0u) << "back one frame";
    tap({KeyCode::ArrowUp});
    EXPECT_EQ(view().story->index, 0u) << "back on the first frame does nothing";

    // Escape leaves from any frame, here the first with three still to come, without completing
    // the line beforehand.
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Map);
    EXPECT_FALSE(view().story);
    EXPECT_EQ(music(), 255);
    EXPECT_FALSE(view().frame) << "the prologue brings no notice";
}

TEST_F(StoryProgram, TheLastFrameClosesAndAnImpactShakes) {
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    campaign().selected = 0;
    open_campaign();
    // With false as the last argument the scene is played without being marked as seen, which the
    // check on story_seen below confirms.
    ASSERT_TRUE(cs::start_story(world(), "prologo", {}, false));
    edit_view().story->index = 2;
    // Without this the arrow would only complete the line and the index would stay at 2.
    edit_view().story->revealed = true;
    frames(2);
    forget_messages();
    tap({KeyCode::ArrowRight});
    ASSERT_EQ(view().story->index, 3u);
    EXPECT_EQ(synths(), Bytes{0}) << "the last frame's impact";
    EXPECT_EQ(voices(), (Voices{{3, 0}})) << "esqueleto, voice \"plant\"";
    EXPECT_TRUE(shows("Close")) << "the last frame before the map";
    EXPECT_FALSE(campaign().saves.slots[0]->story_seen.contains("prologo")) << "not marked";
    bool shaking = false;
    world().query<const cs::StoryImage>().each([&](const cs::StoryImage& i) { shaking = i.shake; });
    EXPECT_TRUE(shaking);
    // Forward on the last frame ends by what follows: the map.
    tap({KeyCode::Enter, KeyCode::Enter});
    EXPECT_EQ(view().page, CampaignPage::Map);
}

TEST_F(StoryProgram, ADepthsSceneComesBeforeItsLevelOnce) {
    core::CampaignRun run = first_depth_cleared();
    // The node is found through the graph and the rules for playable nodes, so the test does not
    // depend on which level of depth 2a opens first.
    const std::string node = playable_in(run, "2a");
    ASSERT_FALSE(node.empty());
    campaign().saves.slots[0] = run;
    campaign().selected = 0;
    open_campaign();
    ASSERT_EQ(view().page, CampaignPage::Map);
    edit_view().node = node;
    frames(1);
    forget_messages();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::Story) << "the depth's scene first";
    EXPECT_EQ(view().story->id, "paiol");
    // The chosen node travels inside StoryThen. That is how the end of the scene knows which level
    // to start, after the page has changed from the map to the story.
    EXPECT_EQ((view().story->then), (cm::StoryThen{cm::StoryThen::Kind::Play, node, 0}));
    EXPECT_EQ(state(), AppState::Campaign);
    tap({KeyCode::Enter, KeyCode::Enter});
    ASSERT_EQ(view().story->index, 1u);
    EXPECT_TRUE(shows("Go down")) << "the last frame's label before a level";
    // Skip ends the scene and the level starts.
    tap({KeyCode::Escape});
    frames(2);
    EXPECT_EQ(state(), AppState::InGame);
    EXPECT_EQ(campaign().level_node, node);

    // Seen: the next Go down starts at once.
    enter(AppState::Campaign);
    frames(2);
    // The page and node are set by hand again, so that the Enter below meets the same choice as
    // the first time. The run now holds the scene as seen, which is the only difference that
    // matters.
    edit_view().page = CampaignPage::Map;
    edit_view().node = node;
    frames(1);
    tap({KeyCode::Enter});
    frames(2);
    EXPECT_EQ(state(), AppState::InGame);
}

TEST_F(StoryProgram, TheTrueEndingFromTheJournalPlaysItsMusicAndReturns) {
    core::CampaignRun run = first_depth_cleared();
    run.story_seen.insert("final-verdadeiro");
    campaign().saves.slots[0] = run;
    campaign().selected = 0;
    open_campaign();
    edit_view().page = CampaignPage::Journal;
    frames(1);
    forget_messages();
    // The Journal kind sends the scene back to the page it was opened from, where the default
    // would end on the map.
    ASSERT_TRUE(cs::start_story(world(), "final-verdadeiro", {cm::StoryThen::Kind::Journal, {}, 0}, false));
    frames(1);
    EXPECT_EQ(music(), 17);
    EXPECT_EQ(sounds(), Bytes{132});
    EXPECT_EQ(synths(), Bytes{0}) << "its first frame's impact";
    EXPECT_EQ(voices(), (Voices{{2, 2}})) << "anao, voice \"ko\"";
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Journal);
    EXPECT_EQ(music(), 255);

    // An ending told before the credits keeps its music under them.
    ASSERT_TRUE(cs::start_story(world(), "final-ouro", {cm::StoryThen::Kind::Credits, {}, 0}, false));
    EXPECT_EQ(music(), 16);
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Credits);
    EXPECT_EQ(view().ending, 0);
    EXPECT_EQ(music(), 16);
    EXPECT_FALSE(view().story);
    // The start is a moment on the program's clock, so any value above zero shows that it was set
    // on the way in.
    EXPECT_GT(view().credits_started, 0.0f);
    enter(AppState::Menu);
    EXPECT_EQ(music(), 255) << "the scene's music ends with the campaign screens";
}

TEST_F(StoryProgram, UnknownOrEmptyScenesDoNotOpen) {
    campaign().saves.slots[0] = run_with_samples(30);
    campaign().selected = 0;
    open_campaign();
    EXPECT_FALSE(cs::start_story(world(), "nenhuma", {}, true));
    EXPECT_EQ(view().page, CampaignPage::Map);
    // An unknown story on the page builds nothing at all.
    edit_view().page = CampaignPage::Story;
    // Writing the view directly skips the refusal that start_story has just shown, so here the
    // page's builder meets the bad state itself. The same goes for the story below, whose single
    // frame leaves index 1 without anything to show.
    edit_view().story = cm::StoryView{.id = "nenhuma", .frames = {0}, .then = {}};
    frames(2);
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(find_button(cm::ButtonKind::StorySkip));
    edit_view().story = cm::StoryView{.id = "prologo", .frames = {0}, .then = {}, .index = 1};
    frames(2);
    EXPECT_TRUE(texts().empty()) << "a position past the frames";
}

TEST_F(StoryProgram, ARecruitingSceneEndsWithTheRacesNotice) {
    campaign().saves.slots[0] = first_depth_cleared();
    campaign().selected = 0;
    open_campaign();
    struct Case {
        const char* story;
        std::uint8_t race;
        const char* speaker;
    };
    for (const Case& c : {Case{"boca-fim", 1, "Goblin"}, {"recruta-anao", 2, "Dwarf"}, {"recruta-esqueleto", 3, "Skeleton"},
                          {"perfuratriz", 1, "Goblin"}, {"profundidade-2", 2, "Dwarf"}}) {
        edit_view().page = CampaignPage::Story;
        edit_view().story = cm::StoryView{.id = c.story, .frames = {0}, .then = {}};
        frames(1);
        // Drops the voice of the scene's own frame, so that the list below holds only the voice of
        // the notice.
        forget_messages();
        // The command is called directly, and it ends a scene the way the skip key does. The
        // notice depends on the story's id: two different scenes can announce the same race, as
        // the goblin and the dwarf rows show.
        cs::story_skip_cmd(world());
        ASSERT_TRUE(view().frame) << c.story;
        EXPECT_EQ(view().page, CampaignPage::Map);
        EXPECT_EQ(view().frame->voice, 3);
        EXPECT_EQ(view().frame->speaker.en, c.speaker);
        EXPECT_EQ(voices(), (Voices{{c.race, 3}})) << c.story;
        frames(2);
        EXPECT_TRUE(shows(view().frame->text.en)) << "the box over the map";
        if (c.race == 3) {
            EXPECT_EQ(view().frame->text.en, "Skeleton joined the crew! You can now pick it to play in the card below.");
        }
    }
    // Read after the loop, so this is the box of the last row. The sentence changes with the race:
    // him for the dwarf, it for the skeleton.
    EXPECT_TRUE(shows("Dwarf joined the crew! You can now pick him to play in the card below."));
}

TEST_F(StoryProgram, TheFrameOverTheMapLeavesAfterItsTimeOrOnAClick) {
    campaign().saves.slots[0] = first_depth_cleared();
    campaign().selected = 0;
    open_campaign();
    const float now = world().resource<engine::Time>().elapsed_secs();
    // The epilogue carries the moment at which it appeared, and its time on screen is counted from
    // there. A boss without words would give nothing to dereference.
    cs::show_frame_cmd(world(), *cs::boss_epilogue("drusa", now));
    frames(2);
    EXPECT_TRUE(shows("Druse turned into sparkling gravel! I've never seen quartz react to kelmit like that."));
    EXPECT_TRUE(shows("Dwarf"));
    run_steps(60 * 8);  // 8 s
    EXPECT_TRUE(view().frame);
    // The 480 steps before and these 31 make 511, or about 8.52 s, just past the limit of 8.5 s.
    run_steps(31);
    EXPECT_FALSE(view().frame) << "gone 8.5 s after it appeared";
    frames(2);
    EXPECT_FALSE(find_button(cm::ButtonKind::ExtraFrame));

    cs::show_frame_cmd(world(), *cs::boss_epilogue("bagre", world().resource<engine::Time>().elapsed_secs()));
    frames(2);
    const auto box = find_button(cm::ButtonKind::ExtraFrame);
    ASSERT_TRUE(box);
    click(*box);
    EXPECT_FALSE(view().frame) << "a click dismisses it";
}

TEST_F(StoryProgram, EnteringTellsTheBeatenBossAndTheSampleMilestones) {
    core::CampaignRun run = first_depth_cleared();
    // 25 lies between two milestones: 20 has been passed and 30 has not. With 10 already announced
    // for this slot, exactly one notice is due.
    for (int i = 0; i < 25; ++i) run.medals["s" + std::to_string(i)] = {.sample = true};
    // The depth's own scene after a boss is told first; once seen, the words.
    run.story_seen.insert("profundidade-2");
    campaign().saves.slots[0] = run;
    // Opened at 12 samples: 10 announced.
    edit_view().milestones[0] = 10;
    campaign().selected = 0;
    // A boss just beaten holds the notice back.
    campaign().beaten_boss = "estopim";
    enter(AppState::Campaign);
    frames(2);
    ASSERT_TRUE(view().frame);
    EXPECT_EQ(view().frame->text.en, "That Fuse guy almost kept up with me! Still, nobody beats an original short fuse.");
    EXPECT_FALSE(campaign().beaten_boss) << "taken";
    EXPECT_EQ(view().milestones[0], 10) << "the held-back notice stays due";

    // The notices are decided on entering the campaign, so the test goes to the menu and back to
    // get another entry. With no boss waiting, the milestone is told now and the slot's mark moves
    // from 10 to 20.
    enter(AppState::Menu);
    enter(AppState::Campaign);
    frames(2);
    ASSERT_TRUE(view().frame);
    EXPECT_EQ(view().frame->text.en, "Past 20 Samples already! Only a few left to unlock the sealed hatch at the bottom.");
    EXPECT_EQ(view().frame->portrait, "anao");
    EXPECT_EQ(view().milestones[0], 20);

    enter(AppState::Menu);
    enter(AppState::Campaign);
    frames(2);
    EXPECT_FALSE(view().frame) << "announced once";

    // A boss whose win has a scene: the scene, with the credits after an
    // ending's boss.
    campaign().beaten_boss = "perfuratriz";
    enter(AppState::Menu);
    enter(AppState::Campaign);
    frames(2);
    ASSERT_EQ(view().page, CampaignPage::Story);
    EXPECT_EQ(view().story->id, "perfuratriz");
    EXPECT_EQ(view().story->then, cm::StoryThen{});
    // This boss closes the game, so its scene carries the Credits kind with ending 1, where the
    // boss before it simply returned to the map.
    campaign().beaten_boss = "mae-kelmita";
    enter(AppState::Menu);
    enter(AppState::Campaign);
    frames(2);
    ASSERT_EQ(view().page, CampaignPage::Story);
    EXPECT_EQ(view().story->id, "final-verdadeiro");
    EXPECT_EQ(view().story->then, (cm::StoryThen{cm::StoryThen::Kind::Credits, {}, 1}));
    EXPECT_EQ(music(), 17);
}

TEST_F(StoryProgram, TypingRevealsAndMinimalShowsAllAtOnce) {
    campaign().saves.slots[0] = run_with_samples(0);
    campaign().selected = 0;
    open_campaign();
    ASSERT_TRUE(cs::start_story(world(), "prologo", {}, false));
    frames(1);
    // Only the difference between the clock and shown_at counts, so moving the start back gives
    // the line an exact age without waiting.
    edit_view().story->shown_at = world().resource<engine::Time>().elapsed_secs() - 0.5f;
    frames(1);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].shown, 31u + 1) << "0.5 s and the frame of this update";
    // Ten more seconds are enough both to type the line to its end and to bring the picture to its
    // full zoom.
    run_steps(60 * 10);
    EXPECT_TRUE(view().story->revealed) << "a line typed whole is revealed";
    world().query<const cs::StoryImage, const eui::Node>().each([](const cs::StoryImage& p, const eui::Node& n) {
        // A picture 400 wide becomes 418, and its left edge moves to -9, so 9 px stick out on
        // either side and the centre stays in place.
        EXPECT_NEAR(n.width.value, p.width * 1.045f, 0.01f) << "zoomed in after 10 s";
        EXPECT_NEAR(n.left.value, -p.width * 0.0225f, 0.01f) << "about its centre";
    });
    frames(2);
    EXPECT_EQ(typed(), lines()[0].text);

    // The level changes while the first frame is open and already whole, so the next Enter moves
    // on. The second frame is then the first one opened under minimal effects.
    world().resource_mut<client::settings::Settings>()->effects = client::settings::EffectsLevel::Minimal;
    tap({KeyCode::Enter});
    ASSERT_EQ(view().story->index, 1u);
    EXPECT_TRUE(view().story->revealed) << "minimal effects: whole at once";
    frames(2);
    EXPECT_EQ(typed(), lines()[0].text);
    world().query<const cs::StoryPortrait, const eui::UiTransform>().each(
        [](const cs::StoryPortrait&, const eui::UiTransform& t) { EXPECT_EQ(t.scale[0], 1.0f) << "no pop"; });
    world().query<const cs::StoryImage, const eui::Node>().each([](const cs::StoryImage& p, const eui::Node& n) {
        EXPECT_EQ(n.width, eui::px(p.width)) << "no zoom";
        EXPECT_EQ(n.left, eui::px(0)) << "no shake";
    });
    tap({KeyCode::Enter});
    EXPECT_EQ(view().story->index, 2u) << "already whole: Enter goes on";
}

TEST_F(StoryProgram, PortraitsTalkWhileTypingAndSitByRace) {
    campaign().saves.slots[0] = run_with_samples(0);
    campaign().selected = 0;
    open_campaign();
    ASSERT_TRUE(cs::start_story(world(), "perfuratriz", {}, false));
    frames(2);
    // Gives the portrait's base picture and the sprite now drawn from its atlas. An image without
    // an atlas counts as sprite 0, and a page without a portrait gives two zeros.
    const auto portrait = [&] {
        std::uint32_t base = 0, sprite = 0;
        world().query<const cs::StoryPortrait, const eui::ImageNode>().each(
            [&](const cs::StoryPortrait& p, const eui::ImageNode& i) {
                base = p.base;
                sprite = i.atlas ? i.atlas->index : 0;
            });
        return std::pair{base, sprite};
    };
    EXPECT_EQ(portrait().first, 4045u) << "humano at rest";
    const float opened = view().story->shown_at;
    // Sets the age of the line and runs one update. The clock moves during that update, so the age
    // seen is slightly higher than asked: 0.45 s becomes about 0.467 s.
    const auto at = [&](float t) {
        edit_view().story->shown_at = world().resource<engine::Time>().elapsed_secs() - t;
        frames(1);
    };
    at(0.1f);
    const std::uint32_t rest = portrait().second;
    at(0.3f);
    EXPECT_NE(portrait().second, rest) << "talking from 0.2 s";
    at(0.45f);
    EXPECT_EQ(portrait().second, rest);
    (void)opened;
    // The goblin answers from the right: its portrait comes after the text.
    tap({KeyCode::Enter, KeyCode::Enter});
    ASSERT_EQ(view().story->index, 1u);
    frames(1);
    EXPECT_EQ(portrait().first, 10539u) << "goblin-1: the talking picture first";
}

TEST_F(StoryProgram, TheBadgeNamesTheBossAndTheTextFillsTheSamples) {
    // Has to come first, because the story it adds is looked up by its id when start_story runs.
    with_badge_story();
    campaign().saves.slots[0] = run_with_samples(7);
    campaign().selected = 0;
    open_campaign();
    ASSERT_TRUE(cs::start_story(world(), "teste-chefe", {}, false));
    frames(2);
    EXPECT_TRUE(shows("Golden Heart")) << "the false heart in disguise";
    EXPECT_TRUE(shows("Miner"));
    // The first Enter completes the line and the second opens the next frame. That frame names
    // another boss, so the old badge has to be gone.
    tap({KeyCode::Enter, KeyCode::Enter});
    frames(2);
    EXPECT_EQ(lines().at(0).text, "23 to go.") << "7 of 30";
    EXPECT_FALSE(shows("Golden Heart"));
}

TEST_F(StoryProgram, TextsInTheThreeLanguages) {
    campaign().saves.slots[0] = first_depth_cleared();
    campaign().selected = 0;
    open_campaign();
    struct Case {
        Lang lang;
        const char* skip;
        const char* go_on;
        const char* down;
    };
    for (const Case& c : {Case{Lang::Pt, "Pular", "Seguir", "Descer"}, {Lang::En, "Skip", "Go on", "Go down"},
                          {Lang::Es, "Saltar", "Seguir", "Bajar"}}) {
        set_lang(c.lang);
        // The Play kind is what makes the last frame say Go down. A scene that returns to the map
        // shows Close there instead.
        ASSERT_TRUE(cs::start_story(world(), "paiol", {cm::StoryThen::Kind::Play, "2a-1", 0}, false));
        frames(2);
        EXPECT_TRUE(shows(c.skip)) << int(c.lang);
        EXPECT_TRUE(shows(c.go_on)) << int(c.lang);
        edit_view().story->index = 1;
        frames(2);
        EXPECT_TRUE(shows(c.down)) << int(c.lang);
        // Back to the map before the next language, so each round opens the scene afresh.
        cs::close_story(world(), CampaignPage::Map);
    }
    set_lang(Lang::Pt);
    const float now = 0;
    // Called without a world, the notice carries its text in all three languages at once, and the
    // choice is made only when it is drawn. The language set above has no part in these checks. No
    // samples, or a story that recruits nobody, give no notice at all.
    EXPECT_EQ(cs::milestone_notice(10, 30, now)->text.pt,
              "10 Amostras na sacola! Elas tão brilhando forte e zumbindo. Bora continuar fuçando os caixotes!");
    EXPECT_EQ(cs::milestone_notice(30, 30, now)->text.es,
              "¡Las 30 Muestras completas! La mochila vibra. ¡La compuerta real en el Corazón se abrirá!");
    EXPECT_EQ(cs::milestone_notice(30, 30, now)->voice, 3);
    EXPECT_FALSE(cs::milestone_notice(0, 30, now));
    EXPECT_EQ(cs::race_notice("recruta-anao", now)->text.es,
              "¡El Enano se unió al equipo! Ya puedes elegir jugar con él en la ficha de abajo.");
    EXPECT_FALSE(cs::race_notice("prologo", now));
}

TEST_F(StoryProgram, TheJournalListsChaptersAndReplaysTheSeenOnes) {
    core::CampaignRun run = first_depth_cleared();
    // Replaces the whole set, so exactly one of the 15 chapters is open whatever the helper put
    // there.
    run.story_seen = {"prologo"};
    campaign().saves.slots[0] = run;
    campaign().selected = 0;
    open_campaign();
    const auto journal = find_button(cm::ButtonKind::Journal);
    ASSERT_TRUE(journal);
    click(*journal);
    ASSERT_EQ(view().page, CampaignPage::Journal);
    EXPECT_EQ(view().selected, 0u) << "the first open chapter";
    EXPECT_TRUE(shows("1/15"));
    EXPECT_TRUE(shows("Prologue · Down the Shaft"));
    EXPECT_TRUE(shows("Replay"));
    std::size_t locked = 0;
    // Adding a comparison counts one for each match.
    for (const std::string& t : texts()) locked += t == "Not discovered yet";
    EXPECT_EQ(locked, 5u) << "six rows shown, five of them locked";
    EXPECT_FALSE(shows("Go down the mine to record scenes in the journal."));

    // The page arrows stop at the ends without a sound; the keys wrap.
    click(*find_button(cm::ButtonKind::PageDown));
    EXPECT_EQ(view().selected, 3u) << "the arrow's press";
    // The counter follows the selection, locked or not: item 3 reads 4/15 though only one chapter
    // is open. With nothing seen at all it reads 0/15, as the end of this test shows.
    EXPECT_TRUE(shows("4/15"));
    forget_messages();
    cm::list_page_up_cmd(world());
    EXPECT_EQ(view().selected, 0u);
    EXPECT_EQ(sounds(), Bytes{17});
    cm::list_page_up_cmd(world());
    EXPECT_EQ(sounds(), Bytes{}) << "at the top";
    // A page is three items, so 13 would go to 16 and is held at the last index, 14. The next
    // press cannot move any further and so stays silent.
    edit_view().selected = 13;
    cm::list_page_down_cmd(world(), 15);
    EXPECT_EQ(view().selected, 14u);
    forget_messages();
    cm::list_page_down_cmd(world(), 15);
    EXPECT_EQ(view().selected, 14u);
    EXPECT_EQ(sounds(), Bytes{}) << "at the bottom";
    // Index 3 is still locked, since only the prologue has been seen. Enter there plays a sound of
    // its own and keeps the page.
    edit_view().selected = 3;
    frames(2);
    tap({KeyCode::Enter});
    EXPECT_EQ(sounds(), Bytes{19}) << "a locked chapter";
    EXPECT_EQ(view().page, CampaignPage::Journal);
    edit_view().selected = 0;
    tap({KeyCode::ArrowUp});
    EXPECT_EQ(view().selected, 14u);
    tap({KeyCode::ArrowDown});
    EXPECT_EQ(view().selected, 0u);

    // Replay: the scene, not marked again, and back to the journal.
    forget_messages();
    tap({KeyCode::Enter});
    ASSERT_EQ(view().page, CampaignPage::Story);
    EXPECT_EQ(view().story->id, "prologo");
    EXPECT_EQ(view().story->then, (cm::StoryThen{cm::StoryThen::Kind::Journal, {}, 0}));
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Journal);
    forget_messages();
    // The Escape before this one ended the replay and returned to the list, so it takes a second
    // one to leave the journal for the map.
    tap({KeyCode::Escape});
    EXPECT_EQ(view().page, CampaignPage::Map);
    EXPECT_EQ(sounds(), Bytes{19});

    // Nothing seen: the note above the locked rows.
    campaign().saves.slots[0]->story_seen.clear();
    edit_view().page = CampaignPage::Journal;
    frames(2);
    EXPECT_TRUE(shows("0/15"));
    EXPECT_TRUE(shows("Go down the mine to record scenes in the journal."));
}

TEST_F(StoryProgram, AnEndingRollsTheCreditsThatLeaveForTheMap) {
    core::CampaignRun run = first_depth_cleared();
    campaign().saves.slots[0] = run;
    campaign().selected = 0;
    // Set before the campaign is entered, which takes the boss and opens the ending by itself,
    // with the credits to follow.
    campaign().beaten_boss = "mae-kelmita";
    enter(AppState::Campaign);
    frames(2);
    ASSERT_EQ(view().page, CampaignPage::Story);
    tap({KeyCode::Escape});
    ASSERT_EQ(view().page, CampaignPage::Credits);
    frames(2);
    EXPECT_TRUE(shows("The true ending"));
    EXPECT_TRUE(shows("Thanks for going down the mine."));
    EXPECT_EQ(music(), 17) << "the ending's music under the credits";
    float top = 0;
    world().query<const cs::CreditsScroll, const eui::Node>().each(
        [&](const cs::CreditsScroll& roll, const eui::Node& n) {
            EXPECT_EQ(roll.height, 310.0f);
            top = n.top.value;
        });
    // 60 steps are one second, and in that time the roll must rise by 24 px, give or take one.
    run_steps(60);
    world().query<const cs::CreditsScroll, const eui::Node>().each(
        [&](const cs::CreditsScroll&, const eui::Node& n) { EXPECT_NEAR(n.top.value, top - 24, 1.0f) << "24 px a second"; });
    forget_messages();
    tap({KeyCode::Enter});
    EXPECT_EQ(view().page, CampaignPage::Map);
    EXPECT_EQ(sounds(), Bytes{18});
    EXPECT_EQ(music(), 255);

    // Left alone, the roll ends by itself once it has left the top.
    edit_view().page = CampaignPage::Credits;
    // The page is set by hand here, so the start has to be set too, or the roll would count from
    // the earlier credits.
    edit_view().credits_started = world().resource<engine::Time>().elapsed_secs();
    frames(2);
    // The roll starts under a canvas 270 high and is itself 310 high, so it has 580 px to cover.
    // At 24 px a second that takes about 24.17 s: after 20 s the page is still open, after 25 s it
    // has closed.
    run_steps(60 * 20);
    EXPECT_EQ(view().page, CampaignPage::Credits);
    run_steps(60 * 5);
    frames(1);
    EXPECT_EQ(view().page, CampaignPage::Map) << "24.1 s over a canvas 270 high";
}

void StoryProgram::every_state(const std::string& size) {
    // The folder comes from the same variable that pictures_only names for these tests, and it
    // must be set for this to run.
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    std::filesystem::create_directories(folder);
    with_badge_story();
    campaign().saves.slots[0] = first_depth_cleared();
    // With 12 of 30 samples, the second frame of the added story fills in 18 as the number still
    // missing.
    for (int i = 0; i < 12; ++i) campaign().saves.slots[0]->medals["s" + std::to_string(i)] = {.sample = true};
    campaign().selected = 0;
    open_campaign();
    // Four updates let the page rebuild after the edits, and two more pass after the request
    // before the next state is set up. A file is called, for example,
    // story-1440-prologo-0-typing.png.
    const auto shot = [&](const std::string& name) {
        frames(4);
        engine::render::screenshot(world(), (std::filesystem::path(folder) / ("story-" + size + "-" + name + ".png")).string());
        frames(2);
    };
    struct Scene {
        const char* story;
        std::size_t index;
        Lang lang;
        bool whole;
    };
    const Scene scenes[] = {
        {"prologo", 0, Lang::Pt, false}, {"prologo", 1, Lang::En, true}, {"prologo", 2, Lang::Es, true},
        {"prologo", 3, Lang::En, true},  {"paiol", 0, Lang::En, true},   {"paiol", 1, Lang::Pt, true},
        {"cristal", 1, Lang::Es, true},  {"coracao", 1, Lang::En, true}, {"final-ouro", 0, Lang::Pt, true},
        {"final-ouro", 1, Lang::En, true}, {"final-ouro", 2, Lang::Es, true}, {"final-verdadeiro", 0, Lang::En, true},
        {"final-verdadeiro", 1, Lang::Pt, true}, {"final-verdadeiro", 2, Lang::Es, true},
        {"perfuratriz", 0, Lang::En, true}, {"teste-chefe", 0, Lang::En, true}, {"teste-chefe", 1, Lang::Pt, true},
    };
    for (const Scene& s : scenes) {
        set_lang(s.lang);
        ASSERT_TRUE(cs::start_story(world(), s.story, {}, false)) << s.story;
        // An index past the end is held at the last frame, so a story that loses a frame still
        // gives a picture.
        edit_view().story->index = std::min(s.index, view().story->frames.size() - 1);
        if (s.whole) edit_view().story->revealed = true;
        else edit_view().story->shown_at = world().resource<engine::Time>().elapsed_secs() - 0.6f;
        shot(std::string(s.story) + "-" + std::to_string(s.index) + (s.whole ? "" : "-typing"));
    }
    cs::close_story(world(), CampaignPage::Map);
    for (const auto& [boss, lang] : {std::pair{"salamandra", Lang::En}, {"mandibula", Lang::Pt}, {"mao-do-poco", Lang::Es}}) {
        set_lang(lang);
        edit_view().node = "1-1";
        cs::show_frame_cmd(world(), *cs::boss_epilogue(boss, world().resource<engine::Time>().elapsed_secs()));
        shot(std::string("map-frame-") + boss);
    }
    set_lang(Lang::En);
    cs::show_frame_cmd(world(), *cs::milestone_notice(10, 30, world().resource<engine::Time>().elapsed_secs()));
    shot("map-frame-samples");

    // The journal: nothing seen, some seen, further down the list.
    edit_view().frame.reset();
    edit_view().page = CampaignPage::Journal;
    campaign().saves.slots[0]->story_seen.clear();
    edit_view().selected = 0;
    shot("journal-nothing-en");
    campaign().saves.slots[0]->story_seen = {"prologo", "boca-fim", "paiol", "recruta-anao", "final-ouro"};
    set_lang(Lang::Pt);
    shot("journal-some-pt");
    set_lang(Lang::Es);
    // The list shows six rows at a time, so item 9 makes it move down.
    edit_view().selected = 9;
    shot("journal-down-es");
    // The credits at three moments.
    set_lang(Lang::En);
    edit_view().page = CampaignPage::Credits;
    edit_view().ending = 1;
    // Moving the start back shows the roll after 48, 216 and 384 px of its 580. All three ages lie
    // well below the 24 s at which the page would close by itself.
    for (const float at : {2.0f, 9.0f, 16.0f}) {
        edit_view().credits_started = world().resource<engine::Time>().elapsed_secs() - at;
        shot("credits-" + std::to_string(int(at)));
    }
}

// The size given here only goes into the file names. The window itself was chosen in the
// constructor from the name of the test, so the two have to be kept in step.
TEST_F(StoryProgram, Screenshots) { every_state("1440"); }
TEST_F(StoryProgram, ScreenshotsSmall) { every_state("800"); }
TEST_F(StoryProgram, ScreenshotsPortraitTouch) {
    // The touch input and layout are set before every_state opens the campaign, so the pages are
    // built for touch from the start. TearDown turns the layout off again.
    world().insert_resource(client::input::InputKind::Touch);
    client::ui::set_touch_layout(true);
    every_state("portrait");
}
// A tall window with keys takes the touch layout's forms.
TEST_F(StoryProgram, ScreenshotsPortraitKeys) { every_state("portrait-keys"); }

}  // namespace story_program
