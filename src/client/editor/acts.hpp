#pragma once
// The editor's status notices, the seed of the generated base, and the
// upkeep that re-checks the open map after a pause and stores it as its
// draft after a longer one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/editor/doc.hpp"
#include "client/texts.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor {

struct Editor;

inline constexpr float kNoticeSeconds = 3.5f;
inline constexpr float kRecheckAfter = 0.3f;
inline constexpr float kSaveAfter = 2.0f;

// The notice of a queued code; none for a code that has no notice.
std::optional<std::string> event_notice(EditorEvent event, Lang lang);

// Replaces the notice shown; it stays 3.5 s of real time.
void editor_notice(engine::World& world, std::string text);
// The open document's queued codes become notices, in order.
void flush_editor_events(engine::World& world);

// A decimal unsigned 64-bit number with an optional "+"; none otherwise.
std::optional<std::uint64_t> parse_seed(std::string_view text);
// The SEED switch when valid, else the clock.
std::uint64_t new_seed();

struct UpkeepDue {
    bool recheck = false;
    bool save = false;
};
// Notes a change of the open document's count and tells what is due now.
UpkeepDue upkeep_due(Editor& editor, float now);

}  // namespace kestrova::client::editor
