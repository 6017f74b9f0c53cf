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

template <typename Term>
decltype(auto) term_value(StorageBase* s, std::uint32_t slot, Tick now, Tick last) {
    using Info = TermInfo<Term>;
    using C = typename Info::C;
    auto* typed = static_cast<Storage<C>*>(s);
    if constexpr (Info::kind == TermKind::Data) {
        if constexpr (Info::read_only)
            return static_cast<const C&>(typed->at(slot));
        else
            return Mut<C>(&typed->at(slot), typed->changed_ptr(slot), typed->added_tick(slot), now, last);
    } else {
        if constexpr (Info::read_only) {
            return static_cast<const C*>(slot == StorageBase::npos ? nullptr : &typed->at(slot));
        } else {
            if (slot == StorageBase::npos) return Mut<C>();
            return Mut<C>(&typed->at(slot), typed->changed_ptr(slot), typed->added_tick(slot), now, last);
        }
    }
}

template <typename... Ts>
struct TypeList {};

template <typename F, typename... Args>
void call_with_entity_or_not(F& fn, Entity e, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Entity, Args&&...>)
        fn(e, static_cast<Args&&>(args)...);
    else
        fn(static_cast<Args&&>(args)...);
}

template <typename F, typename... Args>
void call_terms(F& fn, Entity e, StorageBase* const*, const std::uint32_t*, Tick, Tick, TypeList<>, Args&&... args) {
    call_with_entity_or_not(fn, e, static_cast<Args&&>(args)...);
}

template <typename F, typename T, typename... Rest, typename... Args>
void call_terms(F& fn, Entity e, StorageBase* const* st, const std::uint32_t* slot, Tick now, Tick last,
                TypeList<T, Rest...>, Args&&... args) {
    if constexpr (term_has_value<T>())
        call_terms(fn, e, st + 1, slot + 1, now, last, TypeList<Rest...>{}, static_cast<Args&&>(args)...,
                   term_value<T>(*st, *slot, now, last));
    else
        call_terms(fn, e, st + 1, slot + 1, now, last, TypeList<Rest...>{}, static_cast<Args&&>(args)...);
}

struct IterationGuard {
    StorageBase* s;
    explicit IterationGuard(StorageBase* st) : s(st) { if (s) ++s->iterating; }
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
        StorageBase* st[N] = {world_->find_storage(type_id<typename detail::TermInfo<Terms>::C>())...};
        bool hit = false;
        auto wrapped = [&](Entity at, auto&&... args) {
            hit = true;
            detail::call_with_entity_or_not(fn, at, static_cast<decltype(args)&&>(args)...);
        };
        visit(e, st, N, 0, world_->this_run(), world_->last_run(), wrapped, std::index_sequence_for<Terms...>{});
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
        StorageBase* st[N] = {world_->find_storage(type_id<typename detail::TermInfo<Terms>::C>())...};
        constexpr bool required[N] = {detail::term_required<Terms>()...};
        StorageBase* driver = nullptr;
        std::size_t driver_term = N;
        for (std::size_t k = 0; k < N; ++k) {
            if (!required[k]) continue;
            if (!st[k]) return;  // a required type nothing ever had
            if (!driver || st[k]->size() < driver->size()) driver = st[k], driver_term = k;
        }
        detail::IterationGuard guards[N] = {detail::IterationGuard(st[I])...};
        (void)guards;
        const Tick now = world_->this_run();
        const Tick last = world_->last_run();
        if (driver) {
            const std::vector<Entity>& ents = driver->entities();
            const std::size_t n = ents.size();
            for (std::size_t i = 0; i < n; ++i)
                visit(ents[i], st, driver_term, static_cast<std::uint32_t>(i), now, last, fn, seq);
        } else {
            for (Entity e : world_->entities()) visit(e, st, N, 0, now, last, fn, seq);
        }
    }

    // `e` is alive here, so a sparse hit is `e` itself.
    template <typename F, std::size_t... I>
    static void visit(Entity e, StorageBase* const* st, std::size_t driver_term, std::uint32_t driver_slot, Tick now,
                      Tick last, F& fn, std::index_sequence<I...>) {
        std::uint32_t slot[N];
        if (!(match<Terms>(e, st[I], I == driver_term, driver_slot, last, slot[I]) && ...)) return;
        detail::call_terms(fn, e, st, slot, now, last, detail::TypeList<Terms...>{});
    }

    template <typename Term>
    static bool match(Entity e, StorageBase* s, bool is_driver, std::uint32_t driver_slot, Tick last,
                      std::uint32_t& slot) {
        using Info = detail::TermInfo<Term>;
        std::uint32_t at = StorageBase::npos;
        if (is_driver)
            at = driver_slot;
        else if (s)
            at = s->slot_of(e.index);
        slot = at;
        if constexpr (Info::kind == detail::TermKind::Data || Info::kind == detail::TermKind::With)
            return at != StorageBase::npos;
        else if constexpr (Info::kind == detail::TermKind::Optional)
            return true;
        else if constexpr (Info::kind == detail::TermKind::Without)
            return at == StorageBase::npos;
        else if constexpr (Info::kind == detail::TermKind::Added)
            return at != StorageBase::npos && s->added_tick(at) > last;
        else
            return at != StorageBase::npos && s->changed_tick(at) > last;
    }

    World* world_;
};

template <typename... Terms>
Query<Terms...> World::query() {
    return Query<Terms...>(*this);
}

}  // namespace kestrova::engine
