#pragma once
// What the open community level's page shows, as the level browser hands it
// to the hub at each rebuild: the level (none while it loads or after its
// request failed), the failure, the notice of the last thing done to it, and
// the player's relation to it. The hub keeps none of it.

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova::protocol {
struct LevelDetail;
}

namespace kestrova::client::editor::hub {

struct LevelPageState {
    std::string code;
    const protocol::LevelDetail* detail = nullptr;  // owned by the browser, valid for the rebuild
    std::optional<std::string> error;
    std::optional<std::string> notice;
    bool offline = false;    // the shown detail came from this device's cache
    bool signed_in = false;
    bool room_host = false;  // in an online room, as its host
    std::uint8_t panel = 0;  // 0 none, 1 the report reasons, 2 the unpublish confirmation
    bool rate_prompt = false;
    std::uint64_t rate_signature = 0;  // what the rating question shows, when there is one
};

// Everything of the state the page shows, for the hub's rebuild signature.
std::uint64_t level_page_signature(const LevelPageState& state);

}  // namespace kestrova::client::editor::hub
