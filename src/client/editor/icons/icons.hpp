#pragma once
// The editor's pictograms as images, looked up by icon number and tinted by
// whoever shows them. Drawn once at start-up; nothing changes them after.

#include <array>
#include <cstdint>
#include <optional>

#include "client/assets/icon_shapes.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor::icons {

// Resource: the 45 images, by icon number.
struct Icons {
    std::array<engine::render::ImageId, kIconCount> images{};
};

// The image of `icon`; none from 45 on.
std::optional<engine::render::ImageId> icon_image(const Icons& icons, std::uint8_t icon);

// Draws the 45 icons into the renderer's store (clamped, linear sampling).
Icons build_editor_icons(const engine::World& world);

}  // namespace kestrova::client::editor::icons
