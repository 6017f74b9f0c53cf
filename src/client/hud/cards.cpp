/*
 * Works out the pictures, texts and counts of a player card from the game and player passed in,
 * changing neither. card_face_sprite builds on outfit_face, and score_text uses seconds_left to
 * decide when a paint score is hidden. Positions and kinds out of range mostly fall back to a
 * default instead of failing.
 */
#include "client/hud/cards.hpp"

#include <algorithm>
#include <cmath>

#include "core/game/game.hpp"
#include "core/game/match_phases.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::hud {
namespace {

constexpr SpriteId kOutfitFaces = 9587;
// Starts 68 sprites after kOutfitFaces, exactly kOutfitFaceCount, so a living face index must stay
// below 68 or it would show a dead face.
constexpr SpriteId kOutfitDeadFaces = 9655;
constexpr SpriteId kRaceFaces = 9958;
constexpr SpriteId kRaceDeadFace = 9961;
// The distance between one race's sprites and the next: race 2 in mood 1 is 9958 + 322 + 1 =
// 10281. The dead face lies 3 after the first mood, so mood has to stay within 0 to 2.
constexpr SpriteId kRaceBlock = 161;

// By Item, BombUp .. BlackPowder; the campaign's pick-ups never show here.
constexpr std::array<SpriteId, 15> kItemIcons{41, 42, 43,   44,   45,   46,   47,  48,
                                              49, 50, 2406, 2407, 2408, 2409, 2410};

}  // namespace

std::size_t outfit_face(std::size_t row) {
    // Each kind's faces are drawn in catalogue order, so a row's face is its
    // place among its kind.
    if (row >= kOutfitRows) return 0;
    return std::min<std::size_t>(protocol::cosmetic_kind_index(row), kOutfitFaceCount - 1);
}

SpriteId card_face_sprite(std::optional<std::size_t> outfit_row, std::uint8_t race, std::uint8_t mood,
                          bool alive) {
    // An outfit replaces the race's face altogether, so race and mood are not read when one is
    // worn.
    if (outfit_row) {
        const auto f = static_cast<SpriteId>(outfit_face(*outfit_row));
        return (alive ? kOutfitFaces : kOutfitDeadFaces) + f;
    }
    if (!alive) return kRaceDeadFace + kRaceBlock * race;
    return kRaceFaces + kRaceBlock * race + mood;
}

SpriteId item_icon(core::Item item) {
    const auto i = static_cast<std::size_t>(item);
    return i < kItemIcons.size() ? kItemIcons[i] : kItemIcons[4];
}

std::optional<core::Item> held_item(const core::Player& p, std::size_t index) {
    using core::Item;
    switch (index) {
        case 0:
            return p.kick ? std::optional(Item::Kick) : std::nullopt;
        case 1:
            return p.glove ? std::optional(Item::Glove) : std::nullopt;
        case 2:
            // The order decides what shows if more than one of these flags is set.
            if (p.pierce) return Item::Pierce;
            if (p.remote) return Item::Remote;
            if (p.powder) return Item::BlackPowder;
            return std::nullopt;
        case 3:
            return p.pickaxe ? std::optional(Item::Pickaxe) : std::nullopt;
        case 4:
            return p.boots ? std::optional(Item::Boots) : std::nullopt;
        case 5:
            return p.helmet ? std::optional(Item::Helmet) : std::nullopt;
        case 6:
            return p.canary ? std::optional(Item::Canary) : std::nullopt;
        default:
            return std::nullopt;
    }
}

std::uint32_t seconds_left(const core::Game& game) {
    // Signed 64-bit, so play past the limit gives a negative remainder and not a huge unsigned
    // one.
    const std::int64_t rem = std::int64_t(game.rules.time_secs) * 60 - std::int64_t(game.round_steps);
    return rem <= 0 ? 0u : static_cast<std::uint32_t>((rem + 59) / 60);
}

std::string score_text(const core::Game& game, std::size_t slot, std::size_t open_cells) {
    // The slot is capped before it is narrowed; otherwise slot 256 would wrap to 0 and show
    // another player's score.
    const std::uint32_t score =
        core::slot_score(game, static_cast<std::uint8_t>(std::min<std::size_t>(slot, 255)));
    if (game.mode != core::Mode::Paint) return std::to_string(score);
    const core::PhaseKind phase = game.phase.kind;
    const bool hide = game.rules.hide_score_at_end;
    // Seconds are rounded up, so the score is still shown with 901 steps left and hidden from 900
    // on. Other modes have already returned their plain score.
    if (hide && (phase == core::PhaseKind::Playing || phase == core::PhaseKind::Overtime) &&
        seconds_left(game) < 16)
        return "??";
    // Rounded down, so 50 of 120 cells read 41%. The max keeps a layout without open cells from
    // dividing by zero.
    std::uint64_t p = std::uint64_t(score) * 100 / std::max<std::size_t>(open_cells, 1);
    if (hide && phase == core::PhaseKind::TimeUp) {
        // The shares count up over the first 90 steps of the match end.
        const float t = std::max(0.0f, std::min((150.0f - float(game.phase.timer)) / 90.0f, 1.0f));
        // The share grows as the timer falls from 150 to 60: at 105 half is shown, so 41% reads
        // 20%.
        p = static_cast<std::uint64_t>(std::floor(float(p) * t));
    }
    return std::to_string(p) + "%";
}

std::uint32_t carried_gold(const core::Game& game, std::size_t slot) {
    const auto* gold = core::mode_as<core::GoldRushState>(game);
    // The slot test guards the bag index, and a mode other than the gold rush gives 0.
    return gold && slot <= 3 ? gold->bag[slot] : 0;
}

std::uint32_t stat_count(const core::Player& p, std::uint8_t kind) {
    switch (kind) {
        case 0:
            return p.bombs;
        case 1:
            return p.fire;
        default:
            return p.speed;
    }
}

}  // namespace kestrova::client::hud
