#pragma once
// The world: entities with their components, resources, messages, the command
// queue, observers and one-shot systems. Everything runs on one thread; a
// system gets the whole world and takes what it needs.
//
// Change ticks: the world's tick advances once per system run. A write made
// while a system runs is stamped with that run's tick; a write made outside
// any system is stamped above every finished run. "Changed" for a system means
// stamped after the system's previous run began, so a system never sees its
// own writes (nor those of the commands it queued) as changes.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/check.hpp"
#include "engine/app/entity.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/messages.hpp"
#include "engine/app/observer.hpp"
#include "engine/app/storage.hpp"
#include "engine/app/support.hpp"
#include "engine/app/type_info.hpp"

namespace kestrova::engine {

class World;
class Commands;
template <typename... Terms>
class Query;

using SystemFn = Fn<void(World&)>;
using Command = Fn<void(World&)>;

// What a system keeps between runs: when it last ran, and its local values
// (including its message cursors).
struct SystemState {
    Tick last_run = 0;
    struct Local {
        TypeId type;
        AnyBox value;
    };
    std::vector<Local> locals;
};

struct SystemId {
    std::uint32_t index = UINT32_MAX;
    friend bool operator==(SystemId, SystemId) = default;
};

namespace detail {
[[noreturn]] void missing_resource(TypeId type);
[[noreturn]] void missing_messages(TypeId type);
[[noreturn]] void dead_entity(const char* what, Entity e);

struct ResourceSlot {
    AnyBox value;
    Tick added = 0;
    Tick changed = 0;
};
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- entities ----------------------------------------------------------

    Entity spawn_empty();
    template <typename... C>
    Entity spawn(C&&... components) {
        const Entity e = spawn_empty();
        (insert(e, static_cast<C&&>(components)), ...);
        return e;
    }
    bool alive(Entity e) const {
        return e.index < generations_.size() && generations_[e.index] == e.generation && alive_[e.index];
    }
    // Despawns the entity and all its descendants, deepest first; each loses
    // its components (remove observers run) and leaves its parent's children.
    // A dead id is ignored.
    void despawn(Entity e);
    std::size_t entity_count() const { return live_count_; }

    // ---- components --------------------------------------------------------

    // Inserts each component, replacing one of the same type.
    template <typename... C>
    void insert(Entity e, C&&... components) {
        (insert_one(e, static_cast<C&&>(components)), ...);
    }
    // Removes the component; returns whether it was there.
    template <typename C>
    bool remove(Entity e) {
        if constexpr (std::is_same_v<C, ChildOf>) {
            const bool had = has<ChildOf>(e);
            remove_parent(e);
            return had;
        } else {
            return remove_counted(e, type_id<C>());
        }
    }
    template <typename C>
    bool has(Entity e) const {
        const Storage* s = find_storage(type_id<C>());
        return s && s->contains(e);
    }
    template <typename C>
    const C* get(Entity e) const {
        const Storage* s = find_storage(type_id<C>());
        return s ? static_cast<const C*>(s->find(e)) : nullptr;
    }
    // A handle that marks the component changed when written through; empty
    // when the entity has no such component. Like any pointer into a
    // component array it is valid until a component of that type is inserted
    // or removed.
    template <typename C>
    Mut<C> get_mut(Entity e) {
        Storage* s = find_storage(type_id<C>());
        if (!s) return {};
        const std::uint32_t slot = s->slot_of(e.index);
        if (slot == Storage::npos || !(s->entities()[slot] == e)) return {};
        return Mut<C>(static_cast<C*>(s->value_at(slot)), s->changed_ptr(slot), s->added_ptr(slot), ctx_.this_run,
                      ctx_.last_run);
    }
    // Writes the component only when it differs (or is missing); returns
    // whether it wrote.
    template <typename C>
    bool set_if_neq(Entity e, C value) {
        if (auto slot = get_mut<C>(e)) return slot.set_if_neq(std::move(value));
        insert(e, std::move(value));
        return true;
    }
    template <typename C>
    bool is_added(Entity e) const {
        return tick_newer(component_tick<C>(e, true));
    }
    template <typename C>
    bool is_changed(Entity e) const {
        return tick_newer(component_tick<C>(e, false));
    }

    template <typename... Terms>
    Query<Terms...> query();

    // ---- hierarchy ---------------------------------------------------------

    // Makes `child` the last child of `parent`, leaving any previous parent.
    void set_parent(Entity child, Entity parent);
    void remove_parent(Entity child);
    Entity parent_of(Entity e) const;
    const std::vector<Entity>& children_of(Entity e) const;

    // ---- resources ---------------------------------------------------------

    // Inserts `T{}` (or `T(world)` when T has such a constructor) only when absent.
    template <typename T>
    T& init_resource() {
        if (T* r = resource_ptr<T>()) return *r;
        if constexpr (std::is_constructible_v<T, World&>)
            return insert_resource(T(*this));
        else
            return insert_resource(T{});
    }
    // Inserts or replaces; marks it added and changed (a replacing value is a
    // new one to readers that react to insertion). Components differ:
    // inserting over one keeps its added tick.
    template <typename T>
    T& insert_resource(T value) {
        auto& slot = resource_slot(type_id<T>());
        if (slot.value) {
            *static_cast<T*>(slot.value.get()) = std::move(value);
        } else {
            slot.value = AnyBox::make(std::move(value));
        }
        slot.added = ctx_.this_run;
        slot.changed = ctx_.this_run;
        return *static_cast<T*>(slot.value.get());
    }
    template <typename T>
    bool remove_resource() {
        auto* slot = find_resource_slot(type_id<T>());
        if (!slot || !slot->value) return false;
        slot->value.reset();
        return true;
    }
    template <typename T>
    bool has_resource() const {
        return resource_ptr<T>() != nullptr;
    }
    // The resource for reading; a missing one stops the program naming it.
    template <typename T>
    const T& resource() const {
        const T* r = resource_ptr<T>();
        if (!r) detail::missing_resource(type_id<T>());
        return *r;
    }
    template <typename T>
    Mut<T> resource_mut() {
        Mut<T> r = get_resource_mut<T>();
        if (!r) detail::missing_resource(type_id<T>());
        return r;
    }
    template <typename T>
    const T* get_resource() const {
        return resource_ptr<T>();
    }
    template <typename T>
    Mut<T> get_resource_mut() {
        auto* slot = find_resource_slot(type_id<T>());
        if (!slot || !slot->value) return {};
        return Mut<T>(static_cast<T*>(slot->value.get()), &slot->changed, &slot->added, ctx_.this_run, ctx_.last_run);
    }
    template <typename T, typename V>
    bool set_resource_if_neq(V&& value) {
        if (auto r = get_resource_mut<T>()) return r.set_if_neq(static_cast<V&&>(value));
        insert_resource(T(static_cast<V&&>(value)));
        return true;
    }
    // Changed (or added) since the running system last ran.
    template <typename T>
    bool resource_changed() const {
        auto* slot = find_resource_slot(type_id<T>());
        return slot && slot->value && tick_newer(slot->changed);
    }
    // The tick of the resource's last change; 0 when there is none. Lets a
    // value worked out from resources tell, later in the frame, whether one
    // changed after it.
    template <typename T>
    Tick resource_tick() const {
        auto* slot = find_resource_slot(type_id<T>());
        return slot && slot->value ? slot->changed : 0;
    }
    template <typename T>
    bool resource_added() const {
        auto* slot = find_resource_slot(type_id<T>());
        return slot && slot->value && tick_newer(slot->added);
    }

    // ---- messages ----------------------------------------------------------

    template <typename M>
    void add_message() {
        if (has_resource<Messages<M>>()) return;
        insert_resource(Messages<M>{});
        message_swaps_.push_back([](World& w) {
            w.get_resource_mut<Messages<M>>().bypass_change_detection().swap_buffers();
        });
    }
    template <typename M>
    void write_message(M message) {
        auto r = get_resource_mut<Messages<M>>();
        if (!r) detail::missing_messages(type_id<M>());
        r.bypass_change_detection().write(std::move(message));
    }
    // The messages the running system (or, outside systems, the world's own
    // reader) has not read yet.
    template <typename M>
    MessageView<M> read_messages() {
        const Messages<M>* m = resource_ptr<Messages<M>>();
        if (!m) detail::missing_messages(type_id<M>());
        return local<MessageCursor<M>>().read(*m);
    }
    // Swaps every message queue's buffers (the frame loop decides when).
    void update_messages();

    // ---- commands ----------------------------------------------------------

    Commands commands();
    // Queues a closure with exclusive world access.
    void queue(Command command);
    // Applies queued commands in order; commands queued while one applies are
    // applied right after it, before the rest.
    void apply_commands();
    bool has_pending_commands() const { return !commands_.empty(); }

    // ---- observers ---------------------------------------------------------

    // Lifecycle observers `void(World&, Entity)`: `on_add` when the component
    // appears, `on_insert` on every insertion (also replacing), `on_remove`
    // before it goes (also on despawn; the value is still readable).
    template <typename C, typename F>
    void on_add(F&& fn) { storage_for<C>().on_add.push_back(LifecycleHook(static_cast<F&&>(fn))); }
    template <typename C, typename F>
    void on_insert(F&& fn) { storage_for<C>().on_insert.push_back(LifecycleHook(static_cast<F&&>(fn))); }
    template <typename C, typename F>
    void on_remove(F&& fn) { storage_for<C>().on_remove.push_back(LifecycleHook(static_cast<F&&>(fn))); }

    // Observer of event E on every target: `void(Trigger<E>&, World&)`.
    template <typename E, typename F>
    void add_observer(F&& fn) {
        const TypeId t = type_id<E>();
        if (global_observers_.size() <= t) global_observers_.resize(t + 1);
        global_observers_[t].push_back(erase_observer<E>(static_cast<F&&>(fn)));
    }
    // Observer of event E on one entity; it goes when the entity does.
    template <typename E, typename F>
    void observe(Entity e, F&& fn) {
        if (!alive(e)) detail::dead_entity("observe", e);
        auto list = get_mut<detail::EntityObservers>(e);
        if (!list) {
            insert(e, detail::EntityObservers{});
            list = get_mut<detail::EntityObservers>(e);
        }
        list.bypass_change_detection().list.push_back({type_id<E>(), erase_observer<E>(static_cast<F&&>(fn))});
    }
    // Runs the observers of E at once: the target's own, then the global ones;
    // a bubbling event repeats this on each ancestor.
    template <typename E>
    void trigger(Entity target, E event) {
        Trigger<E> t(target, event);
        for (Entity at = target;;) {
            t.target_ = at;
            run_observers(at, type_id<E>(), &t);
            if (!event_bubbles<E>() || !t.propagate_) break;
            at = parent_of(at);
            if (at.is_null()) break;
        }
    }
    template <typename E>
    void trigger(E event) {
        Trigger<E> t(Entity::null(), event);
        run_observers(Entity::null(), type_id<E>(), &t);
    }

    // ---- one-shot systems --------------------------------------------------

    SystemId register_system(SystemFn fn);
    // Registers a plain function once; later calls return the same id.
    SystemId register_system_cached(void (*fn)(World&));
    // Runs it now, with its own change ticks and locals; its commands are
    // applied before this returns.
    void run_system(SystemId id);

    // ---- system context ----------------------------------------------------

    // A value kept by the running system between its runs (outside any system,
    // by the world).
    template <typename T>
    T& local() {
        SystemState& s = ctx_.state ? *ctx_.state : outside_;
        const TypeId t = type_id<T>();
        for (auto& l : s.locals)
            if (l.type == t) return *static_cast<T*>(l.value.get());
        s.locals.push_back({t, AnyBox::make(T{})});
        return *static_cast<T*>(s.locals.back().value.get());
    }
    // Runs `fn` as a system with `state`: fresh tick, its commands applied
    // after it, within its context.
    void run_as_system(SystemState& state, const SystemFn& fn);
    // Evaluates a run condition with its own state (no commands).
    bool run_condition(SystemState& state, const Fn<bool(World&)>& fn);

    Tick change_tick() const { return change_tick_; }
    Tick this_run() const { return ctx_.this_run; }
    Tick last_run() const { return ctx_.last_run; }
    bool tick_newer(Tick t) const { return t > ctx_.last_run; }

    // ---- exit --------------------------------------------------------------

    // Asks the frame loop to stop after this frame. With several requests the
    // first non-zero code wins, so an error is never reported as success.
    void request_exit(int code = 0);
    std::optional<int> exit_requested() const { return exit_; }

    // ---- low level (queries, the scheduler) --------------------------------

    Storage* find_storage(TypeId t) const { return t < storages_.size() ? storages_[t].get() : nullptr; }
    template <typename C>
    Storage& storage_for() {
        const TypeId t = type_id<C>();
        if (Storage* s = find_storage(t)) return *s;
        return storage_of(t, component_ops<C>);
    }
    // The storage of type `t`, made with `ops` if there is none yet.
    Storage& storage_of(TypeId t, const ComponentOps& ops);
    // Inserts a component of a type known only by `t` and `ops`, as `insert`
    // does: the value at `value` is moved into the storage and ended, so the
    // caller must not end it again.
    void insert_erased(Entity e, TypeId t, const ComponentOps& ops, void* value);
    // Ids of the live entities, in index order.
    std::vector<Entity> entities() const;

    // Counts fixed steps since the last message swap (the frame loop's business).
    bool fixed_step_since_swap = false;

private:
    struct Context {
        SystemState* state = nullptr;
        Tick this_run = 1;
        Tick last_run = 0;
    };

    // Only the value's construction or assignment is compiled for each
    // component type; finding its place, growing the arrays and the hooks
    // are `Storage::claim` and `finish_insert`, compiled once.
    template <typename C>
    void insert_one(Entity e, C&& value) {
        using T = std::remove_cvref_t<C>;
        if constexpr (std::is_same_v<T, ChildOf>) {
            set_parent(e, value.parent);
        } else {
            if (!alive(e)) detail::dead_entity("insert", e);
            Storage& s = storage_for<T>();
            const Storage::Claim at = s.claim(e, ctx_.this_run);
            if (at.added)
                ::new (at.value) T(static_cast<C&&>(value));
            else
                *static_cast<T*>(at.value) = static_cast<C&&>(value);
            finish_insert(e, s, at);
        }
    }
    void finish_insert(Entity e, Storage& s, const Storage::Claim& at);
    bool remove_erased(Entity e, TypeId t);
    // As `remove_erased`, counted as a removal from an entity that lives on.
    bool remove_counted(Entity e, TypeId t);
    // Leaves the parent without counting the link's removal: the child dies
    // or is given another parent at once. Returns whether it had one.
    bool detach_parent(Entity child);
    // Keeps `held_` in step with the storages: called when a storage gains or
    // loses the entity.
    void note_held(Entity e, TypeId t);
    void note_released(Entity e, TypeId t);
    // The entity index's smallest held type id at or above `from`, or
    // UINT32_MAX.
    TypeId next_held(std::uint32_t index, TypeId from) const;
    void run_hooks(std::vector<LifecycleHook>& hooks, Entity e);
    void run_observers(Entity target, TypeId event, void* trigger);
    void despawn_one(Entity e);

    template <typename E, typename F>
    static detail::ErasedObserver erase_observer(F&& fn) {
        return detail::ErasedObserver(
            [f = static_cast<F&&>(fn)](World& w, void* t) mutable { f(*static_cast<Trigger<E>*>(t), w); });
    }

    template <typename C>
    Tick component_tick(Entity e, bool added) const {
        const Storage* s = find_storage(type_id<C>());
        if (!s) return 0;
        const std::uint32_t slot = s->slot_of(e.index);
        if (slot == Storage::npos || !(s->entities()[slot] == e)) return 0;
        return added ? s->added_tick(slot) : s->changed_tick(slot);
    }

    template <typename T>
    T* resource_ptr() const {
        auto* slot = find_resource_slot(type_id<T>());
        return slot && slot->value ? static_cast<T*>(slot->value.get()) : nullptr;
    }
    detail::ResourceSlot* find_resource_slot(TypeId t) const {
        return t < resources_.size() ? resources_[t].get() : nullptr;
    }
    // Slots live on the heap, so a `Mut` of one resource survives the
    // insertion of another.
    detail::ResourceSlot& resource_slot(TypeId t);

    std::vector<std::uint32_t> generations_;
    std::vector<std::uint8_t> alive_;
    std::vector<std::uint32_t> free_;
    std::size_t live_count_ = 0;
    // Which storages each entity index is in, one bit per component type id
    // (`held_words_` words an index, widened when a storage of a larger id
    // appears), so that a despawn visits its own storages in type order
    // instead of asking every storage of the world.
    std::vector<std::uint64_t> held_;
    std::size_t held_words_ = 1;

    std::vector<Owned<Storage>> storages_;
    std::vector<Owned<detail::ResourceSlot>> resources_;
    std::vector<void (*)(World&)> message_swaps_;
    std::vector<Command> commands_;
    std::vector<std::vector<detail::ErasedObserver>> global_observers_;

    struct OneShot {
        SystemFn fn;
        SystemState state;
        void (*key)(World&) = nullptr;
    };
    std::vector<Owned<OneShot>> one_shots_;

    Tick change_tick_ = 1;
    Context ctx_;
    SystemState outside_;
    std::optional<int> exit_;
};

}  // namespace kestrova::engine

#include "engine/app/query.hpp"
