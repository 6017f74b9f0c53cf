#pragma once
// The level editor's face: its resource, what can be open over it, the
// drafts, the points others order against, the plugin, and the ways in and
// out of the editor state.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "client/editor/doc.hpp"
#include "client/editor/drafts.hpp"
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
struct Publish {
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

enum class EditorSet : std::uint8_t { Frame };

void plugin(engine::App& app);

// Enters the editor on its hub: the open document is dropped unsaved, and
// the Create tab is shown when there are no drafts, else My maps.
void open_editor_hub(engine::World& world);
// Back after a test play: the editor reopens as it was.
void return_from_test_play(engine::World& world);

// The map the hub's choices would create.
core::CustomMap generate_hub_map(const Editor& editor);

}  // namespace kestrova::client::editor
