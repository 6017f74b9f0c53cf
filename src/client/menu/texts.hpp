#pragma once
// Every word of the menus, the results screen and the pause overlay, in
// Portuguese (Brazil), English and Spanish. Any language value other than
// Portuguese and English reads as Spanish. The keyed tables hold fixed texts
// only; texts with a live value are built by the formatters.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts.hpp"

namespace kestrova::client::menu {

using client::Lang;

inline constexpr std::uint8_t kMenuTextCount = 120;
inline constexpr std::uint8_t kAccountTextCount = 87;
inline constexpr std::uint8_t kHintTextCount = 126;

// 0 Portuguese, 1 English, 2 Spanish for every value.
constexpr int lang_column(Lang lang) {
    const auto v = static_cast<std::uint8_t>(lang);
    return v < 2 ? v : 2;
}

// Three texts of one meaning, picked by language.
struct Tri {
    std::string_view pt, en, es;
    constexpr std::string_view pick(Lang lang) const {
        const int c = lang_column(lang);
        return c == 0 ? pt : c == 1 ? en : es;
    }
};

// A key outside the table stops the program: callers pass constants or
// values they have bounded.
std::string_view menu_text(Lang lang, std::uint8_t key);
std::string_view account_text(Lang lang, std::uint8_t key);
std::string_view hint_text(Lang lang, std::uint8_t key);

// Control actions 0..7: Up, Down, Left, Right, Bomb, Detonate, Pause, Taunt.
std::string_view action_name(Lang lang, std::uint8_t action);
// "Jogador 4", "Player 4", "Jugador 4".
std::string player_label(Lang lang, std::uint64_t number);
// Gamepad actions 0..3 (Bomb, Detonate, Pause, Taunt) with the gamepad word.
std::string pad_action_label(Lang lang, std::uint8_t action);

// Yes and No.
std::string_view yes_no(Lang lang, bool yes);
// Mode names 0..5.
std::string_view mode_name(Lang lang, std::uint8_t mode);
// Player colours by slot; 3 and above are purple.
std::string_view slot_colour(Lang lang, std::uint64_t slot);

}  // namespace kestrova::client::menu
