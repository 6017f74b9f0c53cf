#pragma once
// The words the page builder writes itself: the arena tricks' names and
// sentences, the footer's buttons and the players' labels. The power-ups'
// names and descriptions are the menus' (menu/formatters.hpp).

#include <cstdint>
#include <string>
#include <string_view>

#include "client/texts.hpp"

namespace kestrova::client::tutorial {

enum class Button : std::uint8_t { Skip, Back, Next, Play, GotIt };

std::string_view button_label(Lang lang, Button button);
// Trick 0..8; a larger one reads as the plain arena.
std::string_view trick_name(Lang lang, std::uint8_t trick);
std::string_view trick_description(Lang lang, std::uint8_t trick);
// The description as a sentence: its first character upper-cased, a full stop after.
std::string trick_sentence(Lang lang, std::uint8_t trick);
// "J1" .. "J4", "P1" .. "P4" in English.
std::string player_label(Lang lang, std::size_t player);

// The text with its first character upper-cased by the full rule (a
// character whose capital is several characters becomes all of them).
std::string upper_first(std::string_view text);

}  // namespace kestrova::client::tutorial
