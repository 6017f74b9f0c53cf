/*
 * Edits the choices in the publish form and finds the first reason a document cannot be published.
 * Tags are a 16-bit mask with one bit for each index; build_publish_sheet reads that mask and the
 * blocker when it draws the sheet.
 */
#include "client/editor/publish.hpp"

#include <algorithm>
#include <bit>

namespace kestrova::client::editor {

namespace {

constexpr int kMaxTags = 3;
constexpr std::size_t kShortestName = 3;
constexpr std::size_t kLongestName = 32;

}  // namespace

void set_publish_difficulty(dialog::Publish& form, std::uint8_t difficulty) {
    form.difficulty = form.difficulty == difficulty ? 0 : difficulty;
}

int chosen_tag_count(std::uint16_t tags) { return std::popcount(tags); }

void toggle_publish_tag(dialog::Publish& form, std::uint64_t index) {
    // The cap keeps the shift within the mask: an index of 20 acts on bit 15.
    const auto bit = static_cast<std::uint16_t>(1u << std::min<std::uint64_t>(index, 15));
    if (form.tags & bit) form.tags = static_cast<std::uint16_t>(form.tags & ~bit);
    else if (chosen_tag_count(form.tags) < kMaxTags) form.tags = static_cast<std::uint16_t>(form.tags | bit);
}

// Skips continuation bytes, which have the form 10xxxxxx: "Fácil" is 6 bytes long but counts 5.
std::size_t scalar_count(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<text_lookup::CommunityText> publish_blocker(const EditorDoc& doc) {
    using text_lookup::CommunityText;
    if (doc.error_count != 0) return CommunityText::FixBeforePublishing;
    const std::size_t name = scalar_count(doc.name);
    if (name < kShortestName || name > kLongestName) return CommunityText::NameLength;
    if (doc.map.kind == core::MapKind::Desafio) {
        // Only a Challenge map needs a tape, and it is asked about last, once the errors and the
        // name are in order.
        if (doc.tape_state == 0) return CommunityText::ChallengeNeedsTape;
        if (doc.tape_state == 2) return CommunityText::ChallengeChanged;
    }
    return std::nullopt;
}

}  // namespace kestrova::client::editor
