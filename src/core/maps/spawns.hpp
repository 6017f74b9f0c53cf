#pragma once
// Where players start: a team's group beside its spawn cell, spawn cells
// spread far apart, the playable 15 x 13 windows of a registered map, and the
// mirrored gold-rush vein candidates of the 15 x 13 arena.

#include <cstdint>
#include <span>
#include <vector>

#include "core/game/grid.hpp"
#include "core/game/tile.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

struct SpawnGroup {
    std::vector<GridCell> members;  // start cells of the team's players
    std::vector<GridCell> clear;    // cells to keep free of crates and walls
    friend bool operator==(const SpawnGroup&, const SpawnGroup&) = default;
};

// The group grows towards the middle of a w x h map; cells are not tested.
SpawnGroup spawn_group(std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y, std::uint32_t team_size);

// A squad's clear cells at (x, y) all lie inside the grid and are not walls.
bool team_fits(std::span<const Tile> tiles, std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y);

// Odd-odd cells of a square world where a squad fits, row by row; the first
// form skips cells inside any room.
std::vector<GridCell> br_spawn_cells(std::span<const Tile> tiles, std::int32_t side, std::span<const CellRect> rooms);
std::vector<GridCell> br_spawn_cells_any(std::span<const Tile> tiles, std::int32_t side);

// n cells spread as far apart as the candidates allow (draws from `rng`).
std::vector<GridCell> farthest_points(std::uint64_t& rng, std::span<const GridCell> candidates, std::size_t n);

// The 15 x 13 windows of which at least 60 % is reachable from the starts.
std::vector<CellRect> map_reachable_cells(const MapLayout& layout, std::span<const GridCell> starts);

// The cells of rows 1-5, columns 1-6 of a 15 x 13 arena where the gold-rush
// vein and its three mirror images can go.
std::vector<GridCell> spawn_candidates(const MapLayout& layout);

}  // namespace kestrova::core
