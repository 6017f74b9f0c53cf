#pragma once
// The level editor's face: its resource, what can be open over it, the
// drafts, the points others order against, the plugin, and the ways in and
// out of the editor state.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client/editor/challenge.hpp"
#include "client/editor/doc.hpp"
#include "client/editor/drafts.hpp"
#include "client/editor/neighbours.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::editor {

// What is open over the editor.
namespace dialog {
struct None {
    friend bool operator==(const None&, const None&) = default;
};
struct Menu {
    friend bool operator==(const Menu&, const Menu&) = default;
};
struct Problems {
    friend bool operator==(const Problems&, const Problems&) = default;
};
struct Properties {
    friend bool operator==(const Properties&, const Properties&) = default;
};
// The map's text, shown for copying by hand when the clipboard refused it.
struct MapText {
    std::string text;
    friend bool operator==(const MapText&, const MapText&) = default;
};
struct Test {
    std::uint8_t choices[3] = {0, 0, 0};
    friend bool operator==(const Test&, const Test&) = default;
};
// What the user chose for a publication, and the web service's word on the
// last attempt.
struct Publish {
    std::optional<std::string> message;
    std::uint16_t tags = 0;  // bit i: tag i of the tag list
    bool sending = false;
    std::uint8_t difficulty = 0;  // 0 none, 1..4
    friend bool operator==(const Publish&, const Publish&) = default;
};
// Opened over the hub before a community level is played.
struct ChallengeSetup {
    std::uint8_t choices[2] = {1, 1};
    friend bool operator==(const ChallengeSetup&, const ChallengeSetup&) = default;
};
}  // namespace dialog
using EditorDialog = std::variant<dialog::None, dialog::Menu, dialog::Problems, dialog::Properties, dialog::MapText,
                                  dialog::Test, dialog::Publish, dialog::ChallengeSetup>;

enum class HubTab : std::uint8_t { Explore, MyMaps, Create };
enum class NewGenerator : std::uint8_t { Empty, PillarGrid, CopyOfficial, GenerateBase };

struct HubCard {
    enum Kind : std::uint64_t { Draft = 0, Level = 1, Nothing = 2 };
    std::uint64_t kind = Nothing;
    std::uint64_t id = 0;
    friend bool operator==(const HubCard&, const HubCard&) = default;
};

// The editor's actions, in their fixed order: every change the user makes
// apart from the strokes themselves. Equal when the same action with equal
// payloads.
namespace action {
struct SetTool {
    Tool tool = Tool::Pencil;
    friend bool operator==(const SetTool&, const SetTool&) = default;
};
struct PickGlyph {
    char32_t glyph = U'#';
    friend bool operator==(const PickGlyph&, const PickGlyph&) = default;
};
struct CycleMirror {
    friend bool operator==(const CycleMirror&, const CycleMirror&) = default;
};
struct Undo {
    friend bool operator==(const Undo&, const Undo&) = default;
};
struct Redo {
    friend bool operator==(const Redo&, const Redo&) = default;
};
struct ToggleHand {
    friend bool operator==(const ToggleHand&, const ToggleHand&) = default;
};
struct SetEraserGlyph {
    char32_t glyph = U'.';
    friend bool operator==(const SetEraserGlyph&, const SetEraserGlyph&) = default;
};
struct ToggleFilled {
    friend bool operator==(const ToggleFilled&, const ToggleFilled&) = default;
};
struct RotateBrush {
    friend bool operator==(const RotateBrush&, const RotateBrush&) = default;
};
struct CopySelection {
    friend bool operator==(const CopySelection&, const CopySelection&) = default;
};
struct CutSelection {
    friend bool operator==(const CutSelection&, const CutSelection&) = default;
};
struct Paste {
    friend bool operator==(const Paste&, const Paste&) = default;
};
struct RotateSelection {
    friend bool operator==(const RotateSelection&, const RotateSelection&) = default;
};
struct FlipHorizontal {
    friend bool operator==(const FlipHorizontal&, const FlipHorizontal&) = default;
};
struct FlipVertical {
    friend bool operator==(const FlipVertical&, const FlipVertical&) = default;
};
struct DeleteSelection {
    friend bool operator==(const DeleteSelection&, const DeleteSelection&) = default;
};
struct OpenMenu {
    friend bool operator==(const OpenMenu&, const OpenMenu&) = default;
};
struct OpenProblems {
    friend bool operator==(const OpenProblems&, const OpenProblems&) = default;
};
struct OpenProperties {
    friend bool operator==(const OpenProperties&, const OpenProperties&) = default;
};
struct CloseDialog {
    friend bool operator==(const CloseDialog&, const CloseDialog&) = default;
};
struct OpenTest {
    friend bool operator==(const OpenTest&, const OpenTest&) = default;
};
struct GoToCell {
    std::int32_t column = 0;
    std::int32_t row = 0;
    friend bool operator==(const GoToCell&, const GoToCell&) = default;
};
struct SetTheme {
    std::uint8_t theme = core::kNoTheme;
    friend bool operator==(const SetTheme&, const SetTheme&) = default;
};
struct ChangeCrateChance {
    std::int32_t step = 0;
    friend bool operator==(const ChangeCrateChance&, const ChangeCrateChance&) = default;
};
struct RollCrates {
    friend bool operator==(const RollCrates&, const RollCrates&) = default;
};
struct HideSample {
    friend bool operator==(const HideSample&, const HideSample&) = default;
};
struct Resize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Resize&, const Resize&) = default;
};
struct EditName {
    friend bool operator==(const EditName&, const EditName&) = default;
};
struct EditDescription {
    friend bool operator==(const EditDescription&, const EditDescription&) = default;
};
struct SaveCopy {
    friend bool operator==(const SaveCopy&, const SaveCopy&) = default;
};
struct Export {
    friend bool operator==(const Export&, const Export&) = default;
};
struct CopyAsText {
    friend bool operator==(const CopyAsText&, const CopyAsText&) = default;
};
struct CloseDocument {
    friend bool operator==(const CloseDocument&, const CloseDocument&) = default;
};
struct MenuMove {
    std::int32_t step = 0;
    friend bool operator==(const MenuMove&, const MenuMove&) = default;
};
struct MenuActivate {
    friend bool operator==(const MenuActivate&, const MenuActivate&) = default;
};
struct Back {
    friend bool operator==(const Back&, const Back&) = default;
};
struct SetHubTab {
    HubTab tab = HubTab::MyMaps;
    friend bool operator==(const SetHubTab&, const SetHubTab&) = default;
};
struct SetNewType {
    core::MapKind kind = core::MapKind::Arena;
    friend bool operator==(const SetNewType&, const SetNewType&) = default;
};
struct SetGenerator {
    NewGenerator generator = NewGenerator::PillarGrid;
    friend bool operator==(const SetGenerator&, const SetGenerator&) = default;
};
struct SetOfficialMap {
    std::uint8_t map = 0;
    friend bool operator==(const SetOfficialMap&, const SetOfficialMap&) = default;
};
struct SetSizeIndex {
    std::uint64_t index = 0;
    friend bool operator==(const SetSizeIndex&, const SetSizeIndex&) = default;
};
struct CreateMap {
    friend bool operator==(const CreateMap&, const CreateMap&) = default;
};
struct RerollSeed {
    friend bool operator==(const RerollSeed&, const RerollSeed&) = default;
};
struct OpenDraft {
    std::uint64_t id = 0;
    friend bool operator==(const OpenDraft&, const OpenDraft&) = default;
};
struct DuplicateDraft {
    std::uint64_t id = 0;
    friend bool operator==(const DuplicateDraft&, const DuplicateDraft&) = default;
};
struct AskDeleteDraft {
    std::uint64_t id = 0;
    friend bool operator==(const AskDeleteDraft&, const AskDeleteDraft&) = default;
};
struct DeleteDraft {
    std::uint64_t id = 0;
    friend bool operator==(const DeleteDraft&, const DeleteDraft&) = default;
};
struct CancelDelete {
    friend bool operator==(const CancelDelete&, const CancelDelete&) = default;
};
struct SelectCard {
    HubCard card;
    friend bool operator==(const SelectCard&, const SelectCard&) = default;
};
struct SetCardSelection {
    HubCard card;
    friend bool operator==(const SetCardSelection&, const SetCardSelection&) = default;
};
struct Community {
    CommunityCommand command;
    friend bool operator==(const Community&, const Community&) = default;
};
struct RateInput {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    friend bool operator==(const RateInput&, const RateInput&) = default;
};
struct Challenge {
    ChallengeOp op;
    friend bool operator==(const Challenge&, const Challenge&) = default;
};
}  // namespace action
using EditorAction = std::variant<action::SetTool, action::PickGlyph, action::CycleMirror, action::Undo, action::Redo, action::ToggleHand, action::SetEraserGlyph, action::ToggleFilled, action::RotateBrush, action::CopySelection, action::CutSelection, action::Paste, action::RotateSelection, action::FlipHorizontal, action::FlipVertical, action::DeleteSelection, action::OpenMenu, action::OpenProblems, action::OpenProperties, action::CloseDialog, action::OpenTest, action::GoToCell, action::SetTheme, action::ChangeCrateChance, action::RollCrates, action::HideSample, action::Resize, action::EditName, action::EditDescription, action::SaveCopy, action::Export, action::CopyAsText, action::CloseDocument, action::MenuMove, action::MenuActivate, action::Back, action::SetHubTab, action::SetNewType, action::SetGenerator, action::SetOfficialMap, action::SetSizeIndex, action::CreateMap, action::RerollSeed, action::OpenDraft, action::DuplicateDraft, action::AskDeleteDraft, action::DeleteDraft, action::CancelDelete, action::SelectCard, action::SetCardSelection, action::Community, action::RateInput, action::Challenge>;

struct LayoutPoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

// Resource: everything the editor and its hub keep between frames. It lives
// for the rest of the program, so the open document and the hub's state are
// there again on the next visit.
struct Editor {
    // Document page.
    std::optional<EditorDoc> doc;
    bool doc_page = false;
    EditorDialog dialog;
    std::int64_t menu_cursor = 0;
    std::optional<std::string> notice;
    float notice_until = 0.0f;  // real-time seconds
    std::uint64_t seen_changes = 0;
    std::uint64_t checked_changes = 0;
    std::uint64_t saved_changes = 0;
    float changed_at = 0.0f;
    std::optional<LayoutPoint> magnifier;
    std::optional<std::uint64_t> pending_delete;
    bool from_campaign = false;
    // Hub and new map.
    HubTab hub_tab = HubTab::MyMaps;
    HubCard hub_selection;
    core::MapKind new_type = core::MapKind::Arena;
    std::uint64_t new_size_index = 0;
    NewGenerator new_generator = NewGenerator::PillarGrid;
    std::uint8_t new_official_map = 0;
    std::uint64_t base_seed = 1;
    // What the start made of the drafts file, told once at the first hub.
    DraftsTrouble drafts_trouble = DraftsTrouble::None;
};

// What the editor calls of modules that come after it; each fills its own
// entry from its plugin, and an empty one is skipped.
struct Hooks {
    void (*run_community_action)(engine::World&, const CommunityCommand&) = nullptr;
    void (*refresh_level_browser)(engine::World&) = nullptr;
    // True when a level detail was open and is now closed.
    bool (*close_level_detail)(engine::World&) = nullptr;
    void (*restore_saved_filters)(engine::World&) = nullptr;
    void (*rate_overlay_input)(engine::World&, std::uint8_t, std::uint8_t) = nullptr;
    // Whether the level browser's filter sheet is over the Explore tab.
    bool (*filter_sheet_open)(const engine::World&) = nullptr;
};

enum class EditorSet : std::uint8_t { Frame };

void plugin(engine::App& app);

// Enters the editor on its hub: the open document is dropped unsaved, and
// the Create tab is shown when there are no drafts, else My maps.
void open_editor_hub(engine::World& world);
// Back after a test play: the editor reopens as it was.
void return_from_test_play(engine::World& world);

// The map the hub's choices would create.
core::CustomMap generate_hub_map(const Editor& editor);

// What the editor menu lists for the open document (or none), in order.
std::vector<EditorAction> editor_menu_entries(const EditorDoc* doc);

// Runs one action; those that need an open document do nothing without one.
void apply_editor_action(engine::World& world, const EditorAction& action);
// The action, then the notices of what it queued.
void run_action(engine::World& world, const EditorAction& action);
// Deferred: run after the frame's systems, each followed by the commands it
// queued. A list runs in its order, each action with its notices.
void run_action_command(engine::World& world, EditorAction action);
void run_action_list_command(engine::World& world, std::vector<EditorAction> actions);
void leave_editor_command(engine::World& world);
// The hub title's press: leaves the editor after this frame's systems.
void hub_back_pressed(engine::World& world);

}  // namespace kestrova::client::editor
