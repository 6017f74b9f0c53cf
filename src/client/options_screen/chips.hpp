#pragma once
// The three-choice selector of the settings rows whose values are three
// words (effects, taunts, resolution): a chip per value, the current one
// framed, each carrying the step from the current value to its own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/menu/entries.hpp"

namespace kestrova::engine {
class ChildSpawner;
class World;
}  // namespace kestrova::engine
namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::options_screen {

// What a clickable part of an option row stands for.
struct RowClick {
    menu::MenuEntry entry;
    std::size_t index = 0;  // in the page's entry list
    std::int8_t step = 0;
    friend bool operator==(const RowClick&, const RowClick&) = default;
};

void spawn_choice_chips(engine::ChildSpawner& parent, bool large, const assets::GameAssets& assets,
                        const menu::MenuEntry& entry, std::size_t index, const std::array<std::string_view, 3>& labels,
                        std::uint8_t current, bool selected);

// A chip pressed: the row takes the selection, and a chip other than the
// current value steps the row to its value at once.
void options_chip_click(engine::World& world, const RowClick& click);

}  // namespace kestrova::client::options_screen
