#pragma once
// The atlas pages as the art generator drew them and the program carries
// them, decoded once for a whole test program, and a sprite's cell on them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client/assets/assets.hpp"
#include "client/assets/page_defs.hpp"
#include "client/assets/page_rects.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/gpu/renderer.hpp"

namespace kestrova::client {

struct DrawnCell {
    const engine::gpu::Pixels& page;
    assets::PageRect rect{};
    std::array<std::uint8_t, 4> at(std::uint32_t x, std::uint32_t y) const {
        return page.at(rect.x + x, rect.y + y);
    }
};

inline const engine::gpu::Pixels& drawn_page(std::size_t page) {
    static std::vector<engine::gpu::Pixels> pages(assets::PAGE_COUNT);
    if (pages[page].width == 0) {
        auto decoded = engine::gpu::decode_png(assets::embedded_page_bytes(assets::PAGE_SPECS[page].name));
        EXPECT_TRUE(decoded.has_value()) << page;
        if (decoded.has_value()) pages[page] = std::move(decoded.value());
    }
    return pages[page];
}

inline DrawnCell drawn_cell(sprites::SpriteId id) {
    const sprites::SpriteEntry e = sprites::resolve_sprite(id);
    return {drawn_page(e.page), assets::page_rects(e.page)[e.index]};
}

}  // namespace kestrova::client
