#pragma once
// Entity ids are an index and a generation: a despawned index is reused with a
// higher generation, so an old id never reaches the new entity.

#include <cstdint>

namespace kestrova::engine {

using Tick = std::uint64_t;

struct Entity {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;

    static constexpr Entity null() { return {}; }
    constexpr bool is_null() const { return index == UINT32_MAX; }
    constexpr std::uint64_t bits() const { return (std::uint64_t(generation) << 32) | index; }
    friend constexpr bool operator==(Entity a, Entity b) = default;
    friend constexpr bool operator<(Entity a, Entity b) { return a.bits() < b.bits(); }
};

// A handle to a component or resource that marks it changed when it is
// written through. Reading with `get()` leaves the change tick alone, so
// "changed" keeps meaning "someone wrote".
template <typename T>
class Mut {
public:
    Mut() = default;
    Mut(T* value, Tick* changed, const Tick* added, Tick now, Tick last_run)
        : value_(value), changed_(changed), added_(added), now_(now), last_run_(last_run) {}

    explicit operator bool() const { return value_ != nullptr; }
    T* operator->() const { mark(); return value_; }
    T& operator*() const { mark(); return *value_; }
    operator T&() const { mark(); return *value_; }  // lets callbacks take `T&`

    const T& get() const { return *value_; }
    T& bypass_change_detection() const { return *value_; }
    void set_changed() const { mark(); }

    // Changed or added since the running system last ran.
    bool is_changed() const { return *changed_ > last_run_; }
    bool is_added() const { return *added_ > last_run_; }

    // Writes and marks only when the value differs; returns whether it wrote.
    template <typename V>
    bool set_if_neq(V&& value) const {
        if (*value_ == value) return false;
        *value_ = static_cast<V&&>(value);
        mark();
        return true;
    }

private:
    void mark() const { *changed_ = now_; }

    T* value_ = nullptr;
    Tick* changed_ = nullptr;
    const Tick* added_ = nullptr;
    Tick now_ = 0;
    Tick last_run_ = 0;
};

template <typename T, typename V>
bool set_if_neq(const Mut<T>& slot, V&& value) {
    return slot.set_if_neq(static_cast<V&&>(value));
}

}  // namespace kestrova::engine
