#pragma once
// Queries: `world.query<Position, const Velocity, With<Player>, Without<Dead>,
// Opt<const Name>>().each(fn)`. Terms:
//   T         required, handed as `Mut<T>` (marks changed when written through)
//   const T   required, handed as `const T&`
//   Opt<T>    optional, handed as `Mut<T>` (empty when absent) or `const T*`
//   With<T>, Without<T>          presence filters
//   Added<T>, Changed<T>         since the running system last ran
// `fn` takes the handed values in term order, optionally preceded by the
// `Entity`. Entities are visited in the dense order of the smallest required
// storage, which is deterministic. Inserting or removing a component of a
// walked type inside `each` stops the program: queue a command instead.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/app/world.hpp"

namespace kestrova::engine {

template <typename T>
struct With {};
template <typename T>
struct Without {};
template <typename T>
struct Added {};
template <typename T>
struct Changed {};
template <typename T>
struct Opt {};

namespace detail {

enum class TermKind { Data, Optional, With, Without, Added, Changed };

template <typename T>
struct TermInfo {
    using C = std::remove_const_t<T>;
    static constexpr TermKind kind = TermKind::Data;
    static constexpr bool read_only = std::is_const_v<T>;
};
template <typename T>
struct TermInfo<Opt<T>> {
    using C = std::remove_const_t<T>;
    static constexpr TermKind kind = TermKind::Optional;
    static constexpr bool read_only = std::is_const_v<T>;
};
template <typename T>
struct TermInfo<With<T>> {
    using C = T;
    static constexpr TermKind kind = TermKind::With;
    static constexpr bool read_only = true;
};
template <typename T>
struct TermInfo<Without<T>> {
    using C = T;
    static constexpr TermKind kind = TermKind::Without;
    static constexpr bool read_only = true;
};
template <typename T>
struct TermInfo<Added<T>> {
    using C = T;
    static constexpr TermKind kind = TermKind::Added;
    static constexpr bool read_only = true;
};
template <typename T>
struct TermInfo<Changed<T>> {
    using C = T;
    static constexpr TermKind kind = TermKind::Changed;
    static constexpr bool read_only = true;
};

template <typename T>
constexpr bool term_required() {
    constexpr TermKind k = TermInfo<T>::kind;
    return k == TermKind::Data || k == TermKind::With || k == TermKind::Added || k == TermKind::Changed;
}

// Calls `fn(args..., value of term I, ...)`, handing over only the terms that
// carry a value.
template <typename Term>
constexpr bool term_has_value() {
    return TermInfo<Term>::kind == TermKind::Data || TermInfo<Term>::kind == TermKind::Optional;
}

// One term's arrays, read once before the walk: the walk cannot change them
// (structural changes to walked types are refused).
struct TermArrays {
    Storage* storage = nullptr;
    const Entity* dense = nullptr;
    std::size_t size = 0;
    void* data = nullptr;
    Tick* changed = nullptr;
    const Tick* added = nullptr;

    // Entities that received the same components in the same order sit at the
    // same slot in every storage, so try the walker's slot before the sparse map.
    std::uint32_t find(Entity e, std::size_t guess) const {
        if (guess < size && dense[guess] == e) return static_cast<std::uint32_t>(guess);
        return storage ? storage->slot_of(e.index) : Storage::npos;
    }
};

template <typename Term>
TermArrays arrays_of(Storage* s) {
    TermArrays a;
    if (!s) return a;
    a.storage = s;
    a.dense = s->dense_data();
    a.size = s->size();
    a.changed = s->changed_data();
    a.added = s->added_data();
    if constexpr (term_has_value<Term>()) a.data = s->values();
    return a;
}

template <typename Term>
[[gnu::always_inline]] inline decltype(auto) term_value(const TermArrays& a, std::uint32_t slot, Tick now, Tick last) {
    using Info = TermInfo<Term>;
    using C = typename Info::C;
    C* data = static_cast<C*>(a.data);
    if constexpr (Info::kind == TermKind::Data) {
        if constexpr (Info::read_only)
            return static_cast<const C&>(data[slot]);
        else
            return Mut<C>(data + slot, a.changed + slot, a.added + slot, now, last);
    } else {
        if constexpr (Info::read_only) {
            return static_cast<const C*>(slot == Storage::npos ? nullptr : data + slot);
        } else {
            if (slot == Storage::npos) return Mut<C>();
            return Mut<C>(data + slot, a.changed + slot, a.added + slot, now, last);
        }
    }
}

template <typename F, typename... Args>
[[gnu::always_inline]] inline void call_with_entity_or_not(F& fn, Entity e, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Entity, Args&&...>)
        fn(e, static_cast<Args&&>(args)...);
    else
        fn(static_cast<Args&&>(args)...);
}

template <std::size_t I, typename T, typename... Rest>
struct TypeAt {
    using type = typename TypeAt<I - 1, Rest...>::type;
};
template <typename T, typename... Rest>
struct TypeAt<0, T, Rest...> {
    using type = T;
};

// The positions of the terms that hand a value to the callback.
template <typename Out, std::size_t I, typename... Ts>
struct ValueTerms {
    using type = Out;
};
template <std::size_t... Out, std::size_t I, typename T, typename... Rest>
struct ValueTerms<std::index_sequence<Out...>, I, T, Rest...> {
    using type = typename ValueTerms<std::conditional_t<term_has_value<T>(), std::index_sequence<Out..., I>,
                                                        std::index_sequence<Out...>>,
                                     I + 1, Rest...>::type;
};

struct IterationGuard {
    Storage* s;
    explicit IterationGuard(Storage* st) : s(st) { if (s) ++s->iterating; }
    ~IterationGuard() { if (s) --s->iterating; }
    IterationGuard(const IterationGuard&) = delete;
    IterationGuard& operator=(const IterationGuard&) = delete;
};

}  // namespace detail

template <typename... Terms>
class Query {
    static constexpr std::size_t N = sizeof...(Terms);
    static_assert(N > 0, "a query needs at least one term");

public:
    explicit Query(World& world) : world_(&world) {}

    template <typename F>
    void each(F&& fn) {
        each_impl(fn, std::index_sequence_for<Terms...>{});
    }

    // The entity when exactly one matches; nothing for none or several.
    std::optional<Entity> single() {
        std::optional<Entity> found;
        std::size_t count = 0;
        each([&](Entity e, auto&&...) {
            if (count++ == 0) found = e;
        });
        if (count != 1) return std::nullopt;
        return found;
    }
    // Runs `fn` on `e` if it matches; returns whether it did.
    template <typename F>
    bool get(Entity e, F&& fn) {
        if (!world_->alive(e)) return false;
        const detail::TermArrays arrays[N] = {
            detail::arrays_of<Terms>(world_->find_storage(type_id<typename detail::TermInfo<Terms>::C>()))...};
        bool hit = false;
        auto wrapped = [&](Entity at, auto&&... args) {
            hit = true;
            detail::call_with_entity_or_not(fn, at, static_cast<decltype(args)&&>(args)...);
        };
        visit<false>(e, SIZE_MAX, arrays, world_->this_run(), world_->last_run(), wrapped,
                     std::index_sequence_for<Terms...>{});
        return hit;
    }
    bool contains(Entity e) {
        return get(e, [](auto&&...) {});
    }
    std::size_t count() {
        std::size_t n = 0;
        each([&](Entity, auto&&...) { ++n; });
        return n;
    }
    bool empty() { return count() == 0; }
    std::vector<Entity> entities() {
        std::vector<Entity> out;
        each([&](Entity e, auto&&...) { out.push_back(e); });
        return out;
    }

private:
    template <typename F, std::size_t... I>
    void each_impl(F& fn, std::index_sequence<I...> seq) {
        Storage* st[N] = {world_->find_storage(type_id<typename detail::TermInfo<Terms>::C>())...};
        constexpr bool required[N] = {detail::term_required<Terms>()...};
        Storage* driver = nullptr;
        for (std::size_t k = 0; k < N; ++k) {
            if (!required[k]) continue;
            if (!st[k]) return;  // a required type nothing ever had
            if (!driver || st[k]->size() < driver->size()) driver = st[k];
        }
        detail::IterationGuard guards[N] = {detail::IterationGuard(st[I])...};
        (void)guards;
        const detail::TermArrays arrays[N] = {detail::arrays_of<Terms>(st[I])...};
        const Tick now = world_->this_run();
        const Tick last = world_->last_run();
        if (driver) {
            const Entity* ents = driver->dense_data();
            const std::size_t n = driver->size();
            // Within the prefix where every required storage lines up with the
            // driver, slot i is the entity's slot everywhere it is required.
            std::size_t aligned = n;
            for (std::size_t k = 0; k < N; ++k)
                if (required[k] && st[k] != driver) {
                    const std::size_t p = driver->aligned_prefix(*st[k]);
                    if (p < aligned) aligned = p;
                }
            std::size_t i = 0;
            for (; i < aligned; ++i) visit<true>(ents[i], i, arrays, now, last, fn, seq);
            for (; i < n; ++i) visit<false>(ents[i], i, arrays, now, last, fn, seq);
        } else {
            for (Entity e : world_->entities()) visit<false>(e, SIZE_MAX, arrays, now, last, fn, seq);
        }
    }

    template <typename F, std::size_t... J>
    [[gnu::always_inline]] static void invoke(F& fn, Entity e, const detail::TermArrays* arrays,
                                              const std::uint32_t* slot, Tick now, Tick last,
                                              std::index_sequence<J...>) {
        (void)arrays, (void)slot, (void)now, (void)last;  // unused when no term hands a value
        detail::call_with_entity_or_not(
            fn, e, detail::term_value<typename detail::TypeAt<J, Terms...>::type>(arrays[J], slot[J], now, last)...);
    }

    // `e` is alive here, so a sparse hit is `e` itself.
    template <bool Aligned, typename F, std::size_t... I>
    [[gnu::always_inline]] static void visit(Entity e, std::size_t guess, const detail::TermArrays* arrays, Tick now, Tick last, F& fn,
                      std::index_sequence<I...>) {
        std::uint32_t slot[N];
        if (!(match<Aligned, Terms>(e, arrays[I], guess, last, slot[I]) && ...)) return;
        invoke(fn, e, arrays, slot, now, last,
               typename detail::ValueTerms<std::index_sequence<>, 0, Terms...>::type{});
    }

    template <bool Aligned, typename Term>
    [[gnu::always_inline]] static bool match(Entity e, const detail::TermArrays& a, std::size_t guess, Tick last, std::uint32_t& slot) {
        using Info = detail::TermInfo<Term>;
        std::uint32_t at;
        if constexpr (Aligned && detail::term_required<Term>())
            at = static_cast<std::uint32_t>(guess);
        else
            at = a.find(e, guess);
        slot = at;
        if constexpr (Info::kind == detail::TermKind::Data || Info::kind == detail::TermKind::With)
            return at != Storage::npos;
        else if constexpr (Info::kind == detail::TermKind::Optional)
            return true;
        else if constexpr (Info::kind == detail::TermKind::Without)
            return at == Storage::npos;
        else if constexpr (Info::kind == detail::TermKind::Added)
            return at != Storage::npos && a.added[at] > last;
        else
            return at != Storage::npos && a.changed[at] > last;
    }

    World* world_;
};

template <typename... Terms>
Query<Terms...> World::query() {
    return Query<Terms...>(*this);
}

}  // namespace kestrova::engine
