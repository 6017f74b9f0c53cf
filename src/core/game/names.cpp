// Names of the small enumerations, as the readable forms print them.

#include <iterator>

#include "core/game/dir.hpp"
#include "core/game/item.hpp"
#include "core/game/mode.hpp"

namespace kestrova::core {

namespace {
// The length comes from the array itself. A value past the end, such as a byte cast to an
// enumeration without a check, gives "?" instead of a read outside the table.
template <std::size_t N>
const char* pick(const char* const (&names)[N], unsigned i) {
    return i < N ? names[i] : "?";
}
}  // namespace

// The table must follow the values of Dir, the same order that input::dir_bit shifts by.
const char* dir_name(Dir d) {
    static constexpr const char* kNames[] = {"Up", "Down", "Left", "Right"};
    return pick(kNames, static_cast<unsigned>(d));
}

const char* item_name(Item item) {
    static constexpr const char* kNames[] = {"BombUp", "FireUp",  "FullFire", "SpeedUp", "Kick",        "Glove",
                                             "Remote", "Pierce",  "Curse",    "Roller",  "Pickaxe",     "Helmet",
                                             "Canary", "Boots",   "BlackPowder", "Life", "Clock",       "Sample",
                                             "Key"};
    // Catches an item added without a name, but not two names in the wrong order.
    static_assert(std::size(kNames) == kItemCount);
    return pick(kNames, static_cast<unsigned>(item));
}

const char* curse_name(Curse curse) {
    static constexpr const char* kNames[] = {"Slow", "Fast", "ShortFire", "NoBombs", "AutoBomb", "Reverse", "ShortFuse"};
    static_assert(std::size(kNames) == kCurseCount);
    return pick(kNames, static_cast<unsigned>(curse));
}

const char* mode_name(Mode mode) {
    static constexpr const char* kNames[] = {"Classic", "Deathmatch", "GoldRush", "Paint", "BattleRoyale", "Campaign"};
    // Position is the mode's value: 2 gives "GoldRush". A new mode needs kModeCount and this table
    // changed together.
    static_assert(std::size(kNames) == kModeCount);
    return pick(kNames, static_cast<unsigned>(mode));
}

}  // namespace kestrova::core
