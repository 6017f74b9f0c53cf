/*
 * Turns a LevelCard from the protocol into what the hub's lists draw. build_level_card makes the
 * pressable card with preview, name, author and figures, and spawn_level_stats_block repeats the
 * figures with more detail and adds the tags. Both judge ratings through rated and print players
 * through compact_count_text, so a level looks the same in either place. Nothing is stored between
 * calls.
 */
#include "client/editor/hub/level_cards.hpp"

#include <array>
#include <cmath>

#include "client/editor/hub/level_stats.hpp"
#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/map_tags.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kCardGold = srgb(1.0f, 0.831f, 0.298f);
const Color kCardSecondary = srgb(0.659f, 0.714f, 0.824f);

constexpr sprites::SpriteId kPlayersMark = 2480;
constexpr std::uint8_t kArenaIcon = 26, kRoyaleIcon = 44;
// Fewer votes than this and a level is new: its mean says little yet.
constexpr std::int32_t kVotesForMean = 3;

// Holds views, so the words must outlive it; string literals do.
struct CardWords {
    std::string_view pt, en, es;
};
// Spanish is the fallback for a language that is neither Portuguese nor English.
std::string_view card_pick(Lang lang, const CardWords& w) {
    return lang == Lang::Pt ? w.pt : lang == Lang::En ? w.en : w.es;
}
constexpr CardWords kPlayersWord{"jogadores", "players", "jugadores"};

// The strings must match the protocol's spelling exactly, and 255 stands for an unknown type.
// level_map_type in level_facts.cpp makes the same mapping, so a new type has to go into both.
std::uint8_t map_type_of(const std::string& tipo) {
    if (tipo == "arena") return 0;
    if (tipo == "desafio") return 1;
    if (tipo == "br") return 2;
    return 255;
}

eui::Node centred_row(float width, float gap) {
    eui::Node row;
    row.width = eui::px(width);
    row.flex_direction = eui::FlexDirection::Row;
    row.align_items = eui::AlignItems::Center;
    row.column_gap = eui::px(gap);
    row.flex_shrink = 0;
    return row;
}

// Takes up the free width of a row, which pushes what follows to the right end.
void spacer(engine::ChildSpawner& row) {
    eui::Node grow;
    grow.flex_grow = 1;
    row.spawn(grow, eui::Pickable::ignore());
}

void players_mark(engine::ChildSpawner& row, const panels::PanelContext& c, float size) {
    ui::spawn_picture(row, *c.assets, kPlayersMark, size, size, kCardSecondary);
}

// Three votes are enough. The star and the text colour both depend on this, so they change
// together.
bool rated(const protocol::LevelCard& card) { return card.estrelas_n >= kVotesForMean; }

// Tags wrap onto further lines. With most_height the row stops growing there and the lines beyond
// it are cut off; without it the row is as tall as its tags need.
void tag_row(engine::ChildSpawner& parent, const panels::PanelContext& c, const protocol::LevelCard& card,
             float width, float column_gap, std::optional<float> most_height, bool badge) {
    eui::Node row;
    row.width = eui::px(width);
    row.flex_direction = eui::FlexDirection::Row;
    row.flex_wrap = eui::FlexWrap::Wrap;
    row.row_gap = eui::px(2);
    row.column_gap = eui::px(column_gap);
    row.align_items = eui::AlignItems::Center;
    row.flex_shrink = 0;
    if (most_height) {
        row.max_height = eui::px(*most_height);
        row.overflow = eui::Overflow::clip();
    }
    parent.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
        if (badge) spawn_map_type_badge(r, c.lang, map_type_of(card.tipo), false);
        for (const std::string& tag : card.etiquetas) spawn_tag_chip(r, std::string(map_tag_label(c.lang, tag)));
    });
}

}  // namespace

// Rounds to the nearest tenth of a thousand: 1249 becomes 1299 and prints "1.2k", 1250 becomes
// 1300 and prints "1.3k". Counts below 1000, negative ones included, are printed as they are.
std::string compact_count_text(Lang lang, std::int32_t count) {
    if (count < 1000) return std::to_string(count);
    // 64 bits, so the rounding of a count near the 32-bit top cannot overflow.
    const std::int64_t up = std::int64_t{count} + 50;
    const std::int64_t tenths = up / 100, thousands = up / 1000;
    const bool en = lang == Lang::En;
    const std::string suffix = en ? "k" : " mil";
    // No decimal from 10,000 on, nor where it would be zero. 9949 prints "9.9k" and 9950 already
    // "10k", 1040 prints "1k", and 12,900 prints "12k" because its tenth is dropped and not
    // rounded.
    if (up >= 10000 || tenths % 10 == 0) return std::to_string(thousands) + suffix;
    return std::to_string(thousands) + (en ? "." : ",") + std::to_string(tenths % 10) + suffix;
}

// Returns the card's entity so that the caller can go on adding to it. The w - 8 used throughout
// is the width inside the 4 px padding on both sides.
engine::EntityCommands build_level_card(engine::ChildSpawner& parent, const panels::PanelContext& c, float w,
                                        float h, float preview_height, const protocol::LevelCard& card,
                                        bool selected, const EditorAction& action) {
    const std::uint8_t type = map_type_of(card.tipo);
    // Empty without a thumbnail store or when the store yields no preview; the box then shows an
    // icon instead.
    const std::optional<hub_art::MapPreview> preview =
        c.thumbs ? hub_art::card_map_preview(*c.thumbs, card) : std::nullopt;
    eui::Node node;
    node.width = eui::px(w);
    node.height = eui::px(h);
    node.flex_direction = eui::FlexDirection::Column;
    node.padding = eui::UiRect::all(eui::px(4));
    node.row_gap = eui::px(1);
    node.overflow = eui::Overflow::clip();
    node.flex_shrink = 0;
    auto root = ui::spawn_glow_card(parent, *c.assets, node, selected, action);
    root.with_children([&](engine::ChildSpawner& k) {
        auto box = spawn_tinted_card(k, w - 8, preview_height, preview, selected);
        box.with_children([&](engine::ChildSpawner& b) {
            spawn_map_type_badge(b, c.lang, type, true);
            // Only type 2 has an icon of its own here. The unknown type 255 gets a plain colour
            // and is kept away from map_type_color.
            if (!preview)
                spawn_icon_node(b, *c.icons, type == 2 ? kRoyaleIcon : kArenaIcon, 18,
                                ui::with_alpha(type == 255 ? kCardSecondary : map_type_color(type), 0.6f));
            if (card.destaque) {
                // Measured from the box's edges: a card 100 wide with a preview 44 high puts them
                // at (75, 4), (66, 14) and (5, 32).
                const std::array<ui::SparklePoint, 3> points{
                    {{w - 8 - 17, 4}, {w - 8 - 26, 14}, {5, preview_height - 12}}};
                ui::spawn_twinkles(b, points);
            }
        });
        // The text is fitted with the same size and width as it is drawn with. Change one and the
        // other must follow, or the cut falls in the wrong place.
        spawn_hub_text(k, fit_hub_text(c.fonts, card.nome, 6.5f, w - 8), 6.5f, ui::colors::kWhite, w - 8);
        spawn_hub_text(k, fit_hub_text(c.fonts, "@" + card.autor, 5.5f, w - 8), 5.5f, kCardSecondary, w - 8);
        k.spawn(centred_row(w - 8, 2), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
            spawn_star_icon(r, c, rated(card), 7);
            spawn_hub_label(r, rating_text(c.lang, card.estrelas_soma, card.estrelas_n), 6,
                            rated(card) ? kCardGold : kCardSecondary);
            spacer(r);
            players_mark(r, c, 7);
            spawn_hub_label(r, compact_count_text(c.lang, card.jogadores), 6, kCardSecondary);
        });
    });
    return root;
}

void spawn_level_stats_block(engine::ChildSpawner& parent, const panels::PanelContext& c,
                             const protocol::LevelCard& card, float w) {
    parent.spawn(centred_row(w, 2), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
        spawn_star_icon(r, c, rated(card), 7);
        std::string rating = rating_text(c.lang, card.estrelas_soma, card.estrelas_n);
        // The number of votes is added only once the level counts as rated: 12 votes end the text
        // with " (12)", 2 votes add nothing.
        if (rated(card)) rating += " (" + std::to_string(card.estrelas_n) + ")";
        spawn_hub_label(r, rating, 6, rated(card) ? kCardGold : kCardSecondary);
        spacer(r);
        players_mark(r, c, 7);
        spawn_hub_label(r,
                        compact_count_text(c.lang, card.jogadores) + " " + std::string(card_pick(c.lang, kPlayersWord)),
                        6, kCardSecondary);
    });
    // The height limit keeps a level with many tags from stretching the block.
    tag_row(parent, c, card, w, 2, 22.0f, true);
}

}  // namespace kestrova::client::editor::hub
