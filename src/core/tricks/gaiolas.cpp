/*
 * Pairs up the cages of the layout and moves one rider at a time between the two ends of each
 * pair. Boarding goes through cage_take_miner or cage_take_bomb, which both call begin_ride; from
 * then on cage_rides advances every pair once per call until the rider is let out, lost or killed.
 * The rider is recorded twice, in the pair and in the miner's body or the bomb's state, and ride
 * frees the pair when the two no longer agree. The arrived bits keep a miner from boarding again
 * the moment it gets out.
 */
#include "core/tricks/gaiolas.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/deaths.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core {

namespace {

// The wire carries a pair's ride fields only while it has a rider, so an
// empty pair keeps them at zero.
void set_empty(CagePair& pair) {
    // cooldown and jammed are left alone, because they belong to the pair and outlive the ride.
    pair.rider = cage_rider::Empty{};
    pair.from = pair.to = GridCell{};
    pair.start_step = 0;
    pair.closing = pair.travel = 0;
}

void begin_ride(Game& game, CagePair& pair, GridCell at, CageRider rider) {
    // The ride goes to whichever end the rider is not standing on, so a pair works both ways.
    pair.to = pair.end_a == at ? pair.end_b : pair.end_a;
    pair.rider = rider;
    pair.from = at;
    pair.start_step = game.round_steps;
    pair.closing = kCageClosingSteps;
    pair.travel = kCageTravelSteps;
    game.events.push_back(ev::CageClosed{at.col, at.row});
}


bool usable_end(const Game& game, GridCell c) { return open_cell(game, c.col, c.row); }

void remove_bomb(Game& game, std::uint32_t id) {
    std::erase_if(game.bombs, [&](const Bomb& b) { return b.id == id; });
}

// Finds the bomb by id because positions in the list shift when bombs are removed. Null means the
// bomb is gone or is no longer caged.
Bomb* caged_bomb(Game& game, std::uint32_t id) {
    for (Bomb& b : game.bombs) {
        if (b.id == id && std::holds_alternative<bomb_state::Caged>(b.state)) return &b;
    }
    return nullptr;
}

void ride(Game& game, trick_state::Gaiolas& cages, CagePair& pair) {
    // 1. A cage cell turned into a wall shuts the pair for good.
    if (!pair.jammed && (!usable_end(game, pair.end_a) || !usable_end(game, pair.end_b))) {
        // Nothing here clears jammed again, even if the cell reopens. A rider already inside still
        // finishes its ride below.
        pair.jammed = true;
        pair.cooldown = 0;
    }
    // 2. The rider may have gone.
    if (std::holds_alternative<cage_rider::Empty>(pair.rider)) {
        // The rest runs down only while the pair is empty.
        if (pair.cooldown > 0) --pair.cooldown;
        return;
    }
    if (const auto* b = std::get_if<cage_rider::Bomb>(&pair.rider)) {
        if (!caged_bomb(game, b->id)) {
            // The pair is freed at once, with no arrival event and no rest.
            set_empty(pair);
            return;
        }
    }
    if (const auto* m = std::get_if<cage_rider::Miner>(&pair.rider)) {
        if (m->slot >= game.players.size() || !game.players[m->slot].alive ||
            !std::holds_alternative<body::Riding>(game.players[m->slot].body)) {
            set_empty(pair);
            return;
        }
    }
    const auto* miner = std::get_if<cage_rider::Miner>(&pair.rider);
    // 3. The ride's timers: the step the ride began does not count.
    if (game.round_steps != pair.start_step) {
        if (pair.closing > 0) --pair.closing;
        else if (pair.travel > 0) --pair.travel;
    }
    if (pair.closing != 0 || pair.travel != 0) {
        // The miner's body mirrors the pair's timers, so it has to be refreshed after every change
        // to them.
        if (miner) game.players[miner->slot].body = body::Riding{pair.closing, pair.travel, pair.to};
        return;
    }
    // 5. Arrival at the far end, else back where it came from.
    GridCell at;
    if (usable_end(game, pair.to)) {
        at = pair.to;
    } else if (usable_end(game, pair.from)) {
        at = pair.from;
    } else {
        // With both ends walled there is no way out: the miner dies with itself as the owner, and
        // a bomb is removed without going off.
        if (miner) kill_player(game, miner->slot, DeathCauseKind::Wall, miner->slot);
        else remove_bomb(game, std::get<cage_rider::Bomb>(pair.rider).id);
        set_empty(pair);
        return;
    }
    // 6. A live bomb or fire on the way out keeps the rider in; a remote bomb
    // there is made to go off on its fuse so that the way frees itself.
    if (const Bomb* blocker = bomb_at(game, at.col, at.row); blocker || on_fire(game, at.col, at.row)) {
        if (blocker && blocker->remote) {
            // bomb_at gives a read-only pointer here, so the bomb is looked up again by id to
            // change it.
            const std::uint32_t id = blocker->id;
            for (Bomb& b : game.bombs) {
                if (b.id == id) b.remote = false;
            }
        }
        // The timers stay at zero, so the exit is tried again on every call, and the choice
        // between the far end and the starting end is made afresh each time.
        if (miner) game.players[miner->slot].body = body::Riding{0, 0, pair.to};
        return;
    }
    // 7. Out.
    if (miner) {
        const std::uint8_t slot = miner->slot;
        Player& p = game.players[slot];
        p.x = cell_centre(at.col);
        p.y = cell_centre(at.row);
        p.body = body::OnFoot{};
        p.moved = false;
        paint_cell(game, slot);
        // The miner now stands on a cage cell. Without this bit it could be taken straight back
        // once the pair has rested.
        if (slot < 32) cages.arrived |= 1u << slot;
    } else {
        if (Bomb* b = caged_bomb(game, std::get<cage_rider::Bomb>(pair.rider).id)) {
            b->x = cell_centre(at.col);
            b->y = cell_centre(at.row);
            b->state = bomb_state::Lying{};
        }
    }
    game.events.push_back(ev::CageArrived{at.col, at.row});
    set_empty(pair);
    // This follows set_empty, which does not touch the cooldown. A jammed pair needs no rest, as
    // it never opens again.
    pair.cooldown = pair.jammed ? 0 : kCageRestSteps;
}

}  // namespace

std::optional<CagePair> CagesWithId::next() {
    if (done_ || number_ > 255) return std::nullopt;
    const auto n = static_cast<std::uint8_t>(number_++);
    // Room for three ends is enough to tell "exactly two" from "too many", and the scan stops at
    // the third. Rows are read top to bottom, so end_a is the upper end, or the left one on a
    // shared row.
    GridCell ends[3];
    std::size_t found = 0;
    for (std::int32_t r = 0; r < layout_->height && found < 3; ++r) {
        for (std::int32_t c = 0; c < layout_->width && found < 3; ++c) {
            const Cell cell = layout_->cells[static_cast<std::size_t>(c + r * layout_->width)];
            if (cell.kind == CellKind::Cage && cell.payload == n) ends[found++] = {c, r};
        }
    }
    if (found != 2) {
        done_ = true;
        return std::nullopt;
    }
    CagePair pair;
    pair.end_a = ends[0];
    pair.end_b = ends[1];
    return pair;
}

// The walk stops at the first number without a pair, so position i in the list is always cage
// number i.
std::vector<CagePair> make_cage_pairs(const Game& game) {
    std::vector<CagePair> pairs;
    auto walk = cages_with_id(trick_grid(game));
    while (auto pair = walk.next()) pairs.push_back(*pair);
    return pairs;
}

std::optional<std::size_t> cage_pair_at(const Game& game, std::int32_t col, std::int32_t row) {
    if (trick_cell(game, col, row).tag != TrickTag::Cage) return std::nullopt;
    const auto* cages = trick_state_as<trick_state::Gaiolas>(game);
    if (!cages) return std::nullopt;
    const GridCell at{col, row};
    for (std::size_t i = 0; i < cages->cages.size(); ++i) {
        if (cages->cages[i].end_a == at || cages->cages[i].end_b == at) return i;
    }
    return std::nullopt;
}

// Open means no rider, no rest left and not jammed. The lookup can be used unchecked because
// cage_pair_at gives an index only when the state exists.
bool cage_open_at(const Game& game, std::int32_t col, std::int32_t row) {
    const std::optional<std::size_t> i = cage_pair_at(game, col, row);
    if (!i) return false;
    const CagePair& pair = trick_state_as<trick_state::Gaiolas>(game)->cages[*i];
    return std::holds_alternative<cage_rider::Empty>(pair.rider) && pair.cooldown == 0 && !pair.jammed;
}

// Looks at the layout alone, so a cage cell without a working pair still counts as a cage.
bool is_not_cage_cell(const Game& game, std::int32_t col, std::int32_t row) {
    if (game.mode == Mode::BattleRoyale || !has_trick(game, Trick::Gaiolas)) return true;
    return trick_cell(game, col, row).tag != TrickTag::Cage;
}

void cage_take_miner(Game& game, std::uint8_t slot) {
    if (bosses_drive_cages(game)) return;
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    Player& p = game.players[slot];
    if (!p.alive || !p.on_foot()) return;
    auto* cages = trick_state_as<trick_state::Gaiolas>(game);
    if (!cages) return;
    const std::uint32_t bit = slot < 32 ? 1u << slot : 0u;
    const GridCell at{cell_of(p.x), cell_of(p.y)};
    const auto pair = std::find_if(cages->cages.begin(), cages->cages.end(),
                                   [&](const CagePair& c) { return c.end_a == at || c.end_b == at; });
    if (pair == cages->cages.end()) {
        // Leaving the cage cells is what lets the miner ride again, so this has to run before the
        // tests that can return early.
        cages->arrived &= ~bit;
        return;
    }
    // Each axis is tested separately: 63 units off centre still boards, 64 does not.
    if (std::abs(p.x - cell_centre(at.col)) > kCageReach || std::abs(p.y - cell_centre(at.row)) > kCageReach) return;
    if (cages->arrived & bit) return;
    if (!cage_open_at(game, at.col, at.row)) return;
    const std::optional<std::size_t> i = cage_pair_at(game, at.col, at.row);
    CagePair& ridden = cages->cages[*i];
    begin_ride(game, ridden, at, cage_rider::Miner{slot});
    Player& q = game.players[slot];
    // The miner is put on the centre of the cage it entered and keeps that position until ride
    // sets it down at an exit.
    q.x = cell_centre(at.col);
    q.y = cell_centre(at.row);
    q.moved = false;
    q.body = body::Riding{ridden.closing, ridden.travel, ridden.to};
}

void cage_take_bomb(Game& game, std::size_t index) {
    KESTROVA_CHECK(index < game.bombs.size(), "bomb index out of range");
    Bomb& b = game.bombs[index];
    // Only a bomb at rest exactly on the centre boards; one in any other state is left alone.
    if (!std::holds_alternative<bomb_state::Lying>(b.state) || !on_centre(b.x, b.y)) return;
    const GridCell at{cell_of(b.x), cell_of(b.y)};
    if (!cage_open_at(game, at.col, at.row)) return;
    auto* cages = trick_state_as<trick_state::Gaiolas>(game);
    // The pair remembers the bomb's id and not its index, which may change during the ride.
    begin_ride(game, cages->cages[*cage_pair_at(game, at.col, at.row)], at, cage_rider::Bomb{b.id});
    b.state = bomb_state::Caged{};
}

void cage_rides(Game& game) {
    auto* cages = trick_state_as<trick_state::Gaiolas>(game);
    if (!cages) return;
    // A ride can kill a miner, whose dropped bomb may board another pair;
    // the list of pairs keeps its length, so its elements stay put.
    for (std::size_t i = 0; i < cages->cages.size(); ++i) ride(game, *cages, cages->cages[i]);
}

bool bosses_drive_cages(const Game& game) {
    const auto* level = mode_as<LevelState>(game);
    return level && level->boss && (level->boss->kind == BossKind::MaoDoPoco || level->boss->kind == BossKind::MaeKelmita);
}

}  // namespace kestrova::core
