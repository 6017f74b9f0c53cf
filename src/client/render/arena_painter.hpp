#pragma once
// Paints the lit picture of an arena at the first step of a match: a real
// match is set up, the window around the map's centre (or the first player
// in battle royale) is drawn with the arena renderer's cell rules at 16
// pixels a cell, lit, and halved into 136 x 120 sRGB bytes.

#include <cstdint>
#include <optional>
#include <vector>

#include "client/records/preview_request.hpp"
#include "client/render/picture_canvas.hpp"
#include "core/game/game.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::core {
struct Stage;
}

namespace kestrova::client::render {

using arena_picture::PreviewRequest;

// RGBA bytes of the tiled cave texture.
struct CaveView {
    const std::uint8_t* rgba = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

struct SortedSprite {
    std::int32_t key = 0;  // a world-pixel y
    std::uint8_t layer = 0;  // 0 tile object or cart, 1 player, 2 cage, 3 cage lamp
    SpriteDraw draw;
};

struct LightSpot {
    float x = 0, y = 0;  // world pixels
    float radius = 0;
    float intensity = 0;
    float r = 1, g = 1, b = 1;
};

// The match the picture shows, a Random choice already turned into the
// question-mark arena.
core::Game picture_match(const PreviewRequest& request);
// Theme byte of the match's arena: 0..8, anything else none.
std::uint8_t picture_theme(const core::Game& game);
// The campaign level the picture shows: the registered level's stage, else
// the match's; none outside the campaign.
const core::Stage* picture_stage(const core::Game& game);
// Origin cell of the 17 x 15 window.
core::GridCell picture_origin(const core::Game& game);

// First frame of the miner sheet a player wears in the picture.
sprites::SpriteId player_sheet(const core::Game& game, const core::Player& player, std::optional<std::uint32_t> skin);

// Sorts stably by key, then layer.
void sort_objects(std::vector<SortedSprite>& objects);

// Draws the scene into a canvas whose origin is the window's.
void paint_scene(PictureCanvas& canvas, const core::Game& game, const PreviewRequest& request, CaveView cave);
std::vector<LightSpot> picture_lights(const core::Game& game, const PreviewRequest& request);
void light_canvas(PictureCanvas& canvas, const core::Game& game, const PreviewRequest& request);
// 2 x 2 means, clamped and sRGB-encoded; alpha 255.
engine::render::Pixels reduce_canvas(const PictureCanvas& canvas);

engine::render::Pixels paint_arena_picture(SpritePages& pages, CaveView cave, const PreviewRequest& request);

}  // namespace kestrova::client::render
