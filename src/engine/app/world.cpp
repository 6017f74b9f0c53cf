/*
 * Carries out the parts of the world that need no component's C++ type: entity ids, parent links,
 * the command queue, observers and the ticks systems run under. Components sit in storages indexed
 * by type id, while `held_` keeps a row of bits per entity index naming the storages that hold it;
 * a change to one must reach the other, or a despawn misses a component. Hooks and observers may
 * change the world while it is being changed, so lists are copied before they are walked and
 * lookups repeated afterwards. `run_as_system` sets the tick for writes and applies the queue
 * before restoring the outer context.
 */
#include "engine/app/world.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/log.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::engine {

namespace detail {
void missing_resource(TypeId type) {
    const std::string message = fmt::format("required resource `{}` does not exist", type_name(type));
    kestrova::detail::check_failed("resource present", message.c_str(), __FILE__, __LINE__);
}
void missing_messages(TypeId type) {
    const std::string message =
        fmt::format("message `{}` was not registered with add_message", type_name(type));
    kestrova::detail::check_failed("message registered", message.c_str(), __FILE__, __LINE__);
}
void dead_entity(const char* what, Entity e) {
    const std::string message = fmt::format("{} on entity {}v{}, which is not alive", what, e.index, e.generation);
    kestrova::detail::check_failed("entity alive", message.c_str(), __FILE__, __LINE__);
}
}  // namespace detail

World::World() = default;
World::~World() = default;

Entity World::spawn_empty() {
    std::uint32_t index;
    if (!free_.empty()) {
        // The last freed index is reused first. Its generation was raised when it was freed, so
        // the new id differs from the old one.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(generations_.size());
        KESTROVA_CHECK(index != UINT32_MAX, "entity index space exhausted");
        generations_.push_back(0);
        alive_.push_back(0);
        // The per-index arrays grow together; a missing row here would make `note_held` write past
        // the end of `held_`.
        held_.resize(held_.size() + held_words_, 0);
    }
    alive_[index] = 1;
    ++live_count_;
    return {index, generations_[index]};
}

std::vector<Entity> World::entities() const {
    std::vector<Entity> out;
    out.reserve(live_count_);
    for (std::uint32_t i = 0; i < generations_.size(); ++i)
        if (alive_[i]) out.push_back({i, generations_[i]});
    return out;
}

void World::despawn(Entity e) {
    if (!alive(e)) return;
    // Children first, so a child's remove observers still find its parent.
    if (const Children* kids = get<Children>(e)) {
        // A copy, because each child's despawn takes it out of this very list, and the last one
        // removes the `Children` component itself.
        const std::vector<Entity> copy = kids->list;
        for (Entity child : copy) despawn(child);
    }
    // Observers of the children may already have despawned this entity; a second pass would free
    // its index twice.
    if (alive(e)) despawn_one(e);
}

void World::despawn_one(Entity e) {
    detach_parent(e);
    // In type order, as the remove observers have always seen it. An observer
    // may add or take components of the dying entity, so the bits are read
    // afresh after each storage.
    for (TypeId t = next_held(e.index, 0); t != UINT32_MAX; t = next_held(e.index, t + 1)) {
        if (Storage* s = storages_[t].get(); !s->on_remove.empty()) run_hooks(s->on_remove, e);
        // `erase` reports false when an observer has already removed the component, and that
        // removal cleared the bit itself.
        if (storages_[t]->erase(e)) note_released(e, t);
    }
    // What an observer gave the entity in a type already passed goes with it
    // too, without observers (they could give it back for ever); left behind,
    // it would stay in its storage under an id that is no longer alive.
    for (TypeId t = next_held(e.index, 0); t != UINT32_MAX; t = next_held(e.index, t + 1)) {
        storages_[t]->erase(e);
        note_released(e, t);
    }
    alive_[e.index] = 0;
    // Old handles die here: after 5v0 is despawned, index 5 comes back as 5v1 and `alive` rejects
    // 5v0 by its generation.
    ++generations_[e.index];
    free_.push_back(e.index);
    --live_count_;
}

detail::ResourceSlot& World::resource_slot(TypeId t) {
    // Growing the vector moves only the owning pointers, so references to existing slots stay
    // valid.
    if (resources_.size() <= t) resources_.resize(t + 1);
    if (!resources_[t]) resources_[t] = make_owned<detail::ResourceSlot>();
    return *resources_[t];
}

Storage& World::storage_of(TypeId t, const ComponentOps& ops) {
    if (storages_.size() <= t) storages_.resize(t + 1);
    if (!storages_[t]) storages_[t] = make_owned<Storage>(t, ops);
    return *storages_[t];
}

namespace {
// Values a byte copy moves are mostly a few words; copies of those sizes
// compile to moves, not calls.
void copy_component_bytes(void* to, const void* from, std::size_t size) {
    switch (size) {
        case 4: std::memcpy(to, from, 4); break;
        case 8: std::memcpy(to, from, 8); break;
        case 12: std::memcpy(to, from, 12); break;
        case 16: std::memcpy(to, from, 16); break;
        case 24: std::memcpy(to, from, 24); break;
        case 32: std::memcpy(to, from, 32); break;
        default: std::memcpy(to, from, size);
    }
}
}  // namespace

void World::insert_erased(Entity e, TypeId t, const ComponentOps& ops, void* value) {
    // The address of the ops identifies the type. A parent link must go through `set_parent`, or
    // the parent's `Children` would not list the entity.
    if (&ops == &component_ops<ChildOf>) {
        set_parent(e, static_cast<const ChildOf*>(value)->parent);
        return;
    }
    if (!alive(e)) detail::dead_entity("insert", e);
    Storage* s = find_storage(t);
    if (!s) s = &storage_of(t, ops);
    const Storage::Claim at = s->claim(e, ctx_.this_run);
    // A fresh place holds no object yet, so the value is relocated into it; an occupied one is
    // assigned over. A type whose ops lack the needed function is copied as bytes.
    if (at.added && ops.relocate)
        ops.relocate(at.value, value, 1);
    else if (!at.added && ops.assign)
        ops.assign(at.value, value);
    else
        copy_component_bytes(at.value, value, ops.size);
    finish_insert(e, *s, at);
}

// Runs once the value is in place. `commit` and the held bit come before the hooks, so an observer
// can already find or remove the component. `on_insert` runs even if an `on_add` observer took the
// component away, so its observers must look it up.
void World::finish_insert(Entity e, Storage& s, const Storage::Claim& at) {
    if (at.added) {
        s.commit(e, at.sparse, ctx_.this_run);
        note_held(e, s.type());
        if (!s.on_add.empty()) run_hooks(s.on_add, e);
    }
    if (!s.on_insert.empty()) run_hooks(s.on_insert, e);
}

bool World::remove_erased(Entity e, TypeId t) {
    Storage* s = find_storage(t);
    if (!s || !s->contains(e)) return false;
    if (!s->on_remove.empty()) {
        run_hooks(s->on_remove, e);
        s = find_storage(t);
        if (!s->contains(e)) return true;  // an observer removed it already
    }
    const bool erased = s->erase(e);
    if (erased) note_released(e, t);
    return erased;
}

bool World::remove_counted(Entity e, TypeId t) {
    if (!remove_erased(e, t)) return false;
    // The storage exists, since `remove_erased` returns true only after finding it.
    find_storage(t)->note_removal();
    return true;
}

void World::note_held(Entity e, TypeId t) {
    const std::size_t word = t / 64;
    if (word >= held_words_) {
        // A storage of a larger type id than any before: every index gets
        // the words it needs (rare: storages are made once per type).
        const std::size_t wider = word + 1;
        // Rows lie end to end, so widening moves them: going from one word to two, index 3's row
        // moves from word 3 to word 6. Enlarging the old array in place would leave rows at the
        // wrong offsets.
        std::vector<std::uint64_t> grown(generations_.size() * wider, 0);
        for (std::size_t i = 0; i < generations_.size(); ++i)
            std::copy_n(held_.begin() + std::ptrdiff_t(i * held_words_), held_words_,
                        grown.begin() + std::ptrdiff_t(i * wider));
        held_.swap(grown);
        held_words_ = wider;
    }
    // Type 70 is bit 6 of word 1 in the entity's row.
    held_[e.index * held_words_ + word] |= std::uint64_t(1) << (t % 64);
}

void World::note_released(Entity e, TypeId t) {
    const std::size_t word = t / 64;
    if (word < held_words_) held_[e.index * held_words_ + word] &= ~(std::uint64_t(1) << (t % 64));
}

// Masks off the bits below `from` in its first word, then takes the lowest bit left. With types 3
// and 70 held and `from` 4, word 0 is empty after masking and word 1 gives 64 + 6 = 70. The row is
// located anew on each call, so hooks may widen `held_` between calls.
TypeId World::next_held(std::uint32_t index, TypeId from) const {
    const std::uint64_t* row = held_.data() + std::size_t(index) * held_words_;
    for (std::size_t word = from / 64; word < held_words_; ++word) {
        std::uint64_t bits = row[word];
        if (word == from / 64) bits &= ~std::uint64_t(0) << (from % 64);
        if (bits) return TypeId(word * 64 + std::size_t(std::countr_zero(bits)));
    }
    return UINT32_MAX;
}

void World::run_hooks(std::vector<LifecycleHook>& hooks, Entity e) {
    // Hooks may register further hooks; run the ones present now.
    const auto snapshot = hooks;
    for (const auto& h : snapshot) h(*this, e);
}

void World::set_parent(Entity child, Entity parent) {
    if (!alive(child)) detail::dead_entity("set_parent (child)", child);
    if (!alive(parent)) detail::dead_entity("set_parent (parent)", parent);
    KESTROVA_CHECK(!(child == parent), "an entity cannot be its own parent");
    // Walks from the new parent to its root; meeting the child on the way means the parent is its
    // descendant, and the link would close a loop.
    for (Entity up = parent; !up.is_null(); up = parent_of(up))
        KESTROVA_CHECK(!(up == child), "set_parent would make a cycle in the hierarchy");
    // Also done when the parent stays the same, which moves the child to the end of the list.
    // Removing the old link runs its `on_remove` observers.
    detach_parent(child);
    auto& childof = storage_for<ChildOf>();
    // Claimed by hand, since `insert` hands a `ChildOf` back to this function and would recurse
    // without end.
    const Storage::Claim at = childof.claim(child, ctx_.this_run);
    const bool added = at.added;
    if (added) {
        ::new (at.value) ChildOf{parent};
        childof.commit(child, at.sparse, ctx_.this_run);
        note_held(child, type_id<ChildOf>());
    } else {
        *static_cast<ChildOf*>(at.value) = ChildOf{parent};
    }
    if (auto kids = get_mut<Children>(parent))
        kids->list.push_back(child);
    else
        insert(parent, Children{{child}});
    // Held back until both sides of the link are written, so observers find the child in its
    // parent's list.
    if (added && !childof.on_add.empty()) run_hooks(childof.on_add, child);
    if (!childof.on_insert.empty()) run_hooks(storage_for<ChildOf>().on_insert, child);
}

void World::remove_parent(Entity child) {
    if (detach_parent(child)) storage_for<ChildOf>().note_removal();
}

bool World::detach_parent(Entity child) {
    const ChildOf* link = get<ChildOf>(child);
    if (!link) return false;
    // Copied out before the removal, which ends the component `link` points to.
    const Entity parent = link->parent;
    remove_erased(child, type_id<ChildOf>());
    if (auto kids = get_mut<Children>(parent)) {
        auto& list = kids->list;
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
        // An entity without children has no `Children` component. This ends the vector `list`
        // refers to, so it must not be used afterwards.
        if (list.empty()) remove<Children>(parent);
    }
    return true;
}

Entity World::parent_of(Entity e) const {
    const ChildOf* link = get<ChildOf>(e);
    return link ? link->parent : Entity::null();
}

const std::vector<Entity>& World::children_of(Entity e) const {
    static const std::vector<Entity> none;
    const Children* kids = get<Children>(e);
    return kids ? kids->list : none;
}

void World::update_messages() {
    for (auto& swap : message_swaps_) swap(*this);
    fixed_step_since_swap = false;
}

void World::queue(Command command) { commands_.push_back(std::move(command)); }

void World::apply_commands() {
    while (!commands_.empty()) {
        std::vector<Command> batch;
        batch.swap(commands_);
        for (auto& command : batch) {
            command(*this);
            // If A and B are queued and A queues C, the order is A, C, B: C lands in the emptied
            // queue and is applied before the loop goes on to B.
            if (!commands_.empty()) apply_commands();
        }
        // The list's room goes back for the next commands, so a frame's
        // queue does not grow from nothing again.
        batch.clear();
        if (commands_.empty()) commands_.swap(batch);
    }
}

void World::run_observers(Entity target, TypeId event, void* trigger) {
    if (!target.is_null()) {
        if (const auto* own = get<detail::EntityObservers>(target)) {
            // Collected first, since an observer may add to this list or despawn the target. The
            // copies share their closures, so state kept in one persists.
            std::vector<detail::ErasedObserver> matching;
            for (const auto& o : own->list)
                if (o.event == event) matching.push_back(o.fn);
            for (const auto& fn : matching) fn(*this, trigger);
        }
    }
    if (event < global_observers_.size() && !global_observers_[event].empty()) {
        const auto snapshot = global_observers_[event];
        for (const auto& fn : snapshot) fn(*this, trigger);
    }
}

SystemId World::register_system(SystemFn fn) {
    auto shot = make_owned<OneShot>();
    shot->fn = std::move(fn);
    one_shots_.push_back(std::move(shot));
    // The id is the entry's position, so entries must not be erased or reordered.
    return {static_cast<std::uint32_t>(one_shots_.size() - 1)};
}

SystemId World::register_system_cached(void (*fn)(World&)) {
    for (std::size_t i = 0; i < one_shots_.size(); ++i)
        if (one_shots_[i]->key == fn) return {static_cast<std::uint32_t>(i)};
    const SystemId id = register_system(fn);
    one_shots_[id.index]->key = fn;
    return id;
}

void World::run_system(SystemId id) {
    KESTROVA_CHECK(id.index < one_shots_.size(), "run_system with an id that was never registered");
    // The entry stays put (unique_ptr), even if the system registers others.
    OneShot* shot = one_shots_[id.index].get();
    run_as_system(shot->state, shot->fn);
}

void World::run_as_system(SystemState& state, const SystemFn& fn) {
    const Context saved = ctx_;
    ctx_.state = &state;
    // With the counter at 5, this run stamps its writes 5 and the next run gets 6. A system
    // started inside this one stamps 6, which this system sees as a change next time.
    ctx_.this_run = change_tick_++;
    ctx_.last_run = state.last_run;
    fn(*this);
    // Applied while the context is still this run's, so the commands' writes carry its tick and do
    // not look new to it. The queue is shared: commands an enclosing system left waiting are
    // applied here too.
    apply_commands();
    state.last_run = ctx_.this_run;
    ctx_ = saved;
    // Outside any system, writes are stamped above every finished run.
    if (!ctx_.state) ctx_.this_run = change_tick_;
}

// Queued commands stay queued here. `last_run` advances whatever the result, so a change seen by a
// condition that returned false is not new to it next time.
bool World::run_condition(SystemState& state, const Fn<bool(World&)>& fn) {
    const Context saved = ctx_;
    ctx_.state = &state;
    ctx_.this_run = change_tick_++;
    ctx_.last_run = state.last_run;
    const bool result = fn(*this);
    state.last_run = ctx_.this_run;
    ctx_ = saved;
    if (!ctx_.state) ctx_.this_run = change_tick_;
    return result;
}

void World::request_exit(int code) {
    // Requests 0, 3, 5 leave 3: the error replaces the success, and later codes find a non-zero
    // one in place.
    if (!exit_ || (*exit_ == 0 && code != 0)) exit_ = code;
}

}  // namespace kestrova::engine
