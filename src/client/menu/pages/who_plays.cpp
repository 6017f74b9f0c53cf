// The who-plays panel of the set-up page: the four player slots (or the
// battle royale's crowd of squares), the people and bots rows under them,
// and the rules in force in one line.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/menu/pages/play_look.hpp"
#include "client/menu/pages/play_parts.hpp"
#include "client/menu/pages/play_tab.hpp"
#include "client/menu/pages/play_widgets.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::play_tab {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;
using ui::mix_srgb;
using ui::with_alpha;

namespace {

Color tile_base() { return srgb(0.047f, 0.063f, 0.110f, 0.843f); }
Color tile_fill(Color toward) { return mix_srgb(tile_base(), with_alpha(toward, 0.843f), 0.12f); }

void spawn_count_chip(ChildSpawner& parent, const assets::GameAssets& assets, std::uint32_t count, bool touch) {
    eui::Node chip;
    chip.align_items = eui::AlignItems::Center;
    chip.column_gap = eui::px(2);
    chip.padding = {eui::px(3), eui::px(3), eui::px(1), eui::px(1)};
    chip.flex_shrink = 0;
    parent.spawn(chip, eui::Button{}, eui::ActivateOnPress{})
        .observe<eui::Activate>([](engine::Trigger<eui::Activate>& t, engine::World& world) {
            // Stopped here, the activation does not go on to an ancestor's observer as well.
            t.stop_propagation();
            // host_phone_pads works on the world itself, so it is queued as a command instead of
            // being called from inside the observer. Neither closure captures anything, so none of
            // the page's state has to outlive the press.
            world.commands().queue([](engine::World& w) { host_phone_pads(w); });
        })
        .with_children([&](ChildSpawner& c) {
            ui::spawn_frame(c, assets, 138, 3);
            eui::ImageNode phone = sprites::sprite_image_node(assets, 2479);
            phone.color = count ? look::gold() : look::primary();
            c.spawn(ui::fixed_node(9, 9), phone, eui::Pickable::ignore());
            if (count) words(c, std::to_string(count), {kSmall.sized(touch), look::gold()});
        });
}

void spawn_slot_figure(ChildSpawner& parent, const assets::GameAssets& assets, const settings::Settings* settings,
                       std::size_t slot, Color tint, float tile_height) {
    // Only slot 0 wears the skin chosen in the settings. An unset skin, an unknown one or a
    // cosmetic of another slot leaves `look` empty, and the slot's own figure is drawn, as for
    // slots 1 to 3.
    std::optional<std::uint32_t> look;
    if (slot == 0 && settings && settings->looks.skin)
        if (const protocol::Cosmetic* item = protocol::find_cosmetic(*settings->looks.skin);
            item && item->slot == protocol::CosmeticSlot::Skin)
            look = protocol::skin_ordinal(*settings->looks.skin);
    const auto s = static_cast<sprites::SpriteId>(slot);
    // From 44 px up the tile shows the animated full figure, below that a still head. The figure's
    // node is 48 px high, so in a 44 px tile its top is clipped by tile_node. spawn_who_plays sets
    // tiles.animated by the same 44, so the two go together.
    if (tile_height >= 44) {
        // Figures lie 68 ids apart: slot 2 starts at 148 + 136 = 284, skin ordinal 3 at 4963 + 204
        // = 5167. The clamp to 67 makes 9519 the highest start, and 68 ids on from it is 9587,
        // where the skins' heads below begin, so a larger ordinal shows the last skin rather than
        // run into them.
        const sprites::SpriteId first = look ? 4963 + 68 * std::min<std::uint32_t>(*look, 67) : 148 + 68 * s;
        eui::ImageNode image = sprites::sprite_image_node(assets, first);
        image.color = tint;
        parent.spawn(ui::fixed_node(32, 48), image, ui::UiAnim{first, 8, 6.5f}, eui::Pickable::ignore());
        return;
    }
    const sprites::SpriteId head = look ? 9587 + std::min<std::uint32_t>(*look, 67) : 2324 + s;
    eui::ImageNode image = sprites::sprite_image_node(assets, head);
    image.color = tint;
    parent.spawn(ui::fixed_node(32, 32), image, eui::Pickable::ignore());
}

// Absolute, so the label takes no room in the tile's column and the figure keeps its place. The
// text is moved out inside the closure, which may therefore run only once.
void spawn_corner_label(ChildSpawner& parent, std::string text, Color colour, bool touch) {
    eui::Node badge;
    badge.position_type = eui::PositionType::Absolute;
    badge.left = badge.top = eui::px(1);
    badge.padding = {eui::px(2), eui::px(2), eui::px(0), eui::px(1)};
    parent.spawn(badge, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.8f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& b) { words(b, std::move(text), {touch ? 7.0f : 5.5f, colour}); });
}

// Centred by starting at half the tile's width and stepping back 10 px, half of its own 20. The
// callers spawn it before the figure, which then stands over it.
void floor_shadow(ChildSpawner& tile) {
    eui::Node n = ui::fixed_node(20, 3);
    n.position_type = eui::PositionType::Absolute;
    n.bottom = eui::px(1);
    n.left = eui::percent(50);
    n.margin.left = eui::px(-10);
    tile.spawn(n, eui::BackgroundColor{srgb(0, 0, 0, 0.45f)}, eui::Pickable::ignore());
}

eui::Node tile_node(float width, float height) {
    eui::Node n = ui::fixed_node(width, height);
    n.border = eui::UiRect::all(eui::px(1));
    n.overflow = eui::Overflow::clip();
    n.flex_direction = eui::FlexDirection::Column;
    n.justify_content = eui::JustifyContent::End;
    n.align_items = eui::AlignItems::Center;
    return n;
}

void spawn_slots(ChildSpawner& card, const PlayTabContext& c, float w, const SlotTiles& tiles) {
    // Three gaps of 3 px are the 9 taken off, and the floor keeps the tiles at whole pixels: a w
    // of 190 gives (190 - 9) / 4 = 45.25, so 45 each and 189 in all.
    const float width = std::floor((w - 9) / 4);
    eui::Node row;
    row.column_gap = eui::px(3);
    row.flex_shrink = 0;
    card.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        for (std::size_t i = 0; i < 4; ++i) {
            eui::Node n = tile_node(width, tiles.height);
            switch (slot_kind(i, c.setup->humans, c.setup->bots)) {
                case SlotKind::Human:
                    r.spawn(n, eui::BackgroundColor{tile_fill(ui::palette_colour(i))},
                            eui::BorderColor{with_alpha(ui::palette_colour(i), 0.95f)},
                            eui::Pickable::ignore())
                        .with_children([&](ChildSpawner& t) {
                            floor_shadow(t);
                            if (c.assets)
                                spawn_slot_figure(t, *c.assets, c.settings, i, look::white(), tiles.height);
                            spawn_corner_label(t, fmt::format("P{}", i + 1),
                                               mix_srgb(ui::palette_colour(i), look::white(), 0.35f),
                                               c.touch);
                        });
                    break;
                case SlotKind::Bot:
                    r.spawn(n, eui::BackgroundColor{tile_fill(look::disabled())},
                            eui::BorderColor{with_alpha(look::disabled(), 0.5f)}, eui::Pickable::ignore())
                        .with_children([&](ChildSpawner& t) {
                            floor_shadow(t);
                            if (c.assets)
                                spawn_slot_figure(t, *c.assets, c.settings, i, look::disabled(), tiles.height);
                            spawn_corner_label(t, "CPU", look::secondary(), c.touch);
                        });
                    break;
                case SlotKind::Open:
                    // An open slot holds just a word, so it is centred rather than stood on the
                    // bottom edge; n is made anew for each slot, so the change ends here.
                    n.justify_content = eui::JustifyContent::Center;
                    r.spawn(n, eui::BackgroundColor{srgb(0, 0, 0, 0.25f)}, eui::BorderColor{srgb(1, 1, 1, 0.1f)},
                            eui::Pickable::ignore())
                        .with_children([&](ChildSpawner& t) {
                            words(t, std::string(menu::Tri{"livre", "open", "libre"}.pick(c.lang)),
                                  {kSmall.sized(c.touch), with_alpha(look::disabled(), 0.6f)});
                        });
                    break;
            }
        }
    });
}

// A line of the UI font is a quarter taller than its size; on the touch
// layout the texts are larger.
float line_of(float size) { return std::ceil(ui::text_size(size) * 1.25f); }

// The height left for the tiles once the heading, the rows and the rules
// line have theirs. On the touch layout a row grows to its arrows' hit area
// (24 px and the row's 2 px of bottom padding), past the row height.
// The heading beside the phone chip is a line of text at least as tall as
// the chip; the plain labelled heading is 8 px.
float who_plays_room(const PlayTabContext& c, float region_height, std::size_t rows, float row_height, bool head,
                     bool chip) {
    const float summary = line_of(kSmall.sized(c.touch));
    const float heading = chip ? std::max(line_of(kHeading.sized(c.touch)), 12.0f) : 8.0f;
    // 11 px without touch and 26 with it are the least a row is counted at: a row_height of 14
    // stays 14 on the plain layout and becomes 26 on touch.
    const float row_drawn = std::max(row_height, ui::touch_or(9, 24) + 2);
    // One 3 px gap fewer than there are children: the tiles, the rules line, the rows and perhaps
    // the heading. Two rows under a heading make five children and four gaps, 12 px.
    const float gaps = 3 * static_cast<float>(rows + (head ? 2 : 1));
    // With a 120 px region, two 14 px rows off touch and the plain heading this is 120 - 10 - 8 -
    // 12 - 28 = 62 px, less the rules line. The result can be negative; spawn_who_plays sets a
    // minimum.
    return region_height - 10 - (head ? heading : 0) - summary - gaps - row_drawn * static_cast<float>(rows);
}

// About how tall the battle royale's column beside its tile comes out: the
// squares wrapped as the row wraps them, the count after them, then the
// hint, its words at about half an em a character.
float royale_column_height(const PlayTabContext& c, float w) {
    // spawn_royale gives its tile 38 px and the gap 4, the 42 taken off here. The least of 1 keeps
    // the sum for the hint's lines from dividing by zero.
    const float width = std::max(w - 42, 1.0f);
    const auto text_width = [](std::string_view text, float size) {
        std::size_t chars = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes start with the bits 10 and are
        // passed over, so the five bytes of "Você" count as four.
        for (const char ch : text) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        return 0.55f * ui::text_size(size) * static_cast<float>(chars);
    };
    const std::uint8_t players = session::br_player_count(*c.setup);
    const std::uint8_t team = shown_team_size(rules_in_force(*c.setup).team_size);
    std::vector<float> items;
    // A square is 5 px, and one with gap_after has 2 px of margin more. These widths, the 1 px
    // column gap and the 2 px row gap repeat spawn_royale's and have to change with them.
    for (const PlaceSquare& sq : place_squares(players, team)) items.push_back(sq.gap_after ? 7 : 5);
    items.push_back(text_width(fmt::format("+ {} bots", players > 0 ? players - 1 : 0), kHeading.sized(c.touch)));
    std::size_t lines = 1;
    float x = 0;
    for (const float item : items) {
        // A line breaks when the next item would pass the width; x > 0 keeps an item wider than
        // the line from opening an empty one first. At a width of 20 three squares bring x to 6,
        // 12 and 18, and the fourth, which would end at 23, starts line two.
        if (x > 0 && x + item > width) ++lines, x = 0;
        x += item + 1;
    }
    // Each line but the last counts as 7 px, a square and the row gap; the last holds the count's
    // words and is as tall as they are.
    const float crowd = 7.0f * static_cast<float>(lines - 1) + std::max(5.0f, line_of(kHeading.sized(c.touch)));
    const float hint_size = c.touch ? 7.0f : 5.5f;
    const float hint = std::ceil(text_width(royale_hint(c.lang, team == 1), hint_size) / width) * line_of(hint_size);
    return crowd + 3 + hint;
}

void spawn_royale(ChildSpawner& card, const PlayTabContext& c, float w, const SlotTiles& tiles) {
    const core::Rules rules = rules_in_force(*c.setup);
    const std::uint8_t players = session::br_player_count(*c.setup);
    const std::uint8_t team = shown_team_size(rules.team_size);
    eui::Node row;
    row.column_gap = eui::px(4);
    row.width = eui::px(w);
    row.flex_shrink = 0;
    card.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        r.spawn(tile_node(38, tiles.height), eui::BackgroundColor{tile_fill(look::gold())},
                eui::BorderColor{with_alpha(look::gold(), 0.95f)}, eui::Pickable::ignore())
            .with_children([&](ChildSpawner& t) {
                floor_shadow(t);
                if (c.assets) spawn_slot_figure(t, *c.assets, c.settings, 0, look::white(), tiles.height);
                spawn_corner_label(t, std::string(menu::Tri{"Você", "You", "Tú"}.pick(c.lang)), look::gold(),
                                   c.touch);
            });
        eui::Node column;
        column.width = eui::px(w - 42);
        column.flex_direction = eui::FlexDirection::Column;
        column.row_gap = eui::px(3);
        column.flex_shrink = 0;
        r.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& col) {
            eui::Node crowd;
            crowd.flex_wrap = eui::FlexWrap::Wrap;
            crowd.row_gap = eui::px(2);
            crowd.column_gap = eui::px(1);
            crowd.align_items = eui::AlignItems::Center;
            col.spawn(crowd, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
                for (const PlaceSquare& sq : place_squares(players, team)) {
                    eui::Node n = ui::fixed_node(5, 5);
                    if (sq.gap_after) n.margin.right = eui::px(2);
                    s.spawn(n, eui::BackgroundColor{with_alpha(ui::palette_colour(sq.colour), 0.8f)},
                            eui::Pickable::ignore());
                }
                // The player is left out of the number, and the test keeps a count of zero players
                // from printing "+ -1 bots".
                words(s, fmt::format("+ {} bots", players > 0 ? players - 1 : 0),
                      {kHeading.sized(c.touch), look::primary()});
            });
            words(col, std::string(royale_hint(c.lang, team == 1)),
                  {c.touch ? 7.0f : 5.5f, look::secondary(), w - 42, true});
        });
    });
}

}  // namespace

// Fits the panel to its region before anything is spawned: slot_tiles proposes a height and a
// heading, who_plays_room works out what is left, and the tiles get the smaller of the two. The
// order counts, since dropping the heading changes the room and with it the final height.
void spawn_who_plays(ChildSpawner& parent, const PlayTabContext& c, Rect region, const std::vector<std::size_t>& rows,
                     float row_height) {
    bool focused = false;
    for (const std::size_t i : rows) focused = focused || entry_focused(c, i);
    const float w = region.width() - 10;
    const float rows_height = (row_height + 2) * static_cast<float>(rows.size());
    SlotTiles tiles = slot_tiles(slot_space(region.height(), rows_height));
    const bool royale = c.setup->mode == core::Mode::BattleRoyale;
    const bool chip = !c.read_only && !royale;
    // The heading, the rows and the rules line under the tiles must stay
    // inside the panel: the tiles give up what they do not leave, and when
    // the battle royale's crowd and hint beside its tile still do not fit in
    // the touch layout's larger texts, the heading goes.
    const float room = who_plays_room(c, region.height(), rows.size(), row_height, tiles.heading || chip, chip);
    if (royale && tiles.heading && ui::touch_layout() && royale_column_height(c, w) > room)
        tiles.heading = false;
    // Worked out again because the test above may have dropped the heading, which gives the tiles
    // its 8 px and one 3 px gap back. The 24 px minimum below holds even where the room is less.
    const bool head = tiles.heading || chip;
    tiles.height = std::max(std::min(tiles.height, std::floor(who_plays_room(c, region.height(), rows.size(),
                                                                              row_height, head, chip))),
                            24.0f);
    tiles.animated = tiles.height >= 44;
    const std::string_view heading = menu::Tri{"Quem joga", "Who plays", "Quién juega"}.pick(c.lang);
    spawn_panel_card(parent, region, focused).with_children([&](ChildSpawner& card) {
        // Heading and chip share a line when both are wanted, a heading without the chip is the
        // plain labelled row, and a chip without a heading stands alone. who_plays_room measures
        // by the same cases, so a change of height here belongs there too.
        if (tiles.heading && chip) {
            eui::Node line;
            line.width = eui::px(w);
            line.align_items = eui::AlignItems::Center;
            line.justify_content = eui::JustifyContent::SpaceBetween;
            line.flex_shrink = 0;
            card.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
                words(l, std::string(heading), {kHeading.sized(c.touch), look::secondary()});
                if (c.assets) spawn_count_chip(l, *c.assets, c.chip_count, c.touch);
            });
        } else if (tiles.heading) {
            ui::spawn_labeled_row(card, nullptr, 0, heading, w);
        } else if (chip && c.assets) {
            spawn_count_chip(card, *c.assets, c.chip_count, c.touch);
        }
        if (royale)
            spawn_royale(card, c, w, tiles);
        else
            spawn_slots(card, c, w, tiles);
        for (const std::size_t i : rows) spawn_option_row(card, c, (*c.entries)[i], w, row_height);
        words(card, wins_and_return_text(c.lang, c.setup->mode, rules_in_force(*c.setup)),
              {kSmall.sized(c.touch), look::secondary(), w});
    });
}

}  // namespace kestrova::client::play_tab
