/*
 * Decides which modes, maps and items go together, brings rules into range and collects the kits
 * at the end of a campaign level. A map choice is checked by keep_map_choice, which looks up the
 * registered map and asks map_supports_mode, which for arenas relies on map_modes. The item
 * functions share one key table indexed by item value, and rules_items_state judges a rule set
 * only against the kinds that mode_item_kinds lists for the mode.
 */
#include "core/maps/modes.hpp"

#include "core/maps/campaign_link.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/spawns.hpp"

namespace kestrova::core {

namespace {

// The position is the item's numeric value, so entries must not be reordered. The empty entry
// holds the place of an item without a key.
constexpr std::string_view kItemKeys[] = {
    "bomba",   "fogo",     "fogo_total", "velocidade", "chute",  "luva",    "detonador", "broca",
    "maldicao", "",        "picareta",   "capacete",   "canario", "botas",  "polvora",   "vida",
    "relogio",
};

// Only these four sides are accepted, each with a minimum number of starts: a side of 45 with 15
// starts is refused, with 16 or more it passes.
bool br_side_fits(std::int32_t side, std::size_t starts) {
    switch (side) {
        case 31: return starts >= 8;
        case 45: return starts >= 16;
        case 55: return starts >= 24;
        case 63: return starts >= 32;
        default: return false;
    }
}

// Curses follow their own switch; listing Curse in items_off has no effect here.
bool item_enabled(const Rules& rules, Item item) {
    return item == Item::Curse ? rules.curses : !rules.items_off.contains(item);
}

}  // namespace

std::vector<Mode> map_modes(const MapDef& map) {
    switch (map.map.kind) {
        case MapKind::Arena: {
            std::vector<Mode> modes = {Mode::Classic, Mode::Deathmatch, Mode::Paint};
            if (map.gold_rush) modes.push_back(Mode::GoldRush);
            return modes;
        }
        case MapKind::Desafio: return {Mode::Campaign};
        case MapKind::Br: return {Mode::BattleRoyale};
    }
    return {};
}

// Stricter than map_modes, since the layout must fit as well. A Desafio map is refused for every
// mode here, even though map_modes lists Campaign for it.
bool map_supports_mode(const MapDef& map, Mode mode) {
    const MapLayout& layout = map.layout;
    switch (map.map.kind) {
        case MapKind::Arena: {
            if (layout.width != 15 || layout.height != 13 || layout.spawns.size() != 4) return false;
            for (const Mode m : map_modes(map))
                if (m == mode) return true;
            return false;
        }
        case MapKind::Desafio: return false;
        case MapKind::Br: {
            if (mode != Mode::BattleRoyale || layout.width != layout.height) return false;
            const std::int32_t side = layout.width;
            if (!br_side_fits(side, map.starts.size())) return false;
            // Each start is widened to its spawn group of up to four cells, and one member outside
            // the layout or on a wall refuses the whole map.
            for (const GridCell start : map.starts)
                for (const GridCell c : spawn_group(side, side, start.col, start.row, 4).members) {
                    const auto cell = layout_cell(layout, c.col, c.row);
                    if (!cell || cell->kind == CellKind::Wall) return false;
                }
            return true;
        }
    }
    return false;
}

std::vector<Trick> mode_tricks(Mode mode) {
    if (mode == Mode::BattleRoyale) return {Trick::Galeria};
    std::vector<Trick> tricks;
    for (int t = 0; t < kTrickCount; ++t) tricks.push_back(static_cast<Trick>(t));
    return tricks;
}

const MapDef* choice_map(const MapChoice& choice) {
    const auto* custom = std::get_if<map_choice::Custom>(&choice);
    return custom ? find_map(custom->id) : nullptr;
}

// A fixed arena is replaced only when battle royale meets a trick other than galeria, and a random
// choice is kept for every mode. A custom choice needs a registered map that supports the mode, so
// an unknown id also falls back to galeria.
MapChoice keep_map_choice(const MapChoice& choice, Mode mode) {
    const MapChoice galeria = map_choice::Fixed{Trick::Galeria};
    if (const auto* fixed = std::get_if<map_choice::Fixed>(&choice))
        return mode == Mode::BattleRoyale && fixed->trick != Trick::Galeria ? galeria : choice;
    if (std::holds_alternative<map_choice::Random>(choice)) return choice;
    const MapDef* map = choice_map(choice);
    return map && map_supports_mode(*map, mode) ? choice : galeria;
}

std::vector<Item> mode_item_kinds(Mode mode) {
    static constexpr Item kArena[] = {Item::BombUp, Item::FireUp,  Item::FullFire, Item::SpeedUp, Item::Kick,
                                      Item::Glove,  Item::Remote,  Item::Pierce,   Item::Curse,   Item::Pickaxe,
                                      Item::Helmet, Item::Canary,  Item::Boots,    Item::BlackPowder};
    switch (mode) {
        case Mode::GoldRush: {
            std::vector<Item> kinds;
            for (Item i : kArena)
                if (i != Item::FullFire) kinds.push_back(i);
            return kinds;
        }
        case Mode::Paint: {
            std::vector<Item> kinds(std::begin(kArena), std::end(kArena));
            // The offset counts entries of kArena, so adding or removing one before Pickaxe means
            // changing it too.
            kinds.insert(kinds.begin() + 9, Item::Roller);  // Roller sits between Curse and Pickaxe
            return kinds;
        }
        case Mode::Campaign: return {};
        default: return {std::begin(kArena), std::end(kArena)};
    }
}

std::uint8_t rules_items_state(const Rules& rules, Mode mode) {
    const std::vector<Item> kinds = mode_item_kinds(mode);
    // This is a range test on the enum, so the late items must stay contiguous from Pickaxe to
    // BlackPowder.
    auto late = [](Item i) { return i >= Item::Pickaxe && i <= Item::BlackPowder; };
    bool all = true, early_on = true, late_off = true, any_late = false;
    for (const Item i : kinds) {
        const bool on = item_enabled(rules, i);
        all = all && on;
        if (late(i)) {
            any_late = true;
            late_off = late_off && !on;
        } else {
            early_on = early_on && on;
        }
    }
    // The order matters: a full selection is reported as 0 before the others are considered. An
    // empty kind list, as in the campaign, also gives 0. With only the late items off the result
    // is 1; with just Helmet off, late_off is false and the result is 2.
    if (all) return 0;
    if (early_on && late_off && any_late) return 1;
    return 2;
}

Rules normalize_rules(const Rules& rules) {
    Rules r = rules;
    // Team sizes become 1, 2 or 4: 0 gives 1, 3 gives 2 and 5 gives 4.
    r.team_size = r.team_size <= 1 ? 1 : r.team_size <= 3 ? 2 : 4;
    std::uint32_t slots = r.slots;
    // There must be room for at least two teams. This needs the team size already normalised
    // above.
    if (slots < 2u * r.team_size) slots = 2u * r.team_size;
    else if (slots > 32) slots = 32;
    // Rounds up to whole teams: 10 slots with teams of 4 become (10 + 3) / 4 * 4 = 12. The cap of
    // 32 divides evenly by 1, 2 and 4, so rounding cannot pass it.
    slots = (slots + r.team_size - 1) / r.team_size * r.team_size;
    r.slots = static_cast<std::uint8_t>(slots);
    if (r.wins_to_match == 0) r.wins_to_match = 1;
    if (r.time_secs == 0) r.time_secs = 1;
    if (r.respawn_secs == 0) r.respawn_secs = 1;
    return r;
}

std::uint8_t item_from_key(std::string_view key) {
    // Without this an empty key would match the empty table entry and return its index.
    if (key.empty()) return 255;
    for (std::size_t i = 0; i < std::size(kItemKeys); ++i)
        if (kItemKeys[i] == key) return static_cast<std::uint8_t>(i);
    return 255;
}

std::string_view item_key(Item item) {
    const auto i = static_cast<std::size_t>(item);
    return i < std::size(kItemKeys) ? kItemKeys[i] : std::string_view{};
}

Kit floor_kit(const FloorKit& f) {
    // Kit fields not assigned below keep their defaults.
    Kit k;
    k.bombs = f.bombas;
    k.fire = f.fogo;
    k.speed = f.velocidade;
    k.kick = f.chute;
    k.glove = f.luva;
    k.remote = f.detonador;
    k.pierce = f.broca;
    k.powder = f.polvora;
    k.pickaxe = f.picareta;
    k.helmet = f.capacete;
    k.canary = f.canario;
    k.boots = f.botas;
    return k;
}

std::optional<StageResult> end_kits(const Game& game) {
    const auto* level = std::get_if<LevelState>(&game.mode_state);
    if (!level || level->outcome == kLevelUndecided) return std::nullopt;
    // Used as it stands when the stage is missing or has no floor.
    Kit floor{0, 0, 0};
    if (const Stage* stage = current_level(*level))
        if (const auto f = campaign_link().stage_floor(*stage)) floor = floor_kit(*f);
    StageResult result;
    // All four kits are filled: living players keep what they carry, while dead players and unused
    // places get the floor kit.
    for (std::size_t s = 0; s < 4; ++s) {
        if (s < game.players.size() && game.players[s].alive) {
            const Player& p = game.players[s];
            // The values are positional and must follow the order in which Kit declares its
            // fields.
            result.kits[s] = Kit{p.bombs, p.fire,   p.speed,   p.kick,   p.glove,  p.remote,
                                 p.pierce, p.powder, p.pickaxe, p.helmet, p.canary, p.boots};
        } else {
            result.kits[s] = floor;
        }
    }
    result.steps = game.round_steps;
    result.won = level->outcome == kLevelCleared;
    result.sample_taken = level->sample_taken;
    result.alt_revealed = level->alt_revealed;
    result.lives = level->lives;
    result.player_count = level->player_count;
    return result;
}

bool kits_eq(const std::array<Kit, 4>& a, const std::array<Kit, 4>& b) { return a == b; }

}  // namespace kestrova::core
