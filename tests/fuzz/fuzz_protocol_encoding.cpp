// The primitive rules of the wire encoding, through a few nested shapes that
// exercise every reader: the first byte picks the shape.

#include <cstddef>
#include <cstdint>

#include "fuzz_protocol_stable.hpp"

namespace {
using namespace kestrova::protocol;

using Nested =
    std::variant<std::uint16_t, std::int32_t, std::string, std::optional<std::array<std::uint8_t, 4>>>;
using Shape0 = std::vector<Nested>;
using Shape1 = std::map<std::string, std::set<std::uint64_t>>;
using Shape3 = std::vector<std::optional<std::vector<std::int64_t>>>;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            fuzz::check_stable<Shape0>(input);
            break;
        case 1:
            fuzz::check_stable<Shape1>(input);
            break;
        case 2:
            fuzz::check_stable<std::vector<bool>>(input);
            break;
        default:
            fuzz::check_stable<Shape3>(input);
            break;
    }
    return 0;
}
