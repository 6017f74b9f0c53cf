#pragma once
// The mark of everything on the editor's screens that does something: the
// action it runs when pressed or confirmed. Focus is kept by this value, as
// the interface is rebuilt from state and no element outlives a rebuild.
//
// The hub's keys, pads and phones move that focus by where the elements lie
// on the screen (the kit's spatial selection, client/ui/select_spatial.hpp),
// confirm it, back out of a layer and switch tabs; a gold ring shows it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "client/editor/editor.hpp"
#include "client/ui/select_spatial.hpp"

namespace kestrova::client::input {
enum class NavAction : std::uint8_t;
}

namespace kestrova::client::editor {
struct Drafts;
}

namespace kestrova::client::editor::hub_nav {

// Component.
struct Nav {
    EditorAction action;
};

// Component, marker: an element that shows its own focus (the hub's glow
// cards); no ring is drawn around it.
struct NoRing {};

// Component, marker: the root of a dialog; while it is open, navigation
// stays among the elements under it.
struct NavScope {};

// Component, marker: the focus ring.
struct Ring {};

// What the hub showed at the last navigating frame.
struct HubContext {
    std::uint8_t mode = 2;  // 0 the hub, 1 a map open, 2 never seen
    bool detail_open = false;
    bool panel_open = false;
    std::uint8_t tab = 0;
    std::uint8_t overlay = 0;
    friend bool operator==(const HubContext&, const HubContext&) = default;
};

// Resource.
struct HubFocus {
    HubContext context;
    std::optional<EditorAction> focus;
    std::optional<EditorAction> saved_detail;
    std::optional<EditorAction> saved_panel;
    bool has_point = false;
    std::array<float, 2> point{0, 0};
    bool scroll_pending = false;
    std::uint8_t misses = 0;
    // The last frame navigated: a key of a frame that brings the hub back
    // (a map closed, a sheet gone) was meant for what went away.
    bool live = false;
};

// The editor's state as navigation sees it.
struct HubView {
    bool navigating = false;
    HubContext context;
    bool scope = false;  // only elements under a NavScope take part
    std::vector<EditorAction> defaults;  // the first present is focused first
    std::optional<EditorAction> back;    // what Back sends; none off the hub
    bool tab_switch = false;             // Q and E switch tabs here
};
// What of a community level's page navigation must know.
struct DetailNav {
    bool open = false;   // a level's page is shown
    bool panel = false;  // a dialog or the rating question stands over it
};
// `published`: how many published levels My maps lists after the drafts.
HubView hub_view(const Editor& editor, const Drafts& drafts, bool filter_sheet_open, DetailNav detail = {},
                 std::size_t published = 0);

struct NavTarget {
    EditorAction action;
    ui::ScreenRect rect;
};

struct NavFrame {
    std::vector<input::NavAction> actions;
    bool idle = false;   // a text field, a pad window or a linked pad holds the keys
    int tab_step = 0;    // -1, 0 or +1
};

struct NavResult {
    std::vector<EditorAction> send;
    bool sound = false;
    std::optional<std::size_t> scroll_to;  // the target to bring into view
};

// One navigating frame over the gathered targets.
NavResult navigate(HubFocus& focus, const HubView& view, std::span<const NavTarget> targets, const NavFrame& frame);

// The action moving the focus onto an element sends with it, so that a
// move selects without opening.
std::optional<EditorAction> follow_action(const EditorAction& focused);

// Systems: the navigation (before the interface is rebuilt) and the ring
// (after).
void navigate_hub(engine::World& world);
void draw_focus_ring(engine::World& world);

}  // namespace kestrova::client::editor::hub_nav
