// The capture's driver: counts frames, pushes the match towards the moment,
// decides when it has come, asks for the picture or the film, writes the
// events file and ends the program with a status that says whether every
// file the capture asked for is there.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/log.hpp"
#include "client/records/app_state.hpp"
#include "client/net/net.hpp"
#include "client/autoshot/autoshot.hpp"
#include "client/autoshot/moments.hpp"
#include "client/autoshot/scenes.hpp"
#include "client/pause/pause.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/tutorial.hpp"
#include "core/game/events.hpp"
#include "core/game/match_phases.hpp"
#include "core/modes/match_step.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"
#include "engine/os/env.hpp"
#include "engine/render/render.hpp"

namespace kestrova::client::autoshot {

namespace {

namespace fs = std::filesystem;
using core::PhaseKind;

bool capture_switch_set(const char* name) { return engine::os::env_var(name).has_value(); }

// A tutorial capture waits for the help pages; "0" is the same as no switch.
bool tutorial_capture() {
    const auto value = engine::os::env_var("KELMIT_TUTORIAL");
    return value && *value != "0";
}

std::uint8_t phase_number(const core::Game& game) { return static_cast<std::uint8_t>(game.phase.kind); }

bool some_roller(const core::Game& game) {
    return std::any_of(game.players.begin(), game.players.end(),
                       [](const core::Player& p) { return p.alive && p.roller_timer != 0; });
}

bool someone_coming_back(const core::Game& game) {
    return std::any_of(game.players.begin(), game.players.end(),
                       [](const core::Player& p) { return p.respawn_found && p.respawn_timer < 40; });
}

bool playing(const core::Game& game) {
    return game.phase.kind == PhaseKind::Playing || game.phase.kind == PhaseKind::Overtime;
}

bool match_moment(const Autoshot& a, const core::Game& game, const session::FrameEvents& frame) {
    if (a.show_results) return game.phase.kind == PhaseKind::MatchOver;
    if (a.when_timeup) return game.phase.kind == PhaseKind::TimeUp && game.phase.timer < 106;
    if (a.when_roller) return some_roller(game);
    if (a.when_countdown) return game.phase.kind == PhaseKind::Countdown && game.phase.timer < 151;
    if (a.moment != kNoMoment) return playing(game) && game.round_steps >= a.tick && moment_reached(a, game);
    if (a.when_explosion)
        return game.round_steps >= a.tick &&
               std::any_of(frame.events.begin(), frame.events.end(), [](const core::GameEvent& e) {
                   return std::holds_alternative<core::ev::Explosion>(e);
               });
    if (!playing(game) || game.round_steps < a.tick) return false;
    return !a.when_respawn || someone_coming_back(game);
}

// The files the capture asked for; written, they must all be there when it ends.
std::vector<std::string> expected_files(const Autoshot& a) {
    std::vector<std::string> files;
    if (!a.film) {
        files.push_back(a.out_path);
        return files;
    }
    for (std::uint32_t n = 0; n < a.film_frame; ++n) files.push_back(a.out_path + "/" + film_frame_name(n));
    files.push_back(a.out_path + "/events.txt");
    return files;
}

// Status 1 when a file is missing (or older than the run, so not this
// run's), or the events file could not be written.
int exit_code(Autoshot& a, fs::file_time_type since) {
    for (const std::string& file : expected_files(a)) {
        std::error_code ec;
        const fs::file_time_type written = fs::last_write_time(file, ec);
        if (!ec && written >= since) continue;
        if (!a.failed) log::error("a captura terminou sem o arquivo {}", file);
        a.failed = true;
    }
    return a.failed ? 1 : 0;
}

void write_events(Autoshot& a) {
    const std::string path = a.out_path + "/events.txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr;
    int error = ok ? 0 : errno;
    if (ok && !a.log.empty() && std::fwrite(a.log.data(), 1, a.log.size(), file) != a.log.size()) {
        ok = false;
        error = errno;
    }
    if (file && std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) return;
    log::warn("não foi possível gravar os acontecimentos: {}", std::strerror(error));
    a.failed = true;
}

void open_pause_options(engine::World& world) {
    if (auto pause = world.get_resource_mut<pause::PauseState>()) pause->settings_open = true;
}

void reach_moment(engine::World& world, Autoshot& a) {
    if (!a.in_menu || tutorial_capture()) {
        if (auto match = world.get_resource_mut<session::Match>()) {
            core::Game& game = match->game;
            if (a.pause) core::pause(game, 0);
            log::info("captura: rodada {}, passo {}", game.round, game.round_steps);
            if (const std::string boss = boss_capture_line(game); !boss.empty()) log::info("{}", boss);
        }
    }
    a.started = a.frame;
}

// Whether the window shows this frame's picture: until the first frame is
// shown (its atlas pages take seconds on a loaded machine) and while a screen
// holds its picture, a picture of the window would be the backdrop or the
// screen before.
bool picture_on_show(engine::World& world) {
    const auto* ctx = world.get_resource<engine::render::RenderContext>();
    return !ctx || !ctx->gpu || (ctx->window_shown && !ctx->hold_window);
}

// Whether frames draw from now on; true when that changed it.
bool set_drawing(engine::World& world, bool draw) {
    auto ctx = world.get_resource_mut<engine::render::RenderContext>();
    if (!ctx || ctx.get().draw == draw) return false;
    ctx.bypass_change_detection().draw = draw;
    return true;
}

// The capture's first frame, against which the files it writes are told
// from older ones.
struct Since {
    std::optional<fs::file_time_type> at;
};

}  // namespace

std::string film_frame_name(std::uint32_t n) {
    char name[24];
    std::snprintf(name, sizeof name, "%05u.png", static_cast<unsigned>(n));
    return name;
}

void run_capture(engine::World& world) {
    Since& since = world.local<Since>();
    if (!since.at) since.at = fs::file_time_type::clock::now() - std::chrono::seconds(2);
    Autoshot& a = world.resource_mut<Autoshot>().bypass_change_detection();
    ++a.frame;
    const session::Match* match = world.get_resource<session::Match>();

    if (a.show_results && match && match->game.phase.kind == PhaseKind::MatchOver &&
        capture_switch_set("KELMIT_AUTOSHOT_RESTART")) {
        a.show_results = false;
        world.queue(session::restart_session_command());
        return;
    }

    if (a.finished) {
        // The frames it lingers for after its files are written show
        // nothing new.
        set_drawing(world, false);
        if (a.frame > *a.finished + a.linger) world.request_exit(exit_code(a, *since.at));
        return;
    }

    if (a.started) {
        if (a.film) {
            // A film's frames are one step each, however long they take:
            // the frames before its first are seen by nobody and draw
            // nothing (each of its own asks for its picture, which draws).
            if (a.frame <= *a.started + a.delay) {
                set_drawing(world, false);
                return;
            }
            if (a.film_frame == *a.film) {
                write_events(a);
                a.finished = a.frame;
                return;
            }
            for (const core::GameEvent& e : world.resource<session::FrameEvents>().events) {
                a.log += std::to_string(a.film_frame);
                a.log += ' ';
                a.log += core::event_text(e);
                a.log += '\n';
            }
            engine::render::screenshot(world, a.out_path + "/" + film_frame_name(a.film_frame));
            ++a.film_frame;
            return;
        }
        if (a.frame == *a.started + 2 && engine::os::env_var("KELMIT_AUTOSHOT_PAUSE") == "options")
            world.queue(open_pause_options);
        if (a.frame > *a.started + a.delay && picture_on_show(world)) {
            engine::render::screenshot(world, a.out_path);
            a.finished = a.frame;
        }
        return;
    }

    if (a.frame > kMomentFrameLimit) {
        if (!a.failed) log::error("a captura não chegou ao momento em {} quadros", kMomentFrameLimit);
        a.failed = true;
        world.request_exit(1);
        return;
    }
    // A moment reached before anything is on show would begin a film, or
    // time a picture, from frames nobody saw.
    if (!picture_on_show(world)) return;

    if (a.in_menu && !capture_switch_set("KELMIT_EDITOR_START") && !capture_switch_set("KELMIT_MAP_PLAY")) {
        const net::Net* net = world.get_resource<net::Net>();
        bool ready = a.lobby == 2;
        if (!ready && net && world.resource<menu::MenuState>().page == menu::MenuPage::Room) {
            // A latency sample exists only while the link is live.
            ready = (net->ping || !net->rtts.empty()) && net->room && room_ready(a, *net->room);
        }
        if (a.frame > kRoomFrameLimit && !ready) {
            // The address the link uses, else the one it would use.
            std::string server = net ? net->server_url : std::string();
            if (const auto* s = world.get_resource<settings::Settings>(); server.empty() && s) server = s->server_url;
            if (!a.failed) log::error("a sala não chegou a tempo (o servidor está no ar? KELMIT_SERVER={})", server);
            a.failed = true;
            world.request_exit(1);
            return;
        }
        if (a.frame > 30 && ready) reach_moment(world, a);
        return;
    }
    if (!match) return;
    if (tutorial_capture()) {
        const auto* t = world.get_resource<tutorial::Tutorial>();
        if (t && t->open && a.frame > 40) reach_moment(world, a);
        return;
    }
    if (match_moment(a, match->game, world.resource<session::FrameEvents>())) reach_moment(world, a);
}

void fast_forward_match(engine::World& world) {
    // Set while this system holds the frames back from drawing.
    bool& held_back = world.local<bool>();
    if (held_back) set_drawing(world, true);
    held_back = false;
    const session::Match* current = world.get_resource<session::Match>();
    if (!current || !session::is_local(*current)) return;
    if (const auto* t = world.get_resource<tutorial::Tutorial>(); t && t->open) return;
    {
        // The once-only scenes: marked changed only when they write.
        Autoshot& plan = world.resource_mut<Autoshot>().bypass_change_detection();
        const auto match = world.resource_mut<session::Match>();
        const std::uint8_t items_before = plan.items_view;
        if (items_scene(plan, match.bypass_change_detection().game)) match.set_changed();
        if (online_view_scene(plan, match.bypass_change_detection())) match.set_changed();
        if (plan.items_view != items_before) world.resource_mut<Autoshot>().set_changed();
    }
    const Autoshot& a = world.resource<Autoshot>();
    if (a.when_countdown || capture_switch_set("KELMIT_AUTOSHOT_REALTIME")) return;
    if (a.film && a.started) return;
    const std::uint64_t limit =
        a.when_timeup ? std::uint64_t{current->game.rules.time_secs} * 60 : std::uint64_t{a.tick};
    const auto wants_step = [&](const core::Game& g) {
        const std::uint8_t phase = phase_number(g);
        if (a.show_results) return g.phase.kind != PhaseKind::MatchOver;
        if (a.moment != kNoMoment) {
            if (phase > 2) return false;
            if (g.round_steps + 60 < limit) return true;
            return !moment_near(a, g);
        }
        if (a.when_roller) return phase < 3 && !some_roller(g);
        const std::uint64_t ahead = a.online_view == 2 ? 60 : 0;
        return phase <= 2 && g.round_steps + ahead < limit;
    };
    const auto match = world.resource_mut<session::Match>();
    core::Game& game = match.bypass_change_detection().game;
    bool stepped = false;
    for (int i = 0; i < 40 && wants_step(game); ++i) {
        core::step(game);
        stepped = true;
        // The skipped steps' events would flood the sounds, the effects,
        // the feed and the events file.
        game.events.clear();
    }
    if (arrange_moment_scene(a, game) || stepped) match.set_changed();
    // Once the window shows its picture, the frames that push the match on
    // to its moment are seen by nobody: they draw nothing, and the frames of
    // the picture draw again.
    if (stepped && !a.started && picture_on_show(world)) held_back = set_drawing(world, false);
}

void enter_match_from_menu(engine::World& world) {
    std::uint32_t& runs = world.local<std::uint32_t>();
    ++runs;
    const std::uint32_t delay = capture_switch_set("KELMIT_AUTOSHOT_VIA_MENU") ? 40 : 0;
    if (runs <= delay) return;
    const auto* state = world.get_resource<engine::State<AppState>>();
    if (state && state->value == AppState::Menu) engine::set_next_state(world, AppState::InGame);
}

}  // namespace kestrova::client::autoshot
