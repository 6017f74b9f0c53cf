/*
 * Builds the page of the level held in PanelContext::level_page. build_level_detail_page spawns
 * nothing without that state, a loading or error box while its detail is null, and otherwise
 * gathers one MapData and hands it to the narrow or the wide layout. Both layouts put their
 * content in the same scroll area and share the title, stats, facts and action builders, differing
 * in the widths they pass. level_page_signature folds the same state into one number, so two
 * states can be compared without building anything.
 */
#include "client/editor/hub/detail_page.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/fnv.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/page_rects.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/level_facts.hpp"
#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/level_stats.hpp"
#include "client/editor/hub/panel_widgets.hpp"
#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/glyph_names.hpp"
#include "client/map_thumb.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/style.hpp"
#include "core/maps/registry.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kPagePanel = srgb(22 / 255.0f, 30 / 255.0f, 48 / 255.0f);
const Color kPageSecondary = srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f);
const Color kPagePale = srgb(236 / 255.0f, 242 / 255.0f, 252 / 255.0f);
const Color kPageError = srgb(1.0f, 128 / 255.0f, 102 / 255.0f);

const Names kPageLoading{"Carregando...", "Loading...", "Cargando..."};
const Names kPageMap{"Mapa", "Map", "Mapa"};
const Names kPageBrNote{"Mapa da comunidade; as vagas são as dele.", "Community map; the slots are the map's.",
                    "Mapa de la comunidad; las plazas son las del mapa."};
const Names kPageLookCloser{"Ver de perto", "Look closer", "Ver de cerca"};

constexpr std::uint8_t kPageViewInEditor = 24;
constexpr std::uint8_t kPageLookCloserIcon = 43;

// The rectangle shared by the loading box and the scroll area, placed absolutely from the layout's
// numbers. The height is held at 1 or more, so a body_bottom at or above tab_top can't give a
// negative size.
eui::Node page_node(const HubLayout& l) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(l.left);
    n.top = eui::px(l.tab_top);
    n.width = eui::px(l.content_width);
    n.height = eui::px(std::max(l.body_bottom - l.tab_top, 1.0f));
    return n;
}

// The same area as page_node, but as four edges instead of a corner and a size: the third value is
// left plus width, not the width. The height isn't clamped here.
PanelRect page_rect(const HubLayout& l) { return {l.left, l.tab_top, l.left + l.content_width, l.body_bottom}; }

// Reached only while there is no detail. An error takes the place of the loading text, wrapped to
// the content width less 20, which is the padding of 10 on both sides.
void page_loading_box(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l,
                 const LevelPageState& state) {
    spawn_hub_panel_backdrop(root, page_rect(l));
    eui::Node box = page_node(l);
    box.padding = eui::UiRect::all(eui::px(10));
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    root.spawn(box, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
        if (state.error)
            spawn_hub_text_owned(b, *state.error, 7, kPageError, l.content_width - 20, 4);
        else
            spawn_hub_label(b, pick(kPageLoading, c.lang), 7, kPageSecondary);
    });
}

// What the page shows of the level's map.
struct MapData {
    std::optional<hub_art::MapPreview> preview;
    // 255 stands for "no preview", and is passed on to theme_tint and the preview box like any
    // other theme.
    std::uint8_t theme = 255;
    Color accent;
    PreviewPicture picture;
    std::vector<map_thumb::LegendEntry> legend;
    bool royale = false;
    // Set when the card carries a map body, even if no map could be built from it. The look-closer
    // button goes by this flag and not by the picture or the legend.
    bool body = false;
};

// Gathers what both layouts need from the card. Each source may be missing: without c.thumbs there
// is neither preview nor map, so the theme stays 255, the legend stays empty and the picture keeps
// its default kind.
MapData page_map_data(const panels::PanelContext& c, const protocol::LevelDetail& detail) {
    MapData m;
    const protocol::LevelCard& card = detail.card;
    m.body = card.corpo.has_value();
    m.royale = card.tipo == "br";
    const core::MapDef* map = nullptr;
    if (c.thumbs) {
        m.preview = hub_art::card_map_preview(*c.thumbs, card);
        if (card.corpo) {
            // A preview made from the body replaces the card's own, but only when it succeeds; a
            // body that yields none leaves the card's preview in place.
            if (auto from_body = hub_art::preview_from_body(*c.thumbs, *card.corpo)) m.preview = from_body;
            map = hub_art::map_from_body(*c.thumbs, *card.corpo);
        }
    }
    m.theme = m.preview ? m.preview->theme : std::uint8_t{255};
    m.accent = theme_tint(m.theme);
    m.picture.small = m.preview;
    // The full picture needs both a built map and c.pictures. With either missing the small
    // preview is used, and with no preview the kind is left alone. The small preview is stored
    // above in every case, so it is there beside the full picture too.
    if (map && c.pictures) {
        m.picture.kind = PreviewPicture::MapPicture;
        m.picture.image = hub_art::registered_map_preview(*c.pictures, c.lighting, *map);
        m.picture.overview = m.royale && m.preview.has_value();
    } else if (m.preview) {
        m.picture.kind = PreviewPicture::Thumbnail;
    }
    // Depends on the map alone, so the legend is filled even when c.pictures is null and the box
    // shows only a thumbnail.
    if (map) m.legend = map_thumb::map_legend(core::map_choice::Custom{map->id});
    return m;
}

// The legend's icon at the sprite's own size on the UI's scale of its page.
std::pair<float, float> legend_icon_size(const assets::GameAssets& assets, sprites::SpriteId id) {
    // Both checks fall back to 16 by 16. This one must come before resolve_sprite, and the one on
    // the index before rects is read, since each guards the lookup after it.
    if (id > sprites::LAST_SPRITE_ID) return {16, 16};
    const sprites::SpriteEntry entry = sprites::resolve_sprite(id);
    const auto rects = assets::page_rects(entry.page);
    if (entry.index >= rects.size()) return {16, 16};
    // A quarter of the sprite's pixels, times the page's ui_scale where that applies. A 64 by 80
    // rectangle with ui_scale 1 gives 16 by 20, just filling the icon box of a legend row. The
    // size test on assets.pages keeps the read in bounds.
    float scale = 0.25f;
    if (entry.page <= 36 && entry.page < assets.pages.size()) scale = 0.25f * assets.pages[entry.page].ui_scale;
    return {static_cast<float>(rects[entry.index].w) * scale, static_cast<float>(rects[entry.index].h) * scale};
}

// The legend list on top and the look-closer button at the foot. The height of 126 equals that of
// the preview box beside it in the wide layout, so SpaceBetween lines the button up with the
// picture's lower edge.
void page_legend_column(engine::ChildSpawner& parent, const panels::PanelContext& c, const HubLayout& l,
                   const MapData& m, float width) {
    eui::Node column;
    column.width = eui::px(width);
    column.height = eui::px(126);
    column.flex_direction = eui::FlexDirection::Column;
    column.justify_content = eui::JustifyContent::SpaceBetween;
    column.flex_shrink = 0;
    parent.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
        eui::Node list;
        list.width = eui::px(width);
        list.flex_direction = eui::FlexDirection::Column;
        list.row_gap = eui::px(3);
        list.overflow = eui::Overflow::clip();
        // The list may shrink and clips what doesn't fit, so long names lose their last rows
        // instead of pushing the button out of the column.
        list.flex_shrink = 1;
        k.spawn(list, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& rows) {
            if (m.royale) spawn_hub_text_owned(rows, pick(kPageBrNote, c.lang), 5.5f, kPageSecondary, width, 4);
            const std::size_t shown = std::min(m.legend.size(), kLegendRows);
            for (std::size_t i = 0; i < shown; ++i) {
                const map_thumb::LegendEntry& entry = m.legend[i];
                eui::Node row;
                row.flex_direction = eui::FlexDirection::Row;
                row.align_items = eui::AlignItems::Center;
                row.column_gap = eui::px(4);
                row.flex_shrink = 0;
                rows.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                    // A fixed box keeps the names aligned whatever the sprite's size. Sprites
                    // stand on its lower edge, so one taller than 20 is cut at the top.
                    eui::Node icon;
                    icon.width = eui::px(16);
                    icon.height = eui::px(20);
                    icon.flex_shrink = 0;
                    icon.overflow = eui::Overflow::clip();
                    icon.align_items = eui::AlignItems::End;
                    icon.justify_content = eui::JustifyContent::Center;
                    r.spawn(icon, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
                        const auto [w, h] = legend_icon_size(*c.assets, entry.sprite);
                        eui::Node image;
                        image.width = eui::px(w);
                        image.height = eui::px(h);
                        image.flex_shrink = 0;
                        b.spawn(image, sprites::sprite_image_node(*c.assets, entry.sprite), eui::Pickable::ignore());
                    });
                    // The icon's 16 and the gap of 4 take 20 of the width; taking off 24 leaves 4
                    // spare. The floor of 1 keeps the text width positive in a very narrow column.
                    spawn_hub_text_owned(r, legend_entry_name(c.lang, entry.label), 6, kPagePale,
                                         std::max(width - 24, 1.0f), 4);
                });
            }
        });
        // Without a body the button is still spawned, but with an empty action.
        std::optional<EditorAction> look;
        if (m.body) look = action::Community{CommunityCommand{kPageViewInEditor, 0, 0, 0}};
        spawn_icon_button(k, *c.assets, *c.icons, width, l.row_height, kPageLookCloserIcon, pick(kPageLookCloser, c.lang), 0,
                          look, kPagePale);
    });
}

// The scroll area over the page, at the hub's drag offset.
template <typename F>
void page_scroll_area(engine::ChildSpawner& root, const HubLayout& l, float scroll, F&& fill) {
    eui::Node area = page_node(l);
    area.flex_direction = eui::FlexDirection::Column;
    area.overflow = eui::Overflow::scroll_y();
    // Must follow the line above, which assigns both axes at once and would overwrite it.
    area.overflow.x = eui::OverflowAxis::Visible;
    // The offset comes from the caller because the nodes are new on each build; without it a
    // rebuild would throw the reader back to the top.
    root.spawn(area, eui::ScrollPosition{0, scroll}, touch::DragScroll{}, eui::Pickable::ignore())
        .with_children(std::forward<F>(fill));
}

// One column, with neither the legend nor the look-closer button. The backdrop is spawned on the
// root, outside the scroll area, so it stays put while the content moves over it.
void page_narrow_page(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l, float scroll,
                 const protocol::LevelDetail& detail, const MapData& m) {
    spawn_hub_panel_backdrop(root, page_rect(l), m.accent);
    page_scroll_area(root, l, scroll, [&](engine::ChildSpawner& s) {
        // The column's padding of 5 on both sides. The preview is capped at 152: a content width
        // of 150 gives a box of 140, and one of 200 gives 152 instead of 190.
        const float w = l.content_width - 10;
        eui::Node column;
        column.width = eui::px(l.content_width);
        column.padding = eui::UiRect::all(eui::px(5));
        column.flex_direction = eui::FlexDirection::Column;
        column.row_gap = eui::px(4);
        column.align_items = eui::AlignItems::Center;
        column.flex_shrink = 0;
        s.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
            build_level_title_block(k, c.lang, detail, w);
            spawn_preview_box(k, std::min(w, 152.0f), 126, m.theme, m.picture);
            spawn_level_detail_stats(k, c, true, detail, w);
            build_level_fact_table(k, c, l.row_height, detail, w);
            build_level_detail_actions(k, c, l.row_height, detail, w);
        });
    });
}

// Two panels side by side in one scroll area, so they scroll together. There is no shared
// backdrop: each column paints its own background, and only the left one gets a border colour in
// the map's accent.
void page_wide_page(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l, float scroll,
               const protocol::LevelDetail& detail, const MapData& m) {
    const DetailColumns cols = detail_columns(l.content_width);
    page_scroll_area(root, l, scroll, [&](engine::ChildSpawner& s) {
        eui::Node row;
        row.width = eui::px(l.content_width);
        // Makes the row at least as tall as the body. With Stretch, both panels then reach the
        // same foot even when their content is short, which gives the spacer in the right column
        // room to grow.
        row.min_height = eui::px(l.body_bottom - l.tab_top);
        row.flex_direction = eui::FlexDirection::Row;
        // This gap is the 6 that detail_columns takes off the right column; change both together.
        row.column_gap = eui::px(6);
        row.align_items = eui::AlignItems::Stretch;
        row.flex_shrink = 0;
        s.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
            eui::Node left;
            left.width = eui::px(cols.left);
            // Padding 5 and border 1 on both sides make the 12 between left and left_inner. In the
            // right column 6 and 1 make the 14 behind right_inner.
            left.padding = eui::UiRect::all(eui::px(5));
            left.border = eui::UiRect::all(eui::px(1));
            left.flex_direction = eui::FlexDirection::Column;
            left.row_gap = eui::px(4);
            left.flex_shrink = 0;
            r.spawn(left, eui::BorderColor{ui::with_alpha(m.accent, 0.35f)}, eui::BackgroundColor{kPagePanel},
                    eui::Pickable::ignore())
                .with_children([&](engine::ChildSpawner& k) {
                    ui::spawn_labeled_row(k, nullptr, 0, pick(kPageMap, c.lang), cols.left_inner);
                    eui::Node map_row;
                    map_row.flex_direction = eui::FlexDirection::Row;
                    map_row.align_items = eui::AlignItems::Center;
                    map_row.column_gap = eui::px(4);
                    map_row.flex_shrink = 0;
                    k.spawn(map_row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& mr) {
                        // The picture's 142, the gap of 4 and the legend's left - 162 add up to
                        // left - 16, which is 4 less than left_inner.
                        spawn_preview_box(mr, 142, 126, m.theme, m.picture);
                        page_legend_column(mr, c, l, m, cols.legend);
                    });
                    build_level_fact_table(k, c, l.row_height, detail, cols.left_inner);
                });
            eui::Node right;
            right.width = eui::px(cols.right);
            right.padding = eui::UiRect::all(eui::px(6));
            right.border = eui::UiRect::all(eui::px(1));
            right.flex_direction = eui::FlexDirection::Column;
            right.row_gap = eui::px(4);
            right.flex_shrink = 0;
            r.spawn(right, eui::BackgroundColor{kPagePanel}, eui::Pickable::ignore())
                .with_children([&](engine::ChildSpawner& k) {
                    build_level_title_block(k, c.lang, detail, cols.right_inner);
                    spawn_level_detail_stats(k, c, false, detail, cols.right_inner);
                    // Takes up the free height so the actions sit at the foot of the panel. When
                    // the content fills the panel it shrinks to 2, and the row gaps still part the
                    // blocks.
                    eui::Node spacer;
                    spacer.flex_grow = 1;
                    spacer.min_height = eui::px(2);
                    k.spawn(spacer, eui::Pickable::ignore());
                    build_level_detail_actions(k, c, l.row_height, detail, cols.right_inner);
                });
        });
    });
}

}  // namespace

// Hashes the fields in a fixed order, so the same state gives the same number. Only LevelPageState
// goes in: a change of language, layout or scroll offset doesn't show here. A new field that
// alters the page must be added, or two differing states will share a signature.
std::uint64_t level_page_signature(const LevelPageState& state) {
    base::Fnv1a64 h;
    h.text(state.code);
    // Presence is hashed apart from the text, because value_or("") alone would make a missing
    // error equal to an empty one.
    h.present(state.error.has_value());
    h.text(state.error.value_or(""));
    h.present(state.notice.has_value());
    h.text(state.notice.value_or(""));
    h.u8(state.offline);
    h.u8(state.signed_in);
    h.u8(state.room_host);
    h.u8(state.panel);
    h.u8(state.rate_prompt);
    h.u64(state.rate_signature);
    h.present(state.detail != nullptr);
    if (!state.detail) return h.value;
    const protocol::LevelDetail& d = *state.detail;
    const protocol::LevelCard& card = d.card;
    for (const std::string* text : {&card.codigo, &card.nome, &card.autor, &card.tipo, &d.descricao, &d.estado})
        h.text(*text);
    for (const std::int32_t n : {card.vagas, card.estrelas_soma, card.estrelas_n, card.jogadores, card.partidas,
                                 card.vitorias, card.dificuldade.value_or(-1)})
        h.u32(static_cast<std::uint32_t>(n));
    h.u64(static_cast<std::uint64_t>(card.publicado));
    h.u64(static_cast<std::uint64_t>(card.atualizado));
    // A missing difficulty was hashed above as -1; this flag keeps it distinct from a stored -1.
    h.u8(card.dificuldade.has_value());
    for (const bool flag : {card.dificuldade_do_criador, card.simetrico, card.destaque, d.ja_joguei, d.sou_autor})
        h.u8(flag);
    for (const std::string& m : card.modos) h.text(m);
    // The zero marks the end of the list. Without it, a word moved from the end of modos to the
    // start of etiquetas would leave the hash unchanged.
    h.u8(0);
    for (const std::string& t : card.etiquetas) h.text(t);
    h.u8(0);
    h.present(card.corpo.has_value());
    h.text(card.corpo.value_or(""));
    h.present(card.preview.has_value());
    h.text(card.preview.value_or(""));
    h.present(d.baseado_em.has_value());
    if (d.baseado_em) {
        h.text(d.baseado_em->codigo);
        h.text(d.baseado_em->nome);
    }
    return h.value;
}

// The left column takes 52% of the width, rounded down and capped at 290; the right one gets the
// rest. A width of 480 gives left 249, legend 87, right 225, and inner widths 237 and 211. At 600
// the cap applies: 290, 128, 304, 278 and 290. Nothing is clamped from below, and legend is above
// zero only from a width of about 314.
DetailColumns detail_columns(float content_width) {
    DetailColumns d;
    d.left = std::floor(std::min(0.52f * content_width, 290.0f));
    d.legend = d.left - 162;
    d.right = content_width - d.left - 6;
    d.left_inner = d.left - 12;
    d.right_inner = d.right - 14;
    return d;
}

std::string legend_entry_name(Lang lang, const map_thumb::LegendLabel& label) {
    if (label.kind != map_thumb::LegendKind::Glyph) return std::string(map_thumb::legend_label_text(lang, label));
    std::string name(glyph_name(static_cast<std::uint8_t>(lang), static_cast<char32_t>(label.glyph)));
    // A name without a space stays whole: find then returns npos, and substr takes everything.
    if (label.glyph == 'A' || label.glyph == '/') name = name.substr(0, name.find(' '));
    return name;
}

void build_level_detail_page(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l,
                             float scroll) {
    if (!c.level_page) return;
    const LevelPageState& state = *c.level_page;
    if (!state.detail) {
        page_loading_box(root, c, l, state);
        return;
    }
    // Must come after the detail check, since it reads the card through the pointer.
    const MapData m = page_map_data(c, *state.detail);
    if (l.narrow)
        page_narrow_page(root, c, l, scroll, *state.detail, m);
    else
        page_wide_page(root, c, l, scroll, *state.detail, m);
}

}  // namespace kestrova::client::editor::hub
