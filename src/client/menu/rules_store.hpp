#pragma once
// One set of match rules per mode: a mode never edited plays its defaults,
// an edit changes only the mode in view, and switching back brings the
// edited rules back. The steppers of the rule and option rows wrap both ways;
// a stored value outside its list steps as if it stood before the first.

#include <cstdint>
#include <span>

#include "client/menu/entries.hpp"
#include "client/records/match.hpp"

namespace kestrova::client::menu {

// The rules of the set-up's mode, created from the mode's defaults first
// when the mode has none.
core::Rules& lookup_mode_entry(session::LocalSetup& setup);
// The rules in view without creating an entry.
core::Rules rules_in_view(const session::LocalSetup& setup);

// One step (-1, 0 or +1) of a Rules-page row on the rules in view.
core::Rules& step_rules_entry(EntryKind kind, std::uint8_t index, int step, session::LocalSetup& setup);

// The steps of the rule rows, named by the row table (the index is a
// power-up's kind).
void step_bot_level(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_wins_to_match(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_round_time(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_sudden_death(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_respawn(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_items(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_which_items(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_power_up(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_arsenal(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);
void step_hide_score(core::Rules& rules, std::uint8_t index, int step, core::Mode mode);

// The Restore defaults row: the mode's entry goes, so the defaults show.
void restore_mode_rules(engine::World& world);

// One of the five playable modes; never Campaign.
std::uint8_t step_mode_index(std::uint8_t value, int step);
std::uint8_t step_in_list(std::span<const std::uint8_t> list, std::uint8_t value, int step);
std::uint8_t step_of_three(std::uint8_t value, int step);

}  // namespace kestrova::client::menu
