#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/app/query.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_internal.hpp"

namespace kestrova::engine::ui {

namespace {

// What the layout depends on. A change to any of these (or one of them
// going away) lays the tree out again; otherwise the last layout stands.
template <typename... T>
struct Inputs {
    static constexpr size_t count = sizeof...(T);
    static bool any_changed(World& world) {
        bool changed = false;
        ((changed = changed || any_changed_of<T>(world)), ...);
        return changed;
    }
    static std::array<size_t, count> sizes(World& world) {
        return {storage_size<T>(world)...};
    }

private:
    template <typename C>
    static bool any_changed_of(World& world) {
        bool found = false;
        world.query<Changed<C>>().each([&](Entity) { found = true; });
        return found;
    }
    template <typename C>
    static size_t storage_size(World& world) {
        const Storage* s = world.find_storage(type_id<C>());
        return s ? s->size() : 0;
    }
};
using LayoutInputs = Inputs<Node, text::Text, text::TextSpan, text::TextFont, text::TextLayoutSettings, ScrollPosition,
                            render::Visibility, UiTransform, ZIndex, GlobalZIndex, Children, ChildOf>;

// Each image node's own size as the last layout measured it, by entity.
using ImageSizes = std::vector<std::pair<Entity, Size>>;

struct LastLayout {
    bool done = false;
    float width = 0, height = 0, scale = 0;
    std::array<size_t, LayoutInputs::count> sizes{};
    size_t image_count = 0;
    ImageSizes images;  // sorted by entity
};

ImageSizes image_sizes(World& world) {
    ImageSizes out;
    world.query<const ImageNode>().each([&](Entity e, const ImageNode& img) { out.emplace_back(e, detail::image_size(world, img)); });
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// An image's picture changes every frame of an animation and an atlas page
// arriving gives its cells their place, but a layout reads only the
// picture's own size: a new picture of the same size (or a new page that
// keeps its cells' sizes) leaves the boxes as they are.
bool image_sizes_changed(World& world, const LastLayout& last) {
    const auto differs = [&](Entity e, const ImageNode& img) {
        const auto at = std::lower_bound(last.images.begin(), last.images.end(), e,
                                         [](const auto& kept, Entity x) { return kept.first < x; });
        return at == last.images.end() || at->first != e || !(at->second == detail::image_size(world, img));
    };
    bool changed = false;
    if (world.resource_changed<render::AtlasLayouts>())
        world.query<const ImageNode>().each([&](Entity e, const ImageNode& img) { changed = changed || differs(e, img); });
    else
        world.query<const ImageNode, Changed<ImageNode>>().each(
            [&](Entity e, const ImageNode& img) { changed = changed || differs(e, img); });
    return changed;
}

// Glyphs a frame rasterised ahead: about 0.1 ms.
constexpr size_t kAheadGlyphsAFrame = 12;

void rasterise_ahead(World& world) {
    const auto* ahead = world.get_resource<text::AheadCharacters>();
    if (!ahead || ahead->chars.empty()) return;
    auto fonts = world.get_resource_mut<text::Fonts>();
    // The glyphs' sizes and places stay what measuring would make them.
    if (fonts) fonts.bypass_change_detection().rasterise_ahead(ahead->chars, kAheadGlyphsAFrame);
}

// Idle frames cost a few scans and no layout, so a still page never
// re-lays out; they rasterise ahead what a page opened next may show.
void layout_when_changed(World& world) {
    LastLayout& last = world.local<LastLayout>();
    float w = 0, h = 0, scale = 0;
    detail::view_of(world, w, h, scale);
    const auto sizes = LayoutInputs::sizes(world);
    const Storage* images = world.find_storage(type_id<ImageNode>());
    const size_t image_count = images ? images->size() : 0;
    const bool needed = !last.done || w != last.width || h != last.height || scale != last.scale ||
                        sizes != last.sizes || image_count != last.image_count ||
                        world.resource_changed<text::Fonts>() || LayoutInputs::any_changed(world) ||
                        image_sizes_changed(world, last);
    if (!needed) {
        rasterise_ahead(world);
        return;
    }
    ui_layout(world);
    last = {true, w, h, scale, sizes, image_count, image_sizes(world)};
}

}  // namespace

void plugin(App& app) {
    app.init_resource<UiScale>();
    app.init_resource<text::Fonts>();
    app.init_resource<detail::UiFrame>();
    // After the input pump (registered earlier by the window plugin): the
    // pointers are picked against what the last frame showed.
    app.add_systems(PreUpdate, ui_pointers);
    app.add_systems(PostUpdate, chain(layout_when_changed, ui_draw));
}

}  // namespace kestrova::engine::ui
