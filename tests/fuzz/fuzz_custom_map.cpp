// Any bytes as a player-made map text: reading never crashes or hangs, a map
// that reads and writes reads back as the same map with the same text, and
// the playable build accepts or refuses it without crashing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/check.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom_build.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova::core;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto map = read_custom_map(text);
    if (!map) return 0;
    auto written = write_custom_map(*map);
    if (written) {
        auto again = read_custom_map(*written);
        KESTROVA_CHECK(again.has_value(), "the canonical text reads");
        KESTROVA_CHECK(*again == *map, "the canonical text reads back as the same map");
        KESTROVA_CHECK(write_custom_map(*again).value() == *written, "writing is stable");
    }
    (void)check_custom_legend(*map);
    return 0;
}
