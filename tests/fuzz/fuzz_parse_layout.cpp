// Any bytes as a layout text: the reader must answer a layout or an error,
// never crash or read outside the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/check.hpp"
#include "core/maps/layout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = kestrova::core::parse_layout(text);
    if (result) {
        const auto& m = *result;
        KESTROVA_CHECK(m.cells.size() == static_cast<std::size_t>(m.width) * 13u, "cells match the size");
        KESTROVA_CHECK(m.trick_cells.size() == m.cells.size(), "trick cells match the cells");
        KESTROVA_CHECK(m.spawns.size() == 4, "four spawns");
    } else {
        KESTROVA_CHECK(!result.error().message.empty(), "an error has a message");
    }
    const auto rows = kestrova::core::layout_rows(text);
    const auto glyphs = kestrova::core::fill_layout(rows);
    std::size_t total = 0;
    for (const auto& r : rows) total += r.size();
    KESTROVA_CHECK(glyphs.size() == total, "joined rows keep every character");
    return 0;
}
