#pragma once
// What the computer players of one step share. A bot's visit writes only its
// own input and memory, so the tiles, bombs and flames every bot looks at are
// the same for all of them: the grid's footing and its burning cells are
// read once per step instead of once per question.

#include <cstdint>
#include <span>

#include "core/game/game.hpp"

namespace kestrova::core {

struct BlastTiles;

// While one lives on this thread, the bots' questions about this match read
// the shared pictures below, each made at its first use. The match's tiles,
// bombs and flames must not change while it lives; a question about another
// match is answered from the match itself.
class BotStepShare {
  public:
    explicit BotStepShare(const Game& game);
    // With the match's burning cells in grid order, as the step's countdown
    // listed them; the list must outlive the share.
    BotStepShare(const Game& game, std::span<const BurningCell> burning);
    ~BotStepShare();
    BotStepShare(const BotStepShare&) = delete;
    BotStepShare& operator=(const BotStepShare&) = delete;
};

// A number for the share living for this match, new with each share made
// (and so with each step), or 0 unless one lives: what a bot's question
// works out for this step may be kept under it for the other bots.
std::uint64_t shared_step_id(const Game& game);

// Under a living share for this match, a number that stays the same only
// while every tile keeps its blast_footing (for BlastCellsShare); else 0.
std::uint64_t shared_tiles_version(const Game& game);
// The same number, with the cells whose blast footing changed from the one
// before it when they are known.
BlastTiles shared_blast_tiles(const Game& game);

// Under a living share for this match whose tiles it has read: clears the
// match's written rows, so that the next step's read compares only the
// rows written from now on.
void mark_tiles_read(Game& game);

// What a live-grid cell lets a walker do, bombs aside: 0 closed, 1 open, 2
// open only with curse items allowed.
std::uint8_t tile_passage(const Game& game, std::int32_t col, std::int32_t row);
// The same for every cell, row-major; null unless a share lives for this match.
const std::uint8_t* shared_passage(const Game& game);
// The same with the cells live bombs lie on closed.
const std::uint8_t* shared_passage_without_bombs(const Game& game);
// The whole grid as the plain escape search frames a window that covers
// it: one of the two pictures above (bombs' cells open only for a walker
// over bombs) with each curse cell read 3 rather than 2, inside a border of
// closed cells, (width + 2) x (height + 2), rows first; null unless a share
// lives for this match.
const std::uint8_t* shared_framed_passage(const Game& game, bool over_bombs);

// The burning cells in grid order, through `out`; false unless a share lives
// for this match.
bool shared_burning(const Game& game, std::span<const BurningCell>& out);

// Sizes this thread's pictures and lists for a match of this size and this
// many players, so that the shares of its steps take nothing from the heap.
void size_step_share(const Game& game);

}  // namespace kestrova::core
