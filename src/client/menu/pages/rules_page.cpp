// The play tab's rules page: the mode's round rules in one card, its
// power-ups as a grid of on/off tiles with Restore defaults in the other.
#include <numbers>

#include "client/input/input.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/pages/play_look.hpp"
#include "client/menu/pages/play_parts.hpp"
#include "client/menu/pages/play_rules.hpp"
#include "client/menu/pages/play_tab.hpp"
#include "client/menu/pages/play_widgets.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/panel_rows.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/select.hpp"
#include "client/ui/style.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::play_tab {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;
using ui::mix_srgb;
using ui::with_alpha;

namespace {

// Says which entries the rules card takes. build_power_up_column picks its own kinds, so an entry
// of a kind named in neither gets no row on this page; a new rule's kind must be added to one of
// the two.
bool round_rule(K k) {
    return k == K::WinsToMatch || k == K::RoundTime || k == K::SuddenDeath || k == K::Respawn || k == K::BotLevel ||
           k == K::HideScore;
}

std::optional<std::string> description_of(const PlayTabContext& c, const menu::MenuEntry& e) {
    const auto d = menu::entry_description(e, c.lang);
    if (!d) return std::nullopt;
    return std::string(*d);
}

// With a `rect` the card sits there and `width` is not read; with nullopt it is laid out in its
// parent by `width`. The entries are walked before the card is spawned, because spawn_panel_card
// has to be told up front whether one of its rows has the focus.
void build_rules_column(ChildSpawner& parent, const PlayTabContext& c, float width, float row_height,
                        std::optional<Rect> rect) {
    std::vector<std::size_t> rows;
    // only_bots turns false at the first round rule that is not BotLevel. It also stays true when
    // the list holds no round rule at all, so the no-clock line below is drawn in that case too.
    bool only_bots = true, focused = false;
    for (std::size_t i = 0; i < c.entries->size(); ++i) {
        const K k = (*c.entries)[i].kind;
        if (!round_rule(k)) continue;
        rows.push_back(i);
        only_bots = only_bots && k == K::BotLevel;
        focused = focused || entry_focused(c, i);
    }
    const float s = (rect ? rect->width() : width) - 10;
    const core::Mode mode = c.setup->mode;
    // The nested closures hold s, mode and rows by reference, so they have to run before this
    // function returns and must not be stored for later.
    spawn_panel_card(parent, rect, focused).with_children([&](ChildSpawner& card) {
        eui::Node header;
        header.width = eui::px(s);
        header.height = eui::px(46);
        header.align_items = eui::AlignItems::Center;
        header.column_gap = eui::px(6);
        header.flex_shrink = 0;
        card.spawn(header, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
            const Color accent = mode_accent(mode);
            eui::Node box;
            box.width = box.height = eui::px(46);
            box.flex_shrink = 0;
            box.border = eui::UiRect::all(eui::px(1));
            box.align_items = eui::AlignItems::Center;
            box.justify_content = eui::JustifyContent::Center;
            h.spawn(box, eui::BackgroundColor{mix_srgb(srgb(0.020f, 0.015f, 0.045f, 0.95f), accent, 0.12f)},
                    eui::BorderColor{with_alpha(accent, 0.95f)}, eui::Pickable::ignore())
                .with_children([&](ChildSpawner& b) {
                    // Without assets the box stays, bordered and empty, so the texts beside it
                    // keep their place.
                    if (!c.assets) return;
                    eui::Node n;
                    n.width = n.height = eui::px(40);
                    n.flex_shrink = 0;
                    b.spawn(n, sprites::sprite_image_node(*c.assets, mode_icon(mode)), eui::Pickable::ignore());
                });
            eui::Node texts;
            texts.flex_direction = eui::FlexDirection::Column;
            texts.row_gap = eui::px(2);
            texts.flex_shrink = 1;
            h.spawn(texts, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
                words(t, std::string(menu::mode_name(c.lang, static_cast<std::uint8_t>(mode))),
                      {c.touch ? 10.5f : 9.0f, look::white()});
                std::string summary(mode_summary(c.lang, mode));
                // The summary may carry its own line breaks; as spaces they let the text wrap at
                // the header's width instead. That width is s - 52, the 46 px box and the 6 px
                // column gap taken off: 138 px for an s of 190.
                for (char& ch : summary)
                    if (ch == '\n') ch = ' ';
                words(t, std::move(summary), {kSmall.sized(c.touch), look::secondary(), s - 52, true});
            });
        });
        ui::spawn_labeled_row(card, nullptr, 0, menu::Tri{"Partida", "Match", "Partida"}.pick(c.lang), s);
        if (only_bots)
            words(card,
                  std::string(menu::Tri{"Sem relógio: o gás fecha a mina até sobrar um.",
                                        "No clock: the gas closes the mine until one is left.",
                                        "Sin reloj: el gas cierra la mina hasta que quede uno."}
                                  .pick(c.lang)),
                  {kHeading.sized(c.touch), look::primary(), s, true});
        for (const std::size_t i : rows) {
            const menu::MenuEntry& e = (*c.entries)[i];
            spawn_option_row(card, c, e, s, row_height, description_of(c, e));
        }
    });
}

// One on/off tile of `t` px. `index` is the entry's place in the page's list, and the focus test,
// Selectable and watch_row all get that same number, so they speak of the same entry.
void spawn_tile(ChildSpawner& grid, const PlayTabContext& c, std::size_t index, float t) {
    const menu::MenuEntry& e = (*c.entries)[index];
    const bool focused = entry_focused(c, index);
    const auto it = c.setup->rules.find(c.setup->mode);
    const auto caption = item_caption(c.lang, e, it == c.setup->rules.end() ? nullptr : &it->second);
    // An entry with no caption counts as on and is drawn lit, without the strike.
    const bool on = !caption || caption->on;
    const Color green = srgb(0.50f, 0.90f, 0.55f);
    eui::Node n;
    n.width = n.height = eui::px(t);
    n.flex_shrink = 0;
    n.border = eui::UiRect::all(eui::px(1));
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::Center;
    const Color fill = on ? mix_srgb(look::panel_dark(), green, 0.12f) : srgb(0, 0, 0, 0.35f);
    const Color border = focused ? look::gold() : with_alpha(on ? green : look::disabled(), 0.5f);
    eui::UiTransform scale;
    // The focused tile grows through its transform while n keeps its t px, the size
    // build_power_up_column works the grid's width out from. A focused 20 px tile is drawn at 22
    // without changing that sum.
    scale.scale[0] = scale.scale[1] = focused ? 1.1f : 1.0f;
    auto tile = grid.spawn(n, eui::BackgroundColor{with_alpha(fill, on ? 0.843f : 0.35f)},
                           eui::BorderColor{border}, scale, ui::Selectable{index});
    if (!c.read_only) {
        menu::watch_row(tile, e, index);
    }
    tile.with_children([&](ChildSpawner& k) {
        if (c.assets)
            if (const auto icon = menu::power_up_icon(e.index)) {
                eui::ImageNode image = sprites::sprite_image_node(*c.assets, *icon);
                if (!on) image.color.a = 0.3f;
                eui::Node box;
                box.width = box.height = eui::px(16);
                box.flex_shrink = 0;
                k.spawn(box, image, eui::Pickable::ignore());
            }
        // Only an off tile gets the strike, spawned after the icon so that it lies over it.
        if (on) return;
        eui::Node strike;
        strike.position_type = eui::PositionType::Absolute;
        // The strike's centre comes to t / 2 - 1 both ways, which is the tile's middle once its 1
        // px border is counted. For a t of 20 it is 22 px wide from -2, centre 9, and 1 px high
        // from 8.5, centre 9. Turned by 45 degrees it stops short of the corners, as the diagonal
        // is about 28 px.
        strike.width = eui::px(t + 2);
        strike.height = eui::px(1);
        strike.left = eui::px(-2);
        strike.top = eui::px(t / 2 - 1.5f);
        eui::UiTransform turn;
        turn.rotation = 0.25f * std::numbers::pi_v<float>;
        k.spawn(strike, eui::BackgroundColor{srgb(1.0f, 0.55f, 0.50f, 0.7f)}, turn, eui::Pickable::ignore());
    });
}

// Collects the card's entries by kind, then draws them in this function's own order: amount, set,
// tiles, caption, arsenal, restore. Only the tiles keep the page's order among themselves. A
// missing kind leaves out its row, and if one of the single kinds appears twice the later entry
// wins.
void build_power_up_column(ChildSpawner& parent, const PlayTabContext& c, const RulesLayout& l,
                           std::optional<Rect> rect) {
    std::vector<std::size_t> items;
    std::optional<std::size_t> amount, set, arsenal, restore;
    bool focused = false;
    for (std::size_t i = 0; i < c.entries->size(); ++i) {
        const K k = (*c.entries)[i].kind;
        if (k == K::PowerUp) items.push_back(i);
        if (k == K::Items) amount = i;
        if (k == K::WhichItems) set = i;
        if (k == K::Arsenal) arsenal = i;
        if (k == K::RestoreRules) restore = i;
        // RestoreRules is not counted: with the focus on that button the card is spawned
        // unfocused, and the button shows the focus itself.
        if (k == K::PowerUp || k == K::Items || k == K::WhichItems || k == K::Arsenal)
            focused = focused || entry_focused(c, i);
    }
    const float v = (rect ? rect->width() : l.content) - 10;
    spawn_panel_card(parent, rect, focused).with_children([&](ChildSpawner& card) {
        ui::spawn_labeled_row(card, nullptr, 0, menu::Tri{"Itens", "Items", "Objetos"}.pick(c.lang), v);
        if (amount)
            spawn_option_row(card, c, (*c.entries)[*amount], v, l.row_height,
                             description_of(c, (*c.entries)[*amount]));
        if (set) spawn_option_row(card, c, (*c.entries)[*set], v, l.row_height);
        if (!items.empty()) {
            eui::Node grid;
            // Just enough for l.columns tiles and the 3 px gaps between them, so the wrap falls
            // after the last column: 6 columns of 20 px come to 23 * 6 - 3 = 135. The last
            // subtraction drops the gap that no tile follows. Where v is less, v wins and a line
            // holds fewer tiles.
            grid.width = eui::px(std::min((3 + l.tile) * static_cast<float>(l.columns) - 3, v));
            grid.margin.top = grid.margin.bottom = eui::px(1);
            grid.row_gap = grid.column_gap = eui::px(3);
            grid.flex_wrap = eui::FlexWrap::Wrap;
            grid.flex_shrink = 0;
            card.spawn(grid, eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                for (const std::size_t i : items) spawn_tile(g, c, i, l.tile);
            });
        }
        // On the touch layout the caption appears only in the narrow, scrolling form; elsewhere it
        // depends just on a power-up having the focus.
        if (!c.touch || l.narrow)
            if (const auto caption = selected_item_caption(c)) {
                eui::Node lines;
                lines.width = eui::px(v - 4);
                lines.flex_direction = eui::FlexDirection::Column;
                lines.align_items = eui::AlignItems::Center;
                lines.row_gap = eui::px(1);
                lines.flex_shrink = 0;
                card.spawn(lines, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
                    words(t, caption->head, {kHeading.sized(c.touch), caption->on ? look::white() : look::disabled()});
                    words(t, caption->description,
                          {c.touch ? 7.0f : 5.5f, look::secondary(), v - 4, true, engine::text::Justify::Center});
                });
            }
        if (arsenal)
            spawn_option_row(card, c, (*c.entries)[*arsenal], v, l.row_height,
                             description_of(c, (*c.entries)[*arsenal]));
        if (restore) {
            const bool on_it = entry_focused(c, *restore);
            eui::Node n;
            n.width = eui::px(v);
            n.height = eui::px(c.touch ? 24 : 16);
            n.flex_shrink = 0;
            n.align_items = eui::AlignItems::Center;
            n.justify_content = eui::JustifyContent::Center;
            eui::UiTransform scale;
            scale.scale[0] = scale.scale[1] = on_it ? 1.02f : 1.0f;
            auto button = card.spawn(n, scale, ui::Selectable{*restore});
            menu::watch_row(button, (*c.entries)[*restore], *restore);
            button.with_children([&](ChildSpawner& b) {
                if (c.assets) {
                    ui::spawn_frame(b, *c.assets, on_it ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
                }
                words(b,
                      std::string(menu::Tri{"Restaurar padrão", "Restore defaults", "Restaurar valores"}.pick(c.lang)),
                      {c.touch ? 8.5f : 7.0f, on_it ? look::white() : look::primary()});
            });
        }
    });
}

}  // namespace

// Lays the page out by rules_layout. Wide, each card is placed on its own rect; narrow, both go
// into one scrolling column, where nullopt lets each take the height of its contents.
void build_room_rules_panel(ChildSpawner& content, const PlayTabContext& c) {
    const RulesLayout l = rules_layout(c.width, c.height, c.touch);
    if (l.narrow) {
        eui::Node column;
        column.position_type = eui::PositionType::Absolute;
        column.left = eui::px(l.x0);
        column.top = eui::px(l.top);
        column.width = eui::px(l.content);
        column.height = eui::px(l.bottom - l.top);
        column.flex_direction = eui::FlexDirection::Column;
        column.row_gap = eui::px(4);
        // Both cards rarely fit a phone's height: the column starts under
        // the header and scrolls, as the hub's other stacked pages do.
        column.overflow = eui::Overflow::scroll_y();
        // The column opens at the context's offset, so building the page again need not throw the
        // view back to the top.
        content.spawn(column, eui::ScrollPosition{0, c.scroll_offset}, touch::DragScroll{})
            .with_children([&](ChildSpawner& col) {
                build_rules_column(col, c, l.content, l.row_height, std::nullopt);
                build_power_up_column(col, c, l, std::nullopt);
            });
    } else {
        build_rules_column(content, c, l.content, l.row_height, l.left);
        build_power_up_column(content, c, l, l.right);
    }
    // `clear_of` keeps its default of -1e9, so no card's edge makes the line disappear on this
    // page.
    spawn_entry_hint_line(content, c, l.x0, l.content);
}

}  // namespace kestrova::client::play_tab
