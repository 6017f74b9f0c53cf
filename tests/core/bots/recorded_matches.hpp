#pragma once
// Recorded bot matches: fixed set-ups played for a fixed number of steps,
// every miner's input byte of every step folded into one FNV-1a digest. A
// change that means to alter what the bots decide re-pins the digests; any
// other change must leave them as they are.

#include <cstdint>
#include <span>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core::testing {

struct RecordedMatch {
    Mode mode;
    Trick trick;
    std::uint8_t players;
    std::uint8_t bots;  // the slots from players - bots on are bots; the rest never press anything
    BotLevel level;
    std::uint64_t seed;
    int steps;
};

inline std::uint64_t input_digest(const RecordedMatch& r) {
    MatchSetup setup;
    setup.mode = r.mode;
    setup.players = r.players;
    setup.bots = r.bots;
    setup.rules = default_rules(r.mode);
    setup.rules.bot_level = r.level;
    setup.map = map_choice::Fixed{r.trick};
    Game g = new_match(setup, r.seed);
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int n = 0; n < r.steps && g.phase.kind != PhaseKind::MatchOver; ++n) {
        g.events.clear();
        step(g);
        for (const Player& p : g.players) {
            h ^= p.input;
            h *= 0x100000001b3ull;
        }
    }
    h ^= g.rng;
    h *= 0x100000001b3ull;
    return h;
}

// Every trick in a classic arena, the other arena modes, and battle royales
// of bots alone and of bots round a person standing still.
inline constexpr RecordedMatch kRecordedMatches[] = {
    {Mode::Classic, Trick::Galeria, 4, 4, BotLevel::Hard, 77, 4000},
    {Mode::Classic, Trick::Paiol, 4, 4, BotLevel::Hard, 3, 2500},
    {Mode::Classic, Trick::Cristal, 4, 4, BotLevel::Hard, 4, 2500},
    {Mode::Classic, Trick::Britagem, 4, 4, BotLevel::Hard, 5, 2500},
    {Mode::Classic, Trick::Escorada, 4, 4, BotLevel::Hard, 6, 2500},
    {Mode::Classic, Trick::Ramal, 4, 4, BotLevel::Hard, 7, 2500},
    {Mode::Classic, Trick::Gaiolas, 4, 4, BotLevel::Hard, 8, 2500},
    {Mode::Classic, Trick::Termal, 4, 4, BotLevel::Hard, 9, 2500},
    {Mode::Classic, Trick::Alagada, 4, 4, BotLevel::Hard, 10, 2500},
    {Mode::Classic, Trick::Galeria, 4, 4, BotLevel::Rookie, 11, 2500},
    {Mode::Deathmatch, Trick::Galeria, 4, 4, BotLevel::Normal, 12, 2500},
    {Mode::Paint, Trick::Galeria, 4, 4, BotLevel::Normal, 13, 2500},
    {Mode::GoldRush, Trick::Galeria, 4, 4, BotLevel::Normal, 14, 2500},
    {Mode::BattleRoyale, Trick::Galeria, 32, 32, BotLevel::Hard, 21, 1500},
    {Mode::BattleRoyale, Trick::Galeria, 32, 31, BotLevel::Hard, 22, 1500},
};

}  // namespace kestrova::core::testing
