// An online match's frames in the program exactly as `run` builds it, with
// its window (an X display is needed: run under xvfb-run), against our game
// server in this process over plain ws: the program makes a room from the
// online page, a scripted second member joins and gets ready, the program
// starts the match, and once the countdown is over its miner walks and lays
// a bomb while the frames are timed. A frame's CPU time is the main
// thread's, so the rasteriser's threads and the server's are not in it.
//
//   BM_OnlineMatchFrames  counters: mean_ms and max_ms of the match's
//                         frames; the label names the four largest.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/app/app.hpp"
#include "client/net/net.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/window/inject.hpp"
#include "server/game_server.hpp"
#include "server/scripted_client.hpp"

namespace {

using namespace kestrova;
using engine::KeyCode;
namespace cm = protocol::client_msg;

double match_thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

void match_scratch_data_folder(const std::string& server_url) {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrova-online-frames-XXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    setenv("APPDATA", dir.c_str(), 1);
    setenv("KELMIT_SEED", "7", 1);
    setenv("KELMIT_WINDOW", "1440x810", 1);
    setenv("KELMIT_SERVER", server_url.c_str(), 1);
    setenv("KELMIT_NAME", "Ana", 1);
    setenv("KESTROVA_TUTORIAL", "0", 1);
    for (const char* n : {"KESTROVA_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KESTROVA_SERVER", "KESTROVA_NAME",
                          "KESTROVA_ACCOUNT_TOKEN", "KELMIT_ACCOUNT_TOKEN", "KELMIT_ONLINE_AUTOJOIN"})
        unsetenv(n);
}

// Frames until `done` holds; false after `limit` of them.
template <typename Pred>
bool frames_until(engine::App& app, Pred done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
        app.update();
        if (done()) return true;
    }
    return false;
}

void BM_OnlineMatchFrames(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    double mean = 0, largest = 0;
    std::string label;
    for (auto _ : state) {
        server::GameServer srv(server::GameServerOptions{});
        srv.start();
        match_scratch_data_folder(srv.url("ws"));
        engine::App app;
        client::app::build(app);
        engine::World& w = app.world();
        auto net = [&]() -> client::net::Net& { return w.get_resource_mut<client::net::Net>().bypass_change_detection(); };
        for (int i = 0; i < 30; ++i) app.update();
        client::online_menu::create_or_join_room(w, false);
        if (!frames_until(app, [&] { return net().room.has_value(); })) {
            state.SkipWithError("no room");
            return;
        }
        server::ScriptedClient::Options patient;
        patient.patience = std::chrono::seconds(5);
        server::ScriptedClient bia(srv.url("ws"), patient);
        bia.hello("Bia");
        bia.send(cm::JoinRoom{net().room->code});
        bia.send(cm::Ready{true});
        // The member the script plays reads what the server sends her (a link
        // whose messages pile up unread is ended) and keeps her link with a
        // ping a second, on a thread of her own.
        std::atomic<bool> done{false};
        std::thread bia_reads([&] {
            try {
                auto pinged = std::chrono::steady_clock::now();
                for (std::uint64_t n = 1; !done && bia.next_bytes(); ) {
                    if (std::chrono::steady_clock::now() - pinged < std::chrono::seconds(1)) continue;
                    pinged = std::chrono::steady_clock::now();
                    bia.send(cm::Ping{n++});
                }
            } catch (const server::ScriptError&) {
                // The match over and the server quiet, or the link gone.
            }
        });
        struct Join {
            std::atomic<bool>& done;
            std::thread& reads;
            ~Join() {
                done = true;
                reads.join();
            }
        } join_reads{done, bia_reads};
        if (!frames_until(app, [&] { return net().room->members.size() == 2 && net().room->members[1].ready; })) {
            state.SkipWithError("the second member never got ready");
            return;
        }
        client::online_menu::start_room_match(w);
        const auto playing = [&] {
            const auto* m = w.get_resource<client::session::Match>();
            return engine::current_state<client::AppState>(w) == client::AppState::InGame && m && m->online &&
                   m->game.phase.kind == core::PhaseKind::Playing;
        };
        if (!frames_until(app, playing)) {
            state.SkipWithError("the match never began");
            return;
        }
        std::vector<double> frames;
        auto& in = *w.resource_mut<engine::InjectedInput>();
        for (int i = 0; i < 600 && playing(); ++i) {
            // Right for a while, a bomb, then up and away from it.
            if (i == 10) engine::inject_key(in, KeyCode::ArrowRight, true);
            if (i == 40) engine::inject_key(in, KeyCode::ArrowRight, false);
            if (i == 45) engine::inject_key_tap(in, KeyCode::Space);
            if (i == 50) engine::inject_key(in, KeyCode::ArrowLeft, true);
            if (i == 80) engine::inject_key(in, KeyCode::ArrowLeft, false);
            const double start = match_thread_cpu_ms();
            app.update();
            frames.push_back(match_thread_cpu_ms() - start);
        }
        std::vector<std::size_t> order(frames.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return frames[a] > frames[b]; });
        double sum = 0;
        for (const double f : frames) sum += f;
        mean = frames.empty() ? 0 : sum / double(frames.size());
        largest = frames.empty() ? 0 : frames[order.front()];
        label = std::to_string(frames.size()) + " match frames; largest:";
        for (std::size_t k = 0; k < std::min<std::size_t>(4, order.size()); ++k) {
            char ms[48];
            std::snprintf(ms, sizeof ms, "%s %.1f ms (frame %zu)", k ? "," : "", frames[order[k]], order[k]);
            label += ms;
        }
        client::net::net_drop_connection(net());
    }
    state.counters["mean_ms"] = mean;
    state.counters["max_ms"] = largest;
    state.SetLabel(label);
}
BENCHMARK(BM_OnlineMatchFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
