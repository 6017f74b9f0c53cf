/*
 * Turns a bot's level into the numbers it plays by, and cuts the grid down to the part around a
 * cell. A campaign match takes the struct's defaults before the level is read. Elsewhere Normal
 * ends up with those same defaults, and Rookie, Easy and Hard override some of them.
 */
#include "core/bots/bot_tuning.hpp"

#include <algorithm>
#include <array>

namespace kestrova::core {

namespace {

constexpr std::array<std::uint8_t, 4> kFleeMargin{4, 10, 20, 30};
constexpr std::array<std::uint8_t, 4> kBombValuePct{220, 160, 100, 100};

}  // namespace

BotTuning bot_tuning(BotLevel level, bool campaign) {
    if (campaign) return BotTuning{};
    // Clamped to 3, so a larger level value still reads inside both four-entry tables.
    const auto i = std::min<std::size_t>(static_cast<std::size_t>(level), 3);
    BotTuning t;
    t.flee_margin = kFleeMargin[i];
    t.bomb_value_pct = kBombValuePct[i];
    switch (level) {
        case BotLevel::Rookie:
            t.notice_delay = 52;
            t.others_range_cap = 2;
            t.bomb_cooldown = 60;
            t.roll_handicap = 18;
            t.chain_aware = t.tracks_moving = false;
            break;
        case BotLevel::Easy:
            t.notice_delay = 28;
            t.others_range_cap = 3;
            t.bomb_cooldown = 40;
            t.roll_handicap = 8;
            t.chain_aware = t.tracks_moving = false;
            break;
        case BotLevel::Normal: break;
        case BotLevel::Hard: t.trap_check = true; break;
    }
    return t;
}

BotTuning bot_tuning(const Game& game, std::uint8_t slot) {
    const BotLevel level = slot < game.players.size() ? game.players[slot].bot_level : BotLevel::Normal;
    return bot_tuning(level, game.mode == Mode::Campaign);
}

BotWindow bot_window(const Game& game, std::int32_t col, std::int32_t row) {
    BotWindow w;
    w.w = std::clamp(game.width, 0, kWindowSide);
    w.h = std::clamp(game.height, 0, kWindowSide);
    // On a grid 40 wide, column 38 gives clamp(26, 0, 15) = 15: near an edge the window slides
    // back and keeps its 25 columns.
    w.x0 = std::clamp(col - 12, 0, game.width - w.w);
    w.y0 = std::clamp(row - 12, 0, game.height - w.h);
    return w;
}

}  // namespace kestrova::core
