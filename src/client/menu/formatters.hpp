#pragma once
// Values of the game and the web service turned into the words a menu row
// shows, in the player's language.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/menu/entries.hpp"
#include "client/menu/texts.hpp"
#include "client/text_rules.hpp"
#include "core/game/item.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"
#include "core/game/trick.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/key_code.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::client::menu {

// Built-in arenas by trick, "Random", or a player-made map's published name.
std::string_view arena_name(Lang lang, const core::MapChoice& pick);
// A built-in arena's name, by its trick (an unknown trick is the gallery).
std::string_view trick_name(Lang lang, core::Trick trick);
std::string_view power_up_name(Lang lang, core::Item item);
std::string_view power_up_description(Lang lang, core::Item item);
// One line on a built-in arena's trick; the menus' map rows and the play
// tab's map picker both read it.
std::string_view trick_description(Lang lang, core::Trick trick);
// Two lines on a mode ("\n" between them).
std::string_view mode_description(Lang lang, core::Mode mode);
// The line under the selected row, when the row has one.
std::optional<std::string_view> entry_description(const MenuEntry& entry, Lang lang);

// Rating points as a league, its division and the points into it
// ("Prata II · 40/100"); from the top league on, its name, the place on the
// board when known, and the points.
std::string league_name(Lang lang, std::int32_t points, bool has_rank, std::uint32_t rank);

// "—" when unbound.
std::string binding_label(Lang lang, std::optional<engine::KeyCode> key);
// Button codes of the standard gamepad numbering (south 0 .. right stick 14).
std::string_view pad_button_name(std::uint8_t code);
std::uint8_t pad_button_code(engine::GamepadButton button);
// The pad's number counted from 1, or "none".
std::string pad_slot_text(bool assigned, std::uint8_t index, Lang lang);
void presence_label(std::string& out, Lang lang, const protocol::Presence& presence,
                    std::optional<std::string_view> own_room_code);
using client::format_date;
std::string gift_to_text(Lang lang, std::string_view nickname);

// The key of a mode in the account's rank list.
std::string_view rank_mode_key(core::Mode mode);
// The first record of the rank list whose mode key is the mode's.
template <typename Ranks>
auto rank_for_mode(const Ranks& ranks, core::Mode mode) -> decltype(&*std::begin(ranks)) {
    for (const auto& r : ranks)
        if (r.mode == rank_mode_key(mode)) return &r;
    return nullptr;
}

}  // namespace kestrova::client::menu
