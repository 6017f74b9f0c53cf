#pragma once
// The 300-system frame's pieces. Each hundred systems is a template
// instantiated a hundred times, so each hundred is a file of its own.

#include "engine/app/app.hpp"

namespace kestrova::engine::frame_bench {

struct Spot {
    float x = 0, y = 0;
};
struct Drift {
    float dx = 1, dy = 2;
};
struct Marked {};
struct Budget {
    int value = 0;
    friend bool operator==(const Budget&, const Budget&) = default;
};

// 100 systems that move every entity.
void add_move_systems(App& app);
// 100 that read the tenth of the entities that carries a mark.
void add_marked_systems(App& app);
// 100 small resource systems behind a run condition.
void add_resource_systems(App& app);
// 300 systems that do nothing.
void add_empty_systems(App& app);

}  // namespace kestrova::engine::frame_bench
