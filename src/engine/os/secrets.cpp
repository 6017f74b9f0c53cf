/*
 * Keeps named secrets in the desktop's secret service, or in one file per name when that service
 * is turned off, not found or refuses a value. The functions that store, load and erase check the
 * name first, then let use_service choose the route. Loading asks the service first and turns to
 * the file when that gives no value, so a secret saved while the service was away is still found.
 * The probe's answer is shared by all stores for the whole run.
 */
#include "engine/os/secrets.hpp"

#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "base/check.hpp"
#include "base/log.hpp"
#include "engine/os/env.hpp"
#include "engine/os/files.hpp"

namespace kestrova::engine::os {
namespace {

constexpr const char* kServiceName = "org.freedesktop.secrets";

// The schema name and the "name" attribute are what entries are looked up by, so changing either
// would leave entries already stored unfound. The null name ends the attribute list, and the
// static storage keeps the returned pointer valid.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.kestrova.Secret",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Takes ownership: the text is copied before the error is freed, so the caller must not use the
// pointer afterwards. Null is accepted, for calls that fail without giving a reason.
std::string take_message(GError* error) {
    std::string text = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return text;
}

// Only a bus that is already configured is asked: starting one of our own
// (autolaunch) could hang a headless run.
bool probe_service() {
    auto address = env_var("DBUS_SESSION_BUS_ADDRESS");
    if (!address || address->empty()) return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        log::info("secret service: no session bus ({})", take_message(error));
        return false;
    }
    bool found = false;
    auto ask = [&](const char* method, GVariant* args) -> GVariant* {
        return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", method, args, nullptr,
                                           G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, nullptr);
    };
    // First question: is the service running now? A failed call or one that takes over 1000 ms
    // gives null, which counts as no.
    if (GVariant* reply = ask("NameHasOwner", g_variant_new("(s)", kServiceName))) {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        found = owned != FALSE;
        g_variant_unref(reply);
    }
    // A service that is not running may still be one the bus can start on demand, and that counts
    // as available too.
    if (!found) {
        if (GVariant* reply = ask("ListActivatableNames", nullptr)) {
            GVariantIter* iter = nullptr;
            const gchar* name = nullptr;
            g_variant_get(reply, "(as)", &iter);
            // "&s" lends a pointer into the reply instead of copying, so the names need no freeing
            // but must not be used once the reply is released.
            while (g_variant_iter_loop(iter, "&s", &name))
                if (std::strcmp(name, kServiceName) == 0) found = true;
            g_variant_iter_free(iter);
            g_variant_unref(reply);
        }
    }
    g_object_unref(bus);
    return found;
}

std::filesystem::path fallback_path(const SecretStore& store, std::string_view name) {
    return store.fallback_folder / std::string(name);
}

Result<void, SecretError> remove_fallback(const SecretStore& store, std::string_view name) {
    const auto path = fallback_path(store, name);
    // A file this run could not keep aside stays for the player to recover.
    if (held(path)) return {};
    // A file that is already gone counts as removed, so erasing twice succeeds.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Err{SecretError{fmt::format("cannot remove {}: {}", path.string(), std::strerror(errno))}};
    return {};
}

// The store's own switch is tested first, so a store with the service turned off never causes the
// bus to be probed.
bool use_service(const SecretStore& store) { return store.use_secret_service && secret_service_available(); }

}  // namespace

// The first call does the probing and callers arriving meanwhile wait for it. The answer then
// stands: a service that appears later in the run is not noticed.
bool secret_service_available() {
    static std::once_flag once;
    static bool available = false;
    std::call_once(once, [] { available = probe_service(); });
    return available;
}

// The name becomes a file name inside the fallback folder, so a slash must not pass, and refusing
// a leading dot rules out "." and "..".
bool valid_secret_name(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

Result<void, SecretError> store_secret(const SecretStore& store, std::string_view name, std::string_view value) {
    KESTROVA_CHECK(valid_secret_name(name), "secret entry names are plain words");
    const std::string key(name);
    if (use_service(store)) {
        const std::string label = "Kestrova " + key;
        // The library wants null-terminated text, which a string_view does not promise, hence the
        // copies of the name and the value.
        const std::string secret(value);
        GError* error = nullptr;
        if (secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                       &error, "name", key.c_str(), nullptr)) {
            // The service holds it now; no copy may linger in a file.
            return remove_fallback(store, name);
        }
        log::warn("secret service refused entry {} ({}); keeping it in a private file", key, take_message(error));
    }
    // Reached when the service is not used or has just refused the value. The mode lets only the
    // owner read and write the file.
    if (auto written = write_file_atomic(fallback_path(store, name), value, WriteOptions{.mode = 0600}); !written)
        return Err{SecretError{written.error().message}};
    return {};
}

Result<std::optional<std::string>, SecretError> load_secret(const SecretStore& store, std::string_view name) {
    KESTROVA_CHECK(valid_secret_name(name), "secret entry names are plain words");
    const std::string key(name);
    if (use_service(store)) {
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "name", key.c_str(), nullptr);
        if (found != nullptr) {
            std::string value(found);
            secret_password_free(found);
            return std::optional<std::string>(std::move(value));
        }
        if (error != nullptr) log::warn("secret service lookup of {} failed ({})", key, take_message(error));
    }
    // Also reached when the service answered but had no such entry. A file over 64 KiB is an error
    // rather than an absent secret; only a missing file gives none.
    auto content = read_file(fallback_path(store, name), 64 * 1024);
    if (!content) {
        if (content.error().kind == FileErrorKind::NotFound) return std::optional<std::string>();
        return Err{SecretError{content.error().message}};
    }
    std::string value = std::move(*content);
    // The newline must go first: "abc\r\n" loses "\n", then "\r", leaving "abc".
    if (value.ends_with('\n')) value.pop_back();
    if (value.ends_with('\r')) value.pop_back();
    return std::optional<std::string>(std::move(value));
}

Result<void, SecretError> keep_secret_aside(const SecretStore& store, std::string_view name) {
    KESTROVA_CHECK(valid_secret_name(name), "secret entry names are plain words");
    const auto path = fallback_path(store, name);
    std::error_code ec;
    // The link itself is examined, not what it points to, so a dangling link still counts as a
    // file to keep aside.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
    if (auto kept = keep_as_bad(path); !kept) return Err{SecretError{kept.error().message}};
    return {};
}

void remove_stray_secret_copies(const SecretStore& store, std::string_view name) {
    KESTROVA_CHECK(valid_secret_name(name), "secret entry names are plain words");
    const auto path = fallback_path(store, name);
    remove_temporary_copies(path);
    // NAME.bad needs its own call, because temporary files are looked for beside the one path
    // given.
    remove_temporary_copies(bad_path(path));
}

Result<void, SecretError> forget_secret(const SecretStore& store, std::string_view name) {
    // The files go even when the service fails: each is a copy on its own.
    auto erased = erase_secret(store, name);
    remove_stray_secret_copies(store, name);
    const auto bad = bad_path(fallback_path(store, name));
    if (::unlink(bad.c_str()) == 0) {
        log::info("removed {}: what it kept aside may have been this secret", bad.string());
    } else if (errno != ENOENT && erased) {
        // An earlier failure from erase_secret is kept rather than overwritten, so the caller sees
        // the first error. A missing NAME.bad is no error.
        erased = Err{SecretError{fmt::format("cannot remove {}: {}", bad.string(), std::strerror(errno))}};
    }
    return erased;
}

Result<void, SecretError> erase_secret(const SecretStore& store, std::string_view name) {
    KESTROVA_CHECK(valid_secret_name(name), "secret entry names are plain words");
    const std::string key(name);
    if (use_service(store)) {
        GError* error = nullptr;
        secret_password_clear_sync(schema(), nullptr, &error, "name", key.c_str(), nullptr);
        // The error is tested, not the return value, because the call also returns false when no
        // entry matched, and erasing an absent secret is a success.
        if (error != nullptr) {
            std::string message = take_message(error);
            return Err{SecretError{fmt::format("secret service could not erase {}: {}", key, message)}};
        }
    }
    return remove_fallback(store, name);
}

}  // namespace kestrova::engine::os
