/*
 * Looks a variable up among this process's overrides first and in the environment second, and
 * reports a value that is not valid UTF-8 as unset. Lookups share the lock on the overrides, while
 * setting or dropping one holds it alone.
 */
#include "engine/os/env.hpp"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace kestrova::engine::os {

bool is_valid_utf8(std::string_view bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        uint32_t cp = 0;
        uint32_t min = 0;
        if ((b & 0xE0) == 0xC0) {
            // min is the smallest value that needs this length. The bytes C3 A9 give 3, then (3 <<
            // 6) | 0x29 = 0xE9, which passes; C0 80 gives 0, below 0x80, and is refused.
            len = 2, cp = b & 0x1Fu, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0Fu, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07u, min = 0x10000;
        } else {
            return false;
        }
        // A sequence cut short by the end of the text is refused before reading past it.
        if (n - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<uint8_t>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

namespace {

struct Overrides {
    std::shared_mutex lock;
    // A name stored without a value hides the environment's variable; a name not stored lets it
    // through.
    std::map<std::string, std::optional<std::string>, std::less<>> values;
};

Overrides& overrides() {
    static Overrides store;
    return store;
}

}  // namespace

std::optional<std::string> env_var(const std::string& name) {
    {
        Overrides& o = overrides();
        std::shared_lock read(o.lock);
        if (const auto it = o.values.find(name); it != o.values.end()) {
            // An invalid override does not fall back to the environment.
            if (it->second && !is_valid_utf8(*it->second)) return std::nullopt;
            return it->second;
        }
    }
    // The lock is already released here: it guards the overrides, not the environment.
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    if (!is_valid_utf8(text)) return std::nullopt;
    return text;
}

void set_env_override(const std::string& name, std::optional<std::string> value) {
    Overrides& o = overrides();
    std::unique_lock write(o.lock);
    o.values.insert_or_assign(name, std::move(value));
}

void drop_env_override(const std::string& name) {
    Overrides& o = overrides();
    std::unique_lock write(o.lock);
    o.values.erase(name);
}

std::vector<std::pair<std::string, std::optional<std::string>>> env_overrides() {
    Overrides& o = overrides();
    std::shared_lock read(o.lock);
    // The copy is made while the lock is held, so the caller can walk it freely. It includes names
    // that are overridden as unset.
    return {o.values.begin(), o.values.end()};
}

}  // namespace kestrova::engine::os
