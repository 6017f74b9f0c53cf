/*
 * Registers the systems that touch one shared Budget, and the 300 empty ones that show the bare
 * cost of a system.
 */
#include <utility>

#include "frame_systems.hpp"

namespace kestrova::engine::frame_bench {
namespace {

template <int N>
void resource_system(World& w) {
    auto b = w.resource_mut<Budget>();
    // Odd N raises the value by 1; even N offers an equal Budget, so the comparison finds nothing
    // to change.
    set_if_neq(b, Budget{b.get().value + (N & 1)});
}
template <int... N>
void add_resources(App& app, std::integer_sequence<int, N...>) {
    (app.add_systems(Update, SystemConfigs(resource_system<N>).run_if(resource_exists<Budget>())), ...);
}

template <int N>
void empty_system(World&) {}
// Base keeps the instantiations distinct across the runs: 200 + 99 gives the last,
// empty_system<299>.
template <int Base, int... N>
void add_empty(App& app, std::integer_sequence<int, N...>) {
    (app.add_systems(Update, empty_system<Base + N>), ...);
}

}  // namespace

void add_resource_systems(App& app) { add_resources(app, std::make_integer_sequence<int, 100>{}); }

void add_empty_systems(App& app) {
    // In three runs of 100: clang limits a fold to 256 operands.
    add_empty<0>(app, std::make_integer_sequence<int, 100>{});
    add_empty<100>(app, std::make_integer_sequence<int, 100>{});
    add_empty<200>(app, std::make_integer_sequence<int, 100>{});
}

}  // namespace kestrova::engine::frame_bench
