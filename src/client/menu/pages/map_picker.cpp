// The map picker of the set-up page: its header with a dot per choice, the
// picture between the step arrows, and the text column with the legend of
// what the map holds.
#include <cmath>

#include "client/arena_picture.hpp"
#include "client/assets/assets.hpp"
#include "client/map_thumb.hpp"
#include "client/menu/map_choices.hpp"
#include "client/menu/pages/play_look.hpp"
#include "client/menu/pages/play_parts.hpp"
#include "client/menu/pages/play_tab.hpp"
#include "client/menu/pages/play_widgets.hpp"
#include "client/menu/pointer.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/style.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::play_tab {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;

namespace {

// The frame fits the 138 by 122 preview plus its own border of 1 on each side, which needs 140 by
// 124. The width is also subtracted when the text column is sized, so a wider picture narrows the
// text.
constexpr float kPictureWidth = 141;
constexpr float kPictureHeight = 126;

// Only the bytes a to z change, so "Mapa" becomes "MAPA" while the bytes of accented UTF-8 letters
// pass through untouched.
std::string upper_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void spawn_dot(ChildSpawner& row, const PlayTabContext& c, std::size_t index, std::size_t k) {
    // The last dot also stands for a position past the end of the list: with 5 choices and
    // position 7, the dot at k = 4 is the current one.
    const DotLook dot = dot_look((*c.choices)[k], k == c.position ||
                                                      (k + 1 == c.choices->size() && c.position >= c.choices->size()));
    // The outer node is the button and is larger than the mark drawn in it, 10 by 16 around 6 by 6
    // on touch, which gives a finger more to hit.
    eui::Node outer = c.touch ? ui::fixed_node(10, 16) : ui::fixed_node(7, 7);
    outer.align_items = eui::AlignItems::Center;
    outer.justify_content = eui::JustifyContent::Center;
    eui::Node inner = c.touch ? ui::fixed_node(6, 6) : ui::fixed_node(5, 5);
    inner.border = eui::UiRect::all(eui::px(1));
    // Both colours start transparent, so a case that sets only one shows only that: a community
    // map is a hollow outline, while built-in and player-made ones are fills without a border.
    Color fill = srgb(0, 0, 0, 0), border = srgb(0, 0, 0, 0);
    switch (dot) {
        case DotLook::Current:
            fill = border = look::gold();
            break;
        case DotLook::PlayerMade:
            fill = srgb(0.5f, 0.9f, 1.0f, 0.6f);
            break;
        case DotLook::BuiltIn:
            fill = srgb(0.75f, 0.72f, 0.82f, 0.45f);
            break;
        case DotLook::Community:
            border = look::secondary();
            break;
    }
    row.spawn(outer, eui::Button{}, eui::ActivateOnPress{})
        .observe<eui::Activate>([index, k](engine::Trigger<eui::Activate>& t, engine::World& world) {
            // Keeps the press from also reaching handlers on the nodes around the dot.
            t.stop_propagation();
            // Queued so that the pick changes the world after the observer has returned. The two
            // numbers are captured by value because the observer outlives this call and its
            // context.
            world.commands().queue([index, k](engine::World& w) { pick_map_entry(w, index, k); });
        })
        .with_children([&](ChildSpawner& o) {
            // The mark ignores the pointer, so a press on it lands on the button around it.
            o.spawn(inner, eui::BackgroundColor{fill}, eui::BorderColor{border}, eui::Pickable::ignore());
        });
}

void spawn_header(ChildSpawner& column, const PlayTabContext& c, std::size_t index) {
    eui::Node header;
    header.width = eui::percent(100);
    header.height = eui::px(8);
    header.column_gap = eui::px(3);
    header.align_items = eui::AlignItems::Center;
    header.flex_shrink = 0;
    column.spawn(header, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        words(h, upper_ascii(menu::Tri{"Mapa", "Map", "Mapa"}.pick(c.lang)), {kSmall.sized(c.touch), look::section()});
        eui::Node rule;
        rule.height = eui::px(1);
        // The rule takes the width left between the title and the dots, which pushes the dots to
        // the right edge.
        rule.flex_grow = 1;
        h.spawn(rule, eui::BackgroundColor{ui::with_alpha(look::section(), 0.25f)}, eui::Pickable::ignore());
        eui::Node dots;
        dots.align_items = eui::AlignItems::Center;
        dots.justify_content = eui::JustifyContent::Center;
        dots.flex_shrink = 0;
        h.spawn(dots, eui::Pickable::ignore()).with_children([&](ChildSpawner& d) {
            // k is the position in the choices, and the press handler passes it on, so dots must
            // be spawned in list order with none skipped.
            for (std::size_t k = 0; k < c.choices->size(); ++k) spawn_dot(d, c, index, k);
        });
    });
}

// Gathers what the preview picture depends on. A field with no source keeps the request's default,
// as the skin does when none is chosen or the chosen one is not a known cosmetic.
arena_picture::PreviewRequest preview_request(const PlayTabContext& c, const core::MapChoice& pick) {
    arena_picture::PreviewRequest q;
    if (c.settings && c.settings->looks.skin)
        if (const auto row = protocol::cosmetic_exists(*c.settings->looks.skin))
            q.skin = static_cast<std::uint32_t>(*row);
    q.map = pick;
    q.lighting = c.settings ? arena_picture::preview_lighting(c.settings->effects) : 0;
    q.mode = c.setup->mode;
    if (c.setup->mode == core::Mode::BattleRoyale) {
        const std::uint8_t places = session::br_player_count(*c.setup);
        q.humans = 1;
        // The player takes one of the places and bots fill the rest: 10 places give 1 human and 9
        // bots. The test for zero matters because -1 cast to eight unsigned bits would be 255
        // bots.
        q.bots = static_cast<std::uint8_t>(places > 0 ? places - 1 : 0);
        // Only Battle Royale sets the team size here; the other modes pass on the set-up's own
        // counts of humans and bots.
        q.team_size = shown_team_size(rules_in_force(*c.setup).team_size);
    } else {
        q.humans = c.setup->humans;
        q.bots = c.setup->bots;
    }
    return q;
}

// Drawn in place of a preview when the position stands for no single map.
void spawn_mosaic(ChildSpawner& p, const PlayTabContext& c) {
    spawn_arena_mosaic(p, c.thumbs);
    eui::Node emblem = ui::fixed_node(22, 22);
    emblem.position_type = eui::PositionType::Absolute;
    emblem.left = emblem.top = eui::percent(50);
    // The 50 percent offsets put the emblem's top left corner at the centre; pulling back by 11,
    // half of its 22, centres the emblem itself.
    emblem.margin.left = emblem.margin.top = eui::px(-11);
    emblem.align_items = eui::AlignItems::Center;
    emblem.justify_content = eui::JustifyContent::Center;
    p.spawn(emblem, eui::Pickable::ignore()).with_children([&](ChildSpawner& e) {
        // Without assets the emblem's node stays empty and the mosaic shows alone.
        if (!c.assets) return;
        ui::spawn_frame(e, *c.assets, ui::pictures::kPrimary, 4);
        eui::ImageNode mark;
        if (const auto id = assets::ui_image(*c.assets, 27)) mark.image = *id;
        eui::Node n = ui::fixed_node(9, 9);
        n.margin.bottom = eui::px(1);
        e.spawn(n, mark, eui::Pickable::ignore());
    });
}

void spawn_preview(ChildSpawner& p, const PlayTabContext& c, const core::MapChoice& pick) {
    eui::Node holder = ui::fixed_node(138, 122);
    // Padding of 1 on each side leaves 136 by 120 for the picture, with the dark background
    // showing as a thin edge around it.
    holder.padding = eui::UiRect::all(eui::px(1));
    p.spawn(holder, eui::BackgroundColor{srgb(0, 0, 0, 0.55f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& h) {
            eui::ImageNode picture;
            // While there is no picture store, a plain dark tint fills the same space, so the
            // layout does not shift once pictures exist.
            if (c.pictures) picture.image = arena_picture::map_preview_image(*c.pictures, preview_request(c, pick));
            else picture.color = srgb(0.09f, 0.08f, 0.11f, 1);
            h.spawn(ui::fixed_node(136, 120), picture, eui::Pickable::ignore());
        });
    // From here on only the "example" tag is added, and it belongs to Battle Royale picks other
    // than a custom map.
    if (c.setup->mode != core::Mode::BattleRoyale || std::holds_alternative<core::map_choice::Custom>(pick)) return;
    eui::Node tag;
    // Absolute placement lays the tag over the picture's corner without taking room from it.
    tag.position_type = eui::PositionType::Absolute;
    tag.left = tag.top = eui::px(3);
    tag.padding = {eui::px(3), eui::px(3), eui::px(0), eui::px(1)};
    p.spawn(tag, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.85f)}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& t) {
            Words w{c.touch ? 7.0f : 5.0f, srgb(0.32f, 0.8f, 0.86f)};
            words(t, std::string(menu::Tri{"exemplo", "example", "ejemplo"}.pick(c.lang)), w);
        });
}

// The picture between its two step arrows.
void spawn_picture_row(ChildSpawner& parent, const PlayTabContext& c, std::size_t index, bool focused,
                       const std::optional<core::MapChoice>& pick) {
    // The map picker's own arrow width must match these values, because it works out the text
    // column's width from them.
    const float arrow = c.touch ? 22 : 12;
    eui::Node row;
    row.column_gap = eui::px(2);
    row.align_items = eui::AlignItems::Center;
    row.flex_shrink = 0;
    parent.spawn(row, eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
        if (c.assets) spawn_step_arrow(r, *c.assets, c.touch, index, -1, arrow, focused);
        const Color accent = picture_accent(pick, c.setup->mode);
        eui::Node frame = ui::fixed_node(kPictureWidth, kPictureHeight);
        frame.border = eui::UiRect::all(eui::px(1));
        frame.align_items = eui::AlignItems::Center;
        frame.justify_content = eui::JustifyContent::Center;
        const Color fill =
            ui::mix_srgb(srgb(0.02f, 0.015f, 0.045f, 0.95f), ui::with_alpha(accent, 0.95f), 0.12f);
        r.spawn(frame, eui::BackgroundColor{fill}, eui::BorderColor{ui::with_alpha(accent, 0.5f)},
                eui::Button{}, eui::ActivateOnPress{})
            .observe<eui::Activate>([index](engine::Trigger<eui::Activate>& t, engine::World& world) {
                t.stop_propagation();
                // Passes 0, where the arrows on either side are given -1 and +1. The call is
                // queued for the same reason as a dot's pick.
                world.commands().queue([index](engine::World& w) { run_match_map_entry(w, index, 0); });
            })
            .with_children([&](ChildSpawner& p) {
                // An empty pick means no single map to preview, so the mosaic takes its place.
                if (pick)
                    spawn_preview(p, c, *pick);
                else
                    spawn_mosaic(p, c);
            });
        if (c.assets) spawn_step_arrow(r, *c.assets, c.touch, index, +1, arrow, focused);
    });
}

// Lists what the map holds, one icon and name per item. Under the picture the items run in
// wrapping rows; beside it they stack in a column.
void spawn_legend(ChildSpawner& column, const PlayTabContext& c, const core::MapChoice& pick, float width,
                  bool centred) {
    std::vector<map_thumb::LegendEntry> items = map_thumb::map_legend(pick);
    // The centred layout has little height, so it gives up the random crates line.
    if (centred)
        std::erase_if(items, [](const map_thumb::LegendEntry& e) {
            return e.label.kind == map_thumb::LegendKind::RandomCrates;
        });
    // Tested after the removal, since random crates may have been the only item; an empty box
    // would still add its top margin.
    if (items.empty()) return;
    eui::Node box;
    box.max_width = eui::px(width);
    box.margin.top = eui::px(3);
    box.flex_wrap = eui::FlexWrap::Wrap;
    box.row_gap = eui::px(1);
    box.column_gap = eui::px(6);
    box.justify_content = eui::JustifyContent::Center;
    box.flex_direction = centred ? eui::FlexDirection::Row : eui::FlexDirection::Column;
    column.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
        for (const map_thumb::LegendEntry& item : items) {
            eui::Node line;
            line.column_gap = eui::px(3);
            line.align_items = eui::AlignItems::Center;
            b.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
                // The box is 4 taller than the 16 by 16 sprite, which is aligned to its end. It is
                // spawned even without assets, so the names keep their indent.
                eui::Node icon = ui::fixed_node(16, 20);
                icon.overflow = eui::Overflow::clip();
                icon.align_items = eui::AlignItems::End;
                icon.justify_content = eui::JustifyContent::Center;
                l.spawn(icon, eui::Pickable::ignore()).with_children([&](ChildSpawner& i) {
                    if (c.assets)
                        i.spawn(ui::fixed_node(16, 16), sprites::sprite_image_node(*c.assets, item.sprite),
                                eui::Pickable::ignore());
                });
                // Beside the picture, the name gets what the icon of 16 and the gap of 3 leave, so
                // a width of 170 gives 151 before wrapping. Centred items may use the full width
                // because the row itself wraps.
                words(l, legend_item_name(c.lang, item.label),
                      {c.touch ? 7.0f : 5.5f, look::secondary(), centred ? width : width - 19, true});
            });
        }
    });
}

// Writes the title, the lines about the current position and, where there is room, the legend.
// `centred` is the layout under the picture; otherwise the column stands beside it, aligned left.
void spawn_text_column(ChildSpawner& parent, const PlayTabContext& c, const std::optional<core::MapChoice>& pick,
                       bool focused, float width, bool centred, bool legend_room) {
    const PickerText text = picker_text(c.lang, c.setup->mode, *c.choices, c.position, c.touch,
                                        session::br_player_count(*c.setup));
    const auto justify = centred ? engine::text::Justify::Center : engine::text::Justify::Left;
    eui::Node column;
    column.width = eui::px(width);
    column.flex_direction = eui::FlexDirection::Column;
    column.align_items = centred ? eui::AlignItems::Center : eui::AlignItems::Start;
    column.row_gap = eui::px(1);
    column.flex_shrink = 0;
    parent.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& col) {
        words(col, text.title, {c.touch ? 10.5f : 9.0f, focused ? look::white() : look::gold(), width, true, justify});
        const auto colour = [](const PickerLine& line) {
            return line.accent ? mode_accent(core::Mode::BattleRoyale) : look::secondary();
        };
        const float size = c.touch ? 8.0f : 6.5f;
        // The check for lines guards the read of lines[0]; with none, the other branch loops over
        // nothing.
        if (centred && !text.lines.empty()) {
            // Under the picture there is height for one paragraph only.
            words(col, text.lines[0].text, {size, colour(text.lines[0]), width, true, justify})
                .with_children([&](ChildSpawner& spans) {
                    // Later lines become spans of the first, each led by a space and keeping its
                    // own colour, so "A" and "B" read as "A B" and wrap together.
                    for (std::size_t i = 1; i < text.lines.size(); ++i)
                        spans.spawn(engine::text::TextSpan{" " + text.lines[i].text},
                                    engine::text::TextColor{colour(text.lines[i])});
                });
        } else {
            for (const PickerLine& line : text.lines) words(col, line.text, {size, colour(line), width, true, justify});
        }
        // Battle Royale gets no legend: its built-in picks are shown as examples only, and the
        // mode is left out here whatever the pick.
        if (legend_room && pick && c.setup->mode != core::Mode::BattleRoyale)
            spawn_legend(col, c, *pick, width, centred);
    });
}

}  // namespace

// Builds the whole card inside `region`. `c.setup` must be set, as it is read without a check,
// while assets, pictures and settings may each be null.
void spawn_map_picker(ChildSpawner& parent, const PlayTabContext& c, Rect region, bool narrow, bool legend_room) {
    const auto index = entry_index(c, K::MapChoice);
    // Nothing is spawned when the page has no map row or there are no choices, so the code below
    // can rely on both.
    if (!index || !c.choices || c.choices->empty()) return;
    const bool focused = entry_focused(c, *index);
    // Stays empty when the position names no single map, which selects the mosaic and drops the
    // legend.
    const std::optional<core::MapChoice> pick = position_pick(*c.choices, c.position);
    auto card = spawn_panel_card(parent, region, focused);
    card.insert(eui::Pickable{});
    // Ties hovering over the card to the map row's index, so the pointer and the keys work on the
    // same row.
    ui::watch_item(card, *index, menu::row_hover);
    const float inner = region.width() - 10;
    const float arrow = c.touch ? 22 : 12;
    card.with_children([&](ChildSpawner& k) {
        eui::Node column;
        column.width = eui::px(inner);
        column.flex_direction = eui::FlexDirection::Column;
        column.align_items = eui::AlignItems::Center;
        column.row_gap = eui::px(3);
        k.spawn(column, eui::Pickable::ignore()).with_children([&](ChildSpawner& col) {
            spawn_header(col, c, *index);
            if (narrow) {
                spawn_picture_row(col, c, *index, focused, pick);
                spawn_text_column(col, c, pick, focused, inner, true, legend_room);
                // Leaves only this lambda; the picture and text are already stacked, and the side
                // by side layout below is skipped.
                return;
            }
            eui::Node side;
            side.width = eui::percent(100);
            side.column_gap = eui::px(6);
            side.align_items = eui::AlignItems::Center;
            side.justify_content = eui::JustifyContent::Center;
            col.spawn(side, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
                spawn_picture_row(s, c, *index, focused, pick);
                // The 10 is the two gaps of 2 around the picture and the gap of 6 before the text.
                // With 12 wide arrows, an inner width of 330 leaves 330 - 141 - 24 - 10 = 155,
                // while 400 would leave 225 and is capped at 170. This layout needs an inner width
                // above 175, or 195 with touch arrows, so smaller regions have to come in as
                // `narrow`.
                const float text_width = std::min(inner - kPictureWidth - 2 * arrow - 10, 170.0f);
                spawn_text_column(s, c, pick, focused, text_width, false, legend_room);
            });
        });
    });
}

}  // namespace kestrova::client::play_tab
