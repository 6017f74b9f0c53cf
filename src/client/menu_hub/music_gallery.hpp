#pragma once
// The sound test page: a now-playing strip over one scrolling list of every
// music track and sound effect, one button each. Confirming a button plays
// it through the menu's entry action; the page keeps no state of its own and
// follows the music override each time the menu rebuilds it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/texts.hpp"

namespace kestrova::engine {
class ChildSpawner;
class World;
}
namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::menu_hub {

// The button's text: a track's name after its "Music: " prefix, first letter
// upper-cased; a sound's label as it is. Indices above 159 read as 159.
std::string track_label(Lang lang, std::uint64_t index);

// What the page is drawn from, in UI pixels (y down).
struct GalleryPage {
    Lang lang = Lang::En;
    std::uint8_t music = 255;  // the music override; 255 none
    const assets::GameAssets* assets = nullptr;
    float left = 0, width = 0, top = 0, bottom = 0;
    float button_width = 0, button_height = 0;
    bool large = false;  // the touch layout's larger rows and texts
    float scroll = 0;
    const std::vector<menu::MenuEntry>* entries = nullptr;
    std::size_t selected = 0;
    bool focus = true;
};
GalleryPage gallery_page(const menu::PageBuild& build);

// The strip's height: 24 with large rows, else 20.
float gallery_strip_height(bool large);

void build_music_gallery(engine::ChildSpawner& parent, const GalleryPage& page);

// When only the selection moved, from `was` to `page.selected`: gives the
// two buttons of the page already built the looks a rebuild would give them,
// and the list the scroll that keeps the selection in view, instead of
// rebuilding some 650 entities for two buttons. False, touching
// nothing, when the built page is not the one this expects.
bool restyle_gallery_focus(engine::World& world, const GalleryPage& page, std::size_t was);

}  // namespace kestrova::client::menu_hub
