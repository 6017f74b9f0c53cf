#pragma once
// Observers: callbacks run at once when a component is added, inserted or
// removed, or when an event is triggered on an entity. An event type that
// declares `static constexpr bool bubbles = true;` travels on to the parent,
// then the grandparent, until an observer stops it or the root is passed.

#include <vector>

#include "engine/app/entity.hpp"
#include "engine/app/support.hpp"
#include "engine/app/type_info.hpp"

namespace kestrova::engine {

class World;

template <typename E>
constexpr bool event_bubbles() {
    if constexpr (requires { E::bubbles; }) return E::bubbles;
    return false;
}

template <typename E>
class Trigger {
public:
    Trigger(Entity target, E& event) : target_(target), original_(target), event_(&event) {}

    // The entity the event is at now (changes while it bubbles).
    Entity target() const { return target_; }
    // The entity the event was triggered on.
    Entity original_target() const { return original_; }
    E& event() const { return *event_; }
    E* operator->() const { return event_; }
    void stop_propagation() { propagate_ = false; }
    bool propagating() const { return propagate_; }

private:
    friend class World;
    Entity target_;
    Entity original_;
    E* event_;
    bool propagate_ = true;
};

namespace detail {
using ErasedObserver = Fn<void(World&, void* trigger)>;

struct ObserverEntry {
    TypeId event;
    ErasedObserver fn;
};

// Component holding an entity's own observers; it goes with the entity.
struct EntityObservers {
    std::vector<ObserverEntry> list;
};
}  // namespace detail

}  // namespace kestrova::engine
