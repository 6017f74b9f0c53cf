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

void stop_server() {
    if (server_pid <= 0) return;
    ::kill(server_pid, SIGTERM);
    int status = 0;
    while (::waitpid(server_pid, &status, 0) < 0 && errno == EINTR) {
    }
    server_pid = -1;
}

XDisplay start_xvfb() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {false, "", std::string("pipe: ") + std::strerror(errno)};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return {false, "", std::string("fork: ") + std::strerror(errno)};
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
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    server_pid = pid;
    std::atexit(stop_server);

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
        stop_server();
        return {false, "", "Xvfb did not report a display (is the xvfb package installed?)"};
    }
    const std::string name = ":" + number;
    ::setenv("DISPLAY", name.c_str(), 1);
    if (!display_answers(name.c_str())) {
        stop_server();
        return {false, "", "Xvfb started on " + name + " but does not accept connections"};
    }
    return {true, name, ""};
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
    if (found.size() == 1 && XGetWindowAttributes(x, found[0], &attributes) && attributes.map_state == IsViewable &&
        px >= 0 && py >= 0 && px < attributes.width && py < attributes.height) {
        if (XImage* image = XGetImage(x, found[0], px, py, 1, 1, AllPlanes, ZPixmap)) {
            colour = long(XGetPixel(image, 0, 0) & 0xFFFFFFu);
            XDestroyImage(image);
        }
    }
    XCloseDisplay(x);
    return colour;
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
