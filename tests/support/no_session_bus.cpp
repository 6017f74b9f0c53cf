// Linked into every test executable. With no session bus in the environment,
// the first window SDL opens makes libdbus autolaunch one: it forks, and the
// child closes its descriptors and runs dbus-launch. A fork copies only the
// thread that made it, so whatever lock another thread (an asset decoder's,
// the software driver's) held at that moment stays locked in the child; under
// AddressSanitizer, whose allocator takes no locks around a fork, the child's
// first malloc can wait on it forever and the test hangs, by chance. The tests
// need no session bus, so they name an address no library can connect to or
// launch from: libdbus and GLib refuse "disabled:" at once and fork nothing.
// A bus set from outside stands (the secret store's test runs in a private
// one, through dbus-run-session).
#include <stdlib.h>

namespace {

[[maybe_unused]] const bool kNoSessionBus = [] {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);  // before main, so before any thread starts
    return true;
}();

}  // namespace
