#pragma once
// The Mine Journal's rules: a chapter's title by its story, how many rows a
// page shows, and the rows the window shows around the selection.

#include <cstddef>
#include <string>
#include <string_view>

#include "client/texts.hpp"

namespace kestrova::client::campaign_menu {

// The chapter's title; the fool's-gold ending disguised as the Golden Heart
// until the false heart is known; "???" for a story the journal does not know.
const std::string& chapter_title(Lang lang, std::string_view story, bool heart_known);

// Rows [first, last) of `count`, the selection clamped into the list.
struct JournalWindow {
    std::size_t selected = 0, first = 0, last = 0;
    friend bool operator==(const JournalWindow&, const JournalWindow&) = default;
};
JournalWindow journal_window(std::size_t count, std::size_t selected, std::size_t rows = 6);

// Rows a page shows on a canvas of this size (logical pixels): six, or on a
// screen taller than it is wide as many as fit above the footer, so a phone
// held upright is not left half bare stone.
std::size_t journal_rows(float width, float height, bool touch);

}  // namespace kestrova::client::campaign_menu
