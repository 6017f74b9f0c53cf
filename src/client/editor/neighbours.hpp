#pragma once
// Stand-ins for records of modules that have not landed; the module that
// lands takes its record over and deletes it here.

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
