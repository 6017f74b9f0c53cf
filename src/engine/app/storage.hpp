#pragma once
// Sparse-set component storage: a paged sparse array from entity index to a
// slot of the dense arrays (entities, values, ticks). Iteration walks the dense
// arrays; removal swaps the last slot into the hole.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/check.hpp"
#include "engine/app/entity.hpp"
#include "engine/app/support.hpp"
#include "engine/app/type_info.hpp"

namespace kestrova::engine {

class World;
using LifecycleHook = Fn<void(World&, Entity)>;

class StorageBase {
public:
    static constexpr std::uint32_t npos = UINT32_MAX;
    static constexpr std::uint32_t page_bits = 12;
    static constexpr std::uint32_t page_size = 1u << page_bits;

    explicit StorageBase(TypeId type) : type_(type) {}
    virtual ~StorageBase() {
        for (std::uint32_t* page : pages_) delete[] page;
    }
    StorageBase(const StorageBase&) = delete;
    StorageBase& operator=(const StorageBase&) = delete;

    TypeId type() const { return type_; }
    std::size_t size() const { return dense_.size(); }
    const std::vector<Entity>& entities() const { return dense_; }

    std::uint32_t slot_of(std::uint32_t index) const {
        const std::uint32_t page = index >> page_bits;
        if (page >= pages_.size() || !pages_[page]) return npos;
        return pages_[page][index & (page_size - 1)];
    }
    bool contains(Entity e) const {
        const std::uint32_t slot = slot_of(e.index);
        return slot != npos && dense_[slot] == e;
    }

    Tick added_tick(std::uint32_t slot) const { return added_[slot]; }
    Tick changed_tick(std::uint32_t slot) const { return changed_[slot]; }
    Tick* changed_ptr(std::uint32_t slot) { return &changed_[slot]; }
    const Tick* added_ptr(std::uint32_t slot) const { return &added_[slot]; }
    // Raw arrays, valid while no component of this type is inserted or removed.
    const Entity* dense_data() const { return dense_.data(); }
    Tick* changed_data() { return changed_.data(); }
    const Tick* added_data() const { return added_.data(); }
    void set_changed(std::uint32_t slot, Tick t) { changed_[slot] = t; }

    // How many components of this type were taken from entities that live on
    // (`World::remove`, `World::remove_parent`); values that go with their
    // entity's despawn, or are replaced, are not counted. A system keeping
    // values worked out from these components tells by it that one went
    // away, which no change tick can show.
    std::uint64_t removals() const { return removals_; }
    void note_removal() { ++removals_; }

    // Removes the component of `e`, if any. Hooks are the caller's business.
    virtual bool erase(Entity e) = 0;

    // How many leading slots hold the same entities here and in `other`.
    // Entities given the same components in the same order line up, and a
    // query walks that prefix without looking anything up. Cached until
    // either storage gains or loses an entity.
    std::size_t aligned_prefix(const StorageBase& other) {
        for (auto& c : align_cache_)
            if (c.other == &other && c.version == version_ && c.other_version == other.version_) return c.prefix;
        const std::size_t n = size() < other.size() ? size() : other.size();
        std::size_t i = 0;
        while (i < n && dense_[i] == other.dense_[i]) ++i;
        for (auto& c : align_cache_)
            if (c.other == &other) {
                c = {&other, version_, other.version_, i};
                return i;
            }
        align_cache_.push_back({&other, version_, other.version_, i});
        return i;
    }

    // Guards against structural changes while a query walks the arrays.
    int iterating = 0;
    std::vector<LifecycleHook> on_add, on_insert, on_remove;

protected:
    std::uint32_t& sparse_ref(std::uint32_t index) {
        const std::uint32_t page = index >> page_bits;
        if (page >= pages_.size()) pages_.resize(page + 1, nullptr);
        if (!pages_[page]) {
            pages_[page] = new std::uint32_t[page_size];
            for (std::uint32_t i = 0; i < page_size; ++i) pages_[page][i] = npos;
        }
        return pages_[page][index & (page_size - 1)];
    }

    struct Alignment {
        const StorageBase* other;
        std::uint64_t version, other_version;
        std::size_t prefix;
    };

    TypeId type_;
    std::uint64_t version_ = 0;  // bumped whenever an entity is added or removed
    std::uint64_t removals_ = 0;
    std::vector<Alignment> align_cache_;
    std::vector<Entity> dense_;
    std::vector<Tick> added_;
    std::vector<Tick> changed_;
    std::vector<std::uint32_t*> pages_;  // owned; null where no index of the page has the type
};

template <typename T>
class Storage final : public StorageBase {
public:
    Storage() : StorageBase(type_id<T>()) {}

    T& at(std::uint32_t slot) { return data_[slot]; }
    const T& at(std::uint32_t slot) const { return data_[slot]; }
    T* data() { return data_.data(); }

    T* find(Entity e) {
        const std::uint32_t slot = slot_of(e.index);
        return slot != npos && dense_[slot] == e ? &data_[slot] : nullptr;
    }

    // Inserts or replaces; returns the slot and whether it was newly added.
    template <typename V>
    std::pair<std::uint32_t, bool> put(Entity e, V&& value, Tick now) {
        KESTROVA_CHECK(iterating == 0, "component inserted while a query iterates it; queue a command instead");
        std::uint32_t& s = sparse_ref(e.index);
        if (s != npos && dense_[s] == e) {
            data_[s] = static_cast<V&&>(value);
            changed_[s] = now;
            return {s, false};
        }
        s = static_cast<std::uint32_t>(dense_.size());
        ++version_;
        dense_.push_back(e);
        data_.push_back(static_cast<V&&>(value));
        added_.push_back(now);
        changed_.push_back(now);
        return {s, true};
    }

    bool erase(Entity e) override {
        const std::uint32_t slot = slot_of(e.index);
        if (slot == npos || !(dense_[slot] == e)) return false;
        KESTROVA_CHECK(iterating == 0, "component removed while a query iterates it; queue a command instead");
        ++version_;
        const std::uint32_t last = static_cast<std::uint32_t>(dense_.size() - 1);
        if (slot != last) {
            dense_[slot] = dense_[last];
            data_[slot] = std::move(data_[last]);
            added_[slot] = added_[last];
            changed_[slot] = changed_[last];
            sparse_ref(dense_[slot].index) = slot;
        }
        dense_.pop_back();
        data_.pop_back();
        added_.pop_back();
        changed_.pop_back();
        sparse_ref(e.index) = npos;
        return true;
    }

private:
    std::vector<T> data_;
};

}  // namespace kestrova::engine
