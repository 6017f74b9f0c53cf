// The map pictures as PNG files, for looking at beside screenshots of the
// same arenas in play: written only when KESTROVA_RENDER_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/arena_picture.hpp"
#include "client/map_thumb.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/registry.hpp"
#include "engine/gpu/renderer.hpp"

namespace pictures = kestrova::client::arena_picture;
namespace thumb = kestrova::client::map_thumb;
namespace core = kestrova::core;
namespace gpu = kestrova::engine::gpu;

// An assertion inside the two lambdas returns only from the lambda, so a picture that can't be
// written is recorded as a failure while the ones after it are still painted and saved.
TEST(PictureShots, PreviewsAndThumbnails) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    // One store serves every preview below, so the art it has gathered by the end is what the size
    // printed last adds up.
    pictures::ArenaPictures store;
    const auto shoot = [&](const pictures::PreviewRequest& q, const std::string& name) {
        const gpu::Pixels px = pictures::paint_picture(store, q);
        ASSERT_TRUE(gpu::write_png((dir / ("preview-" + name + ".png")).string(), px)) << name;
    };
    for (int t = 0; t < core::kTrickCount; ++t)
        for (std::uint8_t light = 0; light < 3; ++light) {
            pictures::PreviewRequest q;
            q.map = core::map_choice::Fixed{static_cast<core::Trick>(t)};
            q.lighting = light;
            q.humans = 1;
            q.bots = 3;
            // Only trick 1 asks for a skin; the others leave the field empty, so both kinds of
            // request are painted.
            q.skin = t == 1 ? std::optional<std::uint32_t>(5) : std::nullopt;
            shoot(q, std::string(core::trick_name(static_cast<core::Trick>(t))) + "-" + std::to_string(light));
        }
    pictures::PreviewRequest random;
    random.map = core::map_choice::Random{};
    random.lighting = 2;
    random.bots = 3;
    shoot(random, "random");
    pictures::PreviewRequest br;
    br.mode = core::Mode::BattleRoyale;
    br.lighting = 2;
    br.humans = 0;
    br.bots = 8;
    br.team_size = 2;
    shoot(br, "battle-royale");

    // The result is tested before it is dereferenced, then moved into the registry. From there on
    // only the returned reference is used: its id names the map in the request, and its layout and
    // theme feed the thumbnail.
    auto def = core::check_custom_legend(core::sample_listing_map(3));
    ASSERT_TRUE(def);
    const core::MapDef& kept = core::register_map(std::move(*def));
    pictures::PreviewRequest custom;
    custom.map = core::map_choice::Custom{kept.id};
    custom.lighting = 2;
    custom.humans = 1;
    custom.bots = 3;
    shoot(custom, "custom");

    const auto thumbnail = [&](const core::MapLayout& layout, std::uint8_t theme, const std::string& name) {
        // A cell is three pixels wide and high, so the size follows the layout. A 15 x 13 map
        // gives 45 x 39, the same size as the random thumbnail below.
        const gpu::Pixels px{static_cast<std::uint32_t>(3 * layout.width), static_cast<std::uint32_t>(3 * layout.height),
                             thumb::map_thumbnail_pixels(layout, theme)};
        ASSERT_TRUE(gpu::write_png((dir / ("thumb-" + name + ".png")).string(), px)) << name;
    };
    // The theme is the trick number less one in eight bits, so trick 0 wraps round to 255 and
    // trick 1 gets theme 0.
    for (std::uint8_t t = 0; t < core::kTrickCount; ++t)
        thumbnail(core::builtin_trick_layout(t), static_cast<std::uint8_t>(t - 1),
                  std::string(core::trick_name(static_cast<core::Trick>(t))));
    thumbnail(kept.layout, kept.map.theme, "custom");
    ASSERT_TRUE(gpu::write_png((dir / "thumb-random.png").string(), gpu::Pixels{45, 39, thumb::random_map_pixels()}));
    std::printf("painter pages and cave: %.1f MiB\n", static_cast<double>(pictures::art_bytes(store)) / 1048576.0);
}
