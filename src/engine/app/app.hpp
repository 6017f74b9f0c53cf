#pragma once
// The application: plugins, resources, messages, schedules, states and the
// frame loop. The one header a client module includes.
//
// A frame (`update()`): on the first frame only, Startup; then the clock
// advances; message buffers swap (only if a fixed step ran since the last
// swap); First, PreUpdate, StateTransition (state changes: OnExit, scoped
// despawn, OnEnter), FixedFirst once, then for each whole fixed step
// FixedPreStep and FixedUpdate; then Update, PostUpdate, Last.
// `run()` hands the app to the runner (by default: frames until an exit is
// requested) and returns the exit code.

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/app/commands.hpp"
#include "engine/app/hierarchy.hpp"
#include "engine/app/query.hpp"
#include "engine/app/schedule.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::engine {

using Plugin = void (*)(class App&);

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    World& world() { return world_; }
    const World& world() const { return world_; }

    // Runs the plugin now. Adding the same plugin function twice, or any
    // plugin once the app runs, stops the program.
    App& add_plugin(Plugin plugin);
    // A plugin carrying settings, e.g. a lambda; not checked for repeats.
    template <typename F, typename = std::enable_if_t<!std::is_convertible_v<F, Plugin>>>
    App& add_plugin(F&& plugin) {
        check_building("add_plugin");
        plugin(*this);
        return *this;
    }
    bool has_plugin(Plugin plugin) const;
    // Stops the program, saying `why`, unless `plugin` was added before: a
    // plugin that builds on another one says so instead of failing later.
    App& require_plugin(Plugin plugin, const char* why);

    template <typename T>
    App& init_resource() {
        world_.init_resource<T>();
        return *this;
    }
    template <typename T>
    App& insert_resource(T value) {
        world_.insert_resource(std::move(value));
        return *this;
    }
    template <typename M>
    App& add_message() {
        world_.add_message<M>();
        return *this;
    }

    App& add_systems(ScheduleLabel schedule, SystemConfigs systems);
    App& configure_set(ScheduleLabel schedule, SetConfig set);

    // Registers `State<S>` (at `initial`) and `NextState<S>`; OnEnter(initial)
    // runs in the first frame's StateTransition. Entities with
    // `StateScoped<S>` are despawned when their state is left.
    template <typename S>
    App& init_state(S initial) {
        static_assert(std::is_enum_v<S>, "states are enumerations");
        if (world_.has_resource<State<S>>()) return *this;
        world_.insert_resource(State<S>{initial});
        world_.insert_resource(NextState<S>{});
        state_drivers_.push_back(&drive_state<S>);
        return *this;
    }
    template <typename S>
    App& on_enter(S state, SystemConfigs systems) {
        return add_systems(OnEnter(state), std::move(systems));
    }
    template <typename S>
    App& on_exit(S state, SystemConfigs systems) {
        return add_systems(OnExit(state), std::move(systems));
    }

    template <typename F>
    SystemId register_system(F fn) {
        return world_.register_system(detail::wrap_system(std::move(fn)));
    }
    template <typename E, typename F>
    App& add_observer(F&& fn) {
        world_.add_observer<E>(static_cast<F&&>(fn));
        return *this;
    }

    // The runner owns the loop in `run()`: the window layer installs one that
    // pumps its events around `update()`. It returns the exit code.
    using Runner = Fn<int(App&)>;
    App& set_runner(Runner runner);

    // Runs the app through its runner; returns the exit code.
    int run();
    // Exactly one frame.
    void update();
    std::optional<int> exit_requested() const { return world_.exit_requested(); }
    bool started() const { return started_; }

    // Runs one schedule now (empty schedules do nothing).
    void run_schedule(ScheduleLabel label);
    Schedule& schedule(ScheduleLabel label);

private:
    using StateDriver = void (*)(App&, bool first_frame);

    template <typename S>
    static void drive_state(App& app, bool first_frame) {
        World& w = app.world_;
        if (first_frame) {
            app.run_schedule(OnEnter(w.resource<State<S>>().value));
            return;
        }
        auto next = w.resource_mut<NextState<S>>();
        if (!next.get().pending) return;
        const S target = *next.get().pending;
        next.bypass_change_detection().reset();
        const S current = w.resource<State<S>>().value;
        if (target == current) return;
        app.run_schedule(OnExit(current));
        std::vector<Entity> scoped;
        w.query<const StateScoped<S>>().each([&](Entity e, const StateScoped<S>& s) {
            if (s.state == current) scoped.push_back(e);
        });
        for (Entity e : scoped) w.despawn(e);
        w.resource_mut<State<S>>()->value = target;
        app.run_schedule(OnEnter(target));
    }

    void check_building(const char* what) const;
    void advance_time();
    void run_fixed_steps();

    World world_;
    struct Schedules;
    Owned<Schedules> schedules_;
    std::vector<Plugin> plugins_;
    std::vector<StateDriver> state_drivers_;
    Runner runner_;
    bool started_ = false;
    bool running_ = false;
    bool time_started_ = false;
    std::int64_t last_instant_ns_ = 0;
};

}  // namespace kestrova::engine
