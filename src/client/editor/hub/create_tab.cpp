/*
 * Builds the hub's form for a new map: a card for each map type, and below them a panel with the
 * starts and sizes of the chosen type, the extras of some starts, and the create button. The
 * choices live in Editor; the tab only reads them, and each press hands out an action that changes
 * them. The pictures follow one path: card_map_text makes or recalls a map as text, card_map turns
 * that text into something to show, and the preview widgets draw it. Only the texts are kept
 * between builds, in the thumbs' create_maps. The sizes of cards, panel and settings are tied
 * together by plain sums, so a changed gap or padding has to be carried through them.
 */
#include "client/editor/hub/create_tab.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/fnv.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/panel_widgets.hpp"
#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/menu/formatters.hpp"
#include "client/text_lookup.hpp"
#include "client/editor/nav_button.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/registry.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kTabSecondary = srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f);
const Color kSectionGold = srgb(1.0f, 212 / 255.0f, 76 / 255.0f);
const Color kCardTitle = srgb(236 / 255.0f, 242 / 255.0f, 252 / 255.0f);

struct Size {
    int w, h;
};
// What one map type offers. The arrays are as long as the richest type needs, and the counts say
// how many entries are real. The rest are zero-filled, and a zero start reads as Empty, so loops
// must stop at the count and not at the array's size.
struct TypeRow {
    core::MapKind kind;
    CommunityText description;
    std::array<NewGenerator, 3> starts;
    std::size_t start_count;
    std::array<Size, 4> sizes;
    std::size_t size_count;
};
// The rows must stand in the order of the MapKind values, since the settings panel picks its row
// by the number of the chosen type. The position of a size matters too: it is what SetSizeIndex
// carries and what new_size_index is compared with, so reordering sizes changes what a kept index
// means.
const std::array<TypeRow, 3> kTypes{{
    {core::MapKind::Arena,
     CommunityText::ArenaInfo,
     {NewGenerator::Empty, NewGenerator::PillarGrid, NewGenerator::CopyOfficial},
     3,
     {{{15, 13}}},
     1},
    {core::MapKind::Desafio,
     CommunityText::ChallengeInfo,
     {NewGenerator::Empty, NewGenerator::PillarGrid},
     2,
     {{{15, 13}, {21, 13}}},
     2},
    {core::MapKind::Br,
     CommunityText::BattleRoyaleInfo,
     {NewGenerator::GenerateBase, NewGenerator::Empty, NewGenerator::PillarGrid},
     3,
     {{{31, 31}, {45, 45}, {55, 55}, {63, 63}}},
     4},
}};

EditorText start_text(NewGenerator g) {
    switch (g) {
        case NewGenerator::Empty:
            return EditorText::StartEmpty;
        case NewGenerator::PillarGrid:
            return EditorText::StartPillars;
        case NewGenerator::CopyOfficial:
            return EditorText::StartOfficialCopy;
        default:
            return EditorText::GenerateBase;
    }
}

// One colour for each official map, as 0..255 parts that are divided by 255 where they are used.
// The position is also the Trick whose name the chip shows and the number SetOfficialMap sends, so
// the three must stay in step.
constexpr std::array<std::array<int, 3>, 9> kOfficialColours{{{150, 144, 170}, {154, 143, 166}, {151, 139, 195},
                                                              {143, 148, 168}, {155, 145, 149}, {153, 145, 155},
                                                              {137, 147, 190}, {172, 126, 205}, {125, 156, 173}}};

// Rows and columns made here do not shrink, so a tight parent overflows or clips instead of
// squeezing the chips. A caller that wants shrinking has to set it again, as the portrait picture
// does.
eui::Node row_node(float gap_x, float gap_y, bool wrap) {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Row;
    n.column_gap = eui::px(gap_x);
    n.row_gap = eui::px(gap_y);
    if (wrap) n.flex_wrap = eui::FlexWrap::Wrap;
    n.align_items = eui::AlignItems::Center;
    n.flex_shrink = 0;
    return n;
}

eui::Node column_node(float gap) {
    eui::Node n;
    n.flex_direction = eui::FlexDirection::Column;
    n.row_gap = eui::px(gap);
    n.flex_shrink = 0;
    return n;
}

// A card's map as text, kept by the choices that make it: an unchanged
// choice builds no map.
const std::string& card_map_text(const panels::PanelContext& c, core::MapKind kind, bool chosen,
                                 std::string& scratch) {
    // When chosen is true, kind must be the editor's new_type: the map is then generated from the
    // editor alone, and kind only goes into the key.
    const Editor& e = *c.editor;
    base::Fnv1a64 hash;
    const auto add = [&](std::uint64_t v) { hash.u64(v); };
    add(static_cast<std::uint64_t>(kind));
    add(chosen);
    // Only a chosen card depends on the user's settings. The others hash just their kind and a 0,
    // so each example is made once and found again whatever is pressed.
    if (chosen) {
        add(static_cast<std::uint64_t>(e.new_generator));
        add(e.new_size_index);
        // The official map and the seed count only under the start that uses them. A new seed thus
        // leaves the kept text of the other starts valid. Any further setting that
        // generate_hub_map comes to read must be added to the key, or an old map would be shown
        // for it.
        if (e.new_generator == NewGenerator::CopyOfficial) add(e.new_official_map);
        if (e.new_generator == NewGenerator::GenerateBase) add(e.base_seed);
    }
    const auto make = [&] {
        core::CustomMap map;
        if (chosen) {
            map = generate_hub_map(e);
        } else if (kind == core::MapKind::Arena) {
            map = core::sample_custom_map(core::Trick::Britagem);
        } else if (kind == core::MapKind::Desafio) {
            // The examples use fixed arguments and read nothing from the editor, which is what
            // lets their key leave the settings out.
            map = core::classic_layout(core::MapKind::Desafio, 21, 13);
            map.theme = 6;
        } else {
            map = core::br_world_layout(31, 7);
        }
        // A map that cannot be written becomes an empty text, and that is kept like any other, so
        // the attempt is not repeated at each build.
        auto text = core::write_custom_map(map);
        return text ? std::move(text).value() : std::string();
    };
    // With nowhere to keep the text, the caller's scratch string holds it, so the returned
    // reference lives as long as that string. Here the map is made anew at each call.
    if (!c.thumbs) return scratch = make();
    auto& kept = c.thumbs->create_maps;
    const std::uint64_t key = hash.value;
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    // Each new seed is a new map; the few last ones are enough to come back to.
    if (kept.size() >= 64) kept.clear();
    // The key is known to be absent, so the map is built exactly once here. Clearing comes before
    // the insertion, so the text returned now survives it. A later call may clear the store, so a
    // caller must be done with the reference before asking for another card.
    return kept.emplace(key, make()).first->second;
}

// What a card has to draw. The theme stays 255 when the text gave no thumbnail to take it from.
struct CardMap {
    PreviewPicture picture;
    std::optional<hub_art::MapPreview> thumbnail;
    std::uint8_t theme = 255;
};

// A map that reads shows its lit picture (a battle-royale world with its
// overview in the corner); one that does not, its glyphs; else nothing.
CardMap card_map(const panels::PanelContext& c, core::MapKind kind, bool chosen) {
    // Without thumbs the result is empty, with no picture and no thumbnail.
    CardMap out;
    if (!c.thumbs) return out;
    // Has to outlive the text reference, which may point at it.
    std::string scratch;
    const std::string& text = card_map_text(c, kind, chosen, scratch);
    out.thumbnail = hub_art::preview_from_body(*c.thumbs, text);
    if (out.thumbnail) out.theme = out.thumbnail->theme;
    const core::MapDef* def = hub_art::map_from_body(*c.thumbs, text);
    // The lit picture needs both a readable map and the picture store. If either is missing, the
    // thumbnail is used when there is one.
    if (def && c.pictures) {
        out.picture.kind = PreviewPicture::MapPicture;
        out.picture.image = hub_art::registered_map_preview(*c.pictures, c.lighting, *def);
        out.picture.small = out.thumbnail;
        out.picture.overview = kind == core::MapKind::Br;
    } else if (out.thumbnail) {
        out.picture.kind = PreviewPicture::Thumbnail;
        out.picture.small = out.thumbnail;
    }
    return out;
}

}  // namespace

void build_create_tab(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    const Editor& e = *c.editor;
    // The 12 is the two gaps of 6 between three cards: a content width of 460 gives floor(448 / 3)
    // = 149 for each. Rounding down keeps the row from growing wider than the content.
    const float card_w = l.narrow ? l.content_width : std::floor((l.content_width - 12) / 3);
    // In portrait, 186 is three cards of 58 and two gaps of 6. Otherwise the cards take what the
    // panel below can spare, up to 164: with a body 200 high and fields of 16, the panel is
    // promised 62 and the gap 5, which leaves 133.
    const float row_h =
        l.narrow ? 186.0f : std::min(l.body_bottom - l.body_top - (2 * l.field_height + 30) - 5, 164.0f);
    const float card_h = l.narrow ? 58.0f : row_h;

    eui::Node cards = l.narrow ? column_node(6) : row_node(6, 6, false);
    cards.align_items = eui::AlignItems::Start;
    cards.position_type = eui::PositionType::Absolute;
    cards.left = eui::px(l.left);
    cards.top = eui::px(l.body_top);
    cards.width = eui::px(l.content_width);
    root.spawn(cards, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& row) {
        for (const TypeRow& t : kTypes) {
            const bool on = t.kind == e.new_type;
            const auto type = static_cast<std::uint8_t>(t.kind);
            eui::Node card;
            card.width = eui::px(card_w);
            card.height = eui::px(card_h);
            card.padding = eui::UiRect::all(eui::px(4));
            card.row_gap = eui::px(2);
            card.column_gap = eui::px(6);
            card.align_items = eui::AlignItems::Center;
            card.flex_direction = l.narrow ? eui::FlexDirection::Row : eui::FlexDirection::Column;
            card.flex_shrink = 0;
            ui::spawn_glow_card(row, *c.assets, card, on, action::SetNewType{t.kind})
                .with_children([&](engine::ChildSpawner& k) {
                    // The chosen card shows the map the present settings would create, the others
                    // a fixed example, which the caption below says.
                    const CardMap map = card_map(c, t.kind, on);
                    if (l.narrow) {
                        spawn_tinted_card(k, 66, card_h - 8, map.thumbnail, on);
                    } else {
                        Caption caption;
                        if (!on) caption = {std::string(community_text(c.lang, CommunityText::Example)), kTabSecondary};
                        // The 8 is the card's padding and the 40 or 30 is kept for the name and
                        // description, with more on touch. A card of 164 leaves 116 on touch and
                        // 126 otherwise, which is also the cap.
                        spawn_preview_box(
                            k, card_w - 8, std::min(card_h - 8 - (l.touch_layout ? 40.0f : 30.0f), 126.0f),
                            map.theme, map.picture, caption);
                    }
                    eui::Node texts = column_node(1);
                    texts.flex_grow = 1;
                    texts.align_items = l.narrow ? eui::AlignItems::Start : eui::AlignItems::Center;
                    k.spawn(texts, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& x) {
                        // The type's number is used as an offset from the Arena text, so the names
                        // of the types must follow it in MapKind order.
                        spawn_hub_label(x, editor_text(c.lang, editor_text_after(EditorText::Arena, type)), 8,
                                        on ? map_type_color(type) : kCardTitle);
                        ui::TextLook look{hub_text_size(5.5f), kTabSecondary};
                        look.wrap = true;
                        look.justify = l.narrow ? engine::text::Justify::Left : engine::text::Justify::Center;
                        eui::Node wrap;
                        // In portrait the text stands beside the thumbnail: 80 is the padding of
                        // 8, the thumbnail's 66 and the gap of 6.
                        wrap.width = eui::px(l.narrow ? card_w - 80 : card_w - 8);
                        ui::spawn_text(x, std::string(community_text(c.lang, t.description)), look, wrap);
                    });
                });
        }
    });

    // The clamp to 2 keeps the lookup inside the three rows for any larger value.
    const TypeRow& t = kTypes[std::min<std::size_t>(static_cast<std::size_t>(e.new_type), 2)];
    const Color accent = map_type_color(static_cast<std::uint8_t>(t.kind));
    // The panel starts 5 below the cards but never past the body's end, so its height cannot be
    // negative in a short window.
    const float y0 = std::min(l.body_top + row_h + 5, l.body_bottom);
    eui::Node panel;
    panel.position_type = eui::PositionType::Absolute;
    panel.left = eui::px(l.left);
    panel.top = eui::px(y0);
    panel.width = eui::px(l.content_width);
    panel.height = eui::px(l.body_bottom - y0);
    // Spawned before the contents, which cover the same rectangle, so that they are drawn over it.
    spawn_hub_panel_backdrop(root, {l.left, y0, l.left + l.content_width, l.body_bottom});
    eui::Node inside = panel;
    inside.padding = eui::UiRect::all(eui::px(5));
    inside.flex_direction = l.narrow ? eui::FlexDirection::Column : eui::FlexDirection::Row;
    inside.column_gap = eui::px(8);
    inside.row_gap = eui::px(4);
    const float w = l.content_width - 10;
    root.spawn(inside, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& in) {
        eui::Node settings = column_node(3);
        // The 118 is the button column's 110 and the gap of 8. The hint's width further down
        // repeats this sum and must change with it.
        settings.width = eui::px(l.narrow ? w : w - 118);
        in.spawn(settings, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& s) {
            s.spawn(row_node(12, 3, true), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& groups) {
                groups.spawn(column_node(2), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& g) {
                    spawn_hub_label(g, editor_text(c.lang, EditorText::Start), 6, kSectionGold);
                    g.spawn(row_node(3, 3, false), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                        for (std::size_t i = 0; i < t.start_count; ++i) {
                            const NewGenerator start = t.starts[i];
                            ui::spawn_filter_chip(r, *c.assets,
                                                  {editor_text(c.lang, start_text(start)), action::SetGenerator{start},
                                                   6, l.field_height, start == e.new_generator, false},
                                                  accent);
                        }
                    });
                });
                groups.spawn(column_node(2), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& g) {
                    spawn_hub_label(g, editor_text(c.lang, EditorText::Size), 6, kSectionGold);
                    g.spawn(row_node(3, 3, false), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                        for (std::size_t i = 0; i < t.size_count; ++i) {
                            const std::string label =
                                std::to_string(t.sizes[i].w) + "×" + std::to_string(t.sizes[i].h);
                            std::optional<EditorAction> act;
                            // A type with a single size gets a chip without an action, so Arena's
                            // 15×13 only informs.
                            if (t.size_count > 1) act = action::SetSizeIndex{i};
                            ui::spawn_filter_chip(r, *c.assets,
                                                  {label, act, 6, l.field_height, i == e.new_size_index, false}, accent);
                        }
                    });
                });
            });
            if (e.new_generator == NewGenerator::CopyOfficial) {
                s.spawn(row_node(3, 3, true), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                    for (std::uint8_t i = 0; i < kOfficialColours.size(); ++i) {
                        const auto& rgb = kOfficialColours[i];
                        ui::spawn_filter_chip(r, *c.assets,
                                              {std::string(menu::trick_name(c.lang, static_cast<core::Trick>(i))), action::SetOfficialMap{i}, 6, l.field_height,
                                               i == e.new_official_map, false},
                                              srgb(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f));
                    }
                });
            }
            if (e.new_generator == NewGenerator::GenerateBase) {
                s.spawn(row_node(5, 3, false), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                    ui::spawn_labeled_nav_button(
                        r, *c.assets,
                        {editor_text(c.lang, EditorText::AnotherSeed), action::RerollSeed{}, 6.5f, l.field_height, false,
                         false});
                    ui::TextLook look{hub_text_size(5.5f), kTabSecondary};
                    look.wrap = true;
                    eui::Node wrap;
                    // Takes 60 off the settings' width for the seed button and the gap beside it:
                    // a wide panel with w = 450 leaves 332, and so 272 for the hint.
                    wrap.width = eui::px((l.narrow ? w : w - 118) - 60);
                    ui::spawn_text(r, std::string(editor_text(c.lang, EditorText::GeneratorHint)), look, wrap);
                });
            }
        });
        // Portrait cards have room only for a small thumbnail, so the large picture goes here. It
        // has the same key as the chosen card's map, so with thumbs at hand its text is found and
        // not generated again.
        if (l.narrow) {
            eui::Node centre = row_node(0, 0, false);
            centre.width = eui::px(w);
            centre.justify_content = eui::JustifyContent::Center;
            centre.margin = eui::UiRect{eui::px(0), eui::px(0), eui::px(4), eui::px(0)};
            // With large text the settings leave less room than the box asks:
            // the picture is cut rather than the create button pushed out.
            centre.flex_shrink = 1;
            // Without this, the automatic minimum height of a flex item would be that of its
            // content, and the shrink set above could not take effect.
            centre.min_height = eui::px(0);
            centre.overflow = eui::Overflow::clip();
            // Replaces the centring from row_node, so a picture that is too tall loses its lower
            // part and not both ends.
            centre.align_items = eui::AlignItems::Start;
            in.spawn(centre, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                const CardMap map = card_map(c, e.new_type, true);
                spawn_preview_box(r, 142, 126, map.theme, map.picture);
            });
        }
        eui::Node buttons = column_node(0);
        buttons.width = eui::px(l.narrow ? w : 110.0f);
        buttons.flex_grow = l.narrow ? 0.0f : 0.0f;
        buttons.justify_content = eui::JustifyContent::End;
        buttons.align_items = eui::AlignItems::End;
        buttons.height = eui::percent(l.narrow ? 0.0f : 100.0f);
        // In portrait the column is as tall as its button. In the wide layout it fills the panel's
        // height, and the End alignment puts the button in the lower right corner.
        if (l.narrow) buttons.height = eui::Val::automatic();
        in.spawn(buttons, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
            eui::Node create;
            create.width = eui::px(l.narrow ? w : 110.0f);
            create.height = eui::px(l.row_height + 6);
            create.padding = eui::UiRect{eui::px(0), eui::px(0), eui::px(1), eui::px(3)};
            create.flex_direction = eui::FlexDirection::Row;
            create.align_items = eui::AlignItems::Center;
            create.justify_content = eui::JustifyContent::Center;
            create.column_gap = eui::px(4);
            create.flex_shrink = 0;
            // CreateMap carries no settings, because the choices are already in the editor when it
            // is pressed.
            ui::spawn_nav_image_button(b, *c.assets, create, 2, EditorAction{action::CreateMap{}})
                .with_children([&](engine::ChildSpawner& k) {
                    spawn_icon_node(k, *c.icons, 31, 9, ui::colors::kWhite);
                    spawn_hub_label(k, editor_text(c.lang, EditorText::CreateMap), 8, ui::colors::kWhite);
                });
        });
    });
}

}  // namespace kestrova::client::editor::hub
