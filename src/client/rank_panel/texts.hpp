#pragma once
// The rank panel's words: pure functions of the outcome and the language.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/texts.hpp"
#include "protocol/pass.hpp"
#include "protocol/server_msg.hpp"

namespace kestrova::client::rank_panel {

enum class LeagueMove : std::uint8_t { Same, Up, Down };
// Leagues first, divisions only within one league.
LeagueMove league_move(std::int32_t before, std::int32_t after);

// "(+20)", "(-5)", "(0)".
std::string difference_text(std::int32_t before, std::int32_t after);
// "Gold II · 10/100"; from Black Diamond "Black Diamond #4 · 1850".
std::string outcome_league_line(Lang lang, std::int32_t points, std::optional<std::uint32_t> board_position);
// "3rd of 8", "3º de 8".
std::string placement_text(Lang lang, std::uint32_t place, std::uint32_t humans);
// "Moved up to Gold II!", "Dropped to Silver III"; none without a move.
std::optional<std::string> league_change_text(Lang lang, std::int32_t before, std::int32_t after);
std::string protection_text(Lang lang, protocol::server_msg::Protection protection, std::int32_t points_after);
// The queue's block after abandons; none for 0.
std::optional<std::string> queue_block_text(Lang lang, std::uint8_t abandons);
std::string abandon_text(Lang lang);
std::string coins_text(Lang lang, std::uint32_t coins, std::uint32_t balance);

// The pass column's texts.
struct PassTexts {
    std::string earned;                  // "+280 XP"
    std::optional<std::string> breakdown;  // "(match 30 · missions 250)"
    std::optional<std::string> capped;
    std::string level;     // "Lv 2 » 3"
    bool levelled = false;
    std::string level_xp;  // "230/1000 XP", "Max level"
    std::optional<std::string> level_up;
    std::vector<std::string> missions;       // at most 3
    std::optional<std::string> more_missions;
    float old_fill = 0, new_fill = 0;
    friend bool operator==(const PassTexts&, const PassTexts&) = default;
};
PassTexts pass_texts(Lang lang, const protocol::OutcomeExtra& pass);

// A reward the pass reached, and its line: "New look: Caramelo", "+500
// coins". Pairs outside season 2's tracks are left out.
struct ItemNotice {
    protocol::RewardKind kind = protocol::RewardKind::Coins;
    std::uint32_t amount = 0;
    std::string key;
    std::string text;
    friend bool operator==(const ItemNotice&, const ItemNotice&) = default;
};
std::vector<ItemNotice> new_item_notice(Lang lang, const std::vector<protocol::RewardReached>& rewards);
// The rewards' lines the column shows (at most 4) and how many more there
// are; none at all outside season 2.
struct RewardLines {
    std::vector<ItemNotice> shown;
    std::size_t more = 0;
};
RewardLines pass_reward_lines(Lang lang, const protocol::OutcomeExtra& pass);

}  // namespace kestrova::client::rank_panel
