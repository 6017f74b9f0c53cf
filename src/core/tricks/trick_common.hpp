#pragma once
// What every trick shares: finding the state of a kind among the match's two
// trick states, reading the trick cells of the layout in force, and the
// harm a trick does to a miner.

#include <cstdint>
#include <variant>

#include "core/game/game.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

// The state of kind T: the first trick's when it is of that kind, else the
// second trick's when there is one of that kind; null when neither is.
template <typename T>
T* trick_state_as(Game& game) {
    if (auto* s = std::get_if<T>(&game.trick_state)) return s;
    return game.second_trick ? std::get_if<T>(&game.second_trick_state) : nullptr;
}
template <typename T>
const T* trick_state_as(const Game& game) {
    if (const auto* s = std::get_if<T>(&game.trick_state)) return s;
    return game.second_trick ? std::get_if<T>(&game.second_trick_state) : nullptr;
}

inline bool has_trick(const Game& game, Trick trick) {
    return game.trick == trick || (game.second_trick && *game.second_trick == trick);
}

// The trick cells of the layout in force, looked up once for a walk over
// many cells. Battle royale reads no trick cell anywhere.
class TrickCells {
public:
    explicit TrickCells(const Game& game);
    TrickCell at(std::int32_t col, std::int32_t row) const {
        if (!layout_ || col < 0 || row < 0 || col >= layout_->width || row >= layout_->height) return {};
        const auto i = static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(layout_->width);
        return i < layout_->trick_cells.size() ? layout_->trick_cells[i] : TrickCell{};
    }
    const MapLayout* layout() const { return layout_; }

private:
    const MapLayout* layout_ = nullptr;
};

// The tile kind at a cell; Wall outside the grid.
inline TileKind tile_kind(const Game& game, std::int32_t col, std::int32_t row) {
    return in_grid(game, col, row) ? game.tiles[cell_index(game, col, row)].kind : TileKind::Wall;
}
inline bool open_cell(const Game& game, std::int32_t col, std::int32_t row) {
    return tile_kind(game, col, row) != TileKind::Wall;
}
inline bool on_fire(const Game& game, std::int32_t col, std::int32_t row) {
    return in_grid(game, col, row) && game.flames[cell_index(game, col, row)].timer != 0;
}
inline bool on_cell(const Player& p, std::int32_t col, std::int32_t row) {
    return cell_of(p.x) == col && cell_of(p.y) == row;
}
inline bool on_centre(std::int32_t x, std::int32_t y) {
    return x == cell_centre(cell_of(x)) && y == cell_centre(cell_of(y));
}

// A campaign miner hit by a trick: a helmet takes the blow (and gives 120
// steps of protection), otherwise the ordinary hit.
void trick_hits_in_campaign(Game& game, std::uint8_t slot, DeathCauseKind cause, std::uint8_t owner);

}  // namespace kestrova::core
