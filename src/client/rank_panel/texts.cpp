/*
 * Turns the numbers of a ranked outcome into the panel's lines in Portuguese, English or Spanish.
 * The functions share no state and can be called in any order. League lines get their league and
 * division from the points, while the pass lines combine the outcome's extra part with the shop's
 * tables of levels, missions and rewards. An optional result that is empty means that the line has
 * nothing to say.
 */
#include "client/rank_panel/texts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "client/account_pages/league.hpp"
#include "client/menu/formatters.hpp"
#include "client/shop/pass_texts.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/shop/shop_texts.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::rank_panel {

namespace {

namespace ap = account_pages;

// Used when there are no arguments: the words skip the formatter, so braces in them would be
// printed as they stand.
std::string say(Lang lang, Names words) { return std::string(pick(words, lang)); }

template <typename... A>
std::string say(Lang lang, Names words, A&&... args) {
    // The pattern is picked at run time, so fmt can't check it while compiling. The placeholders
    // of all three languages must fit the same arguments in the same order, or fmt throws when
    // that language is used.
    return fmt::format(fmt::runtime(pick(words, lang)), std::forward<A>(args)...);
}

// The goal counts of the missions by period (daily, weekly).
std::uint16_t goal_count(const protocol::MissionDone& m) {
    struct Counts {
        std::uint16_t daily, weekly;
    };
    // The row is the goal's index(), so the rows must keep the order of that type's alternatives.
    // Index 3 gives 5 for a daily mission and 30 for a weekly one; an index past 4 reads the last
    // row.
    constexpr std::array<Counts, 5> table{{{3, 6}, {1, 5}, {2, 10}, {5, 30}, {2, 8}}};
    const Counts c = table[std::min<std::size_t>(m.goal.index(), table.size() - 1)];
    return m.period == protocol::MissionPeriod::Weekly ? c.weekly : c.daily;
}

constexpr std::size_t kMissionLines = 3, kRewardLines = 4;

// Indexed by the numeric value of a cosmetic's slot, so the rows must keep that order.
const Names kSlotLabels[] = {{"Novo visual", "New look", "Nuevo aspecto"},
                             {"Nova dinamite", "New dynamite", "Nueva dinamita"},
                             {"Nova comemoração", "New celebration", "Nueva celebración"},
                             {"Nova moldura", "New frame", "Nuevo marco"},
                             {"Nova provocação", "New taunt", "Nueva provocación"},
                             {"Nova lápide", "New tombstone", "Nueva lápida"}};

}  // namespace

// Compares the values directly, so leagues and divisions must be numbered upwards. Going from
// league 2, division 3 to league 3, division 1 is Up, although the division's value fell.
LeagueMove league_move(std::int32_t before, std::int32_t after) {
    const ap::LeaguePlace a = ap::league_of_points(before), b = ap::league_of_points(after);
    if (a.league != b.league) return b.league > a.league ? LeagueMove::Up : LeagueMove::Down;
    if (a.division != b.division) return b.division > a.division ? LeagueMove::Up : LeagueMove::Down;
    return LeagueMove::Same;
}

std::string difference_text(std::int32_t before, std::int32_t after) {
    // Widened to 64 bits first: from -2000000000 to 2000000000 the difference is 4000000000, which
    // doesn't fit in 32. Zero has its own case because {:+} would print it as "+0".
    const std::int64_t d = static_cast<std::int64_t>(after) - before;
    return d == 0 ? "(0)" : fmt::format("({:+})", d);
}

std::string outcome_league_line(Lang lang, std::int32_t points, std::optional<std::uint32_t> board_position) {
    // The flag says whether there is a position; the 0 passed without one is only a filler.
    return menu::league_name(lang, points, board_position.has_value(), board_position.value_or(0));
}

std::string placement_text(Lang lang, std::uint32_t place, std::uint32_t humans) {
    if (lang != Lang::En) return fmt::format("{}º de {}", place, humans);
    // The last two digits are checked first because 11 to 13 keep "th" in each hundred: 111 gives
    // "111th", while 21 gives "21st" and 102 gives "102nd".
    const std::uint32_t tens = place % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (place % 10 == 1) suffix = "st";
        if (place % 10 == 2) suffix = "nd";
        if (place % 10 == 3) suffix = "rd";
    }
    return fmt::format("{}{} of {}", place, suffix, humans);
}

// Names the tier of the points after the match in both directions. Points that change within one
// division give no text.
std::optional<std::string> league_change_text(Lang lang, std::int32_t before, std::int32_t after) {
    const LeagueMove move = league_move(before, after);
    if (move == LeagueMove::Same) return std::nullopt;
    const std::string label = ap::league_tier_label(lang, ap::league_of_points(after));
    if (move == LeagueMove::Up) return say(lang, {"Subiu para {}!", "Moved up to {}!", "¡Subiste a {}!"}, label);
    return say(lang, {"Caiu para {}", "Dropped to {}", "Bajaste a {}"}, label);
}

std::string protection_text(Lang lang, protocol::server_msg::Protection protection, std::int32_t points_after) {
    if (protection == protocol::server_msg::kShield)
        return say(lang, {"O escudo segurou sua queda", "The shield held your fall", "El escudo frenó tu caída"});
    // Any protection other than the shield is worded as a gate, named after the league the player
    // still holds after the match, without its division.
    const std::string name(pick(ap::league_info(ap::league_of_points(points_after).league).name, lang));
    return say(lang, {"O portão do {} segurou sua queda", "The {} gate held your fall", "El portón de {} frenó tu caída"},
               name);
}

std::optional<std::string> queue_block_text(Lang lang, std::uint8_t abandons) {
    const Names warn{"Outro abandono em 24 h bloqueia a fila por {} min",
                     "Another abandon within 24 h blocks the queue for {} min",
                     "Otro abandono en 24 h bloquea la cola por {} min"};
    const Names blocked{"A fila está bloqueada por {} min", "The queue is blocked for {} min",
                        "La cola está bloqueada por {} min"};
    // The block grows with the count: 1 only warns of 5 min, 2 tells of the 5 min block and warns
    // of 30, and 3 or more tell of the 30 min block with no further warning.
    switch (abandons) {
        case 0: return std::nullopt;
        case 1: return say(lang, warn, 5);
        case 2: return say(lang, blocked, 5) + ". " + say(lang, warn, 30);
        default: return say(lang, blocked, 30);
    }
}

std::string abandon_text(Lang lang) {
    return say(lang, {"Você abandonou a partida: último lugar", "You abandoned the match: last place",
                      "Abandonaste la partida: último lugar"});
}

std::string coins_text(Lang lang, std::uint32_t coins, std::uint32_t balance) {
    return say(lang, {"+{} moedas (total {})", "+{} coins (total {})", "+{} monedas (total {})"}, coins, balance);
}

PassTexts pass_texts(Lang lang, const protocol::OutcomeExtra& p) {
    PassTexts t;
    const std::uint32_t gained = p.match_xp + p.mission_xp;
    t.earned = fmt::format("+{} XP", gained);
    // The split is shown only when missions gave XP; otherwise it would just repeat the total.
    if (p.mission_xp != 0)
        t.breakdown = "(" + say(lang, {"partida {} · missões {}", "match {} · missions {}", "partida {} · misiones {}"},
                                p.match_xp, p.mission_xp) +
                      ")";
    if (p.xp_capped)
        t.capped = say(lang, {"Você bateu o teto de XP de partidas de hoje", "You hit today's match XP cap",
                              "Llegaste al tope de XP de partidas de hoy"});
    t.levelled = p.level > p.level_before;
    t.level = t.levelled ? fmt::format("{} » {}", shop::level_label(lang, p.level_before), p.level)
                         : shop::level_label(lang, p.level);
    // At the top level the XP within the level is replaced by fixed words, and the bar below is
    // full.
    const bool top = p.level >= shop::kTopLevel;
    t.level_xp = top ? say(lang, {"Nível máximo", "Max level", "Nivel máximo"})
                     : fmt::format("{}/{} XP", p.xp % shop::kXpPerLevel, shop::kXpPerLevel);
    if (t.levelled) t.level_up = say(lang, {"Passe no nível {}!", "Pass reached level {}!", "¡Pase en el nivel {}!"}, p.level);
    const std::size_t shown = p.missions_done.size() > kMissionLines ? kMissionLines : p.missions_done.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const protocol::MissionDone& m = p.missions_done[i];
        t.missions.push_back(say(lang, {"Missão feita: {} (+{} XP)", "Mission done: {} (+{} XP)", "Misión hecha: {} (+{} XP)"},
                                 shop::pass_mission_text(lang, m.goal, goal_count(m)), shop::mission_xp(m.period)));
    }
    // With 5 missions done, 3 get a line and this says "and 2 more".
    if (p.missions_done.size() > kMissionLines)
        t.more_missions = say(lang, {"e mais {}", "and {} more", "y {} más"}, p.missions_done.size() - kMissionLines);
    const auto fraction = [](std::uint32_t xp) {
        return static_cast<float>(xp % shop::kXpPerLevel) / static_cast<float>(shop::kXpPerLevel);
    };
    if (!top) {
        // The XP is unsigned, so a gain larger than the total would wrap around; it counts as a
        // start from 0 instead.
        const std::uint32_t before = p.xp >= gained ? p.xp - gained : 0;
        // After a new level the bar starts empty, as the old share belongs to the level before.
        // With 1000 XP per level, going from 950 to 1230 fills from 0 to 0.23 rather than running
        // back from 0.95; going from 1050 to 1330 fills from 0.05 to 0.33.
        t.old_fill = t.levelled ? 0.0f : fraction(before);
        t.new_fill = fraction(p.xp);
    } else {
        // Reaching the top in this match fills the whole bar from empty; a pass that was already
        // there stays full.
        t.old_fill = t.levelled ? 0.0f : 1.0f;
        t.new_fill = 1.0f;
    }
    return t;
}

std::vector<ItemNotice> new_item_notice(Lang lang, const std::vector<protocol::RewardReached>& rewards) {
    std::vector<ItemNotice> out;
    for (const protocol::RewardReached& r : rewards) {
        const auto track = r.premium ? shop::PASS_PAID_TRACK : shop::PASS_FREE_TRACK;
        // An index past the end of its track is skipped, so the result can be shorter than the
        // input.
        if (r.index >= track.size()) continue;
        const protocol::PassReward& reward = track[r.index];
        ItemNotice n{reward.kind, reward.amount, std::string(reward.key), {}};
        if (reward.kind == protocol::RewardKind::Item) {
            const protocol::Cosmetic* c = protocol::find_cosmetic(reward.key);
            // A key that isn't found takes slot 0 and so the first label. The clamp to 5 keeps a
            // slot beyond the table on its last label.
            const std::size_t slot = c ? static_cast<std::size_t>(c->slot) : 0;
            n.text = fmt::format("{}: {}", pick(kSlotLabels[std::min<std::size_t>(slot, 5)], lang),
                                 shop::cosmetic_name(lang, reward.key));
        } else {
            n.text = "+" + shop::reward_text(lang, shop::Reward{reward.kind, reward.amount, reward.key});
        }
        out.push_back(std::move(n));
    }
    return out;
}

RewardLines pass_reward_lines(Lang lang, const protocol::OutcomeExtra& pass) {
    RewardLines lines;
    // A reward is only an index into the tracks, so with another season's outcome it would name
    // the wrong item.
    if (pass.season != static_cast<std::int32_t>(shop::PASS_TRACKS_SEASON)) return lines;
    std::vector<ItemNotice> all = new_item_notice(lang, pass.rewards);
    if (all.size() > kRewardLines) {
        // Counted before the resize, which would lose the number: 6 notices leave 4 shown and 2
        // more. Skipped rewards are already gone, so they don't count here.
        lines.more = all.size() - kRewardLines;
        all.resize(kRewardLines);
    }
    lines.shown = std::move(all);
    return lines;
}

}  // namespace kestrova::client::rank_panel
