#pragma once
// The Mine Journal's rules: a chapter's title by its story, and the rows the
// six-row window shows around the selection.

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
JournalWindow journal_window(std::size_t count, std::size_t selected);

}  // namespace kestrova::client::campaign_menu
