#pragma once
// Power-up kinds and curses. The value is the wire byte; the order is fixed
// (item bits of the rules' switched-off set count in this order too).

#include <cstdint>

namespace kestrova::core {

enum class Item : std::uint8_t {
    BombUp,
    FireUp,
    FullFire,
    SpeedUp,
    Kick,
    Glove,
    Remote,
    Pierce,
    Curse,
    Roller,
    Pickaxe,
    Helmet,
    Canary,
    Boots,
    BlackPowder,
    Life,
    Clock,
    Sample,
    Key,
};
inline constexpr int kItemCount = 19;

enum class Curse : std::uint8_t { Slow, Fast, ShortFire, NoBombs, AutoBomb, Reverse, ShortFuse };
inline constexpr int kCurseCount = 7;

const char* item_name(Item item);
const char* curse_name(Curse curse);

}  // namespace kestrova::core
