// The items and the gold as the art generator drew them on their page: the
// items must tell apart without their colours, and the gold must be big
// enough to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/assets/drawn_pages.hpp"
#include "client/assets/page_defs.hpp"
#include "client/assets/page_rects.hpp"
#include "client/render/cell_tiles.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/gpu/renderer.hpp"

namespace kestrova::client {
namespace {

// The cell as seen without colour, laid over mid grey, its mean taken off so
// that only shapes and their contrast count, not how light the badge is.
std::vector<double> centred_grey(const DrawnCell& c) {
    std::vector<double> grey;
    for (uint32_t y = 0; y < c.rect.h; ++y)
        for (uint32_t x = 0; x < c.rect.w; ++x) {
            const auto p = c.page.at(c.rect.x + x, c.rect.y + y);
            const double luma = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255, a = p[3] / 255.0;
            grey.push_back(luma * a + 0.5 * (1 - a));
        }
    double mean = 0;
    for (double g : grey) mean += g;
    mean /= double(std::max<size_t>(grey.size(), 1));
    for (double& g : grey) g -= mean;
    return grey;
}

TEST(ItemsArt, EveryItemReadsApartWithoutColour) {
    std::vector<std::vector<double>> greys;
    for (sprites::SpriteId id : render::ITEM_SPRITES) greys.push_back(centred_grey(drawn_cell(id)));
    for (size_t a = 0; a < greys.size(); ++a)
        for (size_t b = a + 1; b < greys.size(); ++b) {
            ASSERT_EQ(greys[a].size(), greys[b].size());
            double diff = 0;
            for (size_t i = 0; i < greys[a].size(); ++i) diff += std::fabs(greys[a][i] - greys[b][i]);
            diff /= double(greys[a].size());
            EXPECT_GT(diff, 0.06) << "items " << render::ITEM_SPRITES[a] << " and " << render::ITEM_SPRITES[b]
                                  << " look alike in grey";
        }
}

TEST(ItemsArt, GoldIsBigEnoughToSee) {
    // Opaque width and height in texels (64 to a cell).
    struct Case {
        sprites::SpriteId id;
        uint32_t at_least;
    };
    for (const Case& c : {Case{88, 26}, Case{89, 36}, Case{90, 40}, Case{91, 40}}) {
        const DrawnCell cell = drawn_cell(c.id);
        uint32_t x0 = cell.rect.w, x1 = 0, y0 = cell.rect.h, y1 = 0;
        for (uint32_t y = 0; y < cell.rect.h; ++y)
            for (uint32_t x = 0; x < cell.rect.w; ++x)
                if (cell.page.at(cell.rect.x + x, cell.rect.y + y)[3] > 200) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        EXPECT_GE(x1 + 1 - std::min(x0, x1 + 1), c.at_least) << c.id;
        EXPECT_GE(y1 + 1 - std::min(y0, y1 + 1), c.at_least * 3 / 4) << c.id;
    }
}

}  // namespace
}  // namespace kestrova::client
