#include "engine/render/transform.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/app/hierarchy.hpp"
#include "engine/app/query.hpp"

namespace kestrova::engine::render {

GlobalTransform GlobalTransform::from(const Transform& t) {
    const float c = std::cos(t.rotation), s = std::sin(t.rotation);
    GlobalTransform g;
    g.x_axis[0] = c * t.scale[0];
    g.x_axis[1] = s * t.scale[0];
    g.y_axis[0] = -s * t.scale[1];
    g.y_axis[1] = c * t.scale[1];
    g.translation[0] = t.translation[0];
    g.translation[1] = t.translation[1];
    g.translation[2] = t.translation[2];
    g.z_scale = t.scale[2];
    return g;
}

GlobalTransform GlobalTransform::operator*(const GlobalTransform& c) const {
    GlobalTransform g;
    g.x_axis[0] = x_axis[0] * c.x_axis[0] + y_axis[0] * c.x_axis[1];
    g.x_axis[1] = x_axis[1] * c.x_axis[0] + y_axis[1] * c.x_axis[1];
    g.y_axis[0] = x_axis[0] * c.y_axis[0] + y_axis[0] * c.y_axis[1];
    g.y_axis[1] = x_axis[1] * c.y_axis[0] + y_axis[1] * c.y_axis[1];
    g.translation[0] = x_axis[0] * c.translation[0] + y_axis[0] * c.translation[1] + translation[0];
    g.translation[1] = x_axis[1] * c.translation[0] + y_axis[1] * c.translation[1] + translation[1];
    g.translation[2] = translation[2] + z_scale * c.translation[2];
    g.z_scale = z_scale * c.z_scale;
    return g;
}

namespace {

struct Pending {
    Entity entity;
    GlobalTransform parent;
    bool parent_visible;
};

bool shown(const Visibility* v, bool parent_visible) {
    return !v || *v == Visibility::Inherited ? parent_visible : *v == Visibility::Visible;
}

// The inputs of the placement a removal can change without a change tick.
constexpr std::size_t kWatched = 5;
using Removals = std::array<std::uint64_t, kWatched>;

Removals removals_of(const World& world) {
    const TypeId types[kWatched] = {type_id<Transform>(), type_id<Visibility>(), type_id<ChildOf>(),
                                    type_id<GlobalTransform>(), type_id<InheritedVisibility>()};
    Removals out{};
    for (std::size_t i = 0; i < kWatched; ++i)
        if (const Storage* s = world.find_storage(types[i])) out[i] = s->removals();
    return out;
}

// What propagation keeps between its runs. Scratch lists stay allocated, so
// the steady state allocates nothing.
struct Propagation {
    bool primed = false;  // a whole pass has run: every placement is up to date
    Removals removals{};
    // By entity index: the pass that found the entity moved (or shown, hidden,
    // given a parent, placed for the first time).
    std::vector<std::uint32_t> marks;
    std::uint32_t pass = 0;
    std::vector<Entity> moved, missing, above;
    std::vector<Pending> work;
};

// Places each pending entity and, depth first, everything under it; writes
// only what changed. An entity without a Transform hands its parent's
// placement down unchanged and is itself left alone.
void place_subtrees(World& world, std::vector<Pending>& work) {
    while (!work.empty()) {
        const Pending p = work.back();
        work.pop_back();
        const Transform* t = world.get<Transform>(p.entity);
        GlobalTransform g = p.parent;
        if (t) g = p.parent * GlobalTransform::from(*t);
        const bool visible = shown(world.get<Visibility>(p.entity), p.parent_visible);
        if (t) {
            if (auto slot = world.get_mut<GlobalTransform>(p.entity)) slot.set_if_neq(g);
            if (auto slot = world.get_mut<InheritedVisibility>(p.entity)) slot.set_if_neq(InheritedVisibility{visible});
        }
        const auto& children = world.children_of(p.entity);
        for (auto it = children.rbegin(); it != children.rend(); ++it) work.push_back({*it, g, visible});
    }
}

void propagate_all(World& world, Propagation& state) {
    // Components are added outside the walks: a query may not see its own
    // types change shape.
    auto& missing = state.missing;
    missing.clear();
    world.query<const Transform, Without<GlobalTransform>>().each([&](Entity e, const Transform&) { missing.push_back(e); });
    for (Entity e : missing) world.insert(e, GlobalTransform{});
    missing.clear();
    world.query<const Transform, Without<InheritedVisibility>>().each([&](Entity e, const Transform&) { missing.push_back(e); });
    for (Entity e : missing) world.insert(e, InheritedVisibility{});

    auto& roots = state.work;
    roots.clear();
    world.query<const Transform, Without<ChildOf>>().each([&](Entity e, const Transform&) {
        roots.push_back({e, GlobalTransform{}, true});
    });
    // Roots in query order, each subtree depth first; parents are always
    // computed before their children.
    std::reverse(roots.begin(), roots.end());
    place_subtrees(world, roots);
}

// Gathers the entities whose placement inputs were written since this
// system last ran.
void gather_moved(World& world, Propagation& state) {
    if (++state.pass == 0) {
        std::fill(state.marks.begin(), state.marks.end(), 0u);
        state.pass = 1;
    }
    state.moved.clear();
    const auto note = [&](Entity e) {
        if (state.marks.size() <= e.index) state.marks.resize(std::size_t(e.index) + 1, 0u);
        if (state.marks[e.index] == state.pass) return;
        state.marks[e.index] = state.pass;
        state.moved.push_back(e);
    };
    // A scan of each input's change ticks, not of the entities: a still
    // scene costs a compare per component.
    for (const TypeId t : {type_id<Transform>(), type_id<Visibility>(), type_id<ChildOf>()}) {
        Storage* s = world.find_storage(t);
        if (!s) continue;
        const Entity* dense = s->dense_data();
        const Tick* changed = s->changed_data();
        for (std::size_t i = 0, n = s->size(); i < n; ++i)
            if (world.tick_newer(changed[i])) note(dense[i]);
    }
    // A new Transform (added is a change) gets its derived components.
    auto& missing = state.missing;
    missing.clear();
    for (Entity e : state.moved)
        if (world.has<Transform>(e) && (!world.has<GlobalTransform>(e) || !world.has<InheritedVisibility>(e)))
            missing.push_back(e);
    for (Entity e : missing) {
        if (!world.has<GlobalTransform>(e)) world.insert(e, GlobalTransform{});
        if (!world.has<InheritedVisibility>(e)) world.insert(e, InheritedVisibility{});
    }
}

// Places again the subtrees of the moved entities, each from its parent's
// placement as it stands. A moved entity under another moved one is placed
// with that one's subtree; one under a root without a Transform is never
// placed, as in a whole pass. Returns false when a placed ancestor lacks its
// placement, which no run leaves so: then everything is placed again.
bool place_moved(World& world, Propagation& state) {
    auto& above = state.above;
    auto& work = state.work;
    const auto marked = [&](Entity e) { return e.index < state.marks.size() && state.marks[e.index] == state.pass; };
    for (Entity e : state.moved) {
        if (!world.alive(e)) continue;
        above.clear();
        bool covered = false;
        for (Entity up = world.parent_of(e); !up.is_null(); up = world.parent_of(up)) {
            if (marked(up)) {
                covered = true;
                break;
            }
            above.push_back(up);
        }
        if (covered) continue;
        if (!world.has<Transform>(above.empty() ? e : above.back())) continue;
        GlobalTransform g;
        bool visible = true;
        // The nearest placed ancestor's placement, handed down through the
        // ancestors without a Transform under it, whose visibility counts.
        std::size_t placed = 0;
        while (placed < above.size() && !world.has<Transform>(above[placed])) ++placed;
        if (placed < above.size()) {
            const GlobalTransform* pg = world.get<GlobalTransform>(above[placed]);
            const InheritedVisibility* pv = world.get<InheritedVisibility>(above[placed]);
            if (!pg || !pv) return false;
            g = *pg;
            visible = pv->visible;
        }
        for (std::size_t k = placed; k-- > 0;) visible = shown(world.get<Visibility>(above[k]), visible);
        work.clear();
        work.push_back({e, g, visible});
        place_subtrees(world, work);
    }
    return true;
}

}  // namespace

void propagate_transforms(World& world) {
    Propagation& state = world.local<Propagation>();
    // A removal leaves no change tick to find: then, and on the first run,
    // everything is placed again.
    const Removals removals = removals_of(world);
    if (state.primed && removals == state.removals) {
        gather_moved(world, state);
        if (place_moved(world, state)) return;
    }
    propagate_all(world, state);
    state.primed = true;
    state.removals = removals_of(world);
}

}  // namespace kestrova::engine::render
