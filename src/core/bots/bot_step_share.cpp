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
    // Both only grow, so a step needs no heap once warm.
    std::vector<std::uint8_t> passage;
    std::vector<BurningCell> burning;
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
    share.passage_read = share.burning_read = false;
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
        for (std::size_t i = 0; i < cells && i < game.tiles.size(); ++i) share->passage[i] = footing(game.tiles[i]);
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

bool shared_burning(const Game& game, std::span<const BurningCell>& out) {
    StepShare* share = share_for(game);
    if (!share) return false;
    if (!share->burning_read) {
        share->burning.clear();
        if (share->burning.capacity() < game.tiles.size()) share->burning.reserve(game.tiles.size());
        const std::size_t cells = static_cast<std::size_t>(std::max(game.width, 0)) * static_cast<std::size_t>(std::max(game.height, 0));
        const std::size_t n = std::min(cells, game.flames.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint16_t left = game.flames[i].timer;
            if (left == 0) continue;
            const auto c = static_cast<std::int32_t>(i % static_cast<std::size_t>(game.width));
            const auto r = static_cast<std::int32_t>(i / static_cast<std::size_t>(game.width));
            share->burning.push_back({c, r, left});
        }
        share->burning_read = true;
    }
    out = share->burning;
    return true;
}

}  // namespace kestrova::core
