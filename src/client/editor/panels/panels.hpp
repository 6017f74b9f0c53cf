#pragma once
// The one root under which everything the editor and its hub show hangs,
// and the rule that rebuilds it: only when what it shows changed. Painting
// cells changes nothing shown here, so it never rebuilds a panel; a change
// of screen (the page or what is open over it) also scrolls back to the top.

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/editor/editor.hpp"
#include "client/text_input.hpp"
#include "client/texts.hpp"

namespace kestrova::engine {
class World;
class ChildSpawner;
}  // namespace kestrova::engine
namespace kestrova::engine::text {
class Fonts;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::arena_picture {
struct ArenaPictures;
}
namespace kestrova::client::input {
enum class InputKind : std::uint8_t;
}

namespace kestrova::client::editor {
struct EditorTools;
namespace hub_art {
struct Thumbs;
}
namespace hub {
struct LevelPageState;
struct PublishedLevels;
}
namespace icons {
struct Icons;
}
namespace view {
struct Frame;
}

namespace panels {

// Component: the root node, the only one marked.
struct UiRoot {};

// Resource: what the last rebuild showed. Kept across visits, so entering
// the editor again on the same screen keeps the scroll where it was.
struct UiSignature {
    std::uint64_t hash = 0;
    bool page = false;  // the document page
    // Which sheet was open (the dialog's alternative): a sheet whose choices
    // or message change is still the same screen, and keeps its scroll.
    std::size_t sheet = 0;
    bool built = false;
};

struct PanelContext;
// The body of the open sheet, `width` wide, inside the sheet's frame.
using SheetBodyBuilder = void (*)(engine::ChildSpawner&, const PanelContext&, float width);

// The rating question's content over a level's page, `width` wide with rows
// `row_height` high, inside the backdrop the hub gives.
using RateOverlayBuilder = void (*)(engine::ChildSpawner&, const PanelContext&, float width, float row_height);

// What every builder of the editor's interface reads.
struct PanelContext {
    const std::optional<text_input::TextEdit>* text_entry = nullptr;
    const assets::GameAssets* assets = nullptr;
    const icons::Icons* icons = nullptr;
    const view::Frame* frame = nullptr;
    const Editor* editor = nullptr;
    const EditorTools* tools = nullptr;  // the tools added after the program's own
    Lang lang = Lang::En;
    bool gamepad_hints = false;
    bool not_touch = true;
    // The level browser's search text, the filter sheet and how many of the
    // saved filters are set (the Filters button's count).
    std::string_view search;
    bool filter_sheet_open = false;
    std::uint8_t active_filters = 0;
    // The map pictures: the hub's caches (filled as cards are built), the
    // lit arena pictures and the lighting the effects level asks for.
    hub_art::Thumbs* thumbs = nullptr;
    arena_picture::ArenaPictures* pictures = nullptr;
    std::uint8_t effects = 1;
    std::uint8_t lighting = 0;
    SheetBodyBuilder sheet_body = nullptr;
    // The Explore tab's body, from the community module, which reads its own
    // state from `world`.
    void (*explore)(engine::ChildSpawner&, const PanelContext&, float scroll) = nullptr;
    const engine::World* world = nullptr;
    // The open community level's page, from the level browser; none while
    // no level is open.
    const hub::LevelPageState* level_page = nullptr;
    RateOverlayBuilder rate_overlay = nullptr;
    // The player's published levels, from the level browser; none without it.
    const hub::PublishedLevels* published = nullptr;
    // For measuring a text that must keep to its box; none outside the program.
    engine::text::Fonts* fonts = nullptr;
};

// The signature of what the interface shows. The map's cells are not in it.
std::uint64_t ui_signature(const view::Frame& frame, Lang lang, input::InputKind input, const Editor& editor,
                           const std::optional<text_input::TextEdit>& text_entry, const Drafts& drafts);

// The scroll a change of screen starts at: the EDITOR_SCROLL switch when it
// reads as a number, else 0.
float screen_change_scroll(std::optional<std::string_view> switch_text);

// The builders, by page; a builder that is not there builds nothing.
using HubBuilder = void (*)(engine::ChildSpawner&, const PanelContext&, const Drafts&, float scroll);
using PanelBuilder = void (*)(engine::ChildSpawner&, const PanelContext&, float scroll);
// Resource.
struct Builders {
    HubBuilder hub = nullptr;
    PanelBuilder doc = nullptr;
    SheetBodyBuilder sheet_body = nullptr;
    PanelBuilder explore = nullptr;
    // What the editor's record does not hold but the interface shows (the
    // level browser's pages), mixed into the signature.
    std::uint64_t (*signature)(const engine::World&) = nullptr;
    // The open level's page: true, with `state` filled, while a level is
    // open in the hub.
    bool (*level_page)(const engine::World&, hub::LevelPageState& state) = nullptr;
    RateOverlayBuilder rate_overlay = nullptr;
    // The player's published levels (My maps' second list).
    void (*published)(const engine::World&, hub::PublishedLevels& levels) = nullptr;
};

// System: rebuilds the root when the signature, the page or the dialog
// changed, or when the root is gone.
void rebuild_editor_ui(engine::World& world);

// The menu button: the editor menu over an open document, else Back.
void editor_menu_command(engine::World& world);

}  // namespace panels
}  // namespace kestrova::client::editor
