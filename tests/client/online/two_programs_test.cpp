// Two real copies of the program, each on an X display of its own (so each
// has its own keyboard), play one room to its end through our game server
// run in-process over wss: Ana makes the room, Bia joins it by its code, each
// holds a direction through the X server, and both end with the server's
// final state and their match-over pictures, under each of the server's
// knobs that a link rides out. The row without knobs plays as the README
// tells a player to: a plain server, the programs given its address and a
// name, the code typed on the second. Run alone with `ctest -L online`.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/settings_test_support.hpp"
#include "client/walk/walk_program.hpp"
#include "core/game/grid.hpp"
#include "server/server_fixture.hpp"
#include "support/display.hpp"
#include "support/scoped_switches.hpp"
#include "support/test_paths.hpp"
#include "support/x_input.hpp"
#include "support/x_window.hpp"

// Last: Xlib's macros (None, Success, Status) would clash with the program's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>


namespace {

namespace core = kestrova::core;
namespace server = kestrova::server;
namespace protocol = kestrova::protocol;
using kestrova::engine::KeyCode;
using namespace std::chrono_literals;

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The top-level window the process with this id opened on the display.
std::optional<Window> window_of(Display* d, pid_t pid) {
    const Atom wm_pid = XInternAtom(d, "_NET_WM_PID", True);
    if (wm_pid == None) return std::nullopt;
    Window root = 0, parent = 0;
    Window* kids = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &count)) return std::nullopt;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, kids[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data != nullptr) {
            if (items == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = kids[i];
            XFree(data);
        }
    }
    if (kids) XFree(kids);
    return found;
}

struct Program {
    std::string name;
    std::string display;
    std::filesystem::path dir;
    pid_t pid = 0;
    std::optional<int> status;
    std::filesystem::path log() const { return dir / "program.log"; }
    std::string log_text() const { return read_text(log()); }
};

Program named(std::string name) {
    Program p;
    p.name = std::move(name);
    return p;
}

// "…: passo N, estado H" of the line that starts with `head`, as (N, H).
std::optional<std::pair<std::uint64_t, std::uint32_t>> end_line(const std::string& log,
                                                                const std::string& head) {
    std::smatch m;
    if (!std::regex_search(log, m, std::regex(head + ": passo ([0-9]+), estado ([0-9a-f]{8})")))
        return std::nullopt;
    return std::pair{std::stoull(m[1]), static_cast<std::uint32_t>(std::stoul(m[2], nullptr, 16))};
}

// One run: the knobs every link of the server has from its start, or knobs
// for Bia's link alone.
struct KnobRow {
    const char* name;
    server::FaultKnobs knobs;
    // Each set on the link Bia is on, the first once she is in the room and
    // each next one once she has resumed her seat on a new link: each ends
    // the link it is set on, within the countdown.
    std::vector<server::FaultKnobs> bia_stages = {};
    // After the keys: her link falls silent, she gives it up on her read
    // time-out and resumes before Ana's bomb.
    bool bia_silent = false;
    // As the README's "Playing online on one machine" has it: a plain ws
    // server, each program given its address and name alone, Bia on the
    // online page by her keys with the code typed.
    bool readme = false;
};

void PrintTo(const KnobRow& row, std::ostream* os) { *os << row.name; }

server::FaultKnobs knobs_of(void (*set)(server::FaultKnobs&)) {
    server::FaultKnobs k;
    set(k);
    return k;
}

const KnobRow kRows[] = {
    {.name = "none", .knobs = {}, .readme = true},
    {"drop", knobs_of([](server::FaultKnobs& k) { k.drop = 0.2; })},
    {"delay", knobs_of([](server::FaultKnobs& k) {
         k.delay = std::chrono::milliseconds(150);
         k.jitter = std::chrono::milliseconds(50);
     })},
    {"reorder", knobs_of([](server::FaultKnobs& k) { k.reorder = 2; })},
    {"duplicate", knobs_of([](server::FaultKnobs& k) { k.duplicate = 0.3; })},
    // A link that fails (a spoilt message now and then and a frame no
    // websocket takes; then a message past her limit) resumes with its seat.
    {"malformed_oversized",
     {},
     {knobs_of([](server::FaultKnobs& k) {
          k.malformed = 20;
          k.bad_frame = 60;
      }),
      knobs_of([](server::FaultKnobs& k) { k.oversized = 10; })}},
    // A close she may come back from; then a server that stops talking to
    // her in the middle of the round.
    {"close_timeout_silent",
     {},
     {knobs_of([](server::FaultKnobs& k) {
         k.close = server::CloseKnob{protocol::CloseReason::Timeout, 60};
     })},
     true},
};

server::GameServerOptions with_knobs(const server::FaultKnobs& knobs) {
    server::GameServerOptions o;
    o.faults = knobs;
    return o;
}

class TwoPrograms : public kestrova::testing::DataFolderTest, public ::testing::WithParamInterface<KnobRow> {
  protected:
    TwoPrograms() : server_(with_knobs(GetParam().knobs), !GetParam().readme) {}
    void TearDown() override {
        for (Program* p : {&ana_, &bia_})
            if (p->pid > 0 && !p->status) {
                ::kill(p->pid, SIGKILL);
                ::waitpid(p->pid, nullptr, 0);
            }
        for (Display* d : displays_) XCloseDisplay(d);
        DataFolderTest::TearDown();
    }

    // Starts the program with its own data folder, display and switches.
    void spawn(Program& p, const std::vector<std::string>& switches) {
        p.dir = root_ / p.name;
        std::filesystem::create_directories(p.dir / "kestrova");
        // Classic to one win, in seven seconds and the sudden death: the match
        // ends by itself. The server plays it on the wall clock, so its round is
        // the shortest that still holds the keys and a silent link's five
        // seconds before the sudden death.
        std::ofstream(p.dir / "kestrova" / "settings.json")
            << R"({"lang": "Pt", "rules": {"Classic": {"wins_to_match": 1, "time_secs": 7}}})";
        std::vector<std::string> env;
        // This process's environment with the test's switches in it.
        for (const std::string& e : kestrova::testing::child_environment()) {
            const std::string_view v(e);
            if (v.starts_with("KESTROVA_") || v.starts_with("KELMIT_") || v.starts_with("DISPLAY=") ||
                v.starts_with("APPDATA="))
                continue;
            env.emplace_back(v);
        }
        if (GetParam().readme) {
            env.push_back("KESTROVA_SERVER=127.0.0.1:" + std::to_string(server_.server->port()));
            env.push_back("KESTROVA_NAME=" + p.name);
        } else {
            env.push_back("KELMIT_NAME=" + p.name);
            env.push_back("KELMIT_SERVER=" + server_.server->url("wss"));
            env.push_back("KESTROVA_CA_FILE=" + server_.ca_file());
        }
        // The virtual X server holds no frame back: ten a second, as a
        // slow display would, instead of as many as a core can draw. No check
        // reads a frame; each key and step goes through the server's clock.
        for (const std::string& s :
             {"DISPLAY=" + p.display, "APPDATA=" + p.dir.string(), std::string("KELMIT_WINDOW=480x270"),
              std::string("KESTROVA_FRAME_RATE=10"),
              std::string("KESTROVA_TUTORIAL=0"), "KELMIT_AUTOSHOT_ONLINE=" + (p.dir / "fim.png").string(),
              std::string("KELMIT_AUTOSHOT_ONLINE_WHEN=result"),
              std::string("KELMIT_AUTOSHOT_ONLINE_SECS=1")})
            env.push_back(s);
        env.insert(env.end(), switches.begin(), switches.end());
        std::vector<char*> envp;
        for (std::string& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string log = p.log().string();
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::string program = std::string(kestrova::testing::programs_dir()) + "/kestrova";
        char* argv[] = {program.data(), nullptr};
        const int spawned = ::posix_spawn(&p.pid, program.c_str(), &files, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&files);
        ASSERT_EQ(spawned, 0) << program;
    }

    // The program's window takes its display's keyboard once it shows.
    void focus(Program& p) {
        Display* d = XOpenDisplay(p.display.c_str());
        ASSERT_NE(d, nullptr) << p.display;
        displays_.push_back(d);
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        std::optional<Window> window;
        for (auto until = std::chrono::steady_clock::now() + 60s;
             !window && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
            window = window_of(d, p.pid);
        }
        ASSERT_TRUE(window) << p.name << "'s window never showed\n" << p.log_text();
        XRaiseWindow(d, *window);
        XSetInputFocus(d, *window, RevertToPointerRoot, CurrentTime);
        XSync(d, False);
    }

    template <typename Pred>
    bool until(Pred pred, std::chrono::seconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (pred()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    bool ended(Program& p) {
        int status = 0;
        if (!p.status && ::waitpid(p.pid, &status, WNOHANG) == p.pid)
            p.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return p.status.has_value();
    }

    // A key pressed and let go on the program's display, then time for its
    // frames to act on it: a program of its own shows nothing of its menu to
    // wait on, so the walk's end is checked on the server.
    void tap(const Program& p, KeyCode key) {
        const char* name = kestrova::testing::xkb_name(key);
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(kestrova::testing::x_key_on(p.display, name, true));
        std::this_thread::sleep_for(60ms);
        ASSERT_TRUE(kestrova::testing::x_key_on(p.display, name, false));
        std::this_thread::sleep_for(300ms);
    }

    // Holds the key on the program's display for half a second.
    // Half a second at least, and then until the server has the miner moved:
    // on a loaded machine one of the program's frames can outlast a fixed
    // hold, which then reads the key pressed and let go in the same frame.
    template <typename Moved>
    void hold(const Program& p, KeyCode key, Moved moved) {
        const char* name = kestrova::testing::xkb_name(key);
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(kestrova::testing::x_key_on(p.display, name, true));
        std::this_thread::sleep_for(500ms);
        // The move reached the server: its match has the miner off its spawn
        // (read now, as a later round puts every miner back on its spawn).
        EXPECT_TRUE(until(moved, 20s)) << p.name << ": the server's match never had the miner off its spawn";
        ASSERT_TRUE(kestrova::testing::x_key_on(p.display, name, false));
    }

    server::testing::ServerFixture server_;
    Program ana_ = named("Ana"), bia_ = named("Bia");
    std::vector<Display*> displays_;
};

TEST_P(TwoPrograms, PlayOneRoomToItsEndWithTheServersFinalState) {
    for (Program* p : {&ana_, &bia_}) {
        const kestrova::testing::XDisplay x = kestrova::testing::start_private_x_display();
        if (!x.ok) GTEST_SKIP() << x.error;
        p->display = x.name;
        // Each tap is one press, however slow the program's frames.
        ASSERT_TRUE(kestrova::testing::x_auto_repeat_off(x.name));
    }
    spawn(ana_, {"KELMIT_ONLINE_AUTOJOIN=create", "KELMIT_AUTOJOIN_ONCE=1"});
    ASSERT_FALSE(HasFatalFailure());
    focus(ana_);
    ASSERT_FALSE(HasFatalFailure());
    std::string code;
    ASSERT_TRUE(until(
        [&] {
            const auto rooms = server_.server->rooms();
            if (!rooms.empty()) code = rooms.front().code;
            return !code.empty();
        },
        60s))
        << ana_.log_text();
    const KnobRow& row = GetParam();
    spawn(bia_, row.readme ? std::vector<std::string>{}
                           : std::vector<std::string>{"KELMIT_ONLINE_AUTOJOIN=join", "KELMIT_ROOM_CODE=" + code});
    ASSERT_FALSE(HasFatalFailure());
    focus(bia_);
    ASSERT_FALSE(HasFatalFailure());
    if (row.readme) {
        // Home drawn in full: With friends (above free play, left of the
        // campaign) → Join with code (right of Create room) → the code → Enter.
        ASSERT_TRUE(until([&] { return bia_.log_text().find("every atlas page the first screens draw ready") !=
                                       std::string::npos; },
                          60s))
            << bia_.log_text();
        for (const KeyCode key : {KeyCode::ArrowLeft, KeyCode::ArrowUp, KeyCode::Enter, KeyCode::ArrowRight,
                                  KeyCode::Enter})
            tap(bia_, key);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(kestrova::testing::type_text_on(bia_.display, code)) << code;
        std::this_thread::sleep_for(300ms);
        tap(bia_, KeyCode::Enter);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(until(
            [&] {
                const auto rooms = server_.server->rooms();
                return !rooms.empty() && rooms.front().members.size() == 2;
            },
            30s))
            << "Bia in the room by the code she typed\n"
            << bia_.log_text();
        // The lobby opens on I'm ready for a guest; Ana's copy starts once she
        // is. The server has her in the room before her program has the lobby
        // on screen, so the key goes again until the server has her ready.
        // The key toggles: one sent again while the first is still on its
        // way takes her ready back, so each waits long enough for a loaded
        // machine's slow frames to carry it to the server.
        const auto bia_ready = [&] {
            const auto rooms = server_.server->rooms();
            return !rooms.empty() && rooms.front().members.size() == 2 && rooms.front().members[1].ready;
        };
        for (int tries = 0; tries < 5 && !bia_ready(); ++tries) {
            tap(bia_, KeyCode::Enter);
            ASSERT_FALSE(HasFatalFailure());
            until(bia_ready, 12s);
        }
        ASSERT_TRUE(bia_ready()) << "Bia ready by her key\n" << bia_.log_text();
    }

    // Bia's links, the first and each she comes back on: her seat is the one
    // she comes back to, on a link of its own.
    std::set<server::LinkId> bia_links;
    std::optional<server::SeatId> bia_seat;
    std::size_t stages_set = 0;
    const auto note_bia_links = [&] {
        for (const server::LinkInfo& l : server_.server->links()) {
            if (l.name == std::optional<std::string>("Bia") && !bia_seat) bia_seat = l.seat;
            if (!bia_seat || l.seat != bia_seat || !bia_links.insert(l.id).second) continue;
            // A new link of hers: the next stage's knobs on it.
            if (stages_set < row.bia_stages.size() && server_.server->set_faults(l.id, row.bia_stages[stages_set]))
                ++stages_set;
        }
    };
    const auto stages_done = [&] {
        return stages_set == row.bia_stages.size() && bia_links.size() > row.bia_stages.size();
    };
    // Both seated, the countdown over and Bia back from every stage.
    std::optional<server::Room> room;
    std::optional<server::MatchInfo> match;
    ASSERT_TRUE(until(
        [&] {
            const auto rooms = server_.server->rooms();
            match = server_.server->last_match(code);
            note_bia_links();
            if (rooms.empty() || !match || match->game.phase.kind != core::PhaseKind::Playing || !stages_done())
                return false;
            room = rooms.front();
            return room->members.size() == 2 && room->members[0].slot && room->members[1].slot;
        },
        90s))
        << stages_set << " stages set, " << bia_links.size() << " links of Bia's\n"
        << ana_.log_text() << bia_.log_text();
    const std::uint8_t ana_slot = *room->members[0].slot, bia_slot = *room->members[1].slot;
    const core::GridCell ana_spawn = match->game.spawns.at(ana_slot),
                         bia_spawn = match->game.spawns.at(bia_slot);
    // Each towards the middle of the board, where the spawn's corner opens.
    const bool ana_right = ana_spawn.col < match->game.width / 2;
    const bool bia_down = bia_spawn.row < match->game.height / 2;
    // Whether the server's match has the miner a cell off its spawn that way.
    const auto moved = [&](std::uint8_t slot, bool along_cols, bool forward) {
        return [&, slot, along_cols, forward] {
            const auto now = server_.server->last_match(code);
            if (!now || slot >= now->game.players.size()) return false;
            const core::GridCell spawn = now->game.spawns.at(slot);
            const std::int32_t at = core::cell_of(along_cols ? now->game.players[slot].x : now->game.players[slot].y);
            const std::int32_t from = along_cols ? spawn.col : spawn.row;
            return forward ? at > from : at < from;
        };
    };
    std::thread ana_keys([&] { hold(ana_, ana_right ? KeyCode::KeyD : KeyCode::KeyA, moved(ana_slot, true, ana_right)); });
    hold(bia_, bia_down ? KeyCode::KeyS : KeyCode::KeyW, moved(bia_slot, false, bia_down));
    ana_keys.join();
    ASSERT_FALSE(HasFatalFailure());
    if (row.bia_silent) {
        // Her input stays as the keys left it (standing) while nobody reads
        // her; the link she gives up stays open until her hello takes its seat.
        const server::LinkId quiet = *bia_links.rbegin();
        server::FaultKnobs silent;
        silent.silent = 0;
        const auto fell_silent = std::chrono::steady_clock::now();
        ASSERT_TRUE(server_.server->set_faults(quiet, silent));
        ASSERT_TRUE(until(
            [&] {
                note_bia_links();
                return *bia_links.rbegin() != quiet;
            },
            60s))
            << bia_.log_text();
        const std::chrono::duration<double> away = std::chrono::steady_clock::now() - fell_silent;
        // The last message she read left up to a step before the silence.
        EXPECT_GE(away.count(), 5.0 - 1.0 / 60) << "she gives a silent link up on her five-second read time-out";
        EXPECT_TRUE(std::regex_search(bia_.log_text(), std::regex("conexão encerrada: [^\n]*timeout")))
            << bia_.log_text();
    }
    // Ana's bomb at her feet ends her round; the clock ends the rest.
    ASSERT_TRUE(kestrova::testing::x_key_on(ana_.display, kestrova::testing::xkb_name(KeyCode::Space), true));
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(
        kestrova::testing::x_key_on(ana_.display, kestrova::testing::xkb_name(KeyCode::Space), false));

    // The room's record of the match, kept from its end (the room goes once
    // both have left).
    std::optional<server::MatchInfo> last;
    ASSERT_TRUE(until(
        [&] {
            if (auto m = server_.server->last_match(code); m && m->over) last = std::move(m);
            note_bia_links();
            return ended(ana_) && ended(bia_);
        },
        120s))
        << ana_.log_text() << bia_.log_text();
    EXPECT_EQ(ana_.status, 0) << ana_.log_text();
    EXPECT_EQ(bia_.status, 0) << bia_.log_text();
    ASSERT_TRUE(last) << "the server saw the match end";
    for (const Program* p : {&ana_, &bia_}) {
        const std::string log = p->log_text();
        const auto end = end_line(log, "fim da partida online");
        ASSERT_TRUE(end) << p->name << "\n" << log;
        EXPECT_EQ(end->first, last->game.total_steps) << p->name;
        EXPECT_EQ(end->second, last->hash) << p->name << ": the same final state";
        std::smatch shot;
        ASSERT_TRUE(std::regex_search(log, shot, std::regex("captura online: passo ([0-9]+)"))) << p->name;
        EXPECT_EQ(std::stoull(shot[1]), last->game.total_steps) << p->name << ": the picture of the end";
        EXPECT_TRUE(std::filesystem::exists(p->dir / "fim.png")) << p->name;
    }
    EXPECT_EQ(bia_links.size(), 1 + row.bia_stages.size() + (row.bia_silent ? 1 : 0))
        << "each of her links fell and she came back to her seat on another";
}

INSTANTIATE_TEST_SUITE_P(Knobs, TwoPrograms, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<KnobRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
