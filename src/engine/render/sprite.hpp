#pragma once
// Sprites: a picture from an image, or a cell of an atlas page, drawn at the
// entity's GlobalTransform; and the atlas layouts that name the cells.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gpu/types.hpp"
#include "engine/render/color.hpp"

namespace kestrova::engine::render {

struct Rect {
    float min[2] = {0, 0};
    float max[2] = {0, 0};
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct AtlasLayoutId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(AtlasLayoutId, AtlasLayoutId) = default;
};

// The cells of an atlas page, in texels from its top-left corner.
struct AtlasLayout {
    gpu::Extent size;
    std::vector<Rect> cells;
};

// Resource: the atlas layouts; ids are positions + 1 and never reused.
struct AtlasLayouts {
    std::vector<AtlasLayout> layouts;
    AtlasLayoutId add(AtlasLayout layout) {
        layouts.push_back(std::move(layout));
        return AtlasLayoutId{uint32_t(layouts.size())};
    }
    const AtlasLayout* get(AtlasLayoutId id) const {
        return id.value > 0 && id.value <= layouts.size() ? &layouts[id.value - 1] : nullptr;
    }
};

struct TextureAtlas {
    AtlasLayoutId layout;
    uint32_t index = 0;
    friend bool operator==(const TextureAtlas&, const TextureAtlas&) = default;
};

// A point in the sprite's own box: (0, 0) centre, (-0.5, -0.5) bottom-left.
struct Anchor {
    float x = 0.0f, y = 0.0f;
    static Anchor center() { return {0.0f, 0.0f}; }
    static Anchor bottom_center() { return {0.0f, -0.5f}; }
    friend bool operator==(Anchor, Anchor) = default;
};

struct Sprite {
    gpu::ImageId image;  // none: a plain rectangle of `color`
    std::optional<TextureAtlas> atlas;
    Color color{1, 1, 1, 1};  // linear; may exceed 1 with Hdr cameras
    bool flip_x = false;
    bool flip_y = false;
    // Size in world units; without it the source rectangle's texels x `scale`.
    std::optional<std::array<float, 2>> custom_size;
    // Source rectangle in texels; with an atlas, relative to the cell's top-left.
    std::optional<Rect> rect;
    float scale = 1.0f;  // world units per texel; not above 0 counts as 1
    // With a custom size: show that many texels from the rectangle's corner
    // instead of stretching.
    bool crop = false;
    Anchor anchor;
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace kestrova::engine::render
