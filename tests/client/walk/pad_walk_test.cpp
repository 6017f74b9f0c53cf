// Two phones play a match on the real program: its window and keyboard (XTEST)
// open the pairing from Home, the QR code read off a still of the window
// gives the pad address, and two phone stand-ins join our relay by it. The
// phones steer the menus, two miners and the pause; one drops off the network
// and comes back to its seat; the match is played to its results and played
// again from phone 0.
//
// The relay's own read time-out is what finds the lost phone, so the
// program runs on the wall clock here (the host's keep-alive goes by it),
// except when a match is played fast to its end. The time-out is longer than
// the relay's usual 5 s: on a loaded machine the program's frames can stall
// past it, and the relay then takes the host for lost, which is not what is
// tested here.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <thread>

#include "client/remote_pad/remote_pad.hpp"
#include "client/walk/walk_program.hpp"
#include "core/game/deaths.hpp"
#include "core/game/game.hpp"
#include "engine/render/render.hpp"
#include "pad_relay/pad_relay.hpp"
#include "pad_relay/phone.hpp"
#include "peer/server.hpp"
#include "protocol/pad_messages.hpp"
#include "support/display.hpp"
#include "support/pad_page.hpp"
#include "support/scoped_switches.hpp"
#include "support/test_paths.hpp"
#include "support/x_input.hpp"
#include "support/x_window.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace pad = kestrova::protocol::pad;
namespace pad_relay = kestrova::pad_relay;
using client::AppState;
using client::menu::MenuPage;
using kestrova::engine::KeyCode;

// The XKB position of a room code's character (letters and digits).
std::string xkb_of(char c) {
    static constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static constexpr const char* kRowNames[] = {"AD", "AC", "AB"};
    c = char(std::toupper(static_cast<unsigned char>(c)));
    if (c >= '1' && c <= '9') return "AE0" + std::string(1, c);
    if (c == '0') return "AE10";
    for (int r = 0; r < 3; ++r)
        if (const char* at = std::strchr(kRows[r], c)) {
            const int n = int(at - kRows[r]) + 1;
            return std::string(kRowNames[r]) + (n < 10 ? "0" : "") + std::to_string(n);
        }
    return {};
}

class PadWalk : public kestrova::testing::WalkProgram {
protected:
    void SetUp() override {
        server_ = std::make_unique<kestrova::peer::Server>(kestrova::peer::ServerOptions{});
        pad_relay::PadRelayOptions relay_options;
        relay_options.read_timeout = std::chrono::milliseconds(12000);
        relay_ = std::make_unique<pad_relay::PadRelay>(relay_options);
        pad_relay::mount_pad_relay(*server_, *relay_);
        const std::string ws = server_->url("ws", "/ws/pad");
        const std::string root = ws.substr(0, ws.size() - std::string("/ws/pad").size());
        program_env = {{"KELMIT_SERVER", root}, {"KESTROVA_PAD_PROBE", ""}};
        env_.unset("KELMIT_PUBLIC_URL");
        env_.unset("KESTROVA_PUBLIC_URL");
        // A small window, as the two-program online rows use: what is checked
        // is the game's state, and a software renderer's frames cost by the
        // pixel on a loaded machine. The pairing's QR code still reads at it.
        window_size = "480x270";
        WalkProgram::SetUp();
        live();
    }
    void TearDown() override {
        phones_.clear();
        // The program's link goes before the relay that serves it.
        if (world().has_resource<client::remote_pad::RemotePads>())
            world().resource_mut<client::remote_pad::RemotePads>()->link.reset();
        relay_.reset();
        server_.reset();
        WalkProgram::TearDown();
    }

    // The wall clock: the relay and the phones measure real time.
    void live() { world().resource_mut<kestrova::engine::Clock>()->mode = kestrova::engine::ClockMode::Real; }
    // Frames until `seen` holds, the network's threads given real time.
    bool live_until(const std::function<bool()>& seen, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            frame();
            if (seen()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    const client::remote_pad::RemotePads& pads() { return world().resource<client::remote_pad::RemotePads>(); }
    const core::Game& game() { return match().game; }
    pad_relay::PadPhone& phone(const std::string& relay_url) {
        phones_.push_back(std::make_unique<pad_relay::PadPhone>(relay_url));
        return *phones_.back();
    }
    // The QR code in a still of the window, as zbarimg reads it. Frames go
    // on meanwhile: a host that stops its frames stops its keep-alive.
    std::string qr_in_window() {
        const auto file = root_ / "pair.png";
        draw_frames(true);
        kestrova::engine::render::screenshot(world(), file.string());
        frames(2);
        auto read = std::async(std::launch::async, [command = "zbarimg --raw -q " + file.string() + " 2>/dev/null"] {
            std::string out;
            if (FILE* p = ::popen(command.c_str(), "r")) {
                char buf[512];
                while (std::fgets(buf, sizeof buf, p)) out += buf;
                ::pclose(p);
            }
            return out;
        });
        draw_frames(!shots.empty());
        while (read.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) frame();
        std::string out = read.get();
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    // Whether a bomb laid since the phones' taps was `slot`'s.
    bool placed_by(std::uint8_t slot) {
        return std::any_of(placed_.begin(), placed_.end(), [&](const auto& p) { return p.second == slot; });
    }
    // Runs frames, keeping each new bomb's owner (a frame's events are gone
    // by its end, the bombs they tell of are not).
    bool live_watching_bombs(const std::function<bool()>& seen, int seconds = 60) {
        return live_until([&] {
            for (const auto& bomb : game().bombs)
                if (std::none_of(placed_.begin(), placed_.end(), [&](const auto& p) { return p.first == bomb.id; }))
                    placed_.emplace_back(bomb.id, bomb.owner);
            return seen();
        }, seconds);
    }
    // The host's link state, for a failure's message.
    std::string host_state() {
        const auto& st = pads().state;
        if (const auto* f = std::get_if<client::remote_pad::host_state::Failed>(&st)) return "failed: " + f->reason;
        static constexpr const char* kNames[] = {"idle", "connecting", "hosted", "reconnecting", "failed"};
        return kNames[st.index()];
    }
    bool playing() { return game().phase.kind == core::PhaseKind::Playing && !game().paused; }
    // Home's phone button (in the top bar, right of Options) opens the
    // pairing; its room's code once the relay has given it, else empty.
    std::string open_pairing() {
        if (!select_row("Options", KeyCode::ArrowUp) || !select_row("Phone controllers", KeyCode::ArrowRight))
            return {};
        press(KeyCode::Enter);
        if (!live_until([&] { return client::remote_pad::shown_code(pads().state) != nullptr; })) return {};
        return *client::remote_pad::shown_code(pads().state);
    }
    // From Home's Play card: New match, Start, and the match under way.
    void start_match_from_home() {
        ASSERT_TRUE(select_row("Play", KeyCode::ArrowLeft));
        press(KeyCode::Enter);
        ASSERT_EQ(menu().page, MenuPage::NewMatch);
        ASSERT_TRUE(select_row("Start"));
        press(KeyCode::Enter);
        ASSERT_TRUE(live_until([&] { return app_state() == AppState::InGame && playing(); }));
    }

    std::unique_ptr<kestrova::peer::Server> server_;
    std::unique_ptr<pad_relay::PadRelay> relay_;
    std::vector<std::unique_ptr<pad_relay::PadPhone>> phones_;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> placed_;
};

TEST_F(PadWalk, TwoPhonesPairPlayDropOutComeBackAndPlayAgain) {
    ASSERT_EQ(menu().page, MenuPage::Home);
    // Home's phone button sits in the top bar, right of Options.
    ASSERT_TRUE(select_row("Options", KeyCode::ArrowUp));
    ASSERT_TRUE(select_row("Phone controllers", KeyCode::ArrowRight));
    press(KeyCode::Enter);
    ASSERT_TRUE(pads().modal_open);
    ASSERT_TRUE(live_until([&] { return client::remote_pad::shown_code(pads().state) != nullptr; })) << host_state();
    const std::string code = *client::remote_pad::shown_code(pads().state);
    frames(2);
    shot("pairing");
    const std::string address = qr_in_window();
    EXPECT_EQ(address, *client::remote_pad::shown_pad_url(pads().state));
    const auto parsed = pad_relay::parse_pad_address(address);
    ASSERT_TRUE(parsed) << "the QR code reads " << address;
    ASSERT_EQ(parsed->code, code);

    // Both phones join by the code the picture gave: seats 0 and 1.
    auto& p0 = phone(parsed->relay_url);
    auto& p1 = phone(parsed->relay_url);
    ASSERT_TRUE(std::holds_alternative<pad::pad_server::Joined>(p0.join(parsed->code)));
    ASSERT_TRUE(std::holds_alternative<pad::pad_server::Joined>(p1.join(parsed->code)));
    EXPECT_EQ(p0.slot(), std::optional<std::uint64_t>(0));
    EXPECT_EQ(p1.slot(), std::optional<std::uint64_t>(1));
    ASSERT_TRUE(live_until([&] { return pads().seats[0].connected && pads().seats[1].connected; }));
    frames(2);
    shot("pairing-two-phones");

    // Phone 0's "back" closes the modal; the keyboard takes the menus again.
    p0.event("back");
    ASSERT_TRUE(live_until([&] { return !pads().modal_open; }));
    // From the top bar down to the cards, and along to Play.
    press(KeyCode::ArrowDown);
    ASSERT_TRUE(select_row("Play", KeyCode::ArrowLeft));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    EXPECT_EQ(setup().humans, 2) << "a person for each phone";
    EXPECT_EQ(setup().mode, core::Mode::Classic);
    ASSERT_TRUE(select_row("Bots"));
    for (int i = 0; i < 6 && setup().bots > 0; ++i) press(KeyCode::ArrowLeft);
    // One win takes the match, so that it is played to its results soon.
    ASSERT_TRUE(select_row("Rules"));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Rules);
    const auto wins = [&] {
        const auto it = setup().rules.find(core::Mode::Classic);
        return it == setup().rules.end() ? 0 : it->second.wins_to_match;
    };
    for (int i = 0; i < 5 && wins() != 1; ++i) press(KeyCode::ArrowLeft);
    ASSERT_EQ(wins(), 1);
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    ASSERT_TRUE(select_row("Start"));
    shot("new-match-two-people");

    // Phone 0's "confirm" starts the match.
    p0.event("confirm");
    ASSERT_TRUE(live_until([&] { return app_state() == AppState::InGame; }));
    ASSERT_EQ(match().local_players, 2u);
    ASSERT_EQ(game().mode, core::Mode::Classic);
    ASSERT_TRUE(live_until([&] { return playing(); }));

    // Phone 0 holds right and phone 1 up (player 2 starts in the bottom
    // corner): each miner walks that way.
    const core::Player start0 = game().players[0], start1 = game().players[1];
    p0.hold(pad::kBitRight);
    p1.hold(pad::kBitUp);
    EXPECT_TRUE(live_until([&] { return game().players[0].x > start0.x; }, 20)) << "player 1 walks right";
    EXPECT_TRUE(live_until([&] { return game().players[1].y < start1.y; }, 20)) << "player 2 walks up";
    EXPECT_EQ(game().players[0].y, start0.y);
    EXPECT_EQ(game().players[1].x, start1.x);
    shot("phones-walk");

    // Each taps the bomb: dynamite of slots 0 and 1, and a "bomb" cue on each phone.
    p0.hold(0);
    p1.hold(0);
    p0.tap(pad::kBitBomb);
    p1.tap(pad::kBitBomb);
    ASSERT_TRUE(live_watching_bombs([&] { return placed_by(0) && placed_by(1); }, 30));
    shot("phones-bombs");
    // The cue goes from the host's link through the relay's threads: a
    // count of frames is no bound for that on a loaded machine.
    for (auto* p : {&p0, &p1}) {
        live_until([&] {
            p->sync();
            return !p->haptics().empty();
        }, 30);
        EXPECT_NE(std::find(p->haptics().begin(), p->haptics().end(), pad::HapticKind::Bomb), p->haptics().end());
    }

    // Phone 1 drops off the network without a word: the relay's read
    // time-out keeps its seat, the host shows it reserved.
    const std::uint32_t seq_before = pads().seats[1].last_seq;
    EXPECT_GT(seq_before, 0u);
    p1.fall_silent();
    ASSERT_TRUE(live_until([&] { return pads().seats[1].reserved && !pads().seats[1].connected; }, 40));
    EXPECT_TRUE(pads().seats[0].connected) << "phone 0 kept talking";
    ASSERT_TRUE(std::holds_alternative<pad::pad_server::Joined>(p1.rejoin()));
    EXPECT_EQ(p1.slot(), std::optional<std::uint64_t>(1)) << "its token takes its seat back";
    ASSERT_TRUE(live_until([&] { return pads().seats[1].connected && !pads().seats[1].reserved; }));
    EXPECT_LT(pads().seats[1].last_seq, seq_before) << "a new link numbers its input from 1";

    // Back in its seat, phone 1 moves its miner again (once the round lets it).
    ASSERT_TRUE(live_until([&] { return playing() && game().players[1].alive; }, 60));
    const core::Player again1 = game().players[1];
    p1.hold(pad::kBitUp);
    const bool moved_up = live_until([&] { return game().players[1].y < again1.y; }, 15);
    p1.hold(pad::kBitDown);
    const bool moved = moved_up || live_until([&] { return game().players[1].y > again1.y; }, 15);
    p1.hold(0);
    EXPECT_TRUE(moved) << "the rejoined phone steers player 2";

    // Phone 0 pauses by slot 0 and resumes.
    ASSERT_TRUE(live_until([&] { return playing(); }, 60));
    p0.event("pause");
    ASSERT_TRUE(live_until([&] { return game().paused; }, 20));
    EXPECT_EQ(game().paused_by, 0);
    EXPECT_TRUE(pause().open);
    shot("paused-by-phone-0");
    p0.event("pause");
    ASSERT_TRUE(live_until([&] { return !game().paused; }, 20));

    // Player 2 falls: player 1 takes the round and, with it, the match;
    // phone 0 chooses Play again on its results.
    ASSERT_TRUE(live_until([&] { return playing() && game().players[1].alive; }, 60));
    core::kill_player(world().resource_mut<client::session::Match>().bypass_change_detection().game, 1,
                      core::DeathCauseKind::Flame, 0);
    ASSERT_TRUE(play_to_results(200)) << "the match ends";
    live();
    // The options answer a second after the podium opens, on the program's
    // clock, which falls behind the wall's when a loaded machine slows the
    // frames down.
    ASSERT_TRUE(live_until([&] {
        return world().resource<kestrova::engine::Time>().elapsed_secs() -
                   world().resource<client::results::ResultsState>().opened_at >
               1.2f;
    }, 30));
    shot("results");
    EXPECT_EQ(world().resource<client::results::ResultsState>().selected, 0u) << "on Play again";
    p0.event("confirm");
    ASSERT_TRUE(live_until([&] { return !results_open() && app_state() == AppState::InGame; }, 30));
    EXPECT_EQ(match().local_players, 2u);
    EXPECT_NE(game().phase.kind, core::PhaseKind::MatchOver);
}

// A second copy of the program, on an X server of its own, is the pad of
// this one: its Options open the code entry, the host's code is typed on its
// keyboard, its keys steer the host's menus and player 1, and its
// "Disconnect" frees the seat in the frame the relay says it left.
TEST_F(PadWalk, ASecondProgramIsAPadOfThisOne) {
    const kestrova::testing::XDisplay second = kestrova::testing::start_private_x_display();
    if (!second.ok) GTEST_SKIP() << second.error;
    ASSERT_TRUE(kestrova::testing::x_auto_repeat_off(second.name));

    // The pairing stays open until B has joined: a closed pairing takes no new pads.
    const std::string code = open_pairing();
    ASSERT_FALSE(code.empty()) << host_state();

    // Program B: the same binary with its own data folder and display. Its
    // script only walks it to the code entry (Options, "Use this device as
    // controller"); the code itself comes from its keyboard.
    const auto b_data = root_ / "b";
    std::filesystem::create_directories(b_data / "kestrova");
    std::ofstream(b_data / "kestrova" / "settings.json") << R"({"lang": "En"})";
    const auto b_log = root_ / "b.log";
    std::vector<std::string> vars;
    // This process's environment with the test's switches in it.
    for (const std::string& e : kestrova::testing::child_environment()) {
        const std::string_view v(e);
        if (v.starts_with("DISPLAY=") || v.starts_with("APPDATA=") || v.starts_with("KELMIT_WINDOW=") ||
            v.starts_with("KELMIT_AUDIO_CAPTURE=") || v.starts_with("KELMIT_DRIVE="))
            continue;
        vars.emplace_back(v);
    }
    for (const std::string& v :
         {"DISPLAY=" + second.name, "APPDATA=" + b_data.string(), std::string("KELMIT_WINDOW=800x600"),
          std::string("KESTROVA_TUTORIAL=0"),
          // Its picture is never read, and the virtual X server holds no
          // frame back: ten a second instead of as many as a core can draw.
          std::string("KESTROVA_FRAME_RATE=10"),
          std::string("KELMIT_DRIVE=w:60,sel:12,k:Enter,w:20,sel:4,k:Enter,w:20,w:3")})
        vars.push_back(v);
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = std::string(kestrova::testing::programs_dir()) + "/kestrova";
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, b_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t b = -1;
    ASSERT_EQ(::posix_spawn(&b, program.c_str(), &files, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaper{b};
    const auto b_log_text = [&] {
        std::ifstream in(b_log);
        std::stringstream t;
        t << in.rdbuf();
        return t.str();
    };
    std::optional<kestrova::testing::XWindowPlace> place;
    ASSERT_TRUE(live_until([&] { return (place = kestrova::testing::x_focus_window_of(second.name, b)).has_value(); },
                           120))
        << b_log_text();
    ASSERT_TRUE(live_until([&] { return b_log_text().find("roteiro: w:3") != std::string::npos; }, 120))
        << b_log_text();
    // This program's frames go on while B's keys are down and up, so its
    // link to the relay stays alive; B gets a frame or more of each.
    const auto b_key = [&](const std::string& xkb, bool down) {
        ASSERT_TRUE(kestrova::testing::x_key_on(second.name, xkb.c_str(), down)) << xkb;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        live_until([&] { return std::chrono::steady_clock::now() > until; });
    };
    for (const char c : code) {
        b_key(xkb_of(c), true);
        b_key(xkb_of(c), false);
    }
    ASSERT_TRUE(live_until([&] { return pads().seats[0].connected; }, 60)) << b_log_text();
    press(KeyCode::Escape);
    ASSERT_TRUE(live_until([&] { return !pads().modal_open; }));

    // B's Escape is this program's back: New match goes back to Home.
    press(KeyCode::ArrowDown);
    ASSERT_TRUE(select_row("Play", KeyCode::ArrowLeft));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    b_key("ESC", true);
    b_key("ESC", false);
    ASSERT_TRUE(live_until([&] { return menu().page == MenuPage::Home; }, 30));

    // A match: B's right arrow walks player 1 right.
    start_match_from_home();
    ASSERT_FALSE(HasFatalFailure());
    const std::int32_t x0 = game().players[0].x;
    b_key("RGHT", true);
    EXPECT_TRUE(live_until([&] { return game().players[0].x > x0; }, 30)) << "B's arrow moves player 1";
    b_key("RGHT", false);
    shot("second-program-steers");

    // B's "Disconnect", the last row of its centred panel: clicks down the
    // middle of its window until one lands on it (the rest of the screen
    // takes no clicks).
    bool freed = false;
    for (int row = 50; row <= 90 && !freed; row += 3) {
        ASSERT_TRUE(kestrova::testing::x_click_on(second.name, place->x + place->width / 2,
                                                  place->y + place->height * row / 100));
        freed = live_until([&] { return !pads().seats[0].connected; }, 2);
    }
    ASSERT_TRUE(freed) << "B's Disconnect frees seat 0\n" << b_log_text();
    EXPECT_FALSE(pads().seats[0].reserved) << "a pad that said goodbye keeps no seat";
    EXPECT_EQ(pads().seats[0].held, 0);
}

// Pushes the stick right for two seconds, then taps the bomb, over and over
// once the match's controls show (the first turns may fall in the countdown).
constexpr const char* kSteerHarness = R"(
(function () {
  const at = (el, type, id, x, y) =>
    (el || document).dispatchEvent(new PointerEvent(type, {bubbles: true, pointerId: id, clientX: x, clientY: y}));
  const turn = () => {
    const stick = document.querySelector('.stick'), bomb = document.querySelector('.act.bomb');
    if (!stick || !bomb) return setTimeout(turn, 50);
    const r = stick.getBoundingClientRect();
    at(stick, 'pointerdown', 7, r.right - 4, r.top + r.height / 2);
    setTimeout(() => {
      at(null, 'pointerup', 7, 0, 0);
      at(bomb, 'pointerdown', 8, 0, 0);
      setTimeout(() => { at(null, 'pointerup', 8, 0, 0); setTimeout(turn, 1000); }, 300);
    }, 2000);
  };
  turn();
})();
)";

// The phone's page in headless Chromium joins this program by its code: its
// stick walks player 1 and its bomb lays player 1's dynamite. The page's
// load is held (by a picture a second server answers only when told) until
// the checks are done, so the browser's picture shows the page in the match.
TEST_F(PadWalk, ThePhonePageInABrowserSteersPlayerOne) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "no chromium";
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    kestrova::peer::Server hold_server{kestrova::peer::ServerOptions{}};
    // The picture is answered when the checks are done, never before: an
    // early answer ends the page's load, the browser takes its picture and
    // quits, and the page leaves the match while it is still being checked.
    // The bound only keeps a lost test from holding the server for ever; it
    // lies past every wait of the test and the browser's own time-out.
    hold_server.route("GET", "/hold", [released](const kestrova::peer::HttpRequest&) {
        released.wait_for(std::chrono::seconds(1200));
        kestrova::peer::HttpReply r;
        r.headers.push_back({"Content-Type", "image/gif"});
        return r;
    });
    server_->route_prefix("GET", "/t/c/", [hold = hold_server.url("http", "/hold")](const kestrova::peer::HttpRequest&) {
        kestrova::peer::HttpReply page;
        page.headers.push_back({"Content-Type", "text/html; charset=utf-8"});
        page.body = kestrova::testing::pad_page_for_browser("/t/steer.js", hold);
        return page;
    });
    server_->route("GET", "/t/steer.js", [](const kestrova::peer::HttpRequest&) {
        kestrova::peer::HttpReply r;
        r.headers.push_back({"Content-Type", "text/javascript"});
        r.body = kSteerHarness;
        return r;
    });

    const std::string code = open_pairing();
    ASSERT_FALSE(code.empty()) << host_state();
    const auto picture = root_ / "page.png";
    const std::string command = "timeout 900 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
                                "--no-first-run --user-data-dir=" + (root_ / "profile").string() +
                                " --accept-lang=en-US --window-size=390,844 --screenshot=" + picture.string() + " '" +
                                server_->url("http", "/t/c/") + code + "' >/dev/null 2>&1";
    auto browser = std::async(std::launch::async, [command] { return std::system(command.c_str()); });
    struct Release {
        std::promise<void>& p;
        bool done = false;
        void now() {
            if (!done) p.set_value();
            done = true;
        }
        ~Release() { now(); }
    } let_go{release};
    // A browser's start on a loaded machine takes minutes at worst.
    ASSERT_TRUE(live_until([&] { return pads().seats[0].connected; }, 300)) << "the page joins by the code";
    press(KeyCode::Escape);
    ASSERT_TRUE(live_until([&] { return !pads().modal_open; }));

    press(KeyCode::ArrowDown);
    start_match_from_home();
    ASSERT_FALSE(HasFatalFailure());
    const std::int32_t x0 = game().players[0].x;
    EXPECT_TRUE(live_until([&] { return game().players[0].x > x0; }, 60)) << "the page's stick walks player 1 right";
    EXPECT_TRUE(live_watching_bombs([&] { return placed_by(0); }, 60)) << "the page's bomb is player 1's";
    shot("phone-page-steers");

    let_go.now();
    while (browser.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) frame();
    EXPECT_EQ(browser.get(), 0);
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the page's picture in the match";
    if (!shots.empty() && std::filesystem::exists(picture))
        std::filesystem::copy_file(picture, shots / "phone-page-in-a-browser.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
