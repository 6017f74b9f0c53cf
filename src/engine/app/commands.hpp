#pragma once
// Deferred world changes. A system queues them; they are applied right after
// that system finishes (so before the next system of its chain), and any
// queued outside a system at the end of the schedule. A spawned entity's id
// exists at once; its components arrive when the commands are applied.
// Commands aimed at an entity that is gone by then are skipped.

#include <utility>

#include "engine/app/world.hpp"

namespace kestrova::engine {

class EntityCommands;

class Commands {
public:
    explicit Commands(World& world) : world_(&world) {}

    template <typename... C>
    EntityCommands spawn(C&&... components);
    EntityCommands entity(Entity e);

    // A closure with exclusive world access.
    void queue(Command command) { world_->queue(std::move(command)); }

    template <typename T>
    void insert_resource(T value) {
        queue([v = std::move(value)](World& w) mutable { w.insert_resource(std::move(v)); });
    }
    template <typename T>
    void init_resource() {
        queue([](World& w) { w.init_resource<T>(); });
    }
    template <typename T>
    void remove_resource() {
        queue([](World& w) { w.remove_resource<T>(); });
    }
    template <typename M>
    void write_message(M message) {
        queue([m = std::move(message)](World& w) mutable { w.write_message(std::move(m)); });
    }
    template <typename E>
    void trigger(Entity target, E event) {
        queue([target, e = std::move(event)](World& w) mutable { w.trigger(target, std::move(e)); });
    }
    void run_system(SystemId id) {
        queue([id](World& w) { w.run_system(id); });
    }
    void despawn(Entity e) {
        queue([e](World& w) { w.despawn(e); });
    }

    World& world() const { return *world_; }

private:
    World* world_;
};

class EntityCommands {
public:
    EntityCommands(World& world, Entity e) : world_(&world), entity_(e) {}

    Entity id() const { return entity_; }

    template <typename... C>
    EntityCommands& insert(C&&... components) {
        world_->queue([e = entity_, ... c = static_cast<C&&>(components)](World& w) mutable {
            if (w.alive(e)) w.insert(e, std::move(c)...);
        });
        return *this;
    }
    template <typename... C>
    EntityCommands& remove() {
        world_->queue([e = entity_](World& w) {
            if (w.alive(e)) (w.remove<C>(e), ...);
        });
        return *this;
    }
    EntityCommands& despawn() {
        world_->queue([e = entity_](World& w) { w.despawn(e); });
        return *this;
    }
    EntityCommands& set_parent(Entity parent) {
        world_->queue([e = entity_, parent](World& w) {
            if (w.alive(e) && w.alive(parent)) w.set_parent(e, parent);
        });
        return *this;
    }
    EntityCommands& add_child(Entity child) {
        world_->queue([e = entity_, child](World& w) {
            if (w.alive(e) && w.alive(child)) w.set_parent(child, e);
        });
        return *this;
    }
    // Spawns children through `build(ChildSpawner&)`; they are attached in
    // the order spawned, after this entity's components are inserted.
    template <typename F>
    EntityCommands& with_children(F&& build);

    template <typename E, typename F>
    EntityCommands& observe(F&& fn) {
        world_->queue([e = entity_, f = static_cast<F&&>(fn)](World& w) mutable {
            if (w.alive(e)) w.observe<E>(e, std::move(f));
        });
        return *this;
    }

    // A closure run on the entity, if it is still alive.
    EntityCommands& queue(Fn<void(World&, Entity)> fn) {
        world_->queue([e = entity_, f = std::move(fn)](World& w) {
            if (w.alive(e)) f(w, e);
        });
        return *this;
    }

    Commands commands() const { return Commands(*world_); }

private:
    World* world_;
    Entity entity_;
};

class ChildSpawner {
public:
    ChildSpawner(World& world, Entity parent) : world_(&world), parent_(parent) {}

    template <typename... C>
    EntityCommands spawn(C&&... components) {
        EntityCommands child = Commands(*world_).spawn(static_cast<C&&>(components)...);
        child.set_parent(parent_);
        return child;
    }
    Entity parent() const { return parent_; }
    Commands commands() const { return Commands(*world_); }

private:
    World* world_;
    Entity parent_;
};

template <typename... C>
EntityCommands Commands::spawn(C&&... components) {
    EntityCommands e(*world_, world_->spawn_empty());
    if constexpr (sizeof...(C) > 0) e.insert(static_cast<C&&>(components)...);
    return e;
}

inline EntityCommands Commands::entity(Entity e) { return EntityCommands(*world_, e); }

template <typename F>
EntityCommands& EntityCommands::with_children(F&& build) {
    ChildSpawner spawner(*world_, entity_);
    build(spawner);
    return *this;
}

inline Commands World::commands() { return Commands(*this); }

}  // namespace kestrova::engine
