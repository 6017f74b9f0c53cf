/*
 * Works out how far a long menu page must scroll so that its selected row shows.
 * serve_keep_in_view takes a pending request and calls the rule that the page table holds for the
 * page. The two grid rules turn the selection into a top and a bottom in content coordinates, and
 * keep_in_view turns that extent into the new offset. Their spacing has to match what is drawn, or
 * the row stops short of the view.
 */
#include "client/menu/scroll.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/menu/extra_pages.hpp"
#include "client/menu/page_table.hpp"
#include "client/menu/row_ops.hpp"

namespace kestrova::client::menu {

float keep_in_view(float offset, float top, float bottom, float view, float margin) {
    const float t = top - offset;
    float next = offset;
    if (t < margin) {
        next = offset + (t - margin);
    } else {
        // A row that fits moves just far enough: with view 80, margin 4 and offset 0, the extent
        // 100..120 gives 120 - 76 = 44.
        const float b = bottom - offset;
        if (b - t + 2 * margin >= view)
            next = offset + (t - margin);
        else if (b > view - margin)
            next = offset + (b - (view - margin));
    }
    // A top of 0 with margin 4 asks for -4, which becomes 0 here.
    return std::max(next, 0.0f);
}

// The rows are indices into entries, so they compare directly with the selection; entries before
// the first Section are dropped.
std::vector<OptionSection> option_sections(const std::vector<MenuEntry>& entries) {
    std::vector<OptionSection> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == EntryKind::Section)
            out.push_back(OptionSection{entries[i].index, {}});
        else if (!out.empty())
            out.back().rows.push_back(i);
    }
    return out;
}

float scroll_to_option_row(const GridLayout& layout, const std::vector<OptionSection>& sections,
                           std::size_t selected, float offset) {
    constexpr float kHeader = 21;
    constexpr float kExtra = 53;  // the video section's resolution picker
    const float pitch = layout.row_height + 3;
    float view = 0, gap = 0;
    bool video_extra = false;
    std::vector<std::vector<std::uint8_t>> columns;
    if (!layout.narrow) {
        // The ids are fixed per column, and each column starts again at y = 0 because both share
        // one offset.
        columns = {{0, 1}, {2, 3}};
        view = layout.touch ? layout.bottom - layout.top : layout.height - 21 - 2 - 31;
        gap = layout.touch ? 4 : 3;
        video_extra = !layout.touch;
    } else {
        columns.emplace_back();
        for (const auto& s : sections) columns.back().push_back(s.id);
        view = layout.bottom - layout.top;
        gap = 4;
        video_extra = !layout.touch;
    }
    for (const auto& column : columns) {
        float y = 0;
        for (const std::uint8_t id : column) {
            const auto section = std::find_if(sections.begin(), sections.end(),
                                              [id](const OptionSection& s) { return s.id == id; });
            if (section == sections.end()) continue;
            const auto at = std::find(section->rows.begin(), section->rows.end(), selected);
            if (at != section->rows.end()) {
                const auto k = static_cast<float>(at - section->rows.begin());
                // The first row takes its section's header into view. With y = 0 and pitch 23, row
                // k = 1 spans 44 to 71.
                const float top = k == 0 ? y : y + kHeader + k * pitch;
                const float bottom = y + kHeader + (k + 1) * pitch + 4;
                return keep_in_view(offset, top, bottom, view, 4);
            }
            // Added only after the row search, so the picker pushes down just the sections below
            // it.
            const float extra = (video_extra && id == 2) ? kExtra : 0;
            y += static_cast<float>(section->rows.size()) * pitch + kHeader + extra + gap;
        }
    }
    return offset;
}

float scroll_to_sound_tile(const GridLayout& layout, std::size_t selected, float offset) {
    // At least one column, since c divides below.
    const std::size_t c = std::max<std::size_t>(layout.columns, 1);
    const float q = layout.tile_height + 3;
    // Stays 0..0 for a selection past the tiles, which brings the page back to its top.
    float top = 0, bottom = 0;
    if (selected < kSoundTestCount) {
        const bool first = selected < kSoundTestFirstSection;
        // With 4 columns and q = 20, the 27 tracks fill 7 rows, so the second section's tiles
        // start at 140 + 30 = 170.
        const float s =
            first ? 15.0f : static_cast<float>((kSoundTestFirstSection + c - 1) / c) * q + 4 + 15 + 11;
        const std::size_t k = first ? selected : selected - kSoundTestFirstSection;
        const float y = s + static_cast<float>(k / c) * q;
        top = k < c ? s - 11 : y;
        bottom = y + layout.tile_height;
    }
    const float view = layout.bottom - layout.top - (layout.touch ? 24.0f : 20.0f) - 4;
    return keep_in_view(offset, top, bottom, view, 4);
}

float scroll_touch_rows(const KeepInViewInput& in, float offset) {
    if (!in.touch) return offset;
    return scroll_to_entry(offset, *in.entries, in.selected, in.row_height, in.row_gap, in.body_height, true);
}

float scroll_option_grid(const KeepInViewInput& in, float offset) {
    return scroll_to_option_row(grid_layout(in.width, in.height, in.touch), option_sections(*in.entries), in.selected,
                                offset);
}

float scroll_sound_grid(const KeepInViewInput& in, float offset) {
    return scroll_to_sound_tile(grid_layout(in.width, in.height, in.touch), in.selected, offset);
}

void serve_keep_in_view(const KeepInViewInput& in, float& offset, bool& follow_selection) {
    if (!follow_selection) return;
    // Cleared before the lookup, so a page without a rule uses up the request too.
    follow_selection = false;
    if (const auto scroll = page_desc(in.page, in.extra).scroll) offset = scroll(in, offset);
}

}  // namespace kestrova::client::menu
