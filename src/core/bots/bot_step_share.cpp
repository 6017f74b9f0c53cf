#include "core/bots/bot_step_share.hpp"

#include <algorithm>
#include <vector>

#include "core/bots/bot_campaign.hpp"
#include "core/game/campaign_hooks.hpp"

namespace kestrova::core {

namespace {

struct StepShare {
    int scopes = 0;
    const Game* game = nullptr;
    bool passage_read = false;
    bool burning_read = false;
    bool closed_read = false;
    // All only grow, so a step needs no heap once warm.
    std::vector<std::uint8_t> passage;
    std::vector<std::uint8_t> closed;  // passage with the live bombs' cells closed
    std::vector<BurningCell> burning;  // the first burning_count hold this step's
    std::size_t burning_count = 0;
};

StepShare& step_share() {
    thread_local StepShare share;
    return share;
}

// A tile's passage, bodies on it aside.
inline std::uint8_t footing(Tile t) {
    if (t.kind == TileKind::Floor || t.kind == TileKind::Gold) return 1;
    if (t.kind == TileKind::ItemTile) return static_cast<Item>(t.data) == Item::Curse ? 2 : 1;
    return 0;
}

StepShare* share_for(const Game& game) {
    StepShare& share = step_share();
    return share.scopes > 0 && share.game == &game ? &share : nullptr;
}

}  // namespace

BotStepShare::BotStepShare(const Game& game) {
    StepShare& share = step_share();
    if (share.scopes++ > 0) return;
    share.game = &game;
    share.passage_read = share.burning_read = share.closed_read = false;
}

BotStepShare::~BotStepShare() {
    StepShare& share = step_share();
    if (--share.scopes == 0) share.game = nullptr;
}

std::uint8_t tile_passage(const Game& game, std::int32_t col, std::int32_t row) {
    const std::uint8_t v = footing(game.tiles[cell_index(game, col, row)]);
    if (v && game.mode == Mode::Campaign && (live_boss_covers(game, col, row) || mimic_asleep_on(game, col, row))) return 0;
    return v;
}

const std::uint8_t* shared_passage(const Game& game) {
    StepShare* share = share_for(game);
    if (!share) return nullptr;
    if (!share->passage_read) {
        // One pass over the tiles; the campaign's bodies only where a tile is open.
        share->passage.resize(game.tiles.size());
        const std::size_t cells = static_cast<std::size_t>(std::max(game.width, 0)) * static_cast<std::size_t>(std::max(game.height, 0));
        // Without a branch per tile, so that the pass runs on whole vectors.
        const std::size_t n = std::min(cells, game.tiles.size());
        const Tile* tiles = game.tiles.data();
        std::uint8_t* out = share->passage.data();
        for (std::size_t i = 0; i < n; ++i) {
            const Tile t = tiles[i];
            const bool walk = t.kind == TileKind::Floor || t.kind == TileKind::Gold || t.kind == TileKind::ItemTile;
            const bool curse = t.kind == TileKind::ItemTile && t.data == static_cast<std::uint8_t>(Item::Curse);
            out[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(walk) + static_cast<std::uint8_t>(curse));
        }
        if (game.mode == Mode::Campaign) {
            for (std::int32_t r = 0; r < game.height; ++r) {
                for (std::int32_t c = 0; c < game.width; ++c) {
                    std::uint8_t& v = share->passage[cell_index(game, c, r)];
                    if (v && (live_boss_covers(game, c, r) || mimic_asleep_on(game, c, r))) v = 0;
                }
            }
        }
        share->passage_read = true;
    }
    return share->passage.data();
}

const std::uint8_t* shared_passage_without_bombs(const Game& game) {
    const std::uint8_t* open = shared_passage(game);
    if (!open) return nullptr;
    StepShare& share = step_share();
    if (!share.closed_read) {
        share.closed.assign(open, open + game.tiles.size());
        for (const Bomb& b : game.bombs) {
            const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
            if (is_live(b.state) && in_grid(game, c, r)) share.closed[cell_index(game, c, r)] = 0;
        }
        share.closed_read = true;
    }
    return share.closed.data();
}

bool shared_burning(const Game& game, std::span<const BurningCell>& out) {
    StepShare* share = share_for(game);
    if (!share) return false;
    if (!share->burning_read) {
        const std::size_t cells = static_cast<std::size_t>(std::max(game.width, 0)) * static_cast<std::size_t>(std::max(game.height, 0));
        const std::size_t n = std::min(cells, game.flames.size());
        if (share->burning.size() < n + 1) share->burning.resize(n + 1);
        BurningCell* list = share->burning.data();
        std::size_t count = 0;
        const Flame* flames = game.flames.data();
        const auto w = static_cast<std::size_t>(std::max(game.width, 1));
        for (std::size_t i = 0, c = 0, r = 0; i < n; ++i) {
            const std::uint16_t left = flames[i].timer;
            if (left != 0) list[count++] = {static_cast<std::int32_t>(c), static_cast<std::int32_t>(r), left};
            if (++c == w) c = 0, ++r;
        }
        share->burning_count = count;
        share->burning_read = true;
    }
    out = std::span<const BurningCell>(share->burning.data(), share->burning_count);
    return true;
}

}  // namespace kestrova::core
