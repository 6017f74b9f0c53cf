#pragma once
// The publish form's choices and what still keeps the open map from being
// published. Sending it is the community's.

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/editor/editor.hpp"
#include "client/text_lookup.hpp"

namespace kestrova::client::editor {

// The suggested difficulty; giving the chosen one again clears it.
void set_publish_difficulty(dialog::Publish& form, std::uint8_t difficulty);
// Toggles tag `index` (read as at most 15); a fourth tag is not taken.
void toggle_publish_tag(dialog::Publish& form, std::uint64_t index);
int chosen_tag_count(std::uint16_t tags);

// Unicode scalar values of a UTF-8 text.
std::size_t scalar_count(std::string_view text);
// The first thing that blocks publishing the document, as the community text
// that tells it (errors, the name's length, no winning tape, a stale tape),
// or none.
std::optional<text_lookup::CommunityText> publish_blocker(const EditorDoc& doc);

}  // namespace kestrova::client::editor
