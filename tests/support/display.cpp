#include "support/display.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace kestrova::testing {
namespace {

pid_t server_pid = -1;
std::vector<pid_t> private_pids;
std::mutex private_mutex;

void stop_pid(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

void stop_server() {
    stop_pid(server_pid);
    server_pid = -1;
}

void stop_private_servers() {
    const std::lock_guard lock(private_mutex);
    for (const pid_t pid : private_pids) stop_pid(pid);
    private_pids.clear();
}

struct Started {
    pid_t pid = -1;
    std::string name;
    std::string error;
};

// An Xvfb on a display number of its own choosing, and its name once it
// accepts connections.
Started launch_xvfb(const char* screen) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {-1, "", std::string("pipe: ") + std::strerror(errno)};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return {-1, "", std::string("fork: ") + std::strerror(errno)};
    if (pid == 0) {
        // The server goes when the test process goes, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(fds[1], 3);  // dup2 clears close-on-exec on the copy
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);

    // Xvfb writes the display number followed by a newline once it is ready.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    for (;;) {
        int r = ::poll(&p, 1, 20000);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buffer[16];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        number.append(buffer, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty()) {
        stop_pid(pid);
        return {-1, "", "Xvfb did not report a display (is the xvfb package installed?)"};
    }
    const std::string name = ":" + number;
    if (!display_answers(name.c_str())) {
        stop_pid(pid);
        return {-1, "", "Xvfb started on " + name + " but does not accept connections"};
    }
    return {pid, name, ""};
}

XDisplay start_xvfb() {
    Started started = launch_xvfb("1920x1080x24");
    if (started.pid < 0) return {false, "", started.error};
    server_pid = started.pid;
    std::atexit(stop_server);
    // Read by Xlib itself, so from the environment: a test asks for the
    // display before it starts a thread (tests/support/env_guard.cpp fails it
    // otherwise), and it is asked for once a process.
    ::setenv("DISPLAY", started.name.c_str(), 1);  // before any thread starts
    return {true, started.name, ""};
}

}  // namespace

bool display_answers(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    Display* d = XOpenDisplay(name);
    if (d == nullptr) return false;
    XCloseDisplay(d);
    return true;
}

namespace {

// The top-level windows carrying this title.
std::vector<::Window> windows_titled(Display* x, const std::string& title) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
    std::vector<::Window> found;
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name) {
            if (title == name) found.push_back(children[i]);
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

int x_windows_titled(const std::string& title) {
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) return -1;
    const int found = int(windows_titled(x, title).size());
    XCloseDisplay(x);
    return found;
}

long x_window_pixel(const std::string& title, int px, int py) {
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) return -1;
    long colour = -1;
    const auto found = windows_titled(x, title);
    XWindowAttributes attributes{};
    // Reading a window that is not on screen is an X error, which ends the
    // process; such a window has no colour to give.
    if (found.size() == 1 && XGetWindowAttributes(x, found[0], &attributes) &&
        attributes.map_state == IsViewable && px >= 0 && py >= 0 && px < attributes.width &&
        py < attributes.height) {
        if (XImage* image = XGetImage(x, found[0], px, py, 1, 1, AllPlanes, ZPixmap)) {
            colour = long(XGetPixel(image, 0, 0) & 0xFFFFFFu);
            XDestroyImage(image);
        }
    }
    XCloseDisplay(x);
    return colour;
}

XDisplay start_private_x_display() {
    Started started = launch_xvfb("1280x800x24");
    if (started.pid < 0) return {false, "", started.error};
    const std::lock_guard lock(private_mutex);
    if (private_pids.empty()) std::atexit(stop_private_servers);
    private_pids.push_back(started.pid);
    return {true, started.name, ""};
}

const XDisplay& ensure_x_display() {
    static std::once_flag once;
    static XDisplay display;
    std::call_once(once, [] {
        const char* current = std::getenv("DISPLAY");
        if (display_answers(current)) {
            display = {true, current, ""};
            return;
        }
        display = start_xvfb();
    });
    return display;
}

}  // namespace kestrova::testing
