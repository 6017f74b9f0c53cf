#pragma once
// Placement and visibility in the 2D world (x right, y up, z orders drawing:
// larger z in front). `Transform` is what systems write; `GlobalTransform`
// and `InheritedVisibility` are derived from it and the parents by
// `propagate_transforms`, which the render plugin runs in PostUpdate.

#include <cmath>

#include "engine/app/world.hpp"

namespace kestrova::engine::render {

struct Transform {
    float translation[3] = {0, 0, 0};
    float rotation = 0.0f;  // radians, counter-clockwise about z
    float scale[3] = {1, 1, 1};

    static Transform from_xyz(float x, float y, float z) {
        Transform t;
        t.translation[0] = x;
        t.translation[1] = y;
        t.translation[2] = z;
        return t;
    }
    friend bool operator==(const Transform&, const Transform&) = default;
};

// World placement: local (x, y, z) lands at
// (x_axis * x + y_axis * y + translation.xy, translation.z + z_scale * z).
struct GlobalTransform {
    float x_axis[2] = {1, 0};
    float y_axis[2] = {0, 1};
    float translation[3] = {0, 0, 0};
    float z_scale = 1.0f;

    static GlobalTransform from(const Transform& t);
    GlobalTransform operator*(const GlobalTransform& child) const;
    friend bool operator==(const GlobalTransform&, const GlobalTransform&) = default;
};

enum class Visibility : uint8_t {
    Inherited,  // as the parent (visible without one)
    Hidden,
    Visible,    // visible whatever the parent
};

struct InheritedVisibility {
    bool visible = true;
    friend bool operator==(InheritedVisibility, InheritedVisibility) = default;
};

// The set propagate_transforms runs in (PostUpdate). Systems of PostUpdate
// that move things order themselves `.before(TransformSystems::Propagate)`.
enum class TransformSystems : uint8_t { Propagate };

// Keeps GlobalTransform and InheritedVisibility of every entity with a
// Transform up to date, parents before children; writes only what changed.
// Between runs it places again only the subtrees under what was written
// since (a Transform, a Visibility, a parent); on its first run, and after
// one of those or of its own components was removed, it places everything.
void propagate_transforms(World& world);

}  // namespace kestrova::engine::render
