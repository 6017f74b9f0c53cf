// The `kestrova` program itself on an X display, driven by keys through the
// X server as a player's keyboard drives it, on its own clock: it quits from
// Home with status 0 and keeps the language and a key changed on the way;
// and it starts a match, pauses it, goes back to the menu and quits; and a
// drive script plays a match to its end, saves the podium and quits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/api/reply.hpp"
#include "client/campaign/saves.hpp"
#include "client/editor/drafts.hpp"
#include "client/controls.hpp"
#include "client/settings/store.hpp"
#include "client/walk/walk_program.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "support/display.hpp"
#include "support/piped_program.hpp"
#include "support/scoped_switches.hpp"
#include "support/test_paths.hpp"
#include "support/x_input.hpp"
#include "engine/os/files.hpp"
#include "webservice/web_service.hpp"

// Last: Xlib's macros (None, Success, Status) would clash with the program's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

namespace {

namespace client = kestrova::client;
using kestrova::engine::KeyCode;
using namespace std::chrono_literals;

// The top-level window the process with this id opened, once it is mapped.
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
            data != nullptr && items == 1 && format == 32) {
            XWindowAttributes attrs{};
            if (static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid &&
                XGetWindowAttributes(d, kids[i], &attrs) && attrs.map_state == IsViewable)
                found = kids[i];
        }
        if (data != nullptr) XFree(data);
    }
    if (kids != nullptr) XFree(kids);
    return found;
}

class ProgramRun : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        const auto& display = kestrova::testing::ensure_x_display();
        ASSERT_TRUE(display.ok) << display.error;
        env_.set("DISPLAY", display.name);
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"})
            env_.unset(n);
        env_.set("SDL_VIDEODRIVER", "x11");
        // The picture the program draws on this machine's software
        // rasteriser, as a player's would: no check reads more of it than
        // that it changes, and its frames cost half the whole picture's.
        env_.unset("KESTROVA_GPU_PICTURE");
        env_.set("KELMIT_WINDOW", "800x600");
        // The virtual X server holds no frame back, so the program would
        // draw as many as a core can: ten a second, as a slow machine shows
        // them, is what the checks need (each waits for the frames it reads).
        env_.set("KESTROVA_FRAME_RATE", "10");
        env_.set("KESTROVA_TUTORIAL", "0");
        env_.set("KELMIT_AUDIO_CAPTURE", (root_ / "mix.wav").string());
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr) << display.name;
        // The window goes when the program ends: reading it then fails, and
        // that is no reason to stop the tests.
        previous_handler_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        // A key held while a loaded machine draws a slow frame must not
        // repeat: every press here is one press.
        XKeyboardState keyboard{};
        XGetKeyboardControl(x_, &keyboard);
        repeat_was_on_ = keyboard.global_auto_repeat == AutoRepeatModeOn;
        XAutoRepeatOff(x_);
        XFlush(x_);
        log_ = root_ / "program.log";
    }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (x_ != nullptr) {
            if (damage_ != 0) XDamageDestroy(x_, damage_);
            if (repeat_was_on_) XAutoRepeatOn(x_);
            XCloseDisplay(x_);
            XSetErrorHandler(previous_handler_);
        }
        DataFolderTest::TearDown();
    }

    std::string log_text() const {
        std::ifstream in(log_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int music_starts() const {
        const std::string text = log_text();
        int n = 0;
        for (std::size_t at = text.find("música:"); at != std::string::npos;
             at = text.find("música:", at + 1))
            ++n;
        return n;
    }
    // The program tells in its log each time a music track starts: the
    // menu's, a match's, the menu's again. False when the count was not
    // reached within the limit.
    bool music_started(int count, std::chrono::seconds limit = 60s) const {
        for (auto until = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < until;) {
            if (music_starts() >= count) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // Starts the program with its log in a file.
    void spawn() {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::string program = std::string(kestrova::testing::programs_dir()) + "/kestrova";
        char* argv[] = {program.data(), nullptr};
        // Its environment is this one with the test's switches in it.
        std::vector<std::string> env = kestrova::testing::child_environment();
        std::vector<char*> envp = kestrova::testing::entry_pointers(env);
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &files, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&files);
        ASSERT_EQ(spawned, 0) << program;
    }
    // Starts the program and waits for its window and its menu, with the
    // pointer (and so the keyboard) resting on it.
    void start() {
        spawn();
        if (HasFatalFailure()) return;
        std::optional<Window> window;
        for (auto until = std::chrono::steady_clock::now() + 60s;
             !window && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
            window = window_of(x_, pid_);
        }
        ASSERT_TRUE(window) << "the program's window never showed\n" << log_text();
        window_ = *window;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(x_, *window, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
        // Without a window manager the keyboard follows the pointer: the
        // bottom-right corner, on no row.
        ASSERT_TRUE(kestrova::testing::x_move_pointer(x + 798, y + 598));
        // Nothing else hands the keyboard to the window: the program takes
        // keys only once it holds the focus.
        XRaiseWindow(x_, *window);
        XSetInputFocus(x_, *window, RevertToPointerRoot, CurrentTime);
        // Every frame the program shows damages its window, whether or not
        // its picture changed: the count of frames that went by.
        if (damage_ != 0) XDamageDestroy(x_, damage_);
        damage_ = XDamageCreate(x_, *window, XDamageReportNonEmpty);
        XSync(x_, False);
        ASSERT_TRUE(music_started(1)) << "the menu's music never started\n" << log_text();
        pictures_changed(20);  // Home's entrance
    }
    // A hash of what the window shows now.
    std::uint64_t picture() const {
        XImage* image = XGetImage(x_, window_, 0, 0, 800, 600, AllPlanes, ZPixmap);
        if (image == nullptr) return 0;
        std::uint64_t h = 1469598103934665603ull;
        const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(image->height);
        for (std::size_t i = 0; i < bytes; i += 7) h = (h ^ std::uint8_t(image->data[i])) * 1099511628211ull;
        XDestroyImage(image);
        return h;
    }
    // The menu's stage moves every frame: `n` changed pictures tell that its
    // entrance went by on the program's own clock, however slowly a loaded
    // machine draws. Gives up after a while (a still picture is no fault).
    void pictures_changed(int n) const {
        std::uint64_t last = picture();
        for (auto until = std::chrono::steady_clock::now() + 5s;
             n > 0 && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(15ms);
            const std::uint64_t now = picture();
            if (now != last) --n;
            last = now;
        }
    }
    // Whether the program has ended, leaving its status to `ended_within`.
    bool gone() const {
        siginfo_t info{};
        return pid_ <= 0 ||
               (::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_);
    }
    // Waits for `n` frames shown from now, still pictures too (a screen
    // that stands still between keys draws every frame all the same). Gives
    // up when the program has ended (the key that quits it is let go after
    // its last frame) and after a while.
    void frames_drawn(int n) const {
        int event_base = 0, error_base = 0;
        if (damage_ == 0 || !XDamageQueryExtension(x_, &event_base, &error_base)) return;
        for (auto until = std::chrono::steady_clock::now() + 5s;
             n > 0 && !gone() && std::chrono::steady_clock::now() < until;) {
            // What was shown before is forgotten: the next frame shown
            // reports anew.
            XDamageSubtract(x_, damage_, 0, 0);
            XFlush(x_);
            bool shown = false;
            while (!shown && !gone() && std::chrono::steady_clock::now() < until) {
                while (!shown && XPending(x_) > 0) {
                    XEvent e;
                    XNextEvent(x_, &e);
                    shown = e.type == event_base + XDamageNotify;
                }
                if (shown) break;
                pollfd fd{ConnectionNumber(x_), POLLIN, 0};
                ::poll(&fd, 1, 20);
            }
            if (shown) --n;
        }
    }
    // Each key down and up is seen by a frame of its own.
    void press(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            const char* name = kestrova::testing::xkb_name(k);
            ASSERT_NE(name, nullptr);
            ASSERT_TRUE(kestrova::testing::x_key(name, true));
            frames_drawn(2);
            ASSERT_TRUE(kestrova::testing::x_key(name, false));
            frames_drawn(2);
        }
    }
    // The exit status, or nothing when the program did not end in time. A
    // loaded machine may take seconds over the frames that carry the last
    // key and the shutdown after them, so the limits are generous.
    std::optional<int> ended_within(std::chrono::seconds limit) {
        for (auto until = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < until;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    Display* x_ = nullptr;
    Window window_ = 0;
    Damage damage_ = 0;
    XErrorHandler previous_handler_ = nullptr;
    bool repeat_was_on_ = false;
    pid_t pid_ = 0;
    std::filesystem::path log_;
};

TEST_F(ProgramRun, QuitsFromHomeAndKeepsTheLanguageAndAKey) {
    start();
    // Home: from Play up to the hero's plate, up to the top bar's Options.
    press({KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::Enter});
    // Options opens on Language: one step back is Portuguese. Down to
    // Controls, player 1, and round the key and pad columns to Up, rebound to Z.
    press({KeyCode::ArrowLeft, KeyCode::ArrowDown, KeyCode::Enter, KeyCode::Enter});
    press({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown,
           KeyCode::Enter, KeyCode::KeyZ});
    // Back to Home on Options; Quit is two to its right.
    press({KeyCode::Escape, KeyCode::Escape, KeyCode::Escape});
    press({KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::Enter});
    EXPECT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();

    const client::settings::Loaded loaded = client::settings::load_settings();
    EXPECT_EQ(loaded.settings.lang, client::Lang::Pt);
    const auto up = static_cast<std::size_t>(client::controls::ControlAction::Up);
    EXPECT_EQ(loaded.settings.players[0].keys[up], std::optional<KeyCode>(KeyCode::KeyZ));
    EXPECT_EQ(loaded.settings.players[1], client::controls::default_bindings()[1])
        << "the other players' keys kept";
}

TEST_F(ProgramRun, StartsAMatchPausesItAndQuitsThroughTheMenu) {
    start();
    // Play, left of the campaign's card, opens New match; up from its first
    // row wraps to Start.
    press({KeyCode::ArrowLeft, KeyCode::Enter, KeyCode::ArrowUp, KeyCode::Enter});
    ASSERT_TRUE(music_started(2)) << "no match began\n" << log_text();
    std::this_thread::sleep_for(4s);  // past the countdown
    // Pause; down past How to play and Options to Quit to menu.
    press({KeyCode::Escape, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_TRUE(music_started(3)) << "the menu never came back\n" << log_text();
    std::this_thread::sleep_for(1s);
    // Back on New match: back to Home on Play, up past With friends to Options, right to Quit.
    press({KeyCode::Escape, KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::ArrowRight, KeyCode::ArrowRight,
           KeyCode::Enter});
    EXPECT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();
}

// The mix as written: 16-bit stereo after a 44-byte header. The loudest
// sample of each second, in 1/32767.
std::vector<int> loudest_each_second(const std::filesystem::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> seconds;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0) return seconds;
    std::uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + 24, 4);
    const std::size_t per_second = std::size_t(rate) * 4;
    for (std::size_t at = 44; per_second > 0 && at + per_second <= bytes.size(); at += per_second) {
        int loudest = 0;
        for (std::size_t i = at; i < at + per_second; i += 2) {
            std::int16_t v = 0;
            std::memcpy(&v, bytes.data() + i, 2);
            loudest = std::max(loudest, std::abs(int(v)));
        }
        seconds.push_back(loudest);
    }
    return seconds;
}

TEST_F(ProgramRun, ADriveScriptPlaysAMatchToItsEndAndSavesThePodium) {
    const std::filesystem::path shot = root_ / "end.png";
    // Play, left of the campaign's card, opens New match; its sixth row is
    // Start (one person against three bots, the defaults); the match runs 31
    // steps a fixed step to its end.
    env_.set("KELMIT_DRIVE", "w:60, k:ArrowLeft, w:5, k:Enter, w:30, sel:5, k:Enter, f:30, until, w:240, s:" +
                                 shot.string() + ", w:30, q");
    start();
    ASSERT_EQ(ended_within(300s), std::optional<int>(0)) << log_text();
    const std::string log = log_text();
    EXPECT_NE(log.find("roteiro: until"), std::string::npos) << log;
    EXPECT_GE(music_starts(), 2) << "a match began\n" << log;
    ASSERT_TRUE(std::filesystem::exists(shot)) << log;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // Music and the match's sounds: hardly a silent second once it began.
    const std::vector<int> loudest = loudest_each_second(root_ / "mix.wav");
    ASSERT_GT(loudest.size(), 6u);
    std::size_t heard = 0;
    for (std::size_t s = 3; s < loudest.size(); ++s) heard += loudest[s] > 300;
    EXPECT_GE(heard * 10, (loudest.size() - 3) * 8)
        << "seconds heard: " << heard << " of " << loudest.size() - 3;
    if (const char* keep = std::getenv("KESTROVA_SHOTS_DIR"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "drive-end.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

// Scripted captures of the real program: a menu page and a match at step
// 400 each save their picture and end by themselves.
TEST_F(ProgramRun, CapturesOfAMenuPageAndAMatchEndWithTheirPicture) {
    for (const char* screen : {"newmatch", ""}) {
        SCOPED_TRACE(screen);
        const std::filesystem::path picture = root_ / (std::string(*screen ? screen : "classic") + ".png");
        env_.set("KELMIT_AUTOSHOT", picture.string());
        if (*screen)
            env_.set("KELMIT_AUTOSHOT_SCREEN", screen);
        else
            env_.unset("KELMIT_AUTOSHOT_SCREEN");
        env_.set("KELMIT_AUTOSHOT_LINGER", "10");
        spawn();
        ASSERT_EQ(ended_within(240s), std::optional<int>(0)) << log_text();
        ASSERT_TRUE(std::filesystem::exists(picture)) << log_text();
        EXPECT_GT(std::filesystem::file_size(picture), 1000u);
        if (!*screen) {
            // On the real clock a frame may run a few steps.
            const std::string log = log_text();
            const std::size_t at = log.find("captura: rodada 1, passo ");
            ASSERT_NE(at, std::string::npos) << log;
            const int step = std::atoi(log.c_str() + at + std::strlen("captura: rodada 1, passo "));
            EXPECT_GE(step, 400) << log;
            EXPECT_LT(step, 480) << log;
        }
        if (const char* keep = std::getenv("KESTROVA_SHOTS_DIR"); keep && *keep)
            std::filesystem::copy_file(
                picture, std::filesystem::path(keep) / ("capture-" + picture.filename().string()),
                std::filesystem::copy_options::overwrite_existing);
    }
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Home's focus starts on the campaign's card; back on Home from the saved
// games it is there again, and Quit is two right of Options above it.
constexpr std::initializer_list<KeyCode> kQuitFromHome = {KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::ArrowRight,
                                                          KeyCode::ArrowRight, KeyCode::Enter};

TEST_F(ProgramRun, ACampaignGameToItsFirstLevelAndBackIsThereAtTheNextStart) {
    start();
    // The saved games, the empty slot 1, Start two below Normal.
    press({KeyCode::Enter});
    ASSERT_TRUE(music_started(2)) << "the campaign never opened\n" << log_text();
    press({KeyCode::Enter, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    std::this_thread::sleep_for(1s);
    // Esc skips the opening scene; the map stands on 1-1.
    press({KeyCode::Escape});
    std::this_thread::sleep_for(1s);
    press({KeyCode::Enter});
    ASSERT_TRUE(music_started(3)) << "the first level never began\n" << log_text();
    std::this_thread::sleep_for(4s);  // past the countdown
    // Pause; up from Resume wraps to Quit, back on the mine map.
    press({KeyCode::Escape, KeyCode::ArrowUp, KeyCode::Enter});
    ASSERT_TRUE(music_started(4)) << "the mine map never came back\n" << log_text();
    std::this_thread::sleep_for(1s);
    press({KeyCode::Escape, KeyCode::Escape});
    ASSERT_TRUE(music_started(5)) << "Home never came back\n" << log_text();
    std::this_thread::sleep_for(1s);
    press(kQuitFromHome);
    ASSERT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();

    const std::filesystem::path file = root_ / "kestrova" / "campaign.json";
    const auto saves = client::campaign::parse_saves(file_text(file));
    ASSERT_TRUE(saves) << saves.error();
    ASSERT_TRUE(saves->slots[0]) << file_text(file);
    EXPECT_EQ(saves->slots[0]->difficulty, kestrova::core::Difficulty::Normal);
    EXPECT_EQ(saves->slots[0]->node, "1-1");
    EXPECT_TRUE(saves->slots[0]->story_seen.contains("prologo")) << "skipped is seen: " << file_text(file);
    EXPECT_FALSE(saves->slots[1] || saves->slots[2]);
    (void)client::settings::load_settings();

    // A second run on the same folder: slot 1 opens on the map, with no
    // opening scene to take the keys, so the next Enter goes down into 1-1.
    start();
    press({KeyCode::Enter});
    ASSERT_TRUE(music_started(2)) << log_text();
    std::this_thread::sleep_for(1s);
    press({KeyCode::Enter});
    std::this_thread::sleep_for(1s);
    press({KeyCode::Enter});
    ASSERT_TRUE(music_started(3)) << "slot 1 did not open on the map\n" << log_text();
    std::this_thread::sleep_for(4s);
    press({KeyCode::Escape, KeyCode::ArrowUp, KeyCode::Enter});
    ASSERT_TRUE(music_started(4)) << "the mine map never came back\n" << log_text();
    std::this_thread::sleep_for(1s);
    press({KeyCode::Escape, KeyCode::Escape});
    ASSERT_TRUE(music_started(5)) << "Home never came back\n" << log_text();
    std::this_thread::sleep_for(1s);
    press(kQuitFromHome);
    ASSERT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();
    const auto again = client::campaign::parse_saves(file_text(file));
    ASSERT_TRUE(again) << again.error();
    ASSERT_TRUE(again->slots[0]) << file_text(file);
    EXPECT_EQ(again->slots[0]->node, "1-1");
    EXPECT_EQ(again->slots[0]->story_seen, saves->slots[0]->story_seen) << "nothing of the slot lost";
    EXPECT_EQ(again->slots[0]->cleared, saves->slots[0]->cleared);
    EXPECT_FALSE(again->attempts[0] && !again->attempts[0]->failed) << "the level left is settled";
}

TEST_F(ProgramRun, ABrokenCampaignFileIsKeptAsideByteForByte) {
    const std::filesystem::path file = root_ / "kestrova" / "campaign.json";
    std::filesystem::create_directories(file.parent_path());
    const std::string broken = "{\"slots\": [ {\"difficulty\": \"Normal\", \x01\xff";
    std::ofstream(file, std::ios::binary) << broken;
    start();
    press({KeyCode::Enter});
    ASSERT_TRUE(music_started(2)) << "the campaign never opened\n" << log_text();
    std::this_thread::sleep_for(1s);
    press({KeyCode::Escape});
    std::this_thread::sleep_for(1s);
    press(kQuitFromHome);
    ASSERT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();
    const std::filesystem::path bad = kestrova::engine::os::bad_path(file);
    ASSERT_TRUE(std::filesystem::exists(bad)) << log_text();
    EXPECT_EQ(file_text(bad), broken);
    EXPECT_NE(log_text().find("jogos salvos inválidos"), std::string::npos) << log_text();
}

// Two runs on one data folder: the first makes an arena draft on the hub's
// Create tab with the keys alone, leaves it by the map's menu and quits; the
// second finds it on My maps, opens it with Enter, leaves and quits; the
// drafts file reads back as the first run left it. A third run over a junk
// drafts file keeps it aside and still quits.
TEST_F(ProgramRun, TheEditorsDraftIsThereAtTheNextStart) {
    const std::filesystem::path file = root_ / "kestrova" / "editor.json";
    const auto drafts_on_disk = [&]() -> std::vector<client::editor::Draft> {
        auto list = client::editor::parse_drafts(file_text(file));
        return list ? *list : std::vector<client::editor::Draft>{};
    };
    // Every key here changes what the hub or the map shows (the ring, a
    // sheet, a page): each waits for that change. A change is no proof the
    // key was seen (a page arriving changes the picture too), so each key
    // down and up also has frames of its own, as press() gives: two keys
    // in one slow frame of a loaded machine can be taken out of turn.
    const auto keys = [&](std::initializer_list<KeyCode> list) {
        for (KeyCode k : list) {
            const char* name = kestrova::testing::xkb_name(k);
            ASSERT_NE(name, nullptr);
            const std::uint64_t before = picture();
            ASSERT_TRUE(kestrova::testing::x_key(name, true));
            frames_drawn(2);
            for (auto until = std::chrono::steady_clock::now() + 5s;
                 picture() == before && std::chrono::steady_clock::now() < until;)
                std::this_thread::sleep_for(15ms);
            ASSERT_TRUE(kestrova::testing::x_key(name, false));
            frames_drawn(2);
        }
    };
    const auto wait_for = [&](const std::function<bool()>& seen) {
        for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
            if (seen()) return true;
            std::this_thread::sleep_for(50ms);
        }
        return seen();
    };
    // Home: Down to the shortcuts' Clan, Right to Maps.
    const std::initializer_list<KeyCode> kMapsFromHome = {KeyCode::ArrowDown, KeyCode::ArrowRight,
                                                              KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::Enter};
    // The open map's menu: its last row leaves for My maps; Esc there goes Home.
    const std::initializer_list<KeyCode> kLeaveTheMap = {KeyCode::Escape, KeyCode::ArrowUp, KeyCode::Enter};

    start();
    press(kMapsFromHome);
    std::this_thread::sleep_for(500ms);
    // Create on an empty folder, Arena chosen: down past the generators to
    // the create button.
    keys({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_TRUE(wait_for([&] { return drafts_on_disk().size() == 1; })) << file_text(file) << log_text();
    std::this_thread::sleep_for(300ms);
    keys(kLeaveTheMap);
    std::this_thread::sleep_for(300ms);
    keys({KeyCode::Escape});
    std::this_thread::sleep_for(500ms);
    press(kQuitFromHome);
    ASSERT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();
    const std::vector<client::editor::Draft> made = drafts_on_disk();
    ASSERT_EQ(made.size(), 1u) << file_text(file);
    EXPECT_EQ(kestrova::core::read_custom_map(made[0].body).value().kind, kestrova::core::MapKind::Arena);

    // The second run: My maps with the draft selected, Enter opens it.
    start();
    press(kMapsFromHome);
    std::this_thread::sleep_for(1s);
    keys({KeyCode::Enter});
    std::this_thread::sleep_for(1s);
    keys(kLeaveTheMap);
    std::this_thread::sleep_for(300ms);
    keys({KeyCode::Escape});
    std::this_thread::sleep_for(500ms);
    press(kQuitFromHome);
    ASSERT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();
    std::vector<client::editor::Draft> again = drafts_on_disk();
    ASSERT_EQ(again.size(), 1u) << file_text(file);
    // Leaving an opened map stores it again, at that time.
    again[0].saved = made[0].saved;
    EXPECT_EQ(again[0], made[0]);

    // A junk drafts file: kept aside byte for byte, and Home still quits.
    const std::string junk = "{\"list\": [ {\"id\": 1, \x01\xff";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << junk;
    start();
    press(kQuitFromHome);
    ASSERT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();
    EXPECT_EQ(file_text(kestrova::engine::os::bad_path(file)), junk);
}

}  // namespace

// The three programs side by side: our pad relay on a free port, the game
// hosting on it from a drive script that opens the pairing and saves a
// picture of it, and a phone stand-in that joins by the address the
// picture's QR code holds, closes the modal, walks the menus to Start and
// steers player 1. The game quits by its script, the relay on SIGTERM.
TEST_F(ProgramRun, APhoneFromThePairingPicturesQrCodeStartsAMatchAndSteersPlayerOne) {
    kestrova::testing::PipedProgram relay("kestrova-pad-relay", {"--port", "0"});
    const std::string first = relay.line().value_or("");
    const std::string prefix = "relay de almofadas em ";
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    const std::string ws = first.substr(prefix.size());
    ASSERT_TRUE(ws.ends_with("/ws/pad")) << ws;
    env_.set("KESTROVA_SERVER", ws.substr(0, ws.size() - std::strlen("/ws/pad")));
    env_.set("KESTROVA_PAD_PROBE", "");
    env_.unset("KELMIT_PUBLIC_URL");
    env_.unset("KESTROVA_PUBLIC_URL");
    // Home's fourteenth entry is the phone button; the room opens within the
    // wait, and the game waits on for the phone before it quits.
    const std::filesystem::path pair = root_ / "pair.png";
    env_.set("KELMIT_DRIVE", "w:90, sel:13, k:Enter, w:300, s:" + pair.string() + ", w:3000, q");
    spawn();
    for (auto until = std::chrono::steady_clock::now() + 120s;
         !std::filesystem::exists(pair) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(std::filesystem::exists(pair)) << log_text();
    std::this_thread::sleep_for(500ms);  // the picture is written on a thread of its own
    std::string address;
    if (FILE* p = ::popen(("zbarimg --raw -q " + pair.string() + " 2>/dev/null").c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) address += buf;
        ::pclose(p);
    }
    while (!address.empty() && (address.back() == '\n' || address.back() == '\r')) address.pop_back();
    const std::string port = ws.substr(0, ws.size() - std::strlen("/ws/pad")).substr(std::strlen("ws://127.0.0.1:"));
    ASSERT_EQ(address.rfind("http://127.0.0.1:" + port + "/c/", 0), 0u) << "the QR code reads '" << address << "'";

    // Back closes the modal; down to the Ranked card, left past the
    // campaign to Play; New match's sixth row is Start; past the countdown,
    // right and the bomb, pressed once a second for a while: a loaded
    // machine may take ten seconds and more to load the match and count it
    // down. A second apart: a slow frame must not take two steps at once,
    // nor the first step with the modal's closing.
    std::string taps;
    for (int i = 0; i < 11; ++i) taps += "tap:16,wait:1000,";
    kestrova::testing::PipedProgram phone(
        "kestrova-phone",
        {address, "--script",
         "wait:500,ev:back,wait:2500,ev:down,wait:1000,ev:left,wait:1000,ev:left,wait:1000,ev:confirm,wait:1500,"
         "ev:down,wait:1000,ev:down,wait:1000,ev:down,wait:1000,ev:down,wait:1000,ev:down,wait:1000,ev:confirm,"
         "wait:8000,hold:8,wait:1500,hold:0," + taps + "wait:1000,leave"});
    const std::vector<std::string> heard = phone.lines(60000);
    EXPECT_EQ(phone.wait(), 0);
    const auto any = [&](const std::string& part) {
        return std::any_of(heard.begin(), heard.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    std::string all;
    for (const auto& l : heard) all += l + "\n";
    ASSERT_FALSE(heard.empty());
    EXPECT_NE(heard.front().find("\"t\":\"joined\""), std::string::npos) << all;
    EXPECT_TRUE(any("\"ui\":\"match\"")) << "the phone's Start began a match\n" << all;
    EXPECT_TRUE(any("\"kind\":\"bomb\"")) << "player 1 laid the phone's bomb\n" << all;

    EXPECT_EQ(ended_within(120s), std::optional<int>(0)) << log_text();
    relay.signal(SIGTERM);
    EXPECT_EQ(relay.wait(), 0);
}

// Two runs against our game server and web service started as the README
// says, signed in by a development account's token: the first opens the
// shop, buys a coin item with two presses and quits; the second starts
// with it owned and worn. The settings file never holds the token.
TEST_F(ProgramRun, AShopPurchaseOfOneRunIsOwnedAndWornAtTheNext) {
    const std::filesystem::path folder = root_ / "server";
    std::string token;
    {
        kestrova::testing::PipedProgram made("kestrova-server",
                                             {"dev-account", "Ana", "--coins", "3000", "--folder", folder.string()});
        token = made.line().value_or("");
        ASSERT_EQ(made.wait(), 0);
    }
    ASSERT_FALSE(token.empty());
    kestrova::testing::PipedProgram server("kestrova-server", {"--port", "0", "--folder", folder.string()});
    std::string start_line;
    for (int i = 0; i < 6 && start_line.empty(); ++i) {
        const std::string l = server.line().value_or("");
        if (l.rfind("para jogar com ele: ", 0) == 0) start_line = l.substr(std::strlen("para jogar com ele: "));
    }
    // "KESTROVA_SERVER=… KESTROVA_CA_FILE=… ./run.sh", as a player copies it.
    std::istringstream words(start_line);
    for (std::string word; words >> word;)
        if (const auto eq = word.find('='); eq != std::string::npos) env_.set(word.substr(0, eq), word.substr(eq + 1));
    ASSERT_NE(start_line.find("KESTROVA_CA_FILE="), std::string::npos) << start_line;
    env_.set("KESTROVA_ACCOUNT_TOKEN", token);

    // Home's Shop entry; on the Looks tab the first coin item's row; Enter
    // asks, Enter buys (and wears it).
    constexpr std::size_t kHomeShop = 4, kFirstCoinItemRow = 6;
    env_.set("KELMIT_DRIVE", "w:90, sel:" + std::to_string(kHomeShop) + ", k:Enter, w:240, sel:" +
                                 std::to_string(kFirstCoinItemRow) + ", k:Enter, w:20, k:Enter, w:400, q");
    spawn();
    ASSERT_EQ(ended_within(180s), std::optional<int>(0)) << log_text();
    const auto settings_text = [] {
        const auto file = client::settings::prepare_save(client::settings::default_settings()).file;
        std::ifstream in(file.value_or(std::filesystem::path{}), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(settings_text().find(token), std::string::npos) << "the token in the clear";

    // The next run, at Home a while and out: what it was told at start.
    env_.set("KELMIT_DRIVE", "w:240, q");
    spawn();
    ASSERT_EQ(ended_within(120s), std::optional<int>(0)) << log_text();
    EXPECT_EQ(settings_text().find(token), std::string::npos) << "the token in the clear";
    const client::settings::Loaded loaded = client::settings::load_settings();
    ASSERT_TRUE(loaded.settings.looks.skin.has_value()) << "worn at the next start";

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(), 0);
    kestrova::webservice::WebServiceOptions o;
    o.folder = folder;
    o.log_requests = false;
    kestrova::webservice::WebService service(o);
    kestrova::peer::HttpRequest r;
    r.method = "GET";
    r.target = r.path = "/api/shop";
    r.headers = {{"Authorization", "Bearer " + token}};
    const auto view = kestrova::client::api::shop_view_from_json(service.handle(r).body);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->owned, std::vector<std::string>{*loaded.settings.looks.skin}) << "bought once";
    EXPECT_EQ(view->equipped, loaded.settings.looks.skin);
    EXPECT_LT(view->coins, 3000u);
}

// The program against `kestrova-server --demo --port 0` started here, as a
// signed-in player: from Home's bar to the leaderboard by keys, whose first
// page the server's log shows answered, then Esc and Quit. The settings
// file holds no token.
TEST_F(ProgramRun, TheLeaderboardOfTheDemoServerAndQuit) {
    const std::filesystem::path folder = root_ / "server";
    std::string token;
    {
        kestrova::testing::PipedProgram made("kestrova-server", {"dev-account", "Bia", "--folder", folder.string()});
        token = made.line().value_or("");
        ASSERT_EQ(made.wait(), 0);
    }
    ASSERT_FALSE(token.empty());
    // The server's output and log in one file, read as it grows.
    const std::filesystem::path server_log = root_ / "server.log";
    pid_t server = 0;
    {
        std::string program = std::string(kestrova::testing::programs_dir()) + "/kestrova-server";
        std::vector<std::string> args{program, "--demo", "--port", "0", "--folder", folder.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, server_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        std::vector<std::string> env = kestrova::testing::child_environment();
        std::vector<char*> envp = kestrova::testing::entry_pointers(env);
        ASSERT_EQ(::posix_spawn(&server, program.c_str(), &files, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&files);
    }
    const auto server_text = [&] {
        std::ifstream in(server_log, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto server_wrote = [&](const std::string& text) {
        for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
            if (server_text().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    };
    const auto stop_server = [&] {
        if (server <= 0) return -1;
        ::kill(server, SIGTERM);
        int status = 0;
        ::waitpid(server, &status, 0);
        server = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    };
    struct Stop {
        std::function<int()> stop;
        ~Stop() { stop(); }
    } stop_at_end{stop_server};

    // "para jogar com ele: KESTROVA_SERVER=… KESTROVA_CA_FILE=… ./run.sh",
    // as a player copies it.
    const std::string lead = "para jogar com ele: ";
    ASSERT_TRUE(server_wrote(lead + "KESTROVA_SERVER=")) << server_text();
    const std::string text = server_text();
    const std::size_t from = text.find(lead) + lead.size();
    std::istringstream words(text.substr(from, text.find('\n', from) - from));
    for (std::string word; words >> word;)
        if (const auto eq = word.find('='); eq != std::string::npos) env_.set(word.substr(0, eq), word.substr(eq + 1));
    ASSERT_NE(kestrova::engine::os::env_var("KESTROVA_CA_FILE"), std::nullopt) << text;
    EXPECT_EQ(kestrova::engine::os::env_var("KESTROVA_SERVER").value_or(":0/").find(":0/"), std::string::npos)
        << "the port it took";
    env_.set("KESTROVA_ACCOUNT_TOKEN", token);

    using Key = kestrova::engine::KeyCode;
    start();
    // Down to Home's bar (on the clan), two along to the leaderboard.
    press({Key::ArrowDown, Key::ArrowRight, Key::ArrowRight, Key::Enter});
    EXPECT_TRUE(server_wrote("GET /api/leaderboard 200")) << server_text() << log_text();
    // Back on Home's bar; up to the cards, the hero's plate and Options,
    // whose right hand's second neighbour is Quit.
    press({Key::Escape, Key::ArrowUp, Key::ArrowUp, Key::ArrowUp, Key::ArrowRight,
           Key::ArrowRight, Key::Enter});
    EXPECT_EQ(ended_within(60s), std::optional<int>(0)) << log_text();
    const auto file = client::settings::prepare_save(client::settings::default_settings()).file;
    std::ifstream in(file.value_or(std::filesystem::path{}), std::ios::binary);
    const std::string settings_text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(settings_text.find(token), std::string::npos) << "the token in the clear";
    EXPECT_EQ(stop_server(), 0);
}
