/*
 * Holds the match rules of each mode as entries in the set-up's map, where a missing entry stands
 * for the mode's defaults. Reading leaves the map alone, stepping creates the entry first, and
 * restoring erases it. The step functions taking Rules share one signature so that the row table
 * can point at them; step_rules_entry picks one by row kind. Values move through short lists or
 * small ranges that wrap at both ends.
 */
#include "client/menu/rules_store.hpp"

#include <algorithm>
#include <array>

#include "client/menu/navigation.hpp"
#include "client/menu/row_table.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

namespace {

// Brings a negative remainder back into 0..n-1: for a = -1 and n = 5, -1 becomes 4. n must not be
// zero.
int euclid(int a, int n) { return ((a % n) + n) % n; }

template <typename T>
T step_list(std::span<const T> list, T value, int step) {
    const auto it = std::find(list.begin(), list.end(), value);
    // A value outside the list starts at -step, so the sum is 0 and either direction lands on the
    // first item. With 2, 3, 5: a step of +1 from 5 wraps to 2, and 4 also goes to 2.
    const int pos = it == list.end() ? -step : static_cast<int>(it - list.begin());
    return list[static_cast<std::size_t>(euclid(pos + step, static_cast<int>(list.size())))];
}

constexpr std::array<std::uint8_t, 5> kWins{1, 2, 3, 4, 5};
constexpr std::array<std::uint16_t, 9> kRoundTimes{60, 90, 120, 150, 180, 210, 240, 270, 300};
constexpr std::array<std::uint8_t, 3> kRespawns{2, 3, 5};
// Pickaxe, Helmet, Canary, Boots and BlackPowder: the late items.
constexpr std::uint32_t kClassicItemsOff = 0x7C00;

}  // namespace

// The reference points into setup.rules, so it must not be used once restore_mode_rules has erased
// the entry.
core::Rules& lookup_mode_entry(session::LocalSetup& setup) {
    auto it = setup.rules.find(setup.mode);
    if (it == setup.rules.end()) it = setup.rules.emplace(setup.mode, core::default_rules(setup.mode)).first;
    return it->second;
}

// Returns a copy, so drawing a mode's rules never adds an entry for it.
core::Rules rules_in_view(const session::LocalSetup& setup) {
    const auto it = setup.rules.find(setup.mode);
    return it == setup.rules.end() ? core::default_rules(setup.mode) : it->second;
}

core::Rules& step_rules_entry(EntryKind kind, std::uint8_t index, int step, session::LocalSetup& setup) {
    core::Rules& r = lookup_mode_entry(setup);
    // A kind without a step function changes no rule, though the mode's entry has been created by
    // then.
    if (const auto step_rule = row_desc(kind).step_rule) step_rule(r, index, step, setup.mode);
    return r;
}

void step_bot_level(core::Rules& r, std::uint8_t, int step, core::Mode) {
    // The mask wraps over four levels both ways: 3 + 1 gives 0, and 0 - 1 gives 3.
    r.bot_level = static_cast<core::BotLevel>((static_cast<int>(r.bot_level) + step) & 3);
}
void step_wins_to_match(core::Rules& r, std::uint8_t, int step, core::Mode) {
    // The type is spelled out because it cannot be deduced from a std::array passed as a span.
    r.wins_to_match = step_list<std::uint8_t>(kWins, r.wins_to_match, step);
}
void step_round_time(core::Rules& r, std::uint8_t, int step, core::Mode) {
    r.time_secs = step_list<std::uint16_t>(kRoundTimes, r.time_secs, step);
}
void step_sudden_death(core::Rules& r, std::uint8_t, int, core::Mode) { r.sudden_death = !r.sudden_death; }
void step_respawn(core::Rules& r, std::uint8_t, int step, core::Mode) {
    r.respawn_secs = step_list<std::uint8_t>(kRespawns, r.respawn_secs, step);
}
void step_items(core::Rules& r, std::uint8_t, int step, core::Mode) {
    r.items = static_cast<core::ItemAmount>((static_cast<int>(r.items) + step) & 3);
}
void step_which_items(core::Rules& r, std::uint8_t, int step, core::Mode mode) {
    const std::uint8_t s = core::rules_items_state(r, mode);
    // States 0 and 1 swap, as adding an odd step flips the parity. Any other state starts from
    // step, making the sum even, so it lands on no items switched off.
    const int x = s == 0 ? 0 : s == 1 ? 1 : step;
    r.items_off.bits = ((x + step) & 1) ? kClassicItemsOff : 0;
    // Curses have a flag outside the bit set, so it is set separately here.
    r.curses = true;
}
void step_power_up(core::Rules& r, std::uint8_t index, int, core::Mode) {
    // A set bit means the item is off. The curse is tested first, as it lives in its own flag, and
    // the bound keeps the shift within 32 bits.
    if (index == static_cast<std::uint8_t>(core::Item::Curse))
        r.curses = !r.curses;
    else if (index < 32)
        r.items_off.bits ^= 1u << index;
}
void step_arsenal(core::Rules& r, std::uint8_t, int, core::Mode) { r.arsenal = !r.arsenal; }
void step_hide_score(core::Rules& r, std::uint8_t, int, core::Mode) { r.hide_score_at_end = !r.hide_score_at_end; }

void restore_mode_rules(engine::World& world) {
    const auto* state = world.get_resource<MenuState>();
    const bool from_room = state && state->page == MenuPage::Rules && !state->back.empty() &&
                           state->back.back().page == MenuPage::Room;
    // The room's rules are the online client's to send; without it there is
    // no room to restore.
    if (from_room) return;
    if (auto setup = world.get_resource_mut<session::LocalSetup>()) {
        // Erasing is enough: the next read or step of this mode finds no entry and starts from the
        // defaults.
        setup->rules.erase(setup->mode);
    }
}

std::uint8_t step_mode_index(std::uint8_t value, int step) {
    // A value of 5 or more steps to 0 in either direction.
    const int pos = value < 5 ? value : -step;
    return static_cast<std::uint8_t>(euclid(pos + step, 5));
}

std::uint8_t step_in_list(std::span<const std::uint8_t> list, std::uint8_t value, int step) {
    // An empty list would mean a remainder by zero in step_list.
    if (list.empty()) return value;
    return step_list<std::uint8_t>(list, value, step);
}

std::uint8_t step_of_three(std::uint8_t value, int step) {
    // Anything above 1 counts as the third state, so a step of +1 from 7 gives 0 and -1 gives 1.
    const int pos = value < 2 ? value : 2;
    return static_cast<std::uint8_t>(euclid(pos + step, 3));
}

}  // namespace kestrova::client::menu
