#pragma once
// 2D meshes drawn with a material: a fragment stage of the program's own and
// its uniform block and textures (see gpu::MaterialTypeDesc).

#include "engine/gpu/types.hpp"

namespace kestrova::engine::render {

struct Mesh2d {
    gpu::MeshId mesh;
    friend bool operator==(Mesh2d, Mesh2d) = default;
};

struct MeshMaterial2d {
    gpu::MaterialId material;
    friend bool operator==(MeshMaterial2d, MeshMaterial2d) = default;
};

}  // namespace kestrova::engine::render
