#include "engine/render/transform.hpp"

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

}  // namespace

void propagate_transforms(World& world) {
    // Components are added outside the walks: a query may not see its own
    // types change shape.
    // Scratch lists kept between frames: the steady state allocates nothing.
    thread_local std::vector<Entity> missing;
    thread_local std::vector<Pending> stack, work;
    missing.clear();
    stack.clear();
    work.clear();
    world.query<const Transform, Without<GlobalTransform>>().each([&](Entity e, const Transform&) { missing.push_back(e); });
    for (Entity e : missing) world.insert(e, GlobalTransform{});
    missing.clear();
    world.query<const Transform, Without<InheritedVisibility>>().each([&](Entity e, const Transform&) { missing.push_back(e); });
    for (Entity e : missing) world.insert(e, InheritedVisibility{});

    world.query<const Transform, Without<ChildOf>>().each([&](Entity e, const Transform&) {
        stack.push_back({e, GlobalTransform{}, true});
    });
    // Roots in query order, each subtree depth first; parents are always
    // computed before their children.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) work.push_back(*it);
    while (!work.empty()) {
        const Pending p = work.back();
        work.pop_back();
        const Transform* t = world.get<Transform>(p.entity);
        GlobalTransform g = p.parent;
        if (t) g = p.parent * GlobalTransform::from(*t);
        const Visibility* v = world.get<Visibility>(p.entity);
        const bool visible = !v || *v == Visibility::Inherited ? p.parent_visible : *v == Visibility::Visible;
        if (t) {
            if (auto slot = world.get_mut<GlobalTransform>(p.entity)) slot.set_if_neq(g);
            if (auto slot = world.get_mut<InheritedVisibility>(p.entity)) slot.set_if_neq(InheritedVisibility{visible});
        }
        const auto& children = world.children_of(p.entity);
        for (auto it = children.rbegin(); it != children.rend(); ++it) work.push_back({*it, g, visible});
    }
}

}  // namespace kestrova::engine::render
