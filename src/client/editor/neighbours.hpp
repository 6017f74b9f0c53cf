#pragma once
// What the editor's panels hand the community level browser: the browser
// builds on the editor (later in the plugin order) and takes its commands
// through editor::Hooks, so the command's record lives on this side.

#include <cstdint>

namespace kestrova::client::editor {

// One action of the community level browser (its code and operands).
struct CommunityCommand {
    std::uint8_t code = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::uint64_t id = 0;
    friend bool operator==(const CommunityCommand&, const CommunityCommand&) = default;
};

}  // namespace kestrova::client::editor
