/*
 * Spawns the scrolling list of brush buttons: enemy kinds while the actor layer is being edited,
 * map glyphs otherwise. The glyph list is cut into runs by index into the entry table for the
 * map's kind, so cutting and drawing must read that table for the same document. One usability
 * test decides the dimmed headers, the faded pictures and whether a glyph's button can light up.
 * The document is only read here; the buttons carry actions.
 */
#include "client/editor/panels/palette.hpp"

#include <algorithm>
#include <array>

#include "client/editor/hub/texts.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/panels/widgets.hpp"
#include "client/editor/view/brushes.hpp"
#include "client/editor/view/frame.hpp"
#include "client/menu/formatters.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::panels {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

// The eight trick groups come in the order of the built-in arenas after the
// gallery, so their names are the arenas'.
constexpr std::size_t kTrickGroups = 8;

constexpr std::size_t kActorLimit = 24;

// Themes 0 to 8 have sprite blocks of their own; a higher number gets the gallery's sprites
// instead of a sum past those blocks.
bool gallery(std::uint8_t theme) { return theme > 8; }
// The blocks lie 15 sprites apart and the three bases share that step: theme 2 has its floor at
// 3738, its wall at 3743 and its crate at 3745.
std::uint32_t floor_base(std::uint8_t t) { return gallery(t) ? 2 : 3708u + 15u * t; }
std::uint32_t wall_base(std::uint8_t t) { return gallery(t) ? 23 : 3713u + 15u * t; }
std::uint32_t crate_base(std::uint8_t t) { return gallery(t) ? 28 : 3715u + 15u * t; }
// Steps by 44 a theme and has no gallery case, so callers test gallery() first; theme 2 starts at
// 4651.
std::uint32_t track_base(std::uint8_t t) { return 4563u + 44u * t; }

eui::Node absolute_box(float x, float y, float w, float h) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(x);
    n.top = eui::px(y);
    n.width = eui::px(w);
    n.height = eui::px(h);
    return n;
}

// Stacks the floor and the optional second sprite in one box. The alpha multiplies the tints' own
// instead of replacing it, so a sprite already at 0.45 drawn at 0.3 ends at 0.135. The flips reach
// the floor alone.
void spawn_glyph_picture(engine::ChildSpawner& button, const PanelContext& c, char32_t glyph, float side,
                         float alpha) {
    const GlyphPicture p = glyph_picture(glyph, c.editor->doc->map.theme);
    eui::Node box;
    box.width = eui::px(side);
    box.height = eui::px(side);
    box.flex_shrink = 0;
    button.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
        Color floor = p.floor_tint;
        floor.a *= alpha;
        eui::ImageNode image = sprites::sprite_image_node(*c.assets, p.floor);
        image.color = floor;
        image.flip_x = p.flip_x;
        image.flip_y = p.flip_y;
        b.spawn(absolute_box(0, 0, side, side), image, eui::Pickable::ignore());
        if (p.over) {
            Color over = p.over_tint;
            over.a *= alpha;
            ui::spawn_picture(b, *c.assets, *p.over, side, side, over).insert(absolute_box(0, 0, side, side));
        }
    });
}

// A run holds positions, not glyphs, so the entries are read for the same map kind that
// palette_runs uses; another kind would put the wrong glyphs under the headers.
void spawn_glyph_list(engine::ChildSpawner& column, const PanelContext& c, float inner) {
    const EditorDoc& doc = *c.editor->doc;
    const float b = c.frame->button_size;
    const auto entries = view::glyph_palette_groups(doc.map.kind);
    const Color amber = srgb(1.0f, 0.831f, 0.298f);
    const Color dim = srgb(0.659f, 0.714f, 0.824f, 0.6f);
    for (const PaletteRun& run : palette_runs(doc)) {
        ui::TextLook look;
        look.size = ui::touch_or(5.5f, 7.0f);
        look.color = run.dimmed ? dim : amber;
        eui::Node head;
        head.margin.top = eui::px(run.first == 0 ? 0 : 3);
        head.flex_shrink = 0;
        column.spawn(head, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& h) {
            ui::spawn_text(h, std::string(palette_header(run.group, c.lang)), look);
        });
        eui::Node wrap;
        wrap.width = eui::px(inner);
        wrap.flex_direction = eui::FlexDirection::Row;
        wrap.flex_wrap = eui::FlexWrap::Wrap;
        wrap.row_gap = eui::px(2);
        wrap.column_gap = eui::px(2);
        wrap.flex_shrink = 0;
        column.spawn(wrap, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& w) {
            for (std::size_t i = run.first; i < run.first + run.count; ++i) {
                const char32_t glyph = entries[i].glyph;
                engine::EntityCommands button =
                    spawn_panel_sprite(w, *c.assets, b, b, palette_selected(doc, glyph), action::PickGlyph{glyph});
                button.with_children([&](engine::ChildSpawner& inside) {
                    // The picture is 6 smaller than its button but at least 8. An unusable glyph
                    // is faded, yet its button keeps its action.
                    spawn_glyph_picture(inside, c, glyph, std::max(b - 6, 8.0f), glyph_usable(doc, glyph) ? 1.0f : 0.3f);
                });
            }
        });
    }
}

// The loop index below is at once the kind's number in the action, the value compared with
// actor_kind and the way to the picture's key, so all of them must number the kinds alike. A map
// without a level counts 0 actors.
void spawn_enemy_picker(engine::ChildSpawner& column, const PanelContext& c, float inner) {
    const EditorDoc& doc = *c.editor->doc;
    const std::size_t actors = doc.map.level ? doc.map.level->atores.size() : 0;
    ui::TextLook counter;
    counter.size = ui::touch_or(5.5f, 7.0f);
    counter.color = enemy_counter_color(actors);
    ui::spawn_text(column, enemy_counter_text(doc, c.lang), counter);
    ui::TextLook heading;
    heading.size = ui::touch_or(6.0f, 7.5f);
    heading.color = srgb(0.925f, 0.949f, 0.988f);
    ui::spawn_text(column, enemy_display_name(c.lang, enemy_kind_key(doc.actor_kind)), heading);
    const float b = c.frame->button_size;
    eui::Node wrap;
    wrap.width = eui::px(inner);
    wrap.flex_direction = eui::FlexDirection::Row;
    wrap.flex_wrap = eui::FlexWrap::Wrap;
    wrap.row_gap = eui::px(2);
    wrap.column_gap = eui::px(2);
    wrap.flex_shrink = 0;
    column.spawn(wrap, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& w) {
        for (std::uint64_t i = 0; i < enemy_kind_count(); ++i) {
            ChallengeOp op{ChallengeOpKind::PickActorKind};
            op.index = i;
            engine::EntityCommands button = spawn_panel_sprite(w, *c.assets, b, b, i == doc.actor_kind, action::Challenge{op});
            // The kinds' pictures are drawn at one size, the button's less its rim.
            const float side = std::max(b - 6, 8.0f);
            button.with_children([&](engine::ChildSpawner& inside) {
                ui::spawn_picture(inside, *c.assets, enemy_sprite_index(enemy_kind_key(i)), side, side);
            });
        }
    });
}

}  // namespace

// Glyphs that belong to no trick pass at once. With tricks 1 and 4 in use, a glyph of 4 passes and
// one of 2 fails; with only 1 in use, both pass.
bool glyph_usable(const EditorDoc& doc, char32_t glyph) {
    const auto trick = trick_group(glyph);
    if (!trick || doc.tricks_in_use.size() < 2) return true;
    return std::find(doc.tricks_in_use.begin(), doc.tricks_in_use.end(), *trick) != doc.tricks_in_use.end();
}

// Folds the four directions of a family into one, so with the brush turned to "<" the ">" button
// still lights. Both sides of a comparison have to be folded.
char32_t canonical_glyph(char32_t g) {
    if (g == U'<' || g == U'>' || g == U'^' || g == U'v') return U'>';
    if (g == U'e' || g == U'n' || g == U's' || g == U'w') return U'n';
    return g;
}

// A brush that the map cannot take lights no button, even while it is still the document's brush.
bool palette_selected(const EditorDoc& doc, char32_t glyph) {
    return glyph_usable(doc, glyph) && canonical_glyph(glyph) == canonical_glyph(doc.brush);
}

// Starts a run whenever the group differs from the previous entry's, so entries must be adjacent
// to share a header. Groups 8, 8, 8, 0, 0 give one run from 0 with 3 entries and one from 3 with
// 2.
std::vector<PaletteRun> palette_runs(const EditorDoc& doc) {
    std::vector<PaletteRun> runs;
    const auto entries = view::glyph_palette_groups(doc.map.kind);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A new run starts dimmed and with a count of 0; the entry is counted just below, and one
        // usable glyph is enough to clear the dimming.
        if (runs.empty() || runs.back().group != entries[i].group) runs.push_back({entries[i].group, i, 0, true});
        ++runs.back().count;
        if (glyph_usable(doc, entries[i].glyph)) runs.back().dimmed = false;
    }
    return runs;
}

std::string_view palette_header(std::uint8_t group, Lang lang) {
    // Groups count from 0 and the trick values from 1, so group 0 takes the name of trick 1 and
    // group 7 that of trick 8.
    if (group < kTrickGroups) return menu::trick_name(lang, static_cast<core::Trick>(group + 1));
    switch (group) {
        case 9:
            return hub::editor_text(lang, hub::EditorText::PaletteSpawns);
        case 11:
            return hub::editor_text(lang, hub::EditorText::PaletteObjective);
        case 12:
            return hub::editor_text(lang, hub::EditorText::PaletteSpawnWell);
        default:
            return hub::editor_text(lang, hub::EditorText::PaletteBasics);
    }
}

// Starts from the theme's plain floor, slightly darkened; the glyph then adds a sprite on top,
// replaces the floor, or does both. A glyph without a case keeps the plain floor.
GlyphPicture glyph_picture(char32_t glyph, std::uint8_t theme) {
    GlyphPicture p;
    p.floor = floor_base(theme);
    p.floor_tint = srgb(0.93f, 0.93f, 0.93f);
    const auto over = [&](std::uint32_t sprite) { p.over = sprite; };
    // The glyphs that are floors of their own.
    const auto own_floor = [&](std::uint32_t sprite) {
        p.floor = sprite;
        p.floor_tint = srgb(1, 1, 1);
    };
    switch (glyph) {
        case U'#': over(wall_base(theme)); break;
        case U'.':
            over(crate_base(theme));
            p.over_tint = srgb(1, 1, 1, 0.45f);
            break;
        case U'b': over(crate_base(theme)); break;
        // The digits' character codes run from 49 to 52, which puts their sprites 68 apart: "1"
        // gives 68 * 49 - 3184 = 148 and "4" gives 352.
        case U'1': case U'2': case U'3': case U'4': over(68u * static_cast<std::uint32_t>(glyph) - 3184u); break;
        case U'o': over(2418); break;
        case U'/': over(2421); break;
        case U'\\': over(2422); break;
        case U'L': over(2425); break;
        case U'E': over(2427); break;
        case U'C': over(37); break;
        case U'D': over(2676); break;
        case U'G': over(89); break;
        case U'K': over(2663); break;
        case U'N': over(3676); break;
        case U'P': over(2786); break;
        case U'R': over(2761); break;
        case U'S': over(2671); break;
        case U'T': over(2774); break;
        case U'X': over(2664); break;
        case U'>': own_floor(2437); break;
        case U'<':
            own_floor(2437);
            p.flip_x = true;
            break;
        case U'v': own_floor(2441); break;
        case U'^':
            own_floor(2441);
            p.flip_y = true;
            break;
        case U'~': own_floor(2452); break;
        case U'A':
        case U'B':
            own_floor(2458);
            over(2434);
            if (glyph == U'B') p.over_tint = srgb(0.75f, 0.8f, 1.0f);
            break;
        // From here to the last vent the gallery has fixed sprites, while the other themes add an
        // offset to their track base: for theme 2, "=" is 4651 + 2 = 4653.
        case U'=': own_floor(gallery(theme) ? 2445 : track_base(theme) + 2); break;
        case U'@': own_floor(gallery(theme) ? 2451 : track_base(theme) + 26); break;
        case U'n': own_floor(gallery(theme) ? 2454 : track_base(theme) + 30); break;
        case U's': own_floor(gallery(theme) ? 2455 : track_base(theme) + 34); break;
        case U'w': own_floor(gallery(theme) ? 2456 : track_base(theme) + 38); break;
        case U'e': own_floor(gallery(theme) ? 2457 : track_base(theme) + 42); break;
        default: break;
    }
    return p;
}

std::string enemy_counter_text(const EditorDoc& doc, Lang lang) {
    const std::size_t actors = doc.map.level ? doc.map.level->atores.size() : 0;
    return std::string(hub::editor_text(lang, hub::EditorText::Enemies)) + " " + std::to_string(actors) +
           "/" + std::to_string(kActorLimit);
}

Color enemy_counter_color(std::size_t actors) {
    return actors <= kActorLimit ? srgb(1.0f, 0.831f, 0.298f) : srgb(1.0f, 0.4f, 0.35f);
}

void spawn_brush_palette(engine::ChildSpawner& root, const PanelContext& c, float scroll, bool drag_scroll) {
    const LayoutRect& r = c.frame->palette_rect;
    // The inset takes 3 from each side, so a rectangle 100 wide leaves 94; the minimum of 8 keeps
    // a tiny one from giving a zero or negative size.
    const float x0 = r.x0 + 3, y0 = r.y0 + 3, w = std::max(r.x1 - r.x0 - 6, 8.0f), h = std::max(r.y1 - r.y0 - 6, 8.0f);
    eui::Node scroller = absolute_box(x0, y0, w, h);
    scroller.overflow = eui::Overflow::scroll_y();
    scroller.overflow.x = eui::OverflowAxis::Visible;
    // A column, so the list keeps its own height and reaches past the box.
    scroller.flex_direction = eui::FlexDirection::Column;
    // Without drag scrolling the passed offset is dropped and the list starts at the top.
    engine::EntityCommands list = root.spawn(scroller, eui::ScrollPosition{0, drag_scroll ? scroll : 0.0f},
                                             eui::Pickable::ignore());
    if (drag_scroll) list.insert(touch::DragScroll{});
    list.with_children([&](engine::ChildSpawner& s) {
        eui::Node column;
        column.width = eui::px(w);
        column.flex_direction = eui::FlexDirection::Column;
        column.row_gap = eui::px(2);
        column.padding.bottom = eui::px(6);
        column.flex_shrink = 0;
        s.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
            if (on_actor_layer(*c.editor->doc))
                spawn_enemy_picker(k, c, w);
            else
                spawn_glyph_list(k, c, w);
        });
    });
}

}  // namespace kestrova::client::editor::panels
