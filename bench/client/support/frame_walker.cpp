/*
 * Drives the program a frame at a time and records what each frame cost. Every helper that taps,
 * waits or searches ends up in frame(), so its frames join the same list, waiting included. A
 * caller notes the list's size before the part it cares about and passes that to summarize_walk as
 * the start.
 */
#include "client/support/frame_walker.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "client/menu/menu.hpp"
#include "engine/app/app.hpp"
#include "engine/window/inject.hpp"

namespace kestrova::bench {

using engine::KeyCode;

double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Two seconds and 500,000 ns give 2000.5. Time spent asleep or on other threads doesn't count.
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

namespace {

// The folders a run made, removed when the benchmark program ends.
struct MadeFolders {
    std::vector<std::string> paths;
    ~MadeFolders() {
        for (const std::string& p : paths) {
            // The error_code overload keeps a failed removal from throwing out of the destructor.
            std::error_code ignored;
            std::filesystem::remove_all(p, ignored);
        }
    }
};

}  // namespace

std::string scratch_folder(const std::string& name) {
    static MadeFolders made_folders;
    std::string tmpl = (std::filesystem::temp_directory_path() / ("kestrova-" + name + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in place, so the result points into tmpl and is
    // copied before tmpl goes.
    const char* made = mkdtemp(tmpl.data());
    // The fallback is not recorded, so the clean-up at exit never removes /tmp itself.
    if (made == nullptr) return std::string("/tmp");
    made_folders.paths.emplace_back(made);
    return made_folders.paths.back();
}

WalkProbe menu_probe() {
    return {[](engine::World& w) { return int(w.resource<client::menu::MenuState>().page); },
            [](engine::World& w) {
                return std::uint64_t(std::hash<std::string>{}(w.resource<client::menu::MenuView>().signature));
            }};
}

FrameWalker::FrameWalker(engine::App& app, WalkProbe probe) : app_(app), probe_(std::move(probe)) {}

engine::World& FrameWalker::world() { return app_.world(); }
const client::menu::MenuView& FrameWalker::view() { return world().resource<client::menu::MenuView>(); }
const client::menu::MenuState& FrameWalker::menu() { return world().resource<client::menu::MenuState>(); }

void FrameWalker::frame() {
    // The probes run outside the timed span. The page is read after the update, so a frame that
    // changes page carries the new page's number.
    const std::uint64_t before = probe_.signature(world());
    const double start = thread_cpu_ms();
    app_.update();
    const double spent = thread_cpu_ms() - start;
    frames.push_back({spent, probe_.page(world()), probe_.signature(world()) != before});
}

void FrameWalker::tap(KeyCode key) {
    engine::inject_key_tap(*world().resource_mut<engine::InjectedInput>(), key);
    for (int i = 0; i < 3; ++i) frame();
}

bool FrameWalker::until(const std::function<bool()>& seen, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!seen()) {
        // Checked between frames only, so one long frame can overrun the limit. A condition that
        // already holds costs no frame.
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string FrameWalker::selected() {
    const auto& v = view();
    return v.selected < v.rows.size() ? v.rows[v.selected] : std::string("none");
}

bool FrameWalker::to_row(const std::string& label, KeyCode key) {
    for (int tries = 0; tries < 40; ++tries) {
        if (selected().rfind(label, 0) == 0) return true;
        tap(key);
    }
    at_row = selected();
    return false;
}

bool FrameWalker::select_row(const std::string& label) {
    const auto& rows = view().rows;
    auto at = std::find(rows.begin(), rows.end(), label);
    // An exact match wins over an earlier prefix: with rows "Play online" and "Play", the label
    // "Play" picks index 1.
    if (at == rows.end())
        at = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(label, 0) == 0; });
    if (at == rows.end()) return false;
    world().resource_mut<client::menu::MenuState>()->selected = std::size_t(at - rows.begin());
    frame();
    return true;
}

bool FrameWalker::enter_row(const std::string& label, KeyCode key) {
    if (!to_row(label, key)) return false;
    tap(KeyCode::Enter);
    for (int i = 0; i < 5; ++i) frame();
    return true;
}

WalkSummary summarize_walk(const std::vector<WalkFrame>& frames, std::size_t from, std::size_t named) {
    WalkSummary out;
    std::vector<std::size_t> order;
    double sum = 0;
    for (std::size_t i = from; i < frames.size(); ++i) {
        sum += frames[i].cpu_ms;
        order.push_back(i);
    }
    // With no frames from the start index on, the summary stays zero with an empty label, and the
    // mean never divides by zero.
    if (order.empty()) return out;
    // Indices are sorted rather than frames, so each keeps its place in the walk: with from = 300,
    // index 312 is named frame 12.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return frames[a].cpu_ms > frames[b].cpu_ms; });
    out.count = order.size();
    out.mean_ms = sum / double(out.count);
    out.max_ms = frames[order.front()].cpu_ms;
    out.label = std::to_string(out.count) + " walk frames; largest:";
    for (std::size_t k = 0; k < std::min(named, order.size()); ++k) {
        const WalkFrame& f = frames[order[k]];
        char ms[32];
        std::snprintf(ms, sizeof ms, " %.1f ms", f.cpu_ms);
        out.label += std::string(k ? "," : "") + ms + " (frame " + std::to_string(order[k] - from) + ", page " +
                     std::to_string(f.page) + (f.rebuilt ? ", rebuilt)" : ")");
    }
    return out;
}

}  // namespace kestrova::bench
