#pragma once
// Small pictures of the menu pages: the gain icon, clan emblems, league
// badges, key captions, player figures and option previews. Each builder
// queues a few nodes under the parent and keeps nothing.

#include <cstdint>
#include <string>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

using assets::GameAssets;
using engine::ChildSpawner;
using engine::render::Color;

// The gain blue and the loss red of the signed numbers shown beside the icon.
Color gain_color();
Color loss_color();

// The diamond icon; beside gain-blue text it is white, beside loss-red text
// a stronger red.
void spawn_sprite_icon(ChildSpawner& parent, const GameAssets& assets, float size, Color color);
// A clan emblem: backdrop `color` with symbol `icon` in its middle.
void spawn_icon_tile(ChildSpawner& parent, const GameAssets& assets, std::uint8_t icon, std::uint8_t color,
                     float size);
// A league crest (tier 0..6) with up to three stars under it; the top tier
// has no stars.
void spawn_league_badge(ChildSpawner& parent, const GameAssets& assets, std::uint8_t tier, std::uint8_t stars,
                        bool dim, float scale);
// A key name on a light plate.
void spawn_icon_caption(ChildSpawner& parent, const GameAssets& assets, std::string text);
// A player figure: animated over its shadow with 44 px of room or more,
// else its still portrait.
void spawn_player_figure(ChildSpawner& parent, const GameAssets& assets, std::uint64_t figure, float space,
                         Color tint);

// What an option preview shows: a text, or the arrow turned by degrees.
struct PreviewContent {
    enum class Kind : std::uint8_t { Text, Arrow };
    Kind kind = Kind::Text;
    std::string text;
    float degrees = 0;
    static PreviewContent of_text(std::string t) { return {Kind::Text, std::move(t), 0}; }
    static PreviewContent arrow(float deg) { return {Kind::Arrow, {}, deg}; }
};
void spawn_option_preview(ChildSpawner& parent, const GameAssets& assets, PreviewContent content, float size,
                          float font_size, bool highlighted);

// The sprites the builders choose.
sprites::SpriteId figure_first_sprite(std::uint64_t figure);
sprites::SpriteId figure_portrait(std::uint64_t figure);

}  // namespace kestrova::client::ui
