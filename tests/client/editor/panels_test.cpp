// The editor's interface root and its rebuild rule, in an app with the
// editor's resources; the panel sprites under a bare root.
#include "client/editor/panels/panels.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/view/frame.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/header.hpp"
#include "client/ui/widget_test_support.hpp"
#include "editor_fixture.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"

namespace {

namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace eui = kestrova::engine::ui;
using namespace kestrova::client::editor;
using client::AppState;

// Runs the editor's plugin in a whole app. A test calls start(), changes the world through the
// accessors, then lets rebuilt_by_frame() run one frame and say whether the root was replaced.
// SetUp() builds no app, so the helpers that reach the world need start() first.
class EditorRoot : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Both names are cleared, so a value in the shell that runs the tests can't change the
        // offsets expected below.
        env_.unset("KESTROVA_EDITOR_SCROLL");
        env_.unset("KELMIT_EDITOR_SCROLL");
    }
    void start() {
        // Assigning a new app drops the previous one, so a test may call start() again to begin
        // afresh, as the loop over the scroll values does.
        app_ = std::make_unique<engine::App>();
        app_->init_state(AppState::Menu);
        // These resources are put in by hand because the editor's plugin is the sole one added
        // here.
        app_->insert_resource(client::settings::Settings{});
        app_->insert_resource(client::camera::View{});
        app_->insert_resource(client::assets::GameAssets{});
        app_->insert_resource(client::menu::MenuState{});
        app_->insert_resource(client::input::InputKind::Keyboard);
        plugin(*app_);
        auto clock = app_->world().resource_mut<engine::Clock>();
        // With a manual clock an update moves time by 100 ms whatever the machine's speed, so a
        // count of frames is a span of time: 30 updates make 3 seconds.
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::millis(100);
        // One frame passes in the Menu state first. The second update, after open_editor_hub(),
        // carries out the change of state and leaves the hub's first root in place.
        app_->update();
        open_editor_hub(world());
        app_->update();
    }
    engine::World& world() { return app_->world(); }
    Editor& editor() { return *world().resource_mut<Editor>(); }
    std::vector<engine::Entity> roots() { return world().query<engine::With<panels::UiRoot>>().entities(); }
    float scroll() { return world().resource<client::touch::ScrollDrag>().offset; }
    void set_scroll(float offset) { world().resource_mut<client::touch::ScrollDrag>()->offset = offset; }
    // Whether the next frame replaced the root, and the frame's root.
    bool rebuilt_by_frame() {
        // Compares the entities themselves and not their number: a rebuild leaves one root as
        // before, but a different entity. The change under test has to be made before the call,
        // since the frame runs in here.
        const auto before = roots();
        app_->update();
        const auto after = roots();
        EXPECT_EQ(after.size(), 1u);
        return before != after;
    }

    std::unique_ptr<engine::App> app_;
};

// Walks from changes the panels don't show to ones they do. The quiet frames matter as much as the
// others, since a rule that rebuilt on each frame would pass all the EXPECT_TRUE lines.
TEST_F(EditorRoot, OnlyAChangeOfWhatIsShownRebuilds) {
    start();
    ASSERT_EQ(roots().size(), 1u);
    EXPECT_FALSE(rebuilt_by_frame()) << "nothing changed";
    EXPECT_FALSE(rebuilt_by_frame());

    create_hub_map(world());
    EXPECT_TRUE(rebuilt_by_frame()) << "hub to document";
    for (int i = 0; i < 30; ++i) app_->update();  // past the re-check and the save
    // Painting cells of the open map shows nothing new in the panels.
    kestrova::client::editor::testing::put_glyph(*editor().doc, 3, 3, U'~');
    // The cell list and the revision are touched along with the glyph, so the root has to stay
    // even when the document counts as changed.
    editor().doc->changed_cells.push_back({3, 3});
    ++editor().doc->revision;
    EXPECT_FALSE(rebuilt_by_frame()) << "a painted cell";
    // A recorded stroke lights the undo button: that is shown, once.
    record_cell_edit(*editor().doc, {{U'.', U'~', 4, 3}});
    // The undo history goes from empty to one stroke here, which changes the button. The next
    // stroke takes it from one to two, and the button looks the same.
    EXPECT_TRUE(rebuilt_by_frame()) << "undo became possible";
    // Lets whatever the first stroke set going run out, so that a rebuild it causes isn't taken
    // for one caused by the second stroke.
    for (int i = 0; i < 30; ++i) app_->update();
    record_cell_edit(*editor().doc, {{U'.', U'~', 5, 3}});
    EXPECT_FALSE(rebuilt_by_frame()) << "a second stroke, undo already possible";
}

TEST_F(EditorRoot, AChangeOfScreenScrollsToTheTopOrToTheSwitch) {
    struct Case {
        const char* value;  // nullptr: not set
        float scroll;
    };
    // The text has to be a number from end to end: "7px" gives 0 and not 7. A negative number is
    // taken as it stands, without a clamp to 0. The fractions used are exact in a float, so
    // EXPECT_EQ can compare them.
    const Case cases[] = {{nullptr, 0}, {"12.5", 12.5f}, {"-3", -3}, {"abc", 0}, {"7px", 0}, {"", 0}};
    for (const Case& c : cases) {
        if (c.value)
            env_.set("KELMIT_EDITOR_SCROLL", c.value);
        else
            env_.unset("KELMIT_EDITOR_SCROLL");
        // Comes after the variable is set, and gives the case an app of its own with nothing left
        // from the previous value.
        start();
        const std::string label = c.value ? c.value : "<unset>";
        // 40 is none of the expected offsets, so the checks below hold only if the change of
        // screen really wrote the scroll. It is set again before the next two changes for the same
        // reason.
        set_scroll(40);
        editor().dialog = dialog::ChallengeSetup{};
        EXPECT_TRUE(rebuilt_by_frame()) << label;
        EXPECT_EQ(scroll(), c.scroll) << label << ": a dialog opened";
        set_scroll(40);
        editor().dialog = dialog::None{};
        EXPECT_TRUE(rebuilt_by_frame()) << label;
        EXPECT_EQ(scroll(), c.scroll) << label << ": the dialog closed";
        set_scroll(40);
        create_hub_map(world());
        EXPECT_TRUE(rebuilt_by_frame()) << label;
        EXPECT_EQ(scroll(), c.scroll) << label << ": hub to document";
    }
}

// The counterpart of the test above: these changes also replace the root, but the hub stays the
// screen shown, so the offset of 40 has to survive the rebuild.
TEST_F(EditorRoot, ChangesOnTheSameScreenKeepTheScroll) {
    start();
    // The changes pile up on one Editor and are not undone between rounds, so an entry added here
    // must differ from what the earlier ones left, or no rebuild follows.
    const std::vector<std::pair<const char*, void (*)(Editor&)>> changes = {
        {"selection", [](Editor& e) { e.hub_selection = {HubCard::Draft, 4}; }},
        {"notice", [](Editor& e) {
             e.notice = "Copied";
             // Far beyond the few tenths of a second this test's clock runs, so the notice can't
             // expire and cause a rebuild of its own.
             e.notice_until = 1e9f;
         }},
        {"Create type", [](Editor& e) { e.new_type = kestrova::core::MapKind::Br; }},
        {"Create size", [](Editor& e) { e.new_size_index = 2; }},
        {"Create seed", [](Editor& e) { e.base_seed = 99; }},
        {"tab", [](Editor& e) { e.hub_tab = HubTab::Explore; }},
    };
    for (const auto& [what, change] : changes) {
        set_scroll(40);
        change(editor());
        EXPECT_TRUE(rebuilt_by_frame()) << what;
        EXPECT_EQ(scroll(), 40) << what;
    }
    // A draft stored from elsewhere is on My maps.
    store_draft(*world().resource_mut<Drafts>(), Draft{9, "Nova", "", "", 0, "", "", ""});
    // The last change above set the tab to Explore, and a further draft still counts as something
    // new to show.
    EXPECT_TRUE(rebuilt_by_frame()) << "a draft more";
}

// Leaves the editor and comes back with nothing altered in between, so a rule that compared
// signatures alone would find them equal and leave the screen without a root.
TEST_F(EditorRoot, ReenteringTheEditorRebuildsOnItsFirstFrame) {
    start();
    const auto first = roots();
    set_scroll(25);
    run_action(world(), action::Back{});
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Menu);
    EXPECT_TRUE(roots().empty());
    // Sets the state directly instead of calling open_editor_hub(), so the Editor resource is the
    // one that was left behind, and the scroll of 25 with it.
    world().resource_mut<engine::NextState<AppState>>()->set(AppState::Editor);
    app_->update();
    ASSERT_EQ(roots().size(), 1u) << "the same signature, but no root";
    EXPECT_NE(roots(), first);
    EXPECT_EQ(scroll(), 25) << "the same screen as when it was left";
}

TEST_F(EditorRoot, TheMenuButtonWithoutADocumentRunsBack) {
    start();
    // Static, so the lambda below can use it without a capture. The assignment that follows is
    // needed because the initializer runs once per process, and a repeated run of the test would
    // otherwise start with false.
    static bool detail_open = true;
    detail_open = true;
    // Answers true on the first call and false from then on. The first menu command therefore ends
    // at the hook, and the second goes on to Back and leaves for the menu.
    world().init_resource<Hooks>().close_level_detail = [](engine::World&) {
        return std::exchange(detail_open, false);
    };
    panels::editor_menu_command(world());
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Editor) << "it closed the detail";
    panels::editor_menu_command(world());
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Menu);

    open_editor_hub(world());
    app_->update();
    create_hub_map(world());
    panels::editor_menu_command(world());
    // No update lies between the command and this check: the dialog is set during the call itself.
    EXPECT_EQ(editor().dialog, EditorDialog{dialog::Menu{}}) << "over a document: the editor menu";
}

// Checks the signature as a plain function, without an app. What is shown must alter it, or the
// panels would go stale; what is not shown must leave it alone, or painting would rebuild them on
// each stroke.
TEST(EditorSignature, CoversWhatIsShownAndNotTheCells) {
    const view::Frame frame;
    Editor editor;
    Drafts drafts;
    const std::optional<client::text_input::TextEdit> none;
    // Holds the frame, the language, the input kind and the drafts still, so two results can
    // differ only through the editor or the text entry.
    const auto sig = [&](const Editor& e, const std::optional<client::text_input::TextEdit>& entry = std::nullopt) {
        return panels::ui_signature(frame, client::Lang::En, client::input::InputKind::Keyboard, e, entry, drafts);
    };
    const std::uint64_t hub = sig(editor);
    EXPECT_EQ(sig(editor), hub) << "stable";
    EXPECT_NE(panels::ui_signature(frame, client::Lang::Pt, client::input::InputKind::Keyboard, editor, none, drafts),
              hub);
    EXPECT_NE(panels::ui_signature(frame, client::Lang::En, client::input::InputKind::Gamepad, editor, none, drafts),
              hub);
    client::text_input::TextEdit typing;
    typing.field = client::text_input::TextField::MapName;
    EXPECT_NE(sig(editor, typing), hub);
    typing.buffer = "a";
    EXPECT_NE(sig(editor, typing), sig(editor, client::text_input::TextEdit{"", 0, false, 2,
                                                                            client::text_input::TextField::MapName}));

    editor.doc = kestrova::client::editor::testing::blank_doc(kestrova::core::MapKind::Arena, 15, 13);
    // Having a document is not enough: doc_page is still false, so the hub is the page shown and
    // its signature stands.
    EXPECT_EQ(sig(editor), hub) << "a document the hub does not show";
    editor.doc_page = true;
    const std::uint64_t doc = sig(editor);
    kestrova::client::editor::testing::put_glyph(*editor.doc, 5, 5, U'#');
    EXPECT_EQ(sig(editor), doc) << "a painted cell";
    editor.doc->tool = Tool::Bucket;
    EXPECT_NE(sig(editor), doc);
    // Put back before the name changes. With Bucket left in place the next inequality would hold
    // even if the signature ignored the name.
    editor.doc->tool = Tool::Pencil;
    editor.doc->name = "Outro";
    EXPECT_NE(sig(editor), doc);
    editor.doc->name = "Teste";
    editor.doc->findings.push_back({kestrova::core::ProblemKind::BordaAberta, "", kestrova::core::GridCell{0, 3}, false, ""});
    const std::uint64_t with_finding = sig(editor);
    EXPECT_NE(with_finding, doc);
    // Swaps the coordinates, (0, 3) to (3, 0), with kind and count unchanged. A signature that
    // merely added the two numbers would miss it.
    editor.doc->findings.back().cell = kestrova::core::GridCell{3, 0};
    EXPECT_NE(sig(editor), with_finding) << "the finding's cell";
}

class PanelSprites : public widget_test::WidgetWorld {
protected:
    // Reads the plate from the button's first child, so the plate must be spawned before the other
    // parts. Without an image or an atlas the result is ~0u, which the comparisons with a sprite's
    // index then report.
    std::uint32_t plate_index(engine::Entity button) {
        const auto parts = kids(button);
        EXPECT_FALSE(parts.empty());
        const auto* image = world.get<eui::ImageNode>(parts.at(0));
        return image && image->atlas ? image->atlas->index : ~0u;
    }
};

TEST_F(PanelSprites, PlatesByStateAndOnlyActionsArePressable) {
    // The image node holds an index into its atlas and not a sprite id, so the expected ids are
    // resolved the same way before comparing.
    const auto index = [](client::sprites::SpriteId id) { return client::sprites::resolve_sprite(id).index; };
    engine::Entity inert, plain, lit;
    world.insert_resource(Editor{});
    build([&](engine::ChildSpawner& p) {
        // Asks for the highlight but gives no action: the missing action wins and the plate is the
        // inert one, not the highlighted.
        inert = panels::spawn_panel_sprite(p, assets, 40, 20, true, std::nullopt).id();
        plain = panels::spawn_panel_sprite(p, assets, 40, 20, false, EditorAction{action::SetHubTab{HubTab::Explore}}).id();
        lit = panels::spawn_panel_sprite(p, assets, 40, 20, true, EditorAction{action::SetHubTab{HubTab::Create}}).id();
    });
    EXPECT_EQ(plate_index(inert), index(panels::kPlateInert));
    EXPECT_EQ(plate_index(plain), index(panels::kPlate));
    EXPECT_EQ(plate_index(lit), index(panels::kPlateHighlighted));
    EXPECT_EQ(widget_test::px(node(plain).width), 40);
    EXPECT_EQ(widget_test::px(node(plain).height), 20);

    EXPECT_FALSE(world.has<hub_nav::Nav>(inert));
    EXPECT_FALSE(world.has<eui::Button>(inert));
    world.trigger(inert, eui::Activate{});
    // Runs whatever the trigger queued. Without it the check below could pass merely because the
    // effect had not landed yet.
    world.apply_commands();
    EXPECT_EQ(world.resource<Editor>().hub_tab, HubTab::MyMaps) << "the inert plate did nothing";

    ASSERT_TRUE(world.has<hub_nav::Nav>(plain));
    EXPECT_EQ(world.get<hub_nav::Nav>(plain)->action, EditorAction{action::SetHubTab{HubTab::Explore}});
    world.trigger(plain, eui::Activate{});
    world.apply_commands();
    EXPECT_EQ(world.resource<Editor>().hub_tab, HubTab::Explore);
}

// A stored value, a placeholder and a live entry compete for the same spot. The live entry wins
// only when its field is the row's own, and then even an empty buffer hides the stored "Caves".
TEST_F(PanelSprites, TextFieldRowShowsThePlaceholderOrTheLiveTextWithItsCaret) {
    const view::Frame frame;
    const Editor editor;
    std::optional<client::text_input::TextEdit> entry;
    panels::PanelContext context;
    // The context keeps a pointer to the optional, so the later assignments to entry reach the
    // next row without a new context.
    context.text_entry = &entry;
    context.assets = &assets;
    context.frame = &frame;
    context.editor = &editor;
    context.lang = client::Lang::En;
    const auto row = [&](std::string_view value) {
        return texts(build([&](engine::ChildSpawner& p) {
            panels::spawn_text_field_row(p, context, 120, "Description", value,
                                         client::text_input::TextField::MapDescription, EditorAction{action::EditDescription{}});
        }));
    };
    EXPECT_EQ(row(""), (std::vector<std::string>{"Description", "(no description)"}));
    EXPECT_EQ(row("Caves"), (std::vector<std::string>{"Description", "Caves"}));
    entry = client::text_input::TextEdit{};
    entry->field = client::text_input::TextField::MapName;
    EXPECT_EQ(row(""), (std::vector<std::string>{"Description", "(no description)"})) << "another field is typed";
    entry->field = client::text_input::TextField::MapDescription;
    EXPECT_EQ(row("Caves"), (std::vector<std::string>{"Description", "", "_"})) << "typing, nothing typed yet";
    entry->buffer = "Cav";
    EXPECT_EQ(row("Caves"), (std::vector<std::string>{"Description", "Cav", "_"}));
}

// Keys match whole and by exact case: "Toupeira", "cao2" and "ca" find no kind of their own and
// get 2497, the picture of "toupeira".
TEST(EnemySprites, EachKindHasItsPictureAndAnyOtherKeyTheMoles) {
    const std::pair<const char*, client::sprites::SpriteId> kinds[] = {
        {"cao", 3610},      {"eco", 3583},      {"rato", 2527},      {"olho", 2870},          {"roda", 2992},
        {"alma", 3241},     {"cabo", 3274},     {"sapo", 3493},      {"lasca", 2805},         {"lesma", 3014},
        {"cupim", 3043},    {"freio", 3127},    {"nuvem", 3410},     {"falso", 3559},         {"ninho", 3676},
        {"aranha", 3088},   {"enguia", 3433},   {"morcego", 2593},   {"besouro", 2601},       {"sapador", 2914},
        {"toupeira", 2497}, {"vagalume", 2856}, {"lasquinha", 2829}, {"clandestino", 3193}, {"salamandrinha", 3326},
        {"Toupeira", 2497}, {"cao2", 2497},     {"ca", 2497},        {"", 2497},
    };
    for (const auto& [key, sprite] : kinds) EXPECT_EQ(panels::enemy_sprite_index(key), sprite) << key;
}

}  // namespace
