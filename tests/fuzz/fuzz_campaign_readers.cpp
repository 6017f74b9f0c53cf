// Any bytes to every campaign content reader, the first byte choosing which:
// reading never crashes, hangs or grows without bound, and a failure always
// has a message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/check.hpp"
#include "core/campaign/moves/move_def.hpp"
#include "core/campaign/read/arena_file.hpp"
#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/read/enemy_file.hpp"
#include "core/campaign/read/level_file.hpp"

namespace {

using namespace kestrova::core;

// Takes a result of any value type, as long as its error has a message; a success passes
// unchecked.
template <typename R>
void expect_message(const R& result) {
    if (!result) KESTROVA_CHECK(!result.error().message.empty(), "a failed read says why");
}

// The readers of one TOML value, fed the document's root and its first entry.
template <typename F>
void on_values(std::string_view text, F&& reader) {
    // Text that does not parse ends here, once its error has been checked, since the readers need
    // a parsed value.
    auto doc = parse_toml(text);
    expect_message(doc);
    if (!doc) return;
    expect_message(reader(*doc));
    // The first entry's value gives the reader something other than the root table: for the text
    // "a = 1" it gets the bare number 1. An empty document has no front entry to take.
    if (!doc->entries.empty()) expect_message(reader(doc->entries.front().value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With size 0 there is no selector byte to read, and size - 1 below would wrap around. The cap
    // counts the selector, so a reader gets at most 65535 bytes.
    if (size == 0 || size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder is 0 to 15: a first byte of 21 gives 5, the floor reader. Renumbering the
    // cases changes which reader a saved input reaches.
    switch (data[0] % 16) {
        case 0:
            expect_message(read_campaign_file(text));
            break;
        case 1:
            expect_message(read_level_file(text));
            break;
        case 2:
            expect_message(read_enemy_defs(text));
            break;
        case 3:
            expect_message(read_arena_file(text));
            break;
        case 4:
            expect_message(read_move_library(text));
            break;
        // From here to case 14 the readers take a parsed value instead of text, so on_values
        // parses first.
        case 5:
            on_values(text, read_floor_file);
            break;
        case 6:
            on_values(text, read_actor_file);
            break;
        case 7:
            on_values(text, read_fixed_item_file);
            break;
        case 8:
            on_values(text, read_wave_file);
            break;
        case 9:
            on_values(text, read_objective_file);
            break;
        case 10:
            on_values(text, read_names);
            break;
        case 11:
            on_values(text, read_enemy_def);
            break;
        case 12:
            on_values(text, read_stage_def);
            break;
        case 13:
            on_values(text, read_module_file);
            break;
        case 14:
            on_values(text, read_move_def);
            break;
        // Only remainder 15 lands here. The text is used twice: parsed, to try each entry's value
        // as a move tag, then raw, as the name given to four lookups that run whether or not it
        // parsed.
        default: {
            auto doc = parse_toml(text);
            if (doc)
                for (const TomlEntry& entry : doc->entries) {
                    auto tag = read_move_tag(entry.value);
                    expect_message(tag);
                }
            expect_message(move_kind_from_str(text));
            expect_message(boss_brain_from_str(text));
            expect_message(weak_point_from_str(text));
            expect_message(enemy_brain_from_str(text));
        }
    }
    return 0;
}
