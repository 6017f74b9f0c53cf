#pragma once
// The player's language and a text in all three of them. Every player-facing
// text the program builds is a `Names`, chosen at the last moment with `pick`,
// so changing the language in the options redraws every screen at once.

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova::client {

// In this order: it is the order the options step through and the position
// other tables index by (0 Portuguese, 1 English, 2 Spanish).
enum class Lang : std::uint8_t { Pt, En, Es };

struct Names {
    std::string pt, en, es;
    friend bool operator==(const Names&, const Names&) = default;
};

inline const std::string& pick(const Names& names, Lang lang) {
    switch (lang) {
        case Lang::Pt:
            return names.pt;
        case Lang::Es:
            return names.es;
        case Lang::En:
            break;
    }
    return names.en;
}

}  // namespace kestrova::client
