#pragma once
// Application states. `State<S>` holds the current value; a system asks for a
// change by setting `NextState<S>` (a request that may be reset before it is
// taken). Requests are taken in the StateTransition schedule of the next
// frame: OnExit(old) runs, entities scoped to the old value are despawned,
// `State<S>` becomes the new value, OnEnter(new) runs. A request for the
// current value changes nothing.

#include <optional>

#include "engine/app/schedule.hpp"
#include "engine/app/world.hpp"

namespace kestrova::engine {

template <typename S>
struct State {
    S value;
    const S& get() const { return value; }
    friend bool operator==(const State&, const State&) = default;
};

template <typename S>
struct NextState {
    std::optional<S> pending;
    void set(S value) { pending = value; }
    void reset() { pending.reset(); }
};

// Marks an entity to be despawned (with its descendants) when `state` is left.
template <typename S>
struct StateScoped {
    S state;
};

template <typename S>
Condition in_state(S value) {
    return Condition([value](World& w) {
        const State<S>* s = w.get_resource<State<S>>();
        return s && s->value == value;
    });
}
// True when the state changed since the condition was last evaluated.
template <typename S>
Condition state_changed() {
    return resource_changed<State<S>>();
}

template <typename S>
S current_state(const World& world) {
    return world.resource<State<S>>().value;
}
template <typename S>
void set_next_state(World& world, S value) {
    world.resource_mut<NextState<S>>()->set(value);
}

}  // namespace kestrova::engine
