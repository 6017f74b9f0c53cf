#pragma once
// Schedules, system configuration and run conditions.
//
//   app.add_systems(Update, chain(a, b, c)
//                               .run_if(in_state(AppState::InGame) && resource_exists<Match>())
//                               .after(follow_player)
//                               .in_set(RenderSet::Draw));
//
// Within a schedule the order is what `chain`, `after` and `before` (on
// systems or sets) demand, and otherwise registration order. A condition given
// to a group is evaluated once per schedule run, when the first system of the
// group is about to run; a false condition skips the whole group.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/app/type_info.hpp"
#include "engine/app/world.hpp"

namespace kestrova::engine {

class Commands;

// ---- schedule labels --------------------------------------------------------

struct ScheduleLabel {
    std::uint64_t key = 0;
    friend bool operator==(ScheduleLabel, ScheduleLabel) = default;
};

inline constexpr ScheduleLabel Startup{1};
inline constexpr ScheduleLabel First{2};
inline constexpr ScheduleLabel PreUpdate{3};
inline constexpr ScheduleLabel StateTransition{4};
inline constexpr ScheduleLabel FixedFirst{5};    // once per frame, before the frame's steps
inline constexpr ScheduleLabel FixedPreStep{6};  // before every step
inline constexpr ScheduleLabel FixedUpdate{7};   // every step
inline constexpr ScheduleLabel Update{8};
inline constexpr ScheduleLabel PostUpdate{9};
inline constexpr ScheduleLabel Last{10};

namespace detail {
inline constexpr std::uint64_t state_schedule_key(TypeId state, std::uint64_t value, bool enter) {
    return (std::uint64_t(state + 1) << 40) | (value << 1) | (enter ? 1u : 0u);
}
}  // namespace detail

// The schedules run when a state value is entered or left.
template <typename S>
ScheduleLabel OnEnter(S value) {
    static_assert(std::is_enum_v<S>, "states are enumerations");
    return {detail::state_schedule_key(type_id<S>(), static_cast<std::uint64_t>(value), true)};
}
template <typename S>
ScheduleLabel OnExit(S value) {
    static_assert(std::is_enum_v<S>, "states are enumerations");
    return {detail::state_schedule_key(type_id<S>(), static_cast<std::uint64_t>(value), false)};
}

// ---- system sets -----------------------------------------------------------

// A named set: any enumeration value, e.g. `RenderSet::Draw`.
struct SetLabel {
    TypeId type = 0;
    std::uint64_t value = 0;
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    SetLabel(E e) : type(type_id<E>()), value(static_cast<std::uint64_t>(e)) {}
    SetLabel() = default;
    friend bool operator==(SetLabel, SetLabel) = default;
};

// ---- run conditions --------------------------------------------------------

// A predicate on the world. Combine with &&, || and !; && and || short-circuit.
// Each place a condition is attached keeps its own "last run" tick, so change
// conditions mean "since this condition was last evaluated there".
class Condition {
public:
    Condition() = default;
    template <typename F, typename = std::enable_if_t<std::is_invocable_r_v<bool, F&, World&>>>
    Condition(F fn) : fn_(std::move(fn)) {}

    bool operator()(World& w) const { return fn_(w); }
    const Fn<bool(World&)>& fn() const { return fn_; }

    friend Condition operator&&(Condition a, Condition b) {
        return Condition([a, b](World& w) { return a(w) && b(w); });
    }
    friend Condition operator||(Condition a, Condition b) {
        return Condition([a, b](World& w) { return a(w) || b(w); });
    }
    friend Condition operator!(Condition a) {
        return Condition([a](World& w) { return !a(w); });
    }

private:
    Fn<bool(World&)> fn_;
};

template <typename T>
Condition resource_exists() {
    return Condition([](World& w) { return w.has_resource<T>(); });
}
template <typename T>
Condition resource_changed() {
    return Condition([](World& w) { return w.resource_changed<T>(); });
}
template <typename T>
Condition resource_added() {
    return Condition([](World& w) { return w.resource_added<T>(); });
}
// True when the resource exists and equals `value`.
template <typename T>
Condition resource_equals(T value) {
    return Condition([value](World& w) {
        const T* r = w.get_resource<T>();
        return r && *r == value;
    });
}
// True when messages of type M arrived that this condition has not seen;
// it reads them (only its own cursor moves).
template <typename M>
Condition on_message() {
    return Condition([](World& w) { return !w.read_messages<M>().empty(); });
}
Condition run_once();
Condition any_with_component_of(TypeId type);
template <typename C>
Condition any_with_component() {
    return any_with_component_of(type_id<C>());
}

// ---- system configuration --------------------------------------------------

namespace detail {
using SystemKey = const void*;

struct OrderRef {
    bool is_set = false;
    SystemKey system = nullptr;
    SetLabel set;
};

template <typename F>
SystemKey key_of(const F& f) {
    if constexpr (std::is_convertible_v<F, void (*)(World&)>)
        return reinterpret_cast<SystemKey>(static_cast<void (*)(World&)>(f));
    else if constexpr (std::is_convertible_v<F, void (*)(World&, Commands&)>)
        return reinterpret_cast<SystemKey>(static_cast<void (*)(World&, Commands&)>(f));
    else
        return nullptr;
}

template <typename F>
SystemFn wrap_system(F f);
}  // namespace detail

// A system, or a group of them (chained or not), with its order, sets and
// conditions. Built by passing a function, or with `chain(...)` / `group(...)`.
class SystemConfigs {
public:
    SystemConfigs() = default;
    // Out of line: a group holds groups, and every plugin's file would
    // otherwise compile its own copy of these.
    SystemConfigs(const SystemConfigs&);
    SystemConfigs(SystemConfigs&&) noexcept;
    SystemConfigs& operator=(const SystemConfigs&);
    SystemConfigs& operator=(SystemConfigs&&) noexcept;
    ~SystemConfigs();

    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, SystemConfigs>>>
    SystemConfigs(F fn) : key_(detail::key_of(fn)), fn_(detail::wrap_system(std::move(fn))) {}

    // Runs the members one after another, in the order given.
    SystemConfigs& chained() { chained_ = true; return *this; }
    SystemConfigs& run_if(Condition c) { conditions_.push_back(std::move(c)); return *this; }
    template <typename F>
    SystemConfigs& after(const F& system) { after_.push_back(ref(system)); return *this; }
    template <typename F>
    SystemConfigs& before(const F& system) { before_.push_back(ref(system)); return *this; }
    SystemConfigs& in_set(SetLabel set) { sets_.push_back(set); return *this; }

    // Internal representation, read by the scheduler.
    bool is_group() const { return !fn_; }
    const std::vector<SystemConfigs>& members() const { return members_; }
    std::vector<SystemConfigs>& members() { return members_; }
    bool is_chained() const { return chained_; }
    const std::vector<Condition>& conditions() const { return conditions_; }
    const std::vector<detail::OrderRef>& after_refs() const { return after_; }
    const std::vector<detail::OrderRef>& before_refs() const { return before_; }
    const std::vector<SetLabel>& sets() const { return sets_; }
    detail::SystemKey key() const { return key_; }
    const SystemFn& fn() const { return fn_; }

private:
    template <typename F>
    static detail::OrderRef ref(const F& f) {
        if constexpr (std::is_enum_v<F>) {
            return {true, nullptr, SetLabel(f)};
        } else if constexpr (std::is_same_v<F, SetLabel>) {
            return {true, nullptr, f};
        } else {
            static_assert(std::is_convertible_v<F, void (*)(World&)> ||
                              std::is_convertible_v<F, void (*)(World&, Commands&)>,
                          "order against a plain function or a set");
            return {false, detail::key_of(f), {}};
        }
    }

    detail::SystemKey key_ = nullptr;
    SystemFn fn_;
    std::vector<SystemConfigs> members_;
    bool chained_ = false;
    std::vector<Condition> conditions_;
    std::vector<detail::OrderRef> after_, before_;
    std::vector<SetLabel> sets_;
};

// Systems (or groups) that run strictly one after the other, in this order.
template <typename... S>
SystemConfigs chain(S&&... systems) {
    SystemConfigs g;
    (g.members().push_back(SystemConfigs(static_cast<S&&>(systems))), ...);
    g.chained();
    return g;
}
// Systems (or groups) that share configuration but keep registration order.
template <typename... S>
SystemConfigs group(S&&... systems) {
    SystemConfigs g;
    (g.members().push_back(SystemConfigs(static_cast<S&&>(systems))), ...);
    return g;
}

// Configuration of a named set within one schedule.
class SetConfig {
public:
    SetConfig(SetLabel set) : set_(set) {}
    SetConfig& run_if(Condition c) { conditions_.push_back(std::move(c)); return *this; }
    template <typename F>
    SetConfig& after(const F& x) { probe_.after(x); return *this; }
    template <typename F>
    SetConfig& before(const F& x) { probe_.before(x); return *this; }
    SetConfig& in_set(SetLabel parent) { parents_.push_back(parent); return *this; }

    SetLabel set() const { return set_; }
    const std::vector<Condition>& conditions() const { return conditions_; }
    const std::vector<detail::OrderRef>& after_refs() const { return probe_.after_refs(); }
    const std::vector<detail::OrderRef>& before_refs() const { return probe_.before_refs(); }
    const std::vector<SetLabel>& parents() const { return parents_; }

private:
    SetLabel set_;
    std::vector<Condition> conditions_;
    SystemConfigs probe_;  // holds the order references
    std::vector<SetLabel> parents_;
};

// ---- a schedule ------------------------------------------------------------

// A list of systems in a fixed order, rebuilt when systems are added.
class Schedule {
public:
    Schedule();
    ~Schedule();
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    void add(SystemConfigs configs);
    void configure_set(SetConfig config);
    // Runs every system once in order, then applies pending commands.
    void run(World& world);
    std::size_t system_count() const;

private:
    struct Impl;
    Owned<Impl> impl_;
};

// ---- system wrappers -------------------------------------------------------

}  // namespace kestrova::engine

#include "engine/app/commands.hpp"

namespace kestrova::engine::detail {
template <typename F>
SystemFn wrap_system(F f) {
    if constexpr (std::is_invocable_v<F&, World&, Commands&>) {
        return [f = std::move(f)](World& w) mutable {
            Commands c(w);
            f(w, c);
        };
    } else {
        static_assert(std::is_invocable_v<F&, World&>, "a system is `void(World&)` or `void(World&, Commands&)`");
        return SystemFn(std::move(f));
    }
}
}  // namespace kestrova::engine::detail
