#pragma once
// Parent and child links. Both sides are kept by `World::set_parent` and
// `World::remove_parent`; inserting or removing `ChildOf` goes through them too,
// so the two sides never disagree.

#include <vector>

#include "engine/app/entity.hpp"

namespace kestrova::engine {

struct ChildOf {
    Entity parent;
    friend bool operator==(const ChildOf&, const ChildOf&) = default;
};

// In the order the children were attached.
struct Children {
    std::vector<Entity> list;
    friend bool operator==(const Children&, const Children&) = default;
};

}  // namespace kestrova::engine
