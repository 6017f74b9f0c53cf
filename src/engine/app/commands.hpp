#pragma once
// Deferred world changes. A system queues them; they are applied right after
// that system finishes (so before the next system of its chain), and any
// queued outside a system at the end of the schedule. A spawned entity's id
// exists at once; its components arrive when the commands are applied.
// Commands aimed at an entity that is gone by then are skipped.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/app/world.hpp"

namespace kestrova::engine {

class EntityCommands;

namespace detail {
// A deferred insert keeps its values as raw bytes in one block and moves them
// into the storages through their ComponentOps when applied. The code that
// queues it only constructs the values; the command that applies or drops
// them is compiled once (commands.cpp) instead of once for every set of
// component types in every file that spawns.
class PendingInsert {
public:
    // Room for `count` values taking `value_bytes` laid out as `put` lays them.
    PendingInsert(std::size_t count, std::size_t value_bytes);
    // Ends the values not handed on (a constructor that threw leaves the ones before it).
    ~PendingInsert();
    PendingInsert(const PendingInsert&) = delete;
    PendingInsert& operator=(const PendingInsert&) = delete;

    template <typename T, typename V>
    void put(V&& value) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "a queued value is aligned as the heap's");
        const std::size_t offset = (used_ + alignof(T) - 1) & ~(alignof(T) - 1);
        ::new (static_cast<void*>(values_ + offset)) T(static_cast<V&&>(value));
        placed(type_id<T>(), component_ops<T>, offset, sizeof(T));
    }
    // Hands the values to a command that inserts them into `e` when applied,
    // or ends them if `e` is gone by then.
    void queue(World& world, Entity e);

    template <typename... T>
    static constexpr std::size_t bytes() {
        std::size_t n = 0;
        ((n = (n + alignof(T) - 1) / alignof(T) * alignof(T) + sizeof(T)), ...);
        return n;
    }

private:
    void placed(TypeId type, const ComponentOps& ops, std::size_t offset, std::size_t size);

    void* block_;
    unsigned char* values_;
    std::size_t used_ = 0;
};
}  // namespace detail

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
    void run_system(SystemId id);
    void despawn(Entity e);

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
        using detail::PendingInsert;
        PendingInsert pending(sizeof...(C), PendingInsert::bytes<std::remove_cvref_t<C>...>());
        (pending.put<std::remove_cvref_t<C>>(static_cast<C&&>(components)), ...);
        pending.queue(*world_, entity_);
        return *this;
    }
    template <typename... C>
    EntityCommands& remove() {
        world_->queue([e = entity_](World& w) {
            if (w.alive(e)) (w.remove<C>(e), ...);
        });
        return *this;
    }
    EntityCommands& despawn();
    EntityCommands& set_parent(Entity parent);
    EntityCommands& add_child(Entity child);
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
    EntityCommands& queue(Fn<void(World&, Entity)> fn);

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
