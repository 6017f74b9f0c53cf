/*
 * Registers a hundred distinct systems that each sum x over the marked spots.
 */
#include <utility>

#include "frame_systems.hpp"

namespace kestrova::engine::frame_bench {
namespace {

template <int N>
void marked_system(World& w) {
    float sum = 0;
    w.query<const Spot, With<Marked>>().each([&](const Spot& p) { sum += p.x; });
    // Uses the sum so that the reading cannot be dropped; in this frame x starts at 0 or more and
    // never falls, so Budget stays unwritten.
    if (sum < 0) w.resource_mut<Budget>()->value += N;
}
template <int... N>
void add_marked(App& app, std::integer_sequence<int, N...>) {
    (app.add_systems(Update, marked_system<N>), ...);
}

}  // namespace

void add_marked_systems(App& app) { add_marked(app, std::make_integer_sequence<int, 100>{}); }

}  // namespace kestrova::engine::frame_bench
