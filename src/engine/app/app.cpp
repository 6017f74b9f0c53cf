/*
 * Builds an application from plugins and systems, then drives it frame by frame. run() hands
 * control to the runner, by default a loop over update() until an exit is requested; update()
 * moves the clocks on and runs the schedules in a fixed order, with world_ as their shared data.
 * advance_time fills the overstep of FixedTime and run_fixed_steps spends it, so the clock must
 * move first.
 */
#include "engine/app/app.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "base/check.hpp"
#include "base/log.hpp"

namespace kestrova::engine {

// Each Schedule is owned separately, so a reference from schedule() stays good when the list
// grows.
struct App::Schedules {
    std::vector<std::pair<ScheduleLabel, Owned<Schedule>>> list;

    Schedule* find(ScheduleLabel label) {
        for (auto& [l, s] : list)
            if (l == label) return s.get();
        return nullptr;
    }
};

namespace {
int default_runner(App& app) {
    for (;;) {
        app.update();
        if (auto code = app.exit_requested()) return *code;
    }
}

std::int64_t steady_now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

App::App() : schedules_(make_owned<Schedules>()), runner_(default_runner) {
    world_.init_resource<Clock>();
    world_.init_resource<Time>();
    world_.init_resource<FixedTime>();
}

App::~App() = default;

void App::check_building(const char* what) const {
    // running_ covers the time from run() to the first frame; started_ stays set afterwards, also
    // when update() is called without run().
    if (running_ || started_) {
        const std::string message = std::string(what) + " after the application started running";
        kestrova::detail::check_failed("application still building", message.c_str(), __FILE__, __LINE__);
    }
}

App& App::add_plugin(Plugin plugin) {
    check_building("add_plugin");
    KESTROVA_CHECK(!has_plugin(plugin), "the same plugin was added twice");
    // Listed before it runs, so a plugin that adds itself again is stopped by the check above
    // instead of recursing.
    plugins_.push_back(plugin);
    plugin(*this);
    return *this;
}

bool App::has_plugin(Plugin plugin) const {
    return std::find(plugins_.begin(), plugins_.end(), plugin) != plugins_.end();
}

App& App::require_plugin(Plugin plugin, const char* why) {
    KESTROVA_CHECK(has_plugin(plugin), why);
    return *this;
}

Schedule& App::schedule(ScheduleLabel label) {
    if (Schedule* s = schedules_->find(label)) return *s;
    schedules_->list.emplace_back(label, make_owned<Schedule>());
    return *schedules_->list.back().second;
}

App& App::add_systems(ScheduleLabel label, SystemConfigs systems) {
    schedule(label).add(std::move(systems));
    return *this;
}

App& App::configure_set(ScheduleLabel label, SetConfig set) {
    schedule(label).configure_set(std::move(set));
    return *this;
}

App& App::set_runner(Runner runner) {
    runner_ = std::move(runner);
    return *this;
}

int App::run() {
    KESTROVA_CHECK(!running_, "App::run called while the application runs");
    // A plugin that could not set up what the app runs on (no window to open)
    // asks to end while the app is built: not one frame is worth its start-up.
    if (auto code = exit_requested()) return *code;
    running_ = true;
    // The copy keeps the running callable alive if set_runner replaces runner_ during the run.
    Runner runner = runner_;
    const int code = runner(*this);
    running_ = false;
    return code;
}

void App::run_schedule(ScheduleLabel label) {
    if (Schedule* s = schedules_->find(label)) {
        s->run(world_);
    } else {
        // Commands queued so far are applied even when the label has no schedule.
        world_.apply_commands();
    }
}

void App::advance_time() {
    const Clock clock = world_.resource<Clock>();
    auto fixed = world_.resource_mut<FixedTime>();
    Duration raw{};
    switch (clock.mode) {
        case ClockMode::Real: {
            // The real clock counts from its own last reading: the first real
            // frame after frames on another clock (or after none) takes no
            // time, rather than the whole time since the real clock last ran.
            const std::int64_t now = steady_now_ns();
            raw = time_started_ ? Duration::nanos(now - last_instant_ns_) : Duration{};
            last_instant_ns_ = now;
            break;
        }
        case ClockMode::Manual: raw = clock.manual_delta; break;
        // One timestep per frame gives exactly one fixed step, as the overstep left from before is
        // below a timestep.
        case ClockMode::Film: raw = fixed.get().timestep; break;
    }
    time_started_ = clock.mode == ClockMode::Real;
    if (raw.ns < 0) raw = {};
    // Film time is not capped, since a cap below the timestep would break its one step per frame.
    // On the other clocks a raw 500 ms under a 250 ms cap moves elapsed by 250 and raw_elapsed by
    // 500.
    const Duration delta = clock.mode == ClockMode::Film ? raw : std::min(raw, clock.max_delta);

    auto time = world_.resource_mut<Time>();
    time->raw_delta = raw;
    time->raw_elapsed += raw;
    time->delta = delta;
    time->elapsed += delta;
    ++time->frame;
    fixed->overstep += delta;
    fixed->steps_this_frame = 0;
}

void App::run_fixed_steps() {
    run_schedule(FixedFirst);
    for (;;) {
        auto fixed = world_.resource_mut<FixedTime>();
        // With a timestep of 0 the overstep would never fall and the loop would not end.
        KESTROVA_CHECK(fixed.get().timestep.ns > 0, "the fixed timestep must be positive");
        if (fixed.get().overstep < fixed.get().timestep) break;
        // With a 10 ms timestep, an overstep of 32 ms gives three steps and leaves 2 ms for the
        // next frame.
        fixed->overstep -= fixed->timestep;
        fixed->elapsed += fixed->timestep;
        ++fixed->steps;
        ++fixed->steps_this_frame;
        world_.fixed_step_since_swap = true;
        run_schedule(FixedPreStep);
        run_schedule(FixedUpdate);
    }
}

void App::update() {
    const bool first_frame = !started_;
    if (first_frame) {
        started_ = true;
        run_schedule(Startup);
    }
    advance_time();
    // After a frame without a fixed step the buffers stay as they are, so its messages are still
    // there for the next fixed step to read.
    if (world_.fixed_step_since_swap) world_.update_messages();
    run_schedule(First);
    run_schedule(PreUpdate);
    // A driver clears the request before it runs OnExit and OnEnter, so a new request made there
    // waits for the next frame.
    for (StateDriver drive : state_drivers_) drive(*this, first_frame);
    run_schedule(StateTransition);
    run_fixed_steps();
    run_schedule(Update);
    run_schedule(PostUpdate);
    run_schedule(Last);
}

}  // namespace kestrova::engine
