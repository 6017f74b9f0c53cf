#pragma once
// Keeping the selected row of a long page in view: the common rule and the
// rules of the options pages and the sound test, on the same geometry that
// their builders draw with.

#include <cstddef>
#include <vector>

#include "client/menu/entries.hpp"
#include "client/menu/layout.hpp"
#include "client/menu/sound_names.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::menu {

// The offset that shows the extent [top, bottom] (content coordinates) in a
// view `view` high with margin `margin`; a row that does not fit shows its
// top. Never negative.
float keep_in_view(float offset, float top, float bottom, float view, float margin = 4);

// A section of the options pages: its id (the Section entry's number: 0
// game, 1 audio, 2 video, 3 online) and the entry indices of its rows.
struct OptionSection {
    std::uint8_t id = 0;
    std::vector<std::size_t> rows;
    friend bool operator==(const OptionSection&, const OptionSection&) = default;
};
// Each Section entry opens a section of the rows up to the next one.
std::vector<OptionSection> option_sections(const std::vector<MenuEntry>& entries);

float scroll_to_option_row(const GridLayout& layout, const std::vector<OptionSection>& sections,
                           std::size_t selected, float offset);

// The sound test lists sounds 0..26 and 27..159 as two titled tile sections.
inline constexpr std::size_t kSoundTestFirstSection = kMusicTrackCount;
inline constexpr std::size_t kSoundTestCount = kSoundNameCount;
float scroll_to_sound_tile(const GridLayout& layout, std::size_t selected, float offset);

// What the keep-in-view dispatch reads of the page being built.
struct KeepInViewInput {
    MenuPage page = MenuPage::Home;
    const std::vector<MenuEntry>* entries = nullptr;
    std::size_t selected = 0;
    float width = 0, height = 0;
    bool touch = false;
    float row_height = 0, row_gap = 0, body_height = 0;  // of the page's ListStyle
    bool clan_loaded = false;                            // the own clan state holds a clan
    const ExtraPages* extra = nullptr;
    float clan_view = 0;                                 // the members card's view as laid out; 0 unknown
    // The world the page is laid out in, for the rules that read what it
    // laid out; none in tests of the rules alone.
    engine::World* world = nullptr;
};
// Serves a pending request: the flag is cleared and the offset moved by the
// page's rule. A page without one (its screen scrolls itself, or nothing
// does) keeps the offset.
void serve_keep_in_view(const KeepInViewInput& in, float& offset, bool& follow_selection);

// The menu's own rules for the page table: the standard list by rows (on
// the glass only; the other inputs' list keeps its window), the options
// grid and the sound test's tiles.
float scroll_touch_rows(const KeepInViewInput& in, float offset);
float scroll_option_grid(const KeepInViewInput& in, float offset);
float scroll_sound_grid(const KeepInViewInput& in, float offset);

}  // namespace kestrova::client::menu
