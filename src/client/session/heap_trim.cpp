#include "client/session/heap_trim.hpp"

#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "client/records/app_state.hpp"
#include "client/records/menu_page.hpp"
#include "client/records/menu_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"

namespace kestrova::client::session {

namespace {

// Long enough for a let-go page's new image to replace the old one and the
// frames in flight that drew it to end; short enough to come before a player
// leaves Home again most of the time.
constexpr double kSettleSecs = 3.0;

struct HeapTrim {
    double home_since = -1;  // when Home last began to show, -1 while it does not
    bool done = false;       // this stay on Home has had its trim
    std::thread worker;      // the last trim, joined before the next and at the end

    HeapTrim() = default;
    HeapTrim(HeapTrim&&) = default;
    HeapTrim& operator=(HeapTrim&&) = delete;
    ~HeapTrim() {
        if (worker.joinable()) worker.join();
    }
};

void trim_heaps() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void trim_heaps_on_home(engine::World& world) {
    HeapTrim& trim = world.local<HeapTrim>();
    const auto* menu = world.get_resource<menu::MenuState>();
    const bool home = engine::current_state<AppState>(world) == AppState::Menu && menu &&
                      menu->page == menu::MenuPage::Home;
    const double now = double(world.resource<engine::Time>().raw_elapsed.ns) * 1e-9;
    if (!home) {
        trim.home_since = -1;
        trim.done = false;
        return;
    }
    if (trim.home_since < 0) trim.home_since = now;
    if (trim.done || now - trim.home_since < kSettleSecs) return;
    trim.done = true;
    if (trim.worker.joinable()) trim.worker.join();
    trim.worker = std::thread(trim_heaps);
}

}  // namespace

void heap_trim_plugin(engine::App& app) { app.add_systems(engine::Update, trim_heaps_on_home); }

}  // namespace kestrova::client::session
