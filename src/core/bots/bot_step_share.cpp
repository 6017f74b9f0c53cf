#include "core/bots/bot_step_share.hpp"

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
    const Tile t = game.tiles[cell_index(game, col, row)];
    std::uint8_t v = 0;
    if (t.kind == TileKind::Floor || t.kind == TileKind::Gold) v = 1;
    else if (t.kind == TileKind::ItemTile) v = static_cast<Item>(t.data) == Item::Curse ? 2 : 1;
    if (v && game.mode == Mode::Campaign && (live_boss_covers(game, col, row) || mimic_asleep_on(game, col, row))) v = 0;
    return v;
}

const std::uint8_t* shared_passage(const Game& game) {
    StepShare* share = share_for(game);
    if (!share) return nullptr;
    if (!share->passage_read) {
        share->passage.resize(game.tiles.size());
        for (std::int32_t r = 0; r < game.height; ++r) {
            for (std::int32_t c = 0; c < game.width; ++c) share->passage[cell_index(game, c, r)] = tile_passage(game, c, r);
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
        for (std::int32_t r = 0; r < game.height; ++r) {
            for (std::int32_t c = 0; c < game.width; ++c) {
                const std::uint16_t left = game.flames[cell_index(game, c, r)].timer;
                if (left != 0) share->burning.push_back({c, r, left});
            }
        }
        share->burning_read = true;
    }
    out = share->burning;
    return true;
}

}  // namespace kestrova::core
