#include <array>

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
        const StorageBase* s = world.find_storage(type_id<C>());
        return s ? s->size() : 0;
    }
};
using LayoutInputs = Inputs<Node, text::Text, text::TextSpan, text::TextFont, text::TextLayoutSettings, ImageNode, ScrollPosition,
                            render::Visibility, UiTransform, ZIndex, GlobalZIndex, Children, ChildOf>;

struct LastLayout {
    bool done = false;
    float width = 0, height = 0, scale = 0;
    std::array<size_t, LayoutInputs::count> sizes{};
};

// Idle frames cost a few scans and no layout, so a still page never
// re-lays out.
void layout_when_changed(World& world) {
    LastLayout& last = world.local<LastLayout>();
    float w = 0, h = 0, scale = 0;
    detail::view_of(world, w, h, scale);
    const auto sizes = LayoutInputs::sizes(world);
    const bool needed = !last.done || w != last.width || h != last.height || scale != last.scale ||
                        sizes != last.sizes || world.resource_changed<text::Fonts>() ||
                        world.resource_changed<render::AtlasLayouts>() || LayoutInputs::any_changed(world);
    if (!needed) return;
    ui_layout(world);
    last = {true, w, h, scale, sizes};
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
