#pragma once
// Making a match: a match set-up and a seed become a fresh Game ready for
// its first round. A pure function of its inputs, the registered maps and the
// campaign content, so two machines make identical matches.

#include <cstdint>
#include <optional>

#include "core/game/game.hpp"

namespace kestrova::core {

struct MatchSetup {
    Rules rules;
    MapChoice map;
    Mode mode = Mode::Classic;
    std::uint8_t players = 1;  // humans and bots together
    std::uint8_t bots = 0;
    friend bool operator==(const MatchSetup&, const MatchSetup&) = default;
};

// The ready level state is given only by the campaign's match makers.
Game new_match(const MatchSetup& setup, std::uint64_t seed, std::optional<LevelState> ready);
Game new_match(const MatchSetup& setup, std::uint64_t seed);

// Makes room for a running match: reserves the match's own lists for what
// its steps add (bombs, events, scattered items) and sizes what this
// thread keeps for the steps (round set-up, stages, computer players), so
// that stepping it on this thread takes nothing from the heap. new_match
// calls it; a match made otherwise (decoded from the wire, say) may.
void size_step_storage(Game& game);

// A battle-royale bot level per slot, drawn from the seed without touching the match's generator.
BotLevel br_bot_level(BotLevel rules_level, std::uint64_t seed, std::uint32_t slot);

}  // namespace kestrova::core
