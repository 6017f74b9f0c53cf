/*
 * Picks which help pages fit a match and which of them is shown first. match_help_topics builds
 * the list in display order, asking objective_code for a level's goal and match_item_kinds whether
 * there are power-ups to explain. The page number arrives separately as text: tutorial_page_value
 * turns it into a number, and first_help_page turns that into an index into the list. All of it is
 * computed from the arguments, with no state kept between calls.
 */
#include "client/pause/help_topics.hpp"

#include <algorithm>
#include <charconv>

#include "core/campaign/stages/stage.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::client::pause {

std::vector<core::Item> match_item_kinds(const core::Game& game) {
    using core::Item;
    std::vector<Item> out;
    if (game.mode == core::Mode::Paint) out.push_back(Item::Roller);
    constexpr Item kOrder[] = {Item::BombUp,  Item::FireUp, Item::SpeedUp,     Item::Kick,  Item::Glove,
                               Item::Remote,  Item::Pierce, Item::Helmet,      Item::Pickaxe, Item::BlackPowder,
                               Item::Boots,   Item::Canary, Item::FullFire};
    for (const Item item : kOrder) {
        if (out.size() >= 8) break;
        if (!game.rules.items_off.contains(item)) out.push_back(item);
    }
    if (game.rules.curses) {
        // Curses always get a place, at the cost of the last item when the list is full. In Paint
        // with nothing switched off, the list is Roller and then BombUp to Pierce, eight in all,
        // so Pierce gives way to Curse.
        if (out.size() >= 8) out.pop_back();
        out.push_back(Item::Curse);
    }
    return out;
}

std::uint8_t objective_code(std::size_t core_kind) {
    // The help numbers the boss last: hunt, keys, switches, rescue, survive,
    // demolition, gold, escape, boss.
    static constexpr std::uint8_t kCodes[] = {0, 1, 2, 8, 3, 4, 5, 6, 7};
    // The boss is the core's kind 3 and becomes 8, while kinds 4 to 8 move down by one. An unknown
    // kind falls back to 0.
    return core_kind < 9 ? kCodes[core_kind] : 0;
}

std::vector<HelpTopic> match_help_topics(const core::Game& game, std::uint8_t input_kind) {
    if (const auto* level = std::get_if<core::LevelState>(&game.mode_state)) {
        std::vector<HelpTopic> out;
        // With no current level the objective page is left out, and the campaign and controls
        // pages remain.
        if (const core::Stage* stage = core::current_level(*level))
            out.push_back({6, objective_code(stage->objective.index())});
        out.push_back({7, 0});
        out.push_back({5, input_kind});
        return out;
    }
    std::vector<HelpTopic> out;
    const auto mode = static_cast<std::uint8_t>(game.mode);
    out.push_back({game.mode == core::Mode::Campaign ? std::uint8_t{7} : mode, 0});
    out.push_back({5, input_kind});
    if (game.rules.items != core::ItemAmount::None && !match_item_kinds(game).empty()) out.push_back({8, 0});
    if (game.mode != core::Mode::BattleRoyale) {
        const auto trick = [&](core::Trick t) {
            const auto i = static_cast<unsigned>(t);
            // Trick 0 gets no page.
            if (i >= 1 && i <= 127) out.push_back({9, static_cast<std::uint8_t>(i)});
        };
        trick(game.trick);
        if (game.second_trick) trick(*game.second_trick);
    }
    return out;
}

std::uint64_t tutorial_page_value(std::optional<std::string_view> text) {
    if (!text) return 1;
    std::string_view t = *text;
    // from_chars does not accept a leading plus, so it is removed here, and only one: "+3" gives
    // 3, "++3" gives 1.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return 1;
    for (const char c : t)
        if (c < '0' || c > '9') return 1;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Digits too large for 64 bits end up here and also give 1.
    if (error != std::errc{} || end != t.data() + t.size()) return 1;
    return value;
}

std::size_t first_help_page(std::uint64_t value, std::size_t topics) {
    if (value == 0) return 0;
    // With 5 topics, value 3 gives index 2 and value 9 gives 4. An empty list counts as one topic,
    // which keeps the subtraction from going below 0.
    return static_cast<std::size_t>(std::min<std::uint64_t>(value, std::max<std::size_t>(topics, 1)) - 1);
}

}  // namespace kestrova::client::pause
