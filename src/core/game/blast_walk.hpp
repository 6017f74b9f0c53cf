#pragma once
// The walk of a blast's four arms, cell by cell, shared by the explosions
// and by the questions about where a blast would reach: one set of rules,
// each caller keeping the cells as it needs them. Included by those two
// files only.

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/game/campaign_hooks.hpp"
#include "core/game/explosions.hpp"

namespace kestrova::core::blast_walk_detail {

inline Dir crystal_turn(Dir d, bool falling) {
    if (falling) {
        switch (d) {
            case Dir::Up: return Dir::Left;
            case Dir::Down: return Dir::Right;
            case Dir::Left: return Dir::Up;
            case Dir::Right: return Dir::Down;
        }
    }
    switch (d) {
        case Dir::Up: return Dir::Right;
        case Dir::Down: return Dir::Left;
        case Dir::Left: return Dir::Down;
        case Dir::Right: return Dir::Up;
    }
    return d;
}

}  // namespace kestrova::core::blast_walk_detail

namespace kestrova::core {

// Calls push(arm, cell) for every cell of the arms Up, Down, Left, Right in
// travel order, at most kMaxArmCells an arm. bomb_cells: the live bombs'
// picture (nonzero where one lies, row-major), or null to ask the bomb list.
template <typename Push>
void walk_blast_arms(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                     const std::uint8_t* bomb_cells, Push&& push) {
    using blast_walk_detail::crystal_turn;
    const auto bomb_on = [&](std::int32_t x, std::int32_t y) {
        return bomb_cells ? bomb_cells[cell_index(game, x, y)] != 0 : bomb_at(game, x, y) != nullptr;
    };
    if (range == 0) return;
    // Only a campaign level has mimics and a boss to stop an arm: other
    // matches spare the two questions at every cell the arms cross.
    const bool bodies = game.mode == Mode::Campaign;
    for (int a = 0; a < kDirCount; ++a) {
        const auto arm_index = static_cast<std::size_t>(a);
        std::size_t size = 0;
        const auto emit = [&](const ArmCell& c) {
            push(arm_index, c);
            ++size;
        };
        Dir d = kAllDirs[a];
        std::int32_t x = col, y = row;
        std::uint32_t steps = 0;
        // Crates met by this arm (an arm bent by crystals can meet one twice),
        // column and row in one word, unset beyond crate_count.
        std::array<std::uint64_t, kMaxArmCells> crates;
        std::size_t crate_count = 0;
        while (size < kMaxArmCells) {
            x += dir_dx(d);
            y += dir_dy(d);
            if (bodies && (mimic_asleep_on(game, x, y) || boss_body_on(game, x, y))) {
                emit({x, y, ArmEffect::HitBody, d, d});
                break;
            }
            ++steps;
            const Tile t = tile_at(game, x, y);
            bool go_on = false;
            switch (t.kind) {
                case TileKind::ItemTile:
                case TileKind::Floor:
                case TileKind::Gold: {
                    const bool keeps = t.kind == TileKind::ItemTile &&
                                       (static_cast<Item>(t.data) == Item::Sample || static_cast<Item>(t.data) == Item::Key);
                    const ArmEffect e = (t.kind == TileKind::ItemTile && !keeps) ? ArmEffect::BurnItem : ArmEffect::Pass;
                    emit({x, y, e, d, d});
                    go_on = !bomb_on(x, y) && steps < range;
                    break;
                }
                case TileKind::Crate: {
                    const std::uint64_t here = std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(y);
                    if (std::find(crates.begin(), crates.begin() + crate_count, here) != crates.begin() + crate_count)
                        break;
                    crates[crate_count++] = here;
                    emit({x, y, ArmEffect::BreakCrate, d, d});
                    go_on = pierce && steps < range;
                    break;
                }
                case TileKind::Barrel:
                case TileKind::Prop:
                    emit({x, y, ArmEffect::TileHit, d, d});
                    go_on = pierce && steps < range;
                    break;
                case TileKind::Lever:
                case TileKind::Switch: emit({x, y, ArmEffect::TileHit, d, d}); break;
                case TileKind::Crystal: {
                    const Dir turned = crystal_turn(d, t.data & 1);
                    emit({x, y, ArmEffect::Turn, d, turned});
                    d = turned;
                    go_on = steps < range;
                    break;
                }
                default: break;  // walls, doors, burning crates, the cart
            }
            if (!go_on) break;
        }
    }
}

}  // namespace kestrova::core
