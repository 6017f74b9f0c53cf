/*
 * Turns a MatchSetup and a seed into a match standing at its first countdown. new_match settles
 * the counts, rules and map first, since a battle-royale map can override the player count, then
 * fills the Game and hands it to start_round for the arena. size_step_storage runs last because
 * its reservations follow the finished grid. The same setup, seed and ready level are the whole
 * input, and bot levels are derived from the seed without drawing from the generator.
 */
#include "core/arena/setup.hpp"

#include <algorithm>
#include <bit>

#include "core/arena/random_spot.hpp"
#include "core/arena/round.hpp"
#include "core/game/tick.hpp"
#include "core/maps/campaign_link.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

namespace {

std::uint8_t br_players_of_side(std::int32_t side) {
    switch (side) {
        case 31: return 8;
        case 45: return 16;
        case 55: return 24;
        case 63: return 32;
        default: return 0;
    }
}

// Campaign is the one case that leaves the switch, and the rest of the function builds its level
// state.
ModeState initial_mode_state(Mode mode, std::uint8_t players, std::uint8_t team_size) {
    switch (mode) {
        case Mode::Classic: return ClassicState{};
        case Mode::Deathmatch: return DeathmatchState{};
        case Mode::GoldRush: return GoldRushState{};
        case Mode::Paint: return PaintState{};
        case Mode::BattleRoyale: {
            BrState br;
            br.eliminated.assign(players, std::nullopt);
            br.team_size = team_size;
            return br;
        }
        case Mode::Campaign: break;
    }
    const std::uint8_t party = std::min<std::uint8_t>(players, 4);
    // Three lives for one player and two more for each other: 5 for two, 9 for four. The party is
    // at least 1 because new_match raises the count first.
    const auto lives = static_cast<std::uint8_t>(3 + 2 * (party - 1));
    const CampaignLink& campaign = campaign_link();
    // The first stage is the default level; without any stage an undecided level with empty kits
    // is made by hand.
    if (campaign.stage_count() > 0)
        if (const Stage* first = campaign.stage(0)) {
            const Kit empty{0, 0, 0};
            return level_state_from_stage(0, *first, party, Difficulty::Normal, false, lives, {empty, empty, empty, empty});
        }
    LevelState level;
    level.stage = kStageFromMap;
    level.difficulty = Difficulty::Normal;
    level.outcome = kLevelUndecided;
    level.player_count = party;
    level.lives = lives;
    level.kits = {};
    for (Kit& k : level.kits) k = Kit{0, 0, 0};
    return level;
}

}  // namespace

// Mixes seed and slot into a number from 0 to 99, so a slot gets the same level whenever the seed
// is the same. The products wrap, as unsigned arithmetic allows. Under Normal, 34 gives Rookie, 35
// to 74 Easy and 75 upward Normal; no slot plays above the rules' level.
BotLevel br_bot_level(BotLevel rules_level, std::uint64_t seed, std::uint32_t slot) {
    const std::uint64_t mixed = (seed * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t{slot} * 0xBF58476D1CE4E5B9ull);
    const std::uint64_t d = std::rotl(mixed, 17) % 100;
    switch (rules_level) {
        case BotLevel::Rookie: return BotLevel::Rookie;
        case BotLevel::Easy: return d < 55 ? BotLevel::Rookie : BotLevel::Easy;
        case BotLevel::Normal: return d < 35 ? BotLevel::Rookie : d < 75 ? BotLevel::Easy : BotLevel::Normal;
        case BotLevel::Hard: return d < 20 ? BotLevel::Easy : d < 65 ? BotLevel::Normal : BotLevel::Hard;
    }
    return rules_level;
}

Game new_match(const MatchSetup& setup, std::uint64_t seed) { return new_match(setup, seed, std::nullopt); }

Game new_match(const MatchSetup& setup, std::uint64_t seed, std::optional<LevelState> ready) {
    const Mode mode = setup.mode;
    const bool br = mode == Mode::BattleRoyale;

    // 1. Counts.
    std::uint32_t players = std::max<std::uint32_t>(setup.players, 1);
    players = std::min<std::uint32_t>(players, br ? 32 : 4);
    std::uint32_t bots = std::min<std::uint32_t>(setup.bots, players);
    // Bots are capped by the players, so this cannot wrap. Outside battle royale, 6 players with 5
    // bots become 4 players, all of them bots.
    const std::uint32_t humans = players - bots;

    // 2. Rules.
    Rules rules = normalize_rules(setup.rules);

    // 3. The map choice.
    const MapChoice choice = keep_map_choice(setup.map, mode);
    const MapDef* map = choice_map(choice);

    // 4. Battle royale's counts and the team size in force.
    std::uint8_t team_size = 1;
    if (br) {
        if (map && map->map.kind == MapKind::Br) {
            players = br_players_of_side(map->layout.width);
            // The map's size fixes the total and bots fill what the humans leave: side 45 with 3
            // humans gives 16 players, 13 of them bots.
            bots = players > humans ? players - humans : 0;
            rules.slots = static_cast<std::uint8_t>(players);
        }
        // Rounds up to full teams and adds the difference as bots: 16 players in teams of 3 become
        // 18, with 2 more bots.
        const std::uint32_t rounded = (players + rules.team_size - 1) / rules.team_size * rules.team_size;
        bots += rounded - players;
        players = rounded;
        team_size = rules.team_size;
    } else if (mode == Mode::Campaign) {
        // At most four players, so everyone in a campaign lands on team 0.
        team_size = 4;
    }
    // Written back so the rules agree with the team numbers given below; the modes without teams
    // get 1.
    rules.team_size = team_size;

    // 5. Starting stats.
    std::uint8_t bombs = 1, fire = 2, speed = 0;
    if (rules.arsenal) {
        bombs = 8;
        fire = br ? 6 : 8;
        speed = 3;
    }

    // 6. The arena trick; a random one takes the match's only draw here.
    Game game;
    // The seed must be in place before the random trick is drawn.
    game.rng = seed;
    if (map) {
        game.trick = map->tricks[0] == kNoTrick ? Trick::Galeria : static_cast<Trick>(map->tricks[0]);
    } else if (std::holds_alternative<map_choice::Random>(choice)) {
        const std::vector<Trick> tricks = mode_tricks(mode);
        game.trick = tricks[static_cast<std::size_t>(draw_below(game.rng, tricks.size()))];
    } else {
        const Trick fixed = std::get<map_choice::Fixed>(choice).trick;
        // Battle royale ignores a fixed trick choice.
        game.trick = br ? Trick::Galeria : fixed;
    }

    // 7. The mode state.
    game.mode_state = ready ? ModeState{std::move(*ready)}
                            : initial_mode_state(mode, static_cast<std::uint8_t>(players), team_size);

    // 8. The second trick.
    if (const auto* level = std::get_if<LevelState>(&game.mode_state)) {
        // A campaign level takes its second trick from its stage, not from the map; a number
        // outside the known tricks leaves it unset.
        if (const Stage* stage = current_level(*level)) {
            const auto tricks = campaign_link().stage_tricks(*stage);
            if (tricks.size() >= 2 && tricks[1] < kTrickCount) game.second_trick = static_cast<Trick>(tricks[1]);
        }
    } else if (map && map->tricks[1] < kTrickCount) {
        game.second_trick = static_cast<Trick>(map->tricks[1]);
    }

    // 9. Players.
    game.players.reserve(players);
    // Humans take the lowest slots and bots the rest. Teams are runs of slots: in teams of 2,
    // slots 0 and 1 are team 0, slots 2 and 3 team 1.
    for (std::uint32_t i = 0; i < players; ++i) {
        Player p;
        p.slot = static_cast<std::uint8_t>(i);
        p.team = static_cast<std::uint8_t>(i / team_size);
        if (i >= humans) p.bot = BotMemory{};
        p.bot_level = br ? br_bot_level(rules.bot_level, seed, i) : rules.bot_level;
        p.bombs = bombs;
        p.fire = fire;
        p.speed = speed;
        // A stand-by position: start_round moves each player to a start cell.
        p.x = cell_centre(1);
        p.y = cell_centre(1);
        game.players.push_back(std::move(p));
    }

    // 10. The match.
    game.rules = rules;
    game.map_choice = choice;
    game.mode = mode;
    game.player_count = static_cast<std::uint8_t>(players);
    game.bot_count = static_cast<std::uint8_t>(bots);
    // start_round replaces this size with that of the arena it lays.
    game.width = 15;
    game.height = 13;
    game.phase = Phase::countdown(180);

    // 11. The first round, and room for the running match.
    start_round(game);
    size_step_storage(game);
    return game;
}

// For a 15 by 13 grid the eighth is 24, so 256 holds; a 63 by 63 world gets 496.
void size_step_storage(Game& game) {
    // A step's events number a few dozen at most; a blast that breaks every
    // crate of a large world may list more, so the room grows with the grid.
    game.events.reserve(std::max<std::size_t>(256, game.tiles.size() / 8));
    game.bombs.reserve(live_bomb_bound(game));
    // Scattered power-ups lie on distinct cells.
    game.drops.reserve(game.tiles.size());
    // The round and spot lists belong to the calling thread, so this has to run on the thread that
    // will step the match.
    size_round_storage(game);
    size_spot_storage(game);
    size_tick_storage(game);
    size_radar_room(game);
    if (auto* gold = mode_as<GoldRushState>(game)) gold->spots.reserve(3);
    // The layouts kept for the whole program are read at their first use: that is done here.
    (void)trick_grid(game);
}

}  // namespace kestrova::core
