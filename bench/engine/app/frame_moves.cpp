/*
 * Registers a hundred distinct systems that each write every Spot from its Drift.
 */
#include <utility>

#include "frame_systems.hpp"

namespace kestrova::engine::frame_bench {
namespace {

template <int N>
void move_system(World& w) {
    // N sets the factor 0, 1 or 2: system 4 adds dx once, and system 3 adds nothing but still
    // writes.
    w.query<Spot, const Drift>().each([](Spot& p, const Drift& v) { p.x += v.dx * float(N % 3); });
}
template <int... N>
void add_moves(App& app, std::integer_sequence<int, N...>) {
    (app.add_systems(Update, move_system<N>), ...);
}

}  // namespace

void add_move_systems(App& app) { add_moves(app, std::make_integer_sequence<int, 100>{}); }

}  // namespace kestrova::engine::frame_bench
