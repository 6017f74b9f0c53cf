#pragma once
// The main menu's page system: its state (records/menu_state.hpp: which page
// is open, how the player got there, which row is selected, and whether a
// text field or a control binding is being listened for), what the draw
// system built last, and the hooks through which later modules act on its
// rows. Every menu page, and the screens that send the player back to a
// page, read and write these records.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/records/menu_page.hpp"
#include "client/records/menu_state.hpp"
#include "client/text_input.hpp"
#include "core/game/mode.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::menu {

// Resource: what the draw system built last. Resetting it forces a rebuild.
struct MenuView {
    std::int64_t page = -1;  // -1: nothing built
    std::uint64_t arg = 0;
    std::vector<std::string> rows;
    std::size_t selected = 0;
    std::string signature;
    friend bool operator==(const MenuView&, const MenuView&) = default;
};

// Resource: when the default controls were last restored, engine-clock
// seconds. The Controls page answers the press from it for a moment, also
// where no card shows a key that changed (the taunt key is on none).
struct ControlsRestored {
    std::optional<float> at;
};
inline constexpr float kRestoredAnswerSecs = 1.5f;

// Resource: true once the mouse has moved since the last rebuild, so a
// pointer resting over a row does not steal the selection from the keys.
struct HoverGate {
    bool open = false;
};

// Component: the page's root UI node, replaced on every rebuild.
struct MenuRoot {};
// Component: the panel node animated when a page opens.
struct MenuPanel {};

struct MenuEntry;
inline constexpr std::size_t kEntryKinds = 75;

// A later module's action for a row kind: answers whether the row reacted.
using EntryAction = bool (*)(engine::World&, const MenuEntry&, int step, bool confirm);

// Resource: the operations of later modules that a local page can reach. An
// empty entry means the module is not there: the row that would call it
// answers with the refusal sound and no page opens.
struct Hooks {
    // By entry kind: the rows whose work belongs to the online, account,
    // shop, clan, friends, community, editor and phone-pad modules.
    std::array<EntryAction, kEntryKinds> actions{};
    // The level browser on its community tab, filtered for the mode.
    void (*open_community_maps)(engine::World&, core::Mode) = nullptr;
    // The shop's gift dialog for a catalogue row (the flag: asked from a pad).
    void (*open_gift_dialog)(engine::World&, std::uint64_t item, bool from_pad) = nullptr;
    // The action buttons of a social row and the focused one.
    std::array<std::uint8_t, 2> (*row_buttons)(const engine::World&, const MenuEntry&) = nullptr;
    // Clears the yes/no prompts of the player and friend rows.
    void (*clear_row_prompts)(engine::World&) = nullptr;
    // The account's "equip" request for the hero's race, while signed in.
    void (*equip_race)(engine::World&, std::uint8_t race) = nullptr;
    // The web-service data of a page (the hub's, when signed in).
    void (*request_page_data)(engine::World&, MenuPage) = nullptr;
    // Set by the campaign client; while empty the campaign is switched off.
    bool (*campaign_available)(const engine::World&) = nullptr;
    // Going back: the online state of the page being left is cleaned up
    // before the page below comes back.
    void (*leave_page)(engine::World&, MenuPage left) = nullptr;
    // Back on a page that has a dialog open closes the dialog instead; true
    // when it did.
    bool (*close_page_dialog)(engine::World&, MenuPage page) = nullptr;
    // Back on Home from another page: the online menus start afresh.
    void (*back_home)(engine::World&) = nullptr;
    // A rules row or the defaults row on the Rules page opened from a room:
    // the room's rules, changed by its host.
    void (*room_rules)(engine::World&, const MenuEntry&, int step) = nullptr;
};

// The points other modules order against.
enum class MenuSet : std::uint8_t {
    Input,  // capture, navigation and typing
    Draw,   // the page is rebuilt and animated
};

// Comparing pages for identity: the argument counts only for PlayerControls.
bool same_page(MenuPage a, std::uint64_t arg_a, MenuPage b, std::uint64_t arg_b);

void plugin(engine::App& app);

}  // namespace kestrova::client::menu
