/*
 * Turns a level's vote sum, vote count, tags and mode key into text and UI nodes. The stats block
 * takes its star count and its rating text from the same two card numbers, and both helpers use
 * the same floor of three votes, so the stars stay dark exactly while the text says the level is
 * new. Nothing is kept between calls: each builder reads the detail and the panel context and
 * spawns children under the given parent.
 */
#include "client/editor/hub/level_stats.hpp"

#include <array>

#include "client/assets/assets.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/map_tags.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kStatsGold = srgb(1.0f, 0.831f, 0.298f);
const Color kStatsSecondary = srgb(0.659f, 0.714f, 0.824f);
const Color kStatsDescription = srgb(0.86f, 0.83f, 0.92f);
const Color kStatsChipText = srgb(0.78f, 0.75f, 0.86f);
const Color kStatsChipBack = srgb(0.03f, 0.02f, 0.06f, 0.70f);

// Star indices into the panel context's icons; the players mark below is a sprite id looked up in
// the assets instead, so the two kinds of number are not interchangeable.
constexpr std::uint8_t kStatsStarFilled = 35, kStatsStarEmpty = 36;
constexpr sprites::SpriteId kStatsPlayersMark = 2480;

const Names kStatsNew{"Novo", "New", "Nuevo"};
const Names kStatsVotes{"votos", "votes", "votos"};
const Names kStatsNoDescription{"Sem descrição.", "No description.", "Sin descripción."};

// Base of the star row and the tag row. Zero shrink keeps a row at its full size when the parent
// runs out of room.
eui::Node stats_row_of(float width, float gap) {
    eui::Node row;
    row.width = eui::px(width);
    row.flex_direction = eui::FlexDirection::Row;
    row.align_items = eui::AlignItems::Center;
    row.column_gap = eui::px(gap);
    row.flex_shrink = 0;
    return row;
}

}  // namespace

// The early return also keeps zero votes away from the division.
std::string rating_text(Lang lang, std::int32_t sum, std::int32_t votes) {
    if (votes < 3) return pick(kStatsNew, lang);
    const std::int64_t n = votes;
    // Adding half the divisor before the integer division rounds to the nearest tenth: 14 over 3
    // votes gives (140 + 1) / 3 = 47, shown as "4,7", and 17 over 4 gives (170 + 2) / 4 = 43. The
    // 64-bit operands keep ten times the sum from overflowing.
    const std::int64_t tenths = (10 * std::int64_t{sum} + n / 2) / n;
    return std::to_string(tenths / 10) + (lang == Lang::En ? "." : ",") + std::to_string(tenths % 10);
}

// Uses the exact mean, not the rounded tenths, so stars and text can part slightly near a
// threshold.
std::uint8_t lit_stars(std::int32_t sum, std::int32_t votes) {
    if (votes < 3) return 0;
    const double mean = static_cast<double>(sum) / votes;
    std::uint8_t lit = 0;
    // Star i lights when the mean is strictly above i + 0.25. A mean of 4.25 lights four stars,
    // since 4.0 > 4 fails; 14 over 3 votes, about 4.67, lights all five.
    for (int i = 0; i < 5; ++i)
        if (mean - 0.25 > i) ++lit;
    return lit;
}

// The match is exact and case-sensitive; an empty or unknown key gives nullopt, which callers must
// handle.
std::optional<core::Mode> level_mode_from_key(std::string_view key) {
    struct Key {
        std::string_view key;
        core::Mode mode;
    };
    static constexpr std::array<Key, 6> kKeys{{{"classic", core::Mode::Classic},
                                               {"deathmatch", core::Mode::Deathmatch},
                                               {"gold", core::Mode::GoldRush},
                                               {"paint", core::Mode::Paint},
                                               {"br", core::Mode::BattleRoyale},
                                               {"campaign", core::Mode::Campaign}}};
    for (const Key& k : kKeys)
        if (k.key == key) return k.mode;
    return std::nullopt;
}

void spawn_star_icon(engine::ChildSpawner& parent, const panels::PanelContext& c, bool filled, float size) {
    spawn_icon_node(parent, *c.icons, filled ? kStatsStarFilled : kStatsStarEmpty, size, filled ? kStatsGold : kStatsSecondary);
}

void spawn_tag_chip(engine::ChildSpawner& parent, std::string text) {
    eui::Node chip;
    chip.flex_direction = eui::FlexDirection::Row;
    chip.padding = eui::UiRect{eui::px(3), eui::px(3), eui::px(0), eui::px(1)};
    chip.flex_shrink = 0;
    parent.spawn(chip, eui::BackgroundColor{kStatsChipBack}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& k) { spawn_hub_label(k, text, 5.5f, kStatsChipText); });
}

// Spawns up to three siblings into the parent, in this order: the star row, the description, the
// tag row.
void spawn_level_detail_stats(engine::ChildSpawner& parent, const panels::PanelContext& c, bool tall,
                              const protocol::LevelDetail& detail, float width) {
    const protocol::LevelCard& card = detail.card;
    parent.spawn(stats_row_of(width, 2), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
        const std::uint8_t lit = lit_stars(card.estrelas_soma, card.estrelas_n);
        // The first `lit` stars are filled and the rest empty, so five are drawn even for a level
        // without enough votes.
        for (std::uint8_t i = 0; i < 5; ++i) spawn_star_icon(r, c, i < lit, 9);
        spawn_hub_label(r,
                        rating_text(c.lang, card.estrelas_soma, card.estrelas_n) + " (" +
                            std::to_string(card.estrelas_n) + " " + pick(kStatsVotes, c.lang) + ")",
                        7, kStatsGold);
        // The growing spacer takes up the row's free width and so pushes the players mark and its
        // number to the right end.
        eui::Node spacer;
        spacer.flex_grow = 1;
        r.spawn(spacer, eui::Pickable::ignore());
        eui::Node mark;
        mark.width = mark.height = eui::px(8);
        mark.flex_shrink = 0;
        eui::ImageNode image = sprites::sprite_image_node(*c.assets, kStatsPlayersMark);
        image.color = kStatsSecondary;
        r.spawn(mark, image, eui::Pickable::ignore());
        spawn_hub_label(r, std::to_string(card.jogadores), 6.5f, kStatsSecondary);
    });
    const float lines = tall ? 6.0f : 4.0f;
    if (detail.descricao.empty())
        spawn_hub_text_owned(parent, pick(kStatsNoDescription, c.lang), 6.5f, kStatsSecondary, width, lines);
    else
        spawn_hub_text_marked(parent, detail.descricao, 6.5f, kStatsDescription, width, lines);
    // Without tags no row is spawned, so it leaves no empty child or extra gap in the parent.
    // Anything added after this line would be skipped for untagged levels.
    if (card.etiquetas.empty()) return;
    eui::Node tags = stats_row_of(width, 3);
    tags.flex_wrap = eui::FlexWrap::Wrap;
    tags.row_gap = eui::px(2);
    parent.spawn(tags, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& t) {
        for (const std::string& tag : card.etiquetas) spawn_tag_chip(t, std::string(map_tag_label(c.lang, tag)));
    });
}

// The button node is returned so that the caller can attach more to it.
engine::EntityCommands spawn_icon_text_button(engine::ChildSpawner& parent, const panels::PanelContext& c,
                                              const std::optional<EditorAction>& action, float width, float height,
                                              std::uint8_t icon, std::string_view text) {
    // One colour serves both icon and label, so they dim together when there is no action.
    const Color shown = ui::with_alpha(ui::colors::kWhite, action ? 1.0f : 0.45f);
    eui::Node node;
    node.width = eui::px(width);
    node.height = eui::px(height);
    node.padding = eui::UiRect{eui::px(0), eui::px(0), eui::px(1), eui::px(3)};
    node.flex_direction = eui::FlexDirection::Row;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    node.column_gap = eui::px(4);
    node.flex_shrink = 0;
    engine::EntityCommands button = ui::spawn_nav_image_button(parent, *c.assets, node, 2, action);
    button.with_children([&](engine::ChildSpawner& b) {
        spawn_icon_node(b, *c.icons, icon, 9, shown);
        spawn_hub_label(b, text, 7.5f, shown);
    });
    return button;
}

}  // namespace kestrova::client::editor::hub
