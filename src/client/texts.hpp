#pragma once
// The player's language and a text in all three of them. Every player-facing
// text the program builds is a `Names`, chosen at the last moment with `pick`,
// so changing the language in the options redraws every screen at once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova::client {

// In this order: it is the order the options step through and the position
// other tables index by (0 Portuguese, 1 English, 2 Spanish).
enum class Lang : std::uint8_t { Pt, En, Es };

// The characters the three languages' texts are written in (the printable
// ASCII ones and the letters and marks of Portuguese and Spanish), which the
// UI rasterises ahead while a screen stands still.
inline constexpr std::u32string_view kTextCharacters =
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    U"ÁÀÂÃÉÊÍÓÔÕÚÜÇÑáàâãéêíóôõúüçñ¡¿·×°ºª";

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

// 0 Portuguese, 1 English, 2 Spanish for every value.
constexpr int lang_column(Lang lang) {
    const auto v = static_cast<std::uint8_t>(lang);
    return v < 2 ? v : 2;
}

// Three texts of one meaning, picked by language: the fixed texts' form.
struct Tri {
    std::string_view pt, en, es;
    constexpr std::string_view pick(Lang lang) const {
        const int c = lang_column(lang);
        return c == 0 ? pt : c == 1 ? en : es;
    }
};

// The modes' names, in the order of the game's modes with the campaign last.
inline constexpr std::array<Tri, 6> kModeNames{{
    {"Clássico", "Classic", "Clásico"},
    {"Mata-mata", "Deathmatch", "A muerte"},
    {"Garimpo", "Gold Rush", "Fiebre del oro"},
    {"Pintura", "Paint", "Pintura"},
    {"Battle Royale", "Battle Royale", "Battle Royale"},
    {"Campanha", "Campaign", "Campaña"},
}};

}  // namespace kestrova::client
