/*
 * Fires the vents that are due and carries the miners they throw until they land. Each pass
 * measures both parity groups against game.round_steps, erupts or warns, then moves the miners
 * whose body is Launched; that body holds the state of a flight between steps. A flight ends in
 * land_launched_player, which puts the miner on foot at the cell's centre before it stuns others
 * there or kills him.
 */
#include "core/game/campaign_hooks.hpp"
#include "core/tricks/termal.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"
#include "core/game/deaths.hpp"
#include "core/game/mode_hooks.hpp"  // stun_player
#include "core/game/player_turn.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/tricks/trick_common.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {

namespace {

// Everyone else who can be touched on the cell is stunned.
void stun_others_on(Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row) {
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& q = game.players[s];
        if (s == slot || !q.alive || q.protect_timer != 0 || !touchable(q) || !on_cell(q, col, row)) continue;
        stun_player(game, static_cast<std::uint8_t>(s));
    }
}

bool on_border(const Game& game, std::int32_t col, std::int32_t row) {
    return col == 0 || row == 0 || col == game.width - 1 || row == game.height - 1;
}

// Miners go before bombs: a held bomb is set down on the vent first, so the bomb loop below flings
// it in the same step if it still lies here. Miners who are not on foot are left alone.
void erupt(Game& game, std::int32_t col, std::int32_t row, Dir d) {
    game.events.push_back(ev::VentErupted{col, row});
    const std::int32_t cx = cell_centre(col), cy = cell_centre(row);
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        Player& p = game.players[s];
        if (!p.alive || !p.on_foot() || !on_cell(p, col, row)) continue;
        if (p.holding) {
            p.holding = false;
            const std::uint32_t id = p.held_bomb;
            const auto it = std::find_if(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) { return b.id == id; });
            if (it != game.bombs.end()) {
                if (open_cell(game, col, row)) {
                    it->x = cx;
                    it->y = cy;
                    it->state = bomb_state::Lying{};
                    settle_bomb(game, static_cast<std::size_t>(it - game.bombs.begin()));
                } else {
                    std::erase_if(game.bombs, [&](const Bomb& b) { return b.id == id; });
                }
            }
        }
        Player& q = game.players[s];
        q.x = cx;
        q.y = cy;
        q.moved = false;
        // Three hops are left and no cells flown. fly runs later in the same pass, so the miner
        // covers his first 24 units in the eruption step itself.
        q.body = body::Launched{3, 3, 0, d, 0};
        game.events.push_back(ev::PlayerLaunched{static_cast<std::uint8_t>(s)});
    }
    for (Bomb& b : game.bombs) {
        if (!std::holds_alternative<bomb_state::Lying>(b.state) || cell_of(b.x) != col || cell_of(b.y) != row) continue;
        b.x = cx;
        b.y = cy;
        b.state = bomb_state::Flying{0, 4, 4, 0, d};
    }
}

void fly(Game& game, std::uint8_t slot) {
    Player& p = game.players[slot];
    auto& f = std::get<body::Launched>(p.body);
    // Ten steps of 24 bring progress to 240; the eleventh adds only kCellUnits - 240, so each hop
    // ends exactly one cell further on and never past it.
    const std::int32_t s = f.progress >= 233 ? kCellUnits - f.progress : 24;
    p.x += s * dir_dx(f.dir);
    p.y += s * dir_dy(f.dir);
    f.progress += s;
    if (f.progress < kCellUnits) return;
    const std::uint8_t n = f.cells_flown == 255 ? 255 : static_cast<std::uint8_t>(f.cells_flown + 1);
    const std::int32_t c = cell_of(p.x), r = cell_of(p.y);
    if ((game.mode == Mode::BattleRoyale || game.mode == Mode::Campaign) && on_border(game, c, r)) {
        // Back along the path: the first free cell nearest the border, else the vent.
        const GridCell vent{c - dir_dx(f.dir) * n, r - dir_dy(f.dir) * n};
        GridCell at = vent;
        // n counts this border cell too, so the vent is n cells back. With n = 3 the cells 1 and 2
        // back are tried in turn, then the vent is taken untested; with n = 1 the loop does not
        // run.
        for (std::int32_t k = 1; n >= 2 && k < n; ++k) {
            const std::int32_t bc = c - dir_dx(f.dir) * k, br = r - dir_dy(f.dir) * k;
            if (landing_free(game, bc, br)) {
                at = {bc, br};
                break;
            }
        }
        land_launched_player(game, slot, at.col, at.row);
        return;
    }
    if (game.mode != Mode::BattleRoyale && game.mode != Mode::Campaign) {
        // These modes wrap: a miner flying up into row 0 is put in the bottom row at once, without
        // spending a hop, and his next hop leads to the row above it.
        if (f.dir == Dir::Up && r < 1) p.y = game.height * kCellUnits - 128;
        else if (f.dir == Dir::Down && r >= game.height - 1) p.y = 128;
        else if (f.dir == Dir::Left && c < 1) p.x = game.width * kCellUnits - 128;
        else if (f.dir == Dir::Right && c >= game.width - 1) p.x = 128;
    }
    if (f.hops_left >= 2) {
        --f.hops_left;
        f.progress = 0;
        f.cells_flown = n;
        return;
    }
    const std::int32_t lc = cell_of(p.x), lr = cell_of(p.y);
    if (landing_free(game, lc, lr)) {
        land_launched_player(game, slot, lc, lr);
    } else if (n < kLaunchGiveUpCells) {
        const Dir d = f.dir;
        // The cell is taken, so he bounces one more cell the same way. Keeping n lets the bounces
        // add up to kLaunchGiveUpCells, where the nearest free cell ends the flight.
        p.body = body::Launched{1, 1, n, d, 0};
        stun_others_on(game, slot, lc, lr);
    } else {
        const GridCell at = nearest_landing_cell(game, lc, lr);
        land_launched_player(game, slot, at.col, at.row);
    }
}

}  // namespace

std::uint32_t steps_to_eruption(const Game& game, std::uint8_t parity) {
    const VentTiming t = vent_timing(game);
    const std::uint32_t p = t.period < 3 ? 2 : t.period;
    const std::uint32_t h = t.period < 3 ? 1 : t.period / 2;
    // Adding p before subtracting keeps the unsigned difference from going below zero. With period
    // 480 and offset 240, at step 100 parity 0 gives (480 + 240 - 100) % 480 = 140 and parity 1
    // gives 380. Periods below 3 count as 2, so p is never zero.
    return (p + ((parity * h + t.offset) % p) - (game.round_steps % p)) % p;
}

bool landing_free(const Game& game, std::int32_t col, std::int32_t row) {
    if (!in_grid(game, col, row) || !passable_for_miner(tile_kind(game, col, row))) return false;
    if (bomb_at(game, col, row)) return false;
    return !(game.mode == Mode::Campaign && (mimic_asleep_on(game, col, row) || boss_body_on(game, col, row)));
}

GridCell nearest_landing_cell(const Game& game, std::int32_t col, std::int32_t row) {
    GridCell best{col, row};
    std::int32_t best_d = -1;
    for (std::int32_t r = 0; r < game.height; ++r) {
        for (std::int32_t c = 0; c < game.width; ++c) {
            const std::int32_t d = std::abs(c - col) + std::abs(r - row);
            if ((best_d < 0 || d < best_d) && landing_free(game, c, r)) {
                best = {c, r};
                best_d = d;
            }
        }
    }
    return best;
}

void land_launched_player(Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    Player& p = game.players[slot];
    p.x = cell_centre(col);
    p.y = cell_centre(row);
    p.body = body::OnFoot{};
    // Only a wall kills: a fallback cell chosen by fly may hold a bomb, and he still lands there.
    if (open_cell(game, col, row)) stun_others_on(game, slot, col, row);
    else kill_player(game, slot, DeathCauseKind::Wall, slot);
}

void vents_first_pass(Game& game) {
    if (game.mode != Mode::BattleRoyale) {
        const TrickCells cells(game);
        const std::uint32_t to_even = steps_to_eruption(game, 0), to_odd = steps_to_eruption(game, 1);
        for (std::int32_t r = 0; r < game.height; ++r) {
            for (std::int32_t c = 0; c < game.width; ++c) {
                const TrickCell vent = cells.at(c, r);
                // A vent whose direction is outside Dir neither erupts nor warns, and this test
                // keeps the cast below valid.
                if (vent.tag != TrickTag::Vent || vent.second >= kDirCount || !open_cell(game, c, r)) continue;
                const std::uint32_t to = vent.first == 0 ? to_even : to_odd;
                // The warning compares for equality, so it comes once per cycle. The countdown
                // starts at the period less one, so a period of 60 or less gives no warning.
                if (to == 0) erupt(game, c, r, static_cast<Dir>(vent.second));
                else if (to == kVentWarning) game.events.push_back(ev::VentWarning{c, r});
            }
        }
    }
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (p.alive && std::holds_alternative<body::Launched>(p.body)) fly(game, static_cast<std::uint8_t>(s));
    }
}

}  // namespace kestrova::core
