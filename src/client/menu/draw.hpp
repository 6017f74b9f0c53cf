#pragma once
// The one system that puts menu pages on screen. Pages are retained UI
// trees: every frame the draw system works out the page's rows, their texts
// and a key of everything else the page shows, and only when one of them
// differs from what it built last does it throw the page away and build it
// again. It also eases the page's panel in after a page change and keeps the
// selected row in view.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/menu/chip.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/hints.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/page_rows.hpp"
#include "client/menu/row_text.hpp"

namespace kestrova::engine {
class ChildSpawner;
class World;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::map_thumb {
struct MapThumbs;
}
namespace kestrova::client::arena_picture {
struct ArenaPictures;
}

namespace kestrova::client::menu {

// A status line of the online menus: its text and tone (0 information,
// 1 error, 2 neutral).
struct StatusLine {
    std::string text;
    std::uint8_t tone = 0;
    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

// Everything a page builder draws from, for one rebuild.
struct PageBuild {
    MenuPage page = MenuPage::Home;
    std::uint64_t arg = 0;
    const std::vector<BackEntry>* back = nullptr;
    std::size_t selected = 0;  // clamped onto a selectable row
    const std::vector<MenuEntry>* entries = nullptr;
    const std::vector<MenuRowText>* row_texts = nullptr;
    Lang lang = Lang::En;
    const settings::Settings* settings = nullptr;
    const session::LocalSetup* setup = nullptr;  // the current set-up
    const net::Net* net = nullptr;
    const online_menu::OnlineUi* online = nullptr;
    const assets::GameAssets* assets = nullptr;
    map_thumb::MapThumbs* thumbs = nullptr;
    arena_picture::ArenaPictures* pictures = nullptr;  // the lit map previews
    const std::vector<core::MapChoice>* map_choices = nullptr;  // New match: the mode's list
    float width = 0, height = 0;  // the canvas, UI pixels
    bool gamepad = false;
    // The touch layout (ui::touch_layout): its sizes and forms. What the
    // device does, the focus shown to keys among it, is `context.touch`.
    bool touch = false;
    bool editing = false;
    const std::optional<BindCapture>* capture = nullptr;
    const Chip* chip = nullptr;
    const std::vector<Hint>* hints = nullptr;
    const std::optional<std::string>* notice = nullptr;
    // The connection's status: Home's notice, the line under the players
    // and room pages' list.
    std::optional<StatusLine> status;
    ListStyle list;
    BoardLayout board;
    GridLayout grid;
    RankedPageLayout ranked;
    float body_height = 0;
    float scroll_offset = 0;
    PageContext context;
    std::uint32_t pads = 0;  // phone pads connected
    std::uint8_t music = 255;  // the music override; 255 none
};

// What a page shows besides its rows, for the key its rebuild is decided by:
// the page table's key writers read it.
struct PageKeyInput {
    const engine::World* world = nullptr;
    const MenuState* state = nullptr;
    const session::LocalSetup* setup = nullptr;  // the set-up shown
    std::uint32_t crates = 0;                    // the largest crate count known
    std::string_view skin;                       // the player's skin, "" for none
};
void home_key(std::string& out, const PageKeyInput& in);
void players_key(std::string& out, const PageKeyInput& in);
void rules_key(std::string& out, const PageKeyInput& in);
void new_match_key(std::string& out, const PageKeyInput& in);
void clan_key(std::string& out, const PageKeyInput& in);
void options_key(std::string& out, const PageKeyInput& in);
void sound_test_key(std::string& out, const PageKeyInput& in);
void controls_key(std::string& out, const PageKeyInput& in);

// One row's text as the change key compares it: "label" or "label: value".
std::string row_key_text(const MenuRowText& text);

// The panel's ease-in `secs` after a page opened (0.18 s).
struct PanelEase {
    float translation_y = 0;
    float scale = 1;
    friend bool operator==(const PanelEase&, const PanelEase&) = default;
};
inline constexpr float kPanelEaseSecs = 0.18f;
PanelEase panel_ease(float secs);

// The page's status line by its row of the page table: the connection's on
// Home, the players, the room and the friends page; none elsewhere or
// without the online client.
std::optional<StatusLine> page_status(const engine::World& world, const MenuState& state, Lang lang);
// The status column of the pages that show the outcome of the player's
// last request (the shop's, the clan's and the trophy road's), and nothing
// of the link.
std::optional<StatusLine> online_outcome_status(const engine::World& world, MenuPage page, Lang lang);

}  // namespace kestrova::client::menu
