/*
 * Builds a mode's starting rules by overriding a few shared defaults, and turns rules and their
 * enum values into text.
 */
#include "core/game/rules.hpp"

#include <fmt/format.h>

namespace kestrova::core {

// Starts from the member initialisers of Rules, so a case names just what its mode sets; Paint,
// for example, gets 120 seconds and keeps 3 wins to a match.
Rules default_rules(Mode mode) {
    Rules r;  // the values every mode shares
    switch (mode) {
        case Mode::Classic: r.time_secs = 90; break;
        case Mode::Deathmatch: r.time_secs = 180; break;
        case Mode::GoldRush: r.time_secs = 180; break;
        case Mode::Paint:
            r.time_secs = 120;
            r.hide_score_at_end = true;
            break;
        case Mode::BattleRoyale:
            r.time_secs = 90;
            r.bot_level = BotLevel::Easy;
            break;
        case Mode::Campaign: r.time_secs = 90; break;
    }
    return r;
}

// The table follows the enumerators' order, since the value is the index; a value of 4 or more
// gives "?" instead of reading past the end.
const char* item_amount_name(ItemAmount amount) {
    static constexpr const char* kNames[] = {"None", "Few", "Normal", "Many"};
    const auto i = static_cast<unsigned>(amount);
    return i < 4 ? kNames[i] : "?";
}

const char* bot_level_name(BotLevel level) {
    static constexpr const char* kNames[] = {"Rookie", "Easy", "Normal", "Hard"};
    const auto i = static_cast<unsigned>(level);
    return i < 4 ? kNames[i] : "?";
}

// Arguments must stay in placeholder order. items_off prints as its decimal mask, so items 0 and 2
// switched off read ItemSet(5).
std::string rules_text(const Rules& r) {
    return fmt::format(
        "Rules {{ wins_to_match: {}, time_secs: {}, sudden_death: {}, respawn_secs: {}, items: {}, curses: {}, "
        "items_off: ItemSet({}), arsenal: {}, hide_score_at_end: {}, slots: {}, team_size: {}, bot_level: {} }}",
        r.wins_to_match, r.time_secs, r.sudden_death, r.respawn_secs, item_amount_name(r.items), r.curses,
        r.items_off.bits, r.arsenal, r.hide_score_at_end, r.slots, r.team_size, bot_level_name(r.bot_level));
}

}  // namespace kestrova::core
