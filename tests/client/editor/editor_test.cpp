/*
 * Runs the editor plugin inside a small app and checks it from outside: through its actions, the
 * drafts in memory, the file on disk, the notices and the app's state. Time moves only when update
 * is called, 0.1 s a call, so delays are counted in updates. State changes and queued commands
 * also take effect during updates, which is why checks on them come after one. Tests that need an
 * environment seed or a file on disk set it up before start, because the editor picks both up as
 * it starts. The last tests, on menu entries, file names, generated maps and notice texts, need no
 * app.
 */
#include "client/editor/editor.hpp"

#include <gtest/gtest.h>

#include "client/records/app_state.hpp"
#include "client/camera/camera.hpp"
#include "client/editor/acts.hpp"
#include "client/editor/draft_ops.hpp"
#include "editor_fixture.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/text_input.hpp"
#include "client/menu/menu.hpp"
#include "core/maps/generated.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/window/clipboard.hpp"

namespace {

namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace settings = kestrova::client::settings;
using namespace kestrova::client::editor;
using kestrova::client::AppState;
using kestrova::client::Lang;

// The editor alone in an app on a manual clock of 0.1 s a frame.
class EditorApp : public kestrova::testing::DataFolderTest {
protected:
    // A seed set in the environment of the test run would change the editor's own seed, so both
    // variables are removed after the base has set itself up. A test that wants a seed sets it
    // again before start.
    void SetUp() override {
        DataFolderTest::SetUp();
        env_.unset("KESTROVA_SEED");
        env_.unset("KELMIT_SEED");
    }
    // State, settings and camera view are in the world before the plugin is added. The first
    // update then runs on the manual clock, so real time never enters a test.
    void start(Lang lang = Lang::En) {
        app_ = std::make_unique<engine::App>();
        app_->init_state(AppState::Menu);
        settings::Settings s;
        s.lang = lang;
        app_->insert_resource(std::move(s));
        app_->insert_resource(kestrova::client::camera::View{});
        plugin(*app_);
        auto clock = app_->world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::millis(100);
        app_->update();
    }
    engine::World& world() { return app_->world(); }
    Editor& editor() { return *world().resource_mut<Editor>(); }
    const Drafts& drafts() { return world().resource<Drafts>(); }
    std::string drafts_file() { return read(file("kestrova", "editor.json")); }
    // Puts the draft into the list in memory and does not write the file. An empty body is
    // replaced by a classic 15 x 13 arena, so the draft can be opened.
    void store(std::uint64_t id, std::string name, std::string body = "") {
        if (body.empty()) body = *core::write_custom_map(core::classic_layout(core::MapKind::Arena, 15, 13));
        store_draft(*world().resource_mut<Drafts>(), Draft{id, std::move(name), "", std::move(body), 0, "", "", ""});
    }
    std::string notice() { return editor().notice.value_or("<none>"); }

    std::unique_ptr<engine::App> app_;
};

TEST_F(EditorApp, TheHubOpensOnCreateWithoutDraftsAndDropsTheOpenDocument) {
    start();
    open_editor_hub(world());
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Editor);
    // With no drafts stored there is nothing to list, so the hub starts on Create; once a draft
    // exists it opens on MyMaps, as the end of this test shows.
    EXPECT_EQ(editor().hub_tab, HubTab::Create);

    create_hub_map(world());
    ASSERT_TRUE(editor().doc);
    EXPECT_TRUE(editor().doc_page);
    EXPECT_EQ(editor().doc->name, "Untitled map");
    EXPECT_EQ(editor().doc->id, 1u);
    ASSERT_EQ(drafts().list.size(), 1u);
    EXPECT_EQ(drafts_file(), drafts_text(drafts().list)) << "a new draft is stored at once";

    // An edit never saved is dropped by the hub.
    editor().doc->map.glyphs[3 + 15 * 3] = U'~';
    // The glyph at index 3 + 15 * 3 = 48, column 3 of row 3, is written first. Recording notes the
    // change but does not make it.
    record_cell_edit(*editor().doc, {{U'.', U'~', 3, 3}});
    open_editor_hub(world());
    EXPECT_FALSE(editor().doc);
    EXPECT_FALSE(editor().doc_page);
    EXPECT_EQ(editor().hub_tab, HubTab::MyMaps);
    EXPECT_EQ(drafts_file(), drafts_text(drafts().list));
    EXPECT_EQ(drafts().list[0].body.find("~"), std::string::npos);
}

// Two delays run from the update that first sees the change: 0.3 s to the re-check and 2.0 s to
// the store. After that first update, 3 more make 0.3 s, 16 more 1.9 s, and one more 2.0 s.
TEST_F(EditorApp, AnEditIsCheckedAfterAPauseAndStoredLater) {
    start();
    open_editor_hub(world());
    create_hub_map(world());
    app_->update();
    const std::string stored = drafts_file();
    EditorDoc& doc = *editor().doc;
    doc.map.glyphs[3 + 15 * 3] = U'~';
    push_undo(doc, edit::Cells{{{U'.', U'~', 3, 3}}});
    ASSERT_TRUE(doc.tricks_in_use.empty());
    app_->update();  // the upkeep sees the change
    app_->update();
    app_->update();  // 0.2 s later
    EXPECT_TRUE(editor().doc->tricks_in_use.empty()) << "not yet re-checked";
    app_->update();  // 0.3 s
    EXPECT_EQ(editor().doc->tricks_in_use, (std::vector<std::uint8_t>{7}));
    for (int i = 0; i < 16; ++i) app_->update();
    EXPECT_EQ(drafts_file(), stored) << "1.9 s after the change";
    app_->update();
    EXPECT_NE(drafts_file(), stored) << "2.0 s after the change";
    EXPECT_NE(drafts().list[0].body.find("~"), std::string::npos);
    // Equal counters mark the document as stored; an edit made later sets them apart again.
    EXPECT_EQ(editor().saved_changes, editor().doc->edits);
}

// A stroke still held is changes still coming: the last stroke's check and
// the draft's writing wait until its cells stop changing.
TEST_F(EditorApp, AStrokeStillHeldPutsOffTheCheckAndTheSave) {
    start();
    open_editor_hub(world());
    create_hub_map(world());
    app_->update();
    const std::string stored = drafts_file();
    EditorDoc& doc = *editor().doc;
    doc.map.glyphs[3 + 15 * 3] = U'~';
    push_undo(doc, edit::Cells{{{U'.', U'~', 3, 3}}});
    app_->update();
    // The next stroke is held for 2.5 s, its edit not counted yet.
    editor().doc->stroke = Stroke{};
    // 25 updates are 2.5 s, longer than both delays, so either one would have fired if the held
    // stroke did not put it off.
    for (int i = 0; i < 25; ++i) app_->update();
    EXPECT_TRUE(editor().doc->tricks_in_use.empty()) << "not checked while the stroke is held";
    EXPECT_EQ(drafts_file(), stored) << "not stored while the stroke is held";
    editor().doc->stroke.reset();
    // The pause starts anew when the stroke ends: two updates later it is still too early for the
    // check, after four it is due.
    app_->update();
    app_->update();
    EXPECT_TRUE(editor().doc->tricks_in_use.empty());
    app_->update();
    app_->update();
    EXPECT_EQ(editor().doc->tricks_in_use, (std::vector<std::uint8_t>{7})) << "0.3 s after the stroke ended";
}

TEST_F(EditorApp, LeavingTheEditorSavesAndReturningChangesNothing) {
    start();
    open_editor_hub(world());
    create_hub_map(world());
    app_->update();
    // The dialog and the magnifier are both set to see which outlives the trip: the dialog is
    // kept, the magnifier is cleared on leaving.
    editor().dialog = dialog::Problems{};
    editor().magnifier = LayoutPoint{3, 4};
    editor().doc->map.glyphs[3 + 15 * 3] = U'~';
    record_cell_edit(*editor().doc, {{U'.', U'~', 3, 3}});
    // Only a request. The change of state, and with it the save, happens in the update that
    // follows.
    world().resource_mut<engine::NextState<AppState>>()->set(AppState::Menu);
    app_->update();
    EXPECT_NE(drafts().list[0].body.find("~"), std::string::npos) << "saved on the way out";
    EXPECT_FALSE(editor().magnifier);

    *world().resource_mut<kestrova::client::camera::View>() = kestrova::client::camera::View{0, {5, 5}, {5, 5}, 31, 31, true};
    // Unlike opening the hub, this way back keeps the document, its page and its dialog. The
    // camera was given the values of a 31 x 31 world just before, so that the reset on entering
    // can be seen.
    return_from_test_play(world());
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Editor);
    EXPECT_TRUE(editor().doc_page);
    EXPECT_EQ(editor().dialog, EditorDialog(dialog::Problems{}));
    EXPECT_EQ(world().resource<kestrova::client::camera::View>(), kestrova::client::camera::View{})
        << "entering resets the world camera for 15 x 13";
}

TEST_F(EditorApp, AFileThatDoesNotReadIsToldAtTheFirstHub) {
    // Control characters that no JSON text can begin with, so parsing fails at the first byte.
    const std::string junk(4096, '\x07');
    write(file("kestrova", "editor.json"), junk);
    start(Lang::Pt);
    EXPECT_TRUE(drafts().list.empty());
    EXPECT_EQ(read(file("kestrova", "editor.json.bad")), junk);
    // The trouble is found at start, when no editor page is open to show it, and is held back
    // until the hub opens. Telling it uses it up, so the second opening stays silent.
    open_editor_hub(world());
    EXPECT_EQ(notice(), "O arquivo de rascunhos não pôde ser lido e foi guardado como editor.json.bad.");
    editor().notice.reset();
    open_editor_hub(world());
    EXPECT_FALSE(editor().notice) << "told once";
}

TEST_F(EditorApp, DraftOperations) {
    start();
    // 29 drafts leave room for exactly one more, so the first copy succeeds and the second meets
    // the limit.
    for (std::uint64_t id = 1; id <= 29; ++id) store(id, "D" + std::to_string(id));
    open_draft(world(), 5);
    ASSERT_TRUE(editor().doc);
    EXPECT_EQ(editor().saved_changes, editor().doc->edits) << "opening alone never autosaves";
    // 292 / 15 is about 19.5 and 234 / 13 is exactly 18; the smaller one decides, so that the
    // whole map fits.
    EXPECT_EQ(editor().doc->zoom, 18.0f) << "fitted to the map area 300 x 242: floor(min(292 / 15, 234 / 13))";

    // The open document is stored first, which moves id 5 to the front, and the copy then goes in
    // ahead of it. Its id is one above the highest in use, 29 + 1 = 30.
    save_copy(world());
    ASSERT_EQ(drafts().list.size(), 30u);
    EXPECT_EQ(drafts().list[0].name, "D5 (copy)");
    EXPECT_EQ(drafts().list[0].id, 30u);
    EXPECT_EQ(drafts().list[1].id, 5u) << "the document was saved first";
    EXPECT_EQ(notice(), "Copy saved in My maps.");
    EXPECT_EQ(editor().doc->id, 5u) << "the copy is not opened";

    editor().notice.reset();
    save_copy(world());
    EXPECT_EQ(drafts().list.size(), 30u);
    EXPECT_EQ(notice(), "30 drafts is the limit. Delete one to make another.");
    editor().notice.reset();
    // The limit is checked before a document is made, so the one already open is not lost to a
    // refused creation.
    create_hub_map(world());
    EXPECT_EQ(notice(), "30 drafts is the limit. Delete one to make another.");
    EXPECT_EQ(editor().doc->id, 5u) << "nothing opened";

    // Deleting a different draft leaves the selection alone. Deleting the selected one clears it,
    // since it would point at a draft that is gone.
    editor().hub_selection = HubCard{HubCard::Draft, 29};
    delete_draft(world(), 28);
    EXPECT_EQ(editor().hub_selection, (HubCard{HubCard::Draft, 29}));
    delete_draft(world(), 29);
    EXPECT_EQ(editor().hub_selection, HubCard{});
    EXPECT_EQ(drafts().list.size(), 28u);
    EXPECT_EQ(drafts_file(), drafts_text(drafts().list));

    // Two deletions made room again. The highest id is still 30, so the copy gets 31; the numbers
    // of deleted drafts are not filled in.
    ASSERT_TRUE(duplicate_draft(world(), 30));
    EXPECT_EQ(drafts().list[0].name, "D5 (copy) (copy)");
    EXPECT_EQ(drafts().list[0].id, 31u);

    // The body is not a map text. Opening has to parse it before letting go of the current
    // document, so id 5 stays open after the failure.
    store(40, "Estragado", "isto não é um mapa");
    open_draft(world(), 40);
    EXPECT_EQ(notice(), "That draft would not open: the file is invalid.");
    EXPECT_EQ(editor().doc->id, 5u);

    // No clipboard resource is in the world yet, so the text goes into a dialog instead. Once the
    // resource exists the copy succeeds and that dialog closes.
    copy_map_text(world());
    EXPECT_TRUE(std::holds_alternative<dialog::MapText>(editor().dialog)) << "no clipboard: the text is shown";
    world().insert_resource(engine::Clipboard{});
    copy_map_text(world());
    EXPECT_EQ(notice(), "Text copied.");
    EXPECT_EQ(editor().dialog, EditorDialog(dialog::None{}));

    // The name is turned into a file name by export_file_name, but the document and its draft keep
    // it exactly as typed, spaces included.
    editor().doc->name = " Meu Mapa!! 2 ";
    export_map_file(world());
    EXPECT_EQ(read(root_ / "kestrova" / "mapas" / "meu-mapa-2.toml"), *core::write_custom_map(editor().doc->map));

    close_document(world());
    EXPECT_FALSE(editor().doc);
    EXPECT_EQ(editor().hub_tab, HubTab::MyMaps);
    EXPECT_EQ(drafts().list[0].name, " Meu Mapa!! 2 ") << "saved on closing";

    // A community level opened for viewing is never saved and goes back to Explore.
    EditorDoc view = new_editor_doc(99, "Alheio", "", core::classic_layout(core::MapKind::Arena, 15, 13));
    // The flag has to hold on both paths tried below, the explicit save and the save made on
    // closing. The list is compared whole, so a mere change of order would show too.
    view.read_only = true;
    load_doc_into_editor(world(), std::move(view));
    const auto before = drafts().list;
    save_drafts(world());
    close_document(world());
    EXPECT_EQ(drafts().list, before);
    EXPECT_EQ(editor().hub_tab, HubTab::Explore);
}

TEST_F(EditorApp, HubActionsAndTheWayOut) {
    // Set before start because the seed is read from the environment while the editor starts up;
    // base_seed below shows it.
    env_.set("KELMIT_SEED", "7");
    start();
    open_editor_hub(world());
    app_->update();
    run_action(world(), action::SetNewType{core::MapKind::Br});
    EXPECT_EQ(editor().new_generator, NewGenerator::GenerateBase);
    EXPECT_EQ(editor().base_seed, 7u);
    run_action(world(), action::RerollSeed{});
    // Unsigned 64-bit arithmetic, so the product and the sum wrap round. With the environment seed
    // fixed, a reroll gives the same result in every run.
    EXPECT_EQ(editor().base_seed, 7u + 7u * 0x9E3779B9ull);
    // Size index 2 stands for 55 x 55 on a Br map, the width checked after creation.
    run_action(world(), action::SetSizeIndex{2});
    run_action(world(), action::CreateMap{});
    ASSERT_TRUE(editor().doc);
    EXPECT_EQ(editor().doc->map.width, 55);
    EXPECT_EQ(drafts().list.size(), 1u);

    // A card is selected by the first press and opened by the second.
    run_action(world(), action::CloseDocument{});
    EXPECT_FALSE(editor().doc);
    run_action(world(), action::SelectCard{{HubCard::Draft, 1}});
    EXPECT_FALSE(editor().doc);
    EXPECT_EQ(editor().hub_selection, (HubCard{HubCard::Draft, 1}));
    // The same card again: being selected already is what turns this press into opening it.
    run_action(world(), action::SelectCard{{HubCard::Draft, 1}});
    ASSERT_TRUE(editor().doc);

    // Back first closes an open level detail, then saves and leaves.
    static bool detail_open = true;
    // std::exchange returns true the first time and false from then on. A true answer means that
    // something was closed and uses up that press of back; on false the press goes on to save and
    // leave.
    world().insert_resource(Hooks{.close_level_detail = [](engine::World&) { return std::exchange(detail_open, false); }});
    editor().doc->map.glyphs[40] = U'~';
    // The map is 55 wide, so glyph 40 is column 40 of row 0.
    record_cell_edit(*editor().doc, {{U'.', U'~', 40, 0}});
    hub_back_pressed(world());
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Editor);
    hub_back_pressed(world());
    app_->update();
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Menu);
    EXPECT_NE(drafts().list[0].body.find("~"), std::string::npos);

    open_editor_hub(world());
    // The flag sends the way out to the campaign instead of the menu. It is cleared on use, or the
    // next visit from the menu would end in the campaign too.
    editor().from_campaign = true;
    run_action(world(), action::Back{});
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Campaign);
    EXPECT_FALSE(editor().from_campaign);
}

TEST_F(EditorApp, NoticesReplaceEachOtherAndExpire) {
    start();
    open_editor_hub(world());
    create_hub_map(world());
    app_->update();
    auto& events = editor().doc->events;
    // Three events wait at once and the last one wins. The action below gives no notice of its
    // own; running it is what turns the waiting events into notices and empties the list.
    events = {EditorEvent::Copied, EditorEvent::CutDone, EditorEvent::NothingCopied};
    run_action(world(), action::ToggleFilled{});
    EXPECT_EQ(notice(), "Nothing copied yet.");
    EXPECT_TRUE(editor().doc->events.empty());
    // 34 updates are 3.4 s, still inside the 3.5 s a notice lasts. Two more make 3.6 s, past it.
    for (int i = 0; i < 34; ++i) app_->update();
    EXPECT_EQ(notice(), "Nothing copied yet.") << "3.4 s";
    app_->update();
    app_->update();
    EXPECT_FALSE(editor().notice) << "gone after 3.5 s";
}

TEST_F(EditorApp, DocumentActions) {
    start();
    open_editor_hub(world());
    create_hub_map(world());
    EditorDoc& doc = *editor().doc;

    std::vector<Mirror> seen;
    // Five steps lead once round and back to NoMirror. A quarter turn would swap width and height,
    // which a 15 x 13 map cannot take.
    for (int i = 0; i < 5; ++i) {
        run_action(world(), action::CycleMirror{});
        seen.push_back(editor().doc->mirror);
    }
    EXPECT_EQ(seen, (std::vector<Mirror>{Mirror::Horizontal, Mirror::Vertical, Mirror::BothAxes, Mirror::HalfTurn,
                                         Mirror::NoMirror}))
        << "no quarter turn on 15 x 13";

    run_action(world(), action::CopySelection{});
    EXPECT_EQ(notice(), "Select an area first.");
    run_action(world(), action::Paste{});
    EXPECT_EQ(notice(), "Nothing copied yet.");
    // Both corners belong to the selection: columns 1 to 3 and rows 1 to 2 are 3 x 2 = 6 cells,
    // hence the clipboard width of 3 and the 6 preview cells below.
    doc.selection = std::pair{Cell{1, 1}, Cell{3, 2}};
    run_action(world(), action::CutSelection{});
    EXPECT_EQ(notice(), "Cut.");
    EXPECT_EQ(doc.clipboard->width, 3);
    // Pasting takes up the Select tool and shows the piece as a preview first; the document was on
    // the pencil until here.
    run_action(world(), action::Paste{});
    EXPECT_EQ(doc.tool, Tool::Select);
    EXPECT_TRUE(doc.paste_mode);
    EXPECT_EQ(doc.preview.size(), 6u) << "shown at the cursor";

    run_action(world(), action::Resize{21, 13});
    EXPECT_EQ(doc.map.width, 15) << "an arena has one size";
    // The chance is held at 100 at most, so an oversized step is cut off and not refused. The
    // change also leaves a crate sample to look at.
    run_action(world(), action::ChangeCrateChance{1000});
    EXPECT_EQ(doc.map.caixotes, 100u);
    EXPECT_TRUE(doc.crate_sample);
    const auto edits = doc.edits;
    run_action(world(), action::SetTheme{3});
    EXPECT_EQ(doc.map.theme, 3);
    EXPECT_EQ(doc.edits, edits + 1);
    // The view centres on the middle of the cell, so half a cell is added to both numbers.
    run_action(world(), action::GoToCell{4, 5});
    EXPECT_EQ(doc.cursor, (Cell{4, 5}));
    EXPECT_EQ(doc.view_centre, (ViewPoint{4.5f, 5.5f}));
}

TEST(EditorMenu, EntriesFollowTheDocumentAndItsTool) {
    using V = std::vector<EditorAction>;
    // These four close the menu in every case below, even for a view-only map, so with_tail adds
    // them to each expected list.
    const EditorAction tail[] = {action::SaveCopy{}, action::Export{}, action::CopyAsText{}, action::CloseDocument{}};
    const auto with_tail = [&](V head) {
        head.insert(head.end(), std::begin(tail), std::end(tail));
        return head;
    };
    const EditorAction publish = action::Community{CommunityCommand{47}};
    const EditorAction update = action::Community{CommunityCommand{51}};
    EditorDoc doc = kestrova::client::editor::testing::blank_doc(core::MapKind::Arena, 15, 13);
    // Without a document the menu is the same as for an unpublished map with the pencil.
    EXPECT_EQ(editor_menu_entries(nullptr), with_tail({action::OpenTest{}, publish, action::OpenProperties{}}));
    EXPECT_EQ(editor_menu_entries(&doc), with_tail({action::OpenTest{}, publish, action::OpenProperties{}}))
        << "the pencil adds nothing";
    doc.code = "ABC234";
    EXPECT_EQ(editor_menu_entries(&doc)[1], update) << "a published map is updated, not published again";
    doc.code.clear();
    doc.tool = Tool::Select;
    EXPECT_EQ(editor_menu_entries(&doc),
              with_tail({action::OpenTest{}, publish, action::OpenProperties{}, action::CopySelection{},
                         action::CutSelection{}, action::Paste{}, action::RotateSelection{}, action::FlipHorizontal{},
                         action::FlipVertical{}, action::DeleteSelection{}}));
    doc.tool = Tool::Eraser;
    // '.' leads to '_', '_' to '#' and '#' back to '.'. '~' is not part of that round and goes to
    // '_', so an unexpected glyph still gets a way back in.
    const std::pair<char32_t, char32_t> cycle[] = {{U'.', U'_'}, {U'_', U'#'}, {U'#', U'.'}, {U'~', U'_'}};
    for (const auto& [now, next] : cycle) {
        doc.eraser_glyph = now;
        // Entries 0 to 2 are test, publish and properties; the tool's own entries start at 3.
        EXPECT_EQ(editor_menu_entries(&doc)[3], EditorAction{action::SetEraserGlyph{next}}) << int(now);
    }
    doc.read_only = true;
    EXPECT_EQ(editor_menu_entries(&doc), with_tail({})) << "a view-only map: only the last four";

    EditorDoc challenge = kestrova::client::editor::testing::blank_doc(core::MapKind::Desafio, 21, 13);
    enter_actor_layer(challenge);
    // The tool is set after entering the layer, because entering may change it. 3 fixed entries
    // and the 4 at the end make 7; the eraser's glyph entry is missing.
    challenge.tool = Tool::Eraser;
    EXPECT_EQ(editor_menu_entries(&challenge).size(), 7u) << "nothing of the tool on the actor layer";
}

TEST_F(EditorApp, MenuCursorWrapsAndActivatingRunsTheEntry) {
    start();
    open_editor_hub(world());
    create_hub_map(world());
    run_action(world(), action::OpenMenu{});
    ASSERT_EQ(editor_menu_entries(&*editor().doc).size(), 7u);
    // The cursor starts at 0, so one step up lands on 6, the last of seven entries.
    run_action(world(), action::MenuMove{-1});
    EXPECT_EQ(editor().menu_cursor, 6) << "up from the first of seven is the seventh";
    // 6 + 15 = 21, and 21 is three whole rounds of 7, so the cursor is back on 0. Steps longer
    // than the list wrap as well.
    run_action(world(), action::MenuMove{15});
    EXPECT_EQ(editor().menu_cursor, 0);
    // Entry 2 is OpenProperties. The menu has to be closed before the entry runs; closing it
    // afterwards would take away the dialog the entry has just opened.
    run_action(world(), action::MenuMove{2});
    run_action(world(), action::MenuActivate{});
    EXPECT_EQ(editor().dialog, EditorDialog{dialog::Properties{}}) << "the entry's own dialog stays";

    run_action(world(), action::SetTool{Tool::Select});
    // Opening the menu puts the cursor back to 0, so 3 steps reach CopySelection. Left at 2 from
    // before, it would land on entry 5, Paste, and the notice would differ.
    run_action(world(), action::OpenMenu{});
    editor().doc->selection = std::pair{Cell{1, 1}, Cell{2, 2}};
    run_action(world(), action::MenuMove{3});
    run_action(world(), action::MenuActivate{});
    EXPECT_EQ(notice(), "Copied.");
    EXPECT_EQ(editor().dialog, EditorDialog{dialog::None{}}) << "the selection's operations close the menu";

    run_action(world(), action::SetTool{Tool::Eraser});
    // The pencil's and the selection's entries are gone and entry 3 is now the eraser's glyph,
    // which moves on from '.' to '_'.
    run_action(world(), action::OpenMenu{});
    run_action(world(), action::MenuMove{3});
    run_action(world(), action::MenuActivate{});
    EXPECT_EQ(editor().doc->eraser_glyph, U'_');
    EXPECT_EQ(editor().dialog, EditorDialog{dialog::None{}});

    // The list can shrink while the cursor stays where it was, so the index has to be checked
    // against the current list before an entry is run.
    editor().menu_cursor = 40;
    run_action(world(), action::MenuActivate{});
    EXPECT_EQ(editor().dialog, EditorDialog{dialog::None{}}) << "a cursor past the list runs nothing";
}

TEST_F(EditorApp, QueuedActionsRunAfterTheFrameInTheirOrder) {
    start();
    open_editor_hub(world());
    create_hub_map(world());
    // The order matters: Select has to be in force before the copy, which complains about the
    // missing area. ToggleHand comes last and raises no notice, so that complaint is still showing
    // at the end.
    run_action_list_command(world(), {action::SetTool{Tool::Select}, action::CopySelection{}, action::ToggleHand{}});
    EXPECT_EQ(editor().doc->tool, Tool::Pencil) << "nothing runs before the queue does";
    // Runs the queue by hand, without a frame, so no time passes and the notice cannot expire.
    world().apply_commands();
    EXPECT_EQ(editor().doc->tool, Tool::Select);
    EXPECT_TRUE(editor().doc->hand);
    EXPECT_EQ(notice(), "Select an area first.") << "each action's notices follow it";

    // Leaving is queued too, so the state is checked only after updates have carried out the
    // command and then the change of state.
    leave_editor_command(world());
    app_->update();
    app_->update();
    EXPECT_EQ(world().resource<engine::State<AppState>>().get(), AppState::Menu);
}

TEST_F(EditorApp, AChallengeMapResizesAsOneEdit) {
    start();
    open_editor_hub(world());
    run_action(world(), action::SetNewType{core::MapKind::Desafio});
    run_action(world(), action::CreateMap{});
    EditorDoc& doc = *editor().doc;
    // A copy by value: doc refers to the live document, whose map the resize replaces.
    const core::CustomMap small = doc.map;
    run_action(world(), action::Resize{21, 13});
    EXPECT_EQ(doc.map.width, 21);
    // The view is centred on the new size, 21 / 2 and 13 / 2.
    EXPECT_EQ(doc.view_centre, (ViewPoint{10.5f, 6.5f}));
    // One record holds the whole change of size, so a single undo brings back the glyphs, the size
    // and the level together.
    ASSERT_EQ(doc.undo.size(), 1u);
    run_action(world(), action::Undo{});
    EXPECT_EQ(doc.map, small);

    run_action(world(), action::Challenge{{ChallengeOpKind::ToggleLayer}});
    EXPECT_TRUE(doc.actor_layer);
    run_action(world(), action::SetTool{Tool::Bucket});
    EXPECT_EQ(doc.tool, Tool::Pencil) << "refused on the actor layer";
    // An open dialog and a crate sample are set up only so that picking an item can be seen to
    // clear them both.
    editor().dialog = dialog::Properties{};
    doc.crate_sample = CellSet{};
    // The last number is the item picked; it turns up as the item brush below.
    run_action(world(), action::Challenge{{ChallengeOpKind::PickFixedItem, 0, 0, 3}});
    EXPECT_EQ(editor().dialog, EditorDialog(dialog::None{}));
    EXPECT_FALSE(doc.crate_sample);
    EXPECT_EQ(doc.item_brush, std::optional<std::uint64_t>(3));
}

TEST_F(EditorApp, AMapTheWriterRefusesKeepsItsLastBody) {
    start();
    open_editor_hub(world());
    create_hub_map(world());
    const std::string body = drafts().list.at(0).body;
    // Index 16 is 1 + 15 * 1, the cell (1,1). The writer refuses a map holding this control
    // character, so no new body can be made.
    editor().doc->map.glyphs[16] = U'\x01';
    record_cell_edit(*editor().doc, {{U'.', U'\x01', 1, 1}});
    save_drafts(world());
    // The draft keeps its last good body, so it can still be opened, and the file on disk stays in
    // step with the list.
    EXPECT_EQ(drafts().list.at(0).body, body);
    EXPECT_EQ(notice(), "Could not save the draft.");
    EXPECT_EQ(drafts_file(), drafts_text(drafts().list));
}

TEST_F(EditorApp, NameAndDescriptionAreTypedIntoTheOpenMap) {
    start();
    // The text field lives in the menu's state, which start does not add, so it has to be in the
    // world before a field can open.
    world().insert_resource(kestrova::client::menu::MenuState{});
    open_editor_hub(world());
    create_hub_map(world());
    const auto edits = editor().doc->edits;
    run_action(world(), action::EditName{});
    ASSERT_TRUE(world().resource<kestrova::client::menu::MenuState>().edit);
    EXPECT_EQ(world().resource<kestrova::client::menu::MenuState>().edit->buffer, "Untitled map");
    // Stands in for typing: the buffer is replaced directly, and committing the field carries it
    // over to the document.
    world().resource_mut<kestrova::client::menu::MenuState>()->edit->buffer = "Galeria funda";
    kestrova::client::text_input::commit_text_field(world());
    EXPECT_EQ(editor().doc->name, "Galeria funda");
    // A rename counts as an edit like a painted cell, and that is what makes the autosave notice
    // it.
    EXPECT_EQ(editor().doc->edits, edits + 1);

    run_action(world(), action::EditDescription{});
    EXPECT_EQ(world().resource<kestrova::client::menu::MenuState>().edit->buffer, "");
    world().resource_mut<kestrova::client::menu::MenuState>()->edit->buffer = "Dois andares";
    kestrova::client::text_input::commit_text_field(world());
    EXPECT_EQ(editor().doc->description, "Dois andares");
    // The first update sees the change and 20 more make up the 2.0 s.
    for (int i = 0; i < 21; ++i) app_->update();
    EXPECT_EQ(drafts().list.at(0).name, "Galeria funda") << "stored 2 s later like any change";
    EXPECT_EQ(drafts().list.at(0).desc, "Dois andares");
}

TEST(EditorExport, FileNamesStayInTheFolder) {
    struct Case {
        std::string_view name, file;
    };
    // Runs of other characters become one '-', and none is left at either end. ASCII letters are
    // lowered, while letters such as 'Ó' and '日' stay as they are. Slashes, backslashes and dots
    // never come through, so "../../etc/passwd" turns into "etc-passwd" and cannot lead out of the
    // folder. If nothing is left, the name is "mapa".
    const Case cases[] = {
        {" Meu Mapa!! 2 ", "meu-mapa-2.toml"}, {"!!! ***", "mapa.toml"},   {"Ótimo Mapa", "Ótimo-mapa.toml"},
        {"../../etc/passwd", "etc-passwd.toml"}, {"a.b\\c/d", "a-b-c-d.toml"}, {"", "mapa.toml"},
        {"日本 地図", "日本-地図.toml"},          {"x\n\ty", "x-y.toml"},
    };
    for (const Case& c : cases) EXPECT_EQ(export_file_name(c.name), c.file) << c.name;
    // The base name is cut to 100 letters and the ending is added after the cut, so it is never
    // lost.
    EXPECT_EQ(export_file_name(std::string(300, 'a')), std::string(100, 'a') + ".toml");
}

TEST(EditorHub, GeneratedMapFollowsTheChoices) {
    Editor e;
    e.new_type = core::MapKind::Desafio;
    // The index stays at 7 while the type changes below: a challenge map comes out 21 x 13 and an
    // arena 15 x 13.
    e.new_size_index = 7;
    core::CustomMap m = generate_hub_map(e);
    EXPECT_EQ(std::pair(m.width, m.height), std::pair(21, 13));
    e.new_type = core::MapKind::Arena;
    m = generate_hub_map(e);
    EXPECT_EQ(std::pair(m.width, m.height), std::pair(15, 13));
    e.new_type = core::MapKind::Br;
    e.new_generator = NewGenerator::GenerateBase;
    e.new_size_index = 2;
    // The seed matters to the generated base alone, where the same size and seed give the same
    // map; the empty map takes only the size.
    e.base_seed = 77;
    EXPECT_EQ(generate_hub_map(e), core::br_world_layout(55, 77));
    e.new_generator = NewGenerator::Empty;
    EXPECT_EQ(generate_hub_map(e), core::blank_layout(core::MapKind::Br, 55, 55));
}

TEST(EditorNotices, SeedsAndNoticeTexts) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> seed;
    };
    // Digits with at most one '+' in front. Spaces, a minus sign and trailing text are refused,
    // and a number past 64 bits gives no seed where wrapping round would give a wrong one.
    const Case cases[] = {{"7", 7},   {"+7", 7},  {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
                          {"-7", std::nullopt}, {"7x", std::nullopt}, {" 7", std::nullopt},
                          {"18446744073709551615", UINT64_MAX}, {"18446744073709551616", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(parse_seed(c.text), c.seed) << c.text;

    // The event itself carries the trick's index, 5 here, so the notice can name the trick that
    // was refused.
    EXPECT_EQ(event_notice(trick_refused_event(5), Lang::Pt),
              "O mapa já usa 2 truques. Tire um deles para usar este: Poço das Gaiolas");
    EXPECT_EQ(event_notice(EditorEvent::NoSelection, Lang::Es), "Selecciona un área primero.");
    // A value without a text gives no notice, so callers have to allow for an empty result.
    EXPECT_EQ(event_notice(static_cast<EditorEvent>(10), Lang::En), std::nullopt);
}

}  // namespace
