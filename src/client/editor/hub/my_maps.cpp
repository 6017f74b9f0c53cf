/*
 * Draws one tab in two parts, a scrolling list of local drafts followed by published levels and a
 * pane with details of the selected map, plus the dialog that confirms a draft's deletion.
 * build_my_maps_tab settles the selection first and passes that one result to both lists and to
 * the pane, so the lit card and the pane agree. Drafts are named by their id, but published levels
 * by their position in the list, and the two must not be mixed. Nothing here changes a draft or
 * the stored selection: buttons and cards carry actions as values, and each build starts again
 * from the state passed in.
 */
#include "client/editor/hub/my_maps.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "client/editor/hub/hub_dialogs.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/level_cards.hpp"
#include "client/editor/hub/map_pane.hpp"
#include "client/editor/hub/panel_widgets.hpp"
#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/text_lookup.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/registry.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kBody = srgb(236 / 255.0f, 242 / 255.0f, 252 / 255.0f);
const Color kSecondary = srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f);
const Color kDescription = srgb(209 / 255.0f, 201 / 255.0f, 224 / 255.0f);
const Color kWarning = srgb(1.0f, 128 / 255.0f, 102 / 255.0f);
const Color kGold = srgb(1.0f, 0.84f, 0.32f);

// The level browser's actions this tab runs.
constexpr std::uint8_t kRefreshTab = 16;
// This command and kPlayMyLevel carry a position in the published list as their last field, while
// kPlayDraft carries a draft id there.
constexpr std::uint8_t kOpenMyLevel = 21;
constexpr std::uint8_t kPlayMyLevel = 22;
constexpr std::uint8_t kPlayDraft = 23;
constexpr std::uint8_t kSignIn = 52;

// The order is Portuguese, English, Spanish.
const Names kLoading{"Carregando...", "Loading...", "Cargando..."};
const Names kTryAgain{"Tentar de novo", "Try again", "Reintentar"};

// Used when the context holds no published levels. By its defaults it is signed out and has no
// list, so published_section then offers the sign-in. It lives as long as the program, so a
// reference to it stays valid.
const PublishedLevels kNoPublished;

// What the tab shows of a draft's map: its type (255 when it does not read)
// and size.
struct MapFacts {
    // These defaults are also what an unreadable body yields; a width of 0 makes draft_pane leave
    // out the size label.
    std::uint8_t type = 255;
    std::int32_t width = 0, height = 0;
};
// Reads the body again on each call: once per draft card and once more for the pane. A body that
// fails to read is not an error here, the caller just gets the defaults.
MapFacts map_facts(const Draft& d) {
    auto map = core::read_custom_map(d.body);
    if (!map) return {};
    return {static_cast<std::uint8_t>(map->kind), map->width, map->height};
}

// Takes two corners, not a corner and a size: absolute(10, 20, 110, 60) gives a node 100 wide and
// 40 high.
eui::Node absolute(float x0, float y0, float x1, float y1) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(x0);
    n.top = eui::px(y0);
    n.width = eui::px(x1 - x0);
    n.height = eui::px(y1 - y0);
    return n;
}

// Without a thumbnail store there is no preview. Callers then show the type's icon on the card and
// use theme 255 for the pane.
std::optional<hub_art::MapPreview> body_preview(const panels::PanelContext& c, const Draft& d) {
    return c.thumbs ? hub_art::preview_from_body(*c.thumbs, d.body) : std::nullopt;
}

// A card's picture: the map's thumbnail, or the type's icon when the body
// gives none, with the type's badge in the corner.
void card_picture(engine::ChildSpawner& parent, const panels::PanelContext& c, float width, float height,
                  const std::optional<hub_art::MapPreview>& preview, std::uint8_t type, bool selected) {
    eui::Node place;
    place.width = eui::px(width);
    place.height = eui::px(height);
    // Keeps the picture at its full size when the column holds more than the card's height; the
    // card clips the excess instead.
    place.flex_shrink = 0;
    parent.spawn(place, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& t) {
        spawn_tinted_card(t, width, height, preview, selected);
        // With neither a preview nor a readable type, the card keeps its bare tinted box. The mark
        // covers the whole picture area, so centring its content centres the icon.
        if (!preview && type != 255) {
            eui::Node mark = absolute(0, 0, width, height);
            mark.align_items = eui::AlignItems::Center;
            mark.justify_content = eui::JustifyContent::Center;
            t.spawn(mark, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& m) {
                // The icon is at most 18 high and leaves 3 above and below in a low picture: a
                // height of 20 gives 14.
                spawn_icon_node(m, *c.icons, type == 1 ? 44 : 26, std::min(18.0f, height - 6),
                                ui::with_alpha(map_type_color(type), 0.8f));
            });
        }
        spawn_map_type_badge(t, c.lang, type, true);
    });
}

void header_row(engine::ChildSpawner& column, std::string text) {
    spawn_hub_label(column, text, 7, kGold);
}

// The columns share what the gaps between them leave. Rounding down matters, since a sum wider
// than the grid would wrap the last card to the next line: 300 wide, 3 columns and a gap of 4 give
// (300 - 8) / 3 = 97, and 3 × 97 + 8 = 299 still fits. The layout must have at least one column,
// as the count is the divisor.
float card_width(const HubLayout& l, float inner) {
    return std::floor((inner - static_cast<float>(l.columns - 1) * l.gap) / static_cast<float>(l.columns));
}

// The grid knows nothing of the column count: it wraps by width alone, and card_width makes the
// right number of cards fit on a line. Cards and grid must therefore be given the same inner
// width.
eui::Node card_grid(const HubLayout& l, float inner) {
    eui::Node grid;
    grid.width = eui::px(inner);
    grid.flex_direction = eui::FlexDirection::Row;
    grid.flex_wrap = eui::FlexWrap::Wrap;
    grid.padding = eui::UiRect{eui::px(0), eui::px(0), eui::px(2), eui::px(0)};
    grid.column_gap = eui::px(l.gap);
    grid.row_gap = eui::px(l.gap + 2);
    grid.flex_shrink = 0;
    return grid;
}

// Cards follow the order of drafts.list. An empty list still spawns the grid, with nothing in it.
void draft_cards(engine::ChildSpawner& column, const panels::PanelContext& c, const HubLayout& l, const Drafts& drafts,
                 const HubCard& selected, float inner) {
    const float cw = card_width(l, inner);
    column.spawn(card_grid(l, inner), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& g) {
        for (const Draft& d : drafts.list) {
            // Kind and id are compared together, because a level's position may be the same number
            // as a draft's id.
            const bool on = selected == HubCard{HubCard::Draft, d.id};
            eui::Node card;
            card.width = eui::px(cw);
            // Draft cards are 9 lower than level cards, which get the full card_height.
            card.height = eui::px(l.card_height - 9);
            card.flex_direction = eui::FlexDirection::Column;
            // 4 on each side leaves the cw - 8 that the picture and both lines of text are given;
            // change them together.
            card.padding = eui::UiRect::all(eui::px(4));
            card.row_gap = eui::px(1);
            card.overflow = eui::Overflow::clip();
            card.flex_shrink = 0;
            ui::spawn_glow_card(g, *c.assets, card, on, action::SelectCard{{HubCard::Draft, d.id}})
                .with_children([&](engine::ChildSpawner& k) {
                    card_picture(k, c, cw - 8, l.thumb_height, body_preview(c, d), map_facts(d).type, on);
                    spawn_hub_text(k, fit_hub_text(c.fonts, d.name, 6.5f, cw - 8), 6.5f, ui::colors::kWhite, cw - 8);
                    spawn_hub_text(k, date_text(d.saved), 5.5f, kSecondary, cw - 8);
                });
        }
    });
}

// Works out everything that depends on the body before spawning, then fills the column from the
// top: name, picture, facts, description, spacer and two rows of buttons. The narrow layout, whose
// pane is only 92 high, leaves out the picture and the description.
void draft_pane(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l, const Draft& d,
                PanelRect rect) {
    const float width = rect.right - rect.left, height = rect.bottom - rect.top;
    const MapFacts facts = map_facts(d);
    const std::optional<hub_art::MapPreview> preview = body_preview(c, d);
    const std::uint8_t theme = preview ? preview->theme : std::uint8_t{255};
    // The selected draft is made playable, for its lit picture and its Play.
    const core::MapDef* map = c.thumbs ? hub_art::map_from_body(*c.thumbs, d.body) : nullptr;
    // The map is null when the body cannot be made playable, so it is tested before its kind is
    // read.
    const PreviewPicture picture = pane_picture(c, preview, map, map && map->map.kind == core::MapKind::Br);
    Caption caption;
    // Setting the colour is what turns the caption on, as spawn_preview_box draws the text only
    // when a colour is present. The narrow layout spawns no preview box, so it shows no caption
    // either.
    if (!map) caption = {std::string(community_text(c.lang, CommunityText::DraftHasErrors)), kWarning};
    spawn_map_pane(
        root, l, MapPane{rect, theme, preview, 3}, [&](engine::ChildSpawner& k, float column_width) {
            if (l.narrow)
                spawn_hub_text(k, d.name, 7, ui::colors::kWhite, column_width);
            else
                spawn_title_block(k, d.name, std::nullopt, column_width);
            if (!l.narrow) {
                // 86 is the height held back for the rest of the column. A pane 200 high leaves
                // 114, exactly the least at which detail_preview_size allows the full map picture;
                // the touch layout takes off 16 more and falls below it.
                spawn_detail_preview(k, l.touch_layout, width, height, 86, theme, picture, caption);
            }
            eui::Node info;
            info.flex_direction = eui::FlexDirection::Row;
            info.column_gap = eui::px(4);
            info.align_items = eui::AlignItems::Center;
            info.flex_shrink = 0;
            k.spawn(info, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& i) {
                spawn_map_type_badge(i, c.lang, facts.type, false);
                if (facts.width > 0)
                    spawn_hub_label(i, std::to_string(facts.width) + "×" + std::to_string(facts.height), 6,
                                    kSecondary);
                spawn_hub_label(i, date_text(d.saved), 6, kSecondary);
            });
            if (!d.desc.empty() && !l.narrow)
                spawn_hub_text_owned(k, d.desc, 6, kDescription, column_width, 2);
            // Takes up the free height and so pushes the buttons to the bottom of the pane. The
            // minimum keeps a gap of 2 when no height is free.
            eui::Node spacer;
            spacer.flex_grow = 1;
            spacer.min_height = eui::px(2);
            k.spawn(spacer, eui::Pickable::ignore());
            // Two buttons and the gap of 3 share the column: 140 wide gives 68 each, 139 in all.
            const float bw = std::floor((column_width - 3) / 2);
            // Both rows of buttons go through this helper. Its column gap must stay equal to the 3
            // that bw subtracts, or two buttons no longer match the column's width.
            const auto buttons = [&](auto&& fill) {
                eui::Node line;
                line.flex_direction = eui::FlexDirection::Row;
                line.column_gap = eui::px(3);
                line.flex_shrink = 0;
                k.spawn(line, eui::Pickable::ignore()).with_children(fill);
            };
            std::optional<EditorAction> play;
            // For a body that does not read, play stays empty and the button is spawned without an
            // action, which keeps the row's shape.
            if (facts.type != 255) play = action::Community{CommunityCommand{kPlayDraft, 0, 0, d.id}};
            buttons([&](engine::ChildSpawner& b) {
                spawn_icon_button(b, *c.assets, *c.icons, bw, l.row_height, 25,
                                  community_text(c.lang, CommunityText::Play), 2, play, ui::colors::kWhite);
                spawn_icon_button(b, *c.assets, *c.icons, bw, l.row_height, 34,
                                  editor_text(c.lang, EditorText::Open), 0, action::OpenDraft{d.id}, kBody);
            });
            buttons([&](engine::ChildSpawner& b) {
                spawn_icon_button(b, *c.assets, *c.icons, bw, l.row_height, 17,
                                  editor_text(c.lang, EditorText::Duplicate), 0, action::DuplicateDraft{d.id},
                                  kBody);
                // This button only asks. The action that deletes is on the dialog that
                // build_delete_confirmation spawns for the pending id.
                spawn_icon_button(b, *c.assets, *c.icons, bw, l.row_height, 23,
                                  editor_text(c.lang, EditorText::Delete), 0, action::AskDeleteDraft{d.id},
                                  kWarning);
            });
        });
}

// The second list: the way to sign in, the list's error and a retry, the
// cards, or what the list is waiting for.
void published_section(engine::ChildSpawner& k, const panels::PanelContext& c, const HubLayout& l,
                       const PublishedLevels& p, const HubCard& selected, float inner) {
    // The order of the tests below matters: signed out comes first, then a failed request, then an
    // empty list, and each case returns. The cards are reached only with n above 0, which also
    // proves that p.levels is not null, so it can be dereferenced there without another test.
    const std::size_t n = published_count(p);
    header_row(k, std::string(community_text(c.lang, CommunityText::Published)) +
                      (n > 0 ? " (" + std::to_string(n) + ")" : ""));
    const auto button_row = [&](auto&& fill) {
        eui::Node line;
        line.flex_direction = eui::FlexDirection::Row;
        line.flex_shrink = 0;
        k.spawn(line, eui::Pickable::ignore()).with_children(fill);
    };
    if (!p.signed_in) {
        spawn_hub_text_owned(k, community_text(c.lang, CommunityText::SignInToPublish), 6.5f, kBody, inner,
                             3);
        button_row([&](engine::ChildSpawner& b) {
            spawn_icon_button(b, *c.assets, *c.icons, 90, l.row_height, kNoIcon,
                              community_text(c.lang, CommunityText::SignIn), 2,
                              action::Community{CommunityCommand{kSignIn, 0, 0, 0}}, ui::colors::kWhite);
        });
        return;
    }
    if (p.state == PublishedLevels::State::Failed) {
        // An older list still held gives way to the error: it may be stale.
        spawn_hub_text_owned(k, p.error, 6.5f, kWarning, inner, 3);
        button_row([&](engine::ChildSpawner& b) {
            spawn_icon_button(b, *c.assets, *c.icons, 90, l.row_height, kNoIcon, pick(kTryAgain, c.lang), 0,
                              action::Community{CommunityCommand{kRefreshTab, 0, 0, 0}}, kBody);
        });
        return;
    }
    // Zero levels means two things. Once the answer is received the player has published nothing;
    // in the states NotAsked and Asked the list is still awaited, so the loading label is shown.
    if (n == 0) {
        if (p.state == PublishedLevels::State::Received)
            spawn_hub_text_owned(k, community_text(c.lang, CommunityText::NothingPublished), 6.5f, kBody,
                                 inner, 3);
        else
            spawn_hub_label(k, pick(kLoading, c.lang), 6.5f, kSecondary);
        return;
    }
    const float cw = card_width(l, inner);
    k.spawn(card_grid(l, inner), eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& g) {
        for (std::size_t i = 0; i < n; ++i) {
            // The id is the position in this list, so it holds only while the list stays the same.
            // That is why effective_selection checks it against the length on each build.
            const HubCard card{HubCard::Level, i};
            build_level_card(g, c, cw, l.card_height, l.thumb_height, (*p.levels)[i].card, selected == card,
                             action::SelectCard{card});
        }
    });
}

// The level must be entry number `index` of the published list: the pane draws from the entry, but
// both buttons send the position.
void level_pane(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l,
                const protocol::MyLevel& level, std::size_t index, PanelRect rect) {
    const protocol::LevelCard& card = level.card;
    const float width = rect.right - rect.left, height = rect.bottom - rect.top;
    const std::optional<hub_art::MapPreview> preview =
        c.thumbs ? hub_art::card_map_preview(*c.thumbs, card) : std::nullopt;
    const std::uint8_t theme = preview ? preview->theme : std::uint8_t{255};
    // A card can come without a body. The map is then null and pane_picture has only the preview
    // to work with; unlike in draft_pane, this brings no warning.
    const core::MapDef* map = card.corpo && c.thumbs ? hub_art::map_from_body(*c.thumbs, *card.corpo) : nullptr;
    const PreviewPicture picture = pane_picture(c, preview, map, map && map->map.kind == core::MapKind::Br);
    Caption caption;
    // Any other state leaves the caption's colour unset, and no label is drawn.
    if (level.estado == "hidden")
        caption = {std::string(community_text(c.lang, CommunityText::UnderReview)), kWarning};
    spawn_map_pane(
        root, l, MapPane{rect, theme, preview, 3}, [&](engine::ChildSpawner& k, float column_width) {
            spawn_title_block(k, card.nome, card.codigo, column_width);
            // The rows around the picture hold back 98 here, 12 more than in draft_pane. A pane
            // 200 high leaves 102, so it shows the thumbnail and not the full map picture, which
            // needs 114.
            if (!l.narrow)
                spawn_detail_preview(k, l.touch_layout, width, height, 98, theme, picture, caption);
            spawn_level_stats_block(k, c, card, column_width);
            std::string stats = std::to_string(card.partidas) + " " +
                                std::string(community_text(c.lang, CommunityText::Matches));
            // The second half is added only when there are reports: 120 matches and 2 reports give
            // "120 … · 2 …", with the words in the current language.
            if (level.denuncias > 0)
                stats += " · " + std::to_string(level.denuncias) + " " +
                         std::string(community_text(c.lang, CommunityText::Reports));
            spawn_hub_text(k, stats, 6, kSecondary, column_width);
            eui::Node spacer;
            spacer.flex_grow = 1;
            spacer.min_height = eui::px(2);
            k.spawn(spacer, eui::Pickable::ignore());
            // The same split as in draft_pane; the 3 is the column gap set just below.
            const float bw = std::floor((column_width - 3) / 2);
            eui::Node line;
            line.flex_direction = eui::FlexDirection::Row;
            line.column_gap = eui::px(3);
            line.flex_shrink = 0;
            k.spawn(line, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& b) {
                spawn_icon_button(
                    b, *c.assets, *c.icons, bw, l.row_height, 25, community_text(c.lang, CommunityText::Play),
                    2, action::Community{CommunityCommand{kPlayMyLevel, 0, 0, index}}, ui::colors::kWhite);
                spawn_icon_button(b, *c.assets, *c.icons, bw, l.row_height, kNoIcon,
                                  community_text(c.lang, CommunityText::OpenPage), 0,
                                  action::Community{CommunityCommand{kOpenMyLevel, 0, 0, index}}, kBody);
            });
        });
}

}  // namespace

// Drops the time of day by whole division, then lets chrono turn the day count into a calendar
// date, leap years included. For example, 951786000 seconds are 11016 days and one hour, which
// gives 2000-02-29.
std::string date_text(std::uint64_t seconds) {
    using namespace std::chrono;
    const auto days = static_cast<std::int64_t>(seconds / 86400);
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    // A date with a four-digit year takes 10 characters and the closing null. snprintf is given
    // the buffer's size, so it cannot write past the end.
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return out;
}

// Signed out counts as 0 even while a list is still held. A result above 0 therefore guarantees a
// list that is not null, and callers index it on the strength of that.
std::size_t published_count(const PublishedLevels& p) {
    return p.signed_in && p.levels ? p.levels->size() : 0;
}

// Takes the level count rather than the list, and writes nothing back: the stored choice stays as
// it was, even when another card is shown for it. With 3 levels and a stored level 4, the result
// is the first draft, or level 0 if there are no drafts.
HubCard effective_selection(const HubCard& stored, const Drafts& drafts, std::size_t levels) {
    const auto& list = drafts.list;
    if (stored.kind == HubCard::Draft &&
        std::any_of(list.begin(), list.end(), [&](const Draft& d) { return d.id == stored.id; }))
        return stored;
    // Positions start at 0, so with 3 levels the last one accepted is 2. When the count is 0, as
    // it is while signed out, no stored level passes.
    if (stored.kind == HubCard::Level && stored.id < levels) return stored;
    if (!list.empty()) return {HubCard::Draft, list.front().id};
    if (levels > 0) return {HubCard::Level, 0};
    // Reached only with no drafts and no levels, when build_my_maps_tab shows the pane that asks
    // the player to pick a map.
    return {};
}

// The scroll offset comes from the caller, because the scroller is spawned anew on each build and
// would otherwise start at the top.
void build_my_maps_tab(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l,
                       const Drafts& drafts, float scroll) {
    const PublishedLevels& published = c.published ? *c.published : kNoPublished;
    const HubCard selected = effective_selection(c.editor->hub_selection, drafts, published_count(published));
    // In the narrow layout the pane sits above the list: it is 92 high, and 4 more separate the
    // two.
    const float top = l.narrow ? l.body_top + 96 : l.body_top;
    const eui::Node list_place = absolute(l.left, top, l.left + l.grid_width, l.body_bottom);
    spawn_hub_panel_backdrop(root, {l.left, top, l.left + l.grid_width, l.body_bottom});

    eui::Node scroller = list_place;
    // In a low window the space left can be tiny or even negative, so the list keeps at least 20:
    // a top of 190 and a bottom of 200 give 20, not 10.
    scroller.height = eui::px(std::max(l.body_bottom - top, 20.0f));
    scroller.overflow = eui::Overflow::scroll_y();
    // Has to follow the line above, which sets both axes.
    scroller.overflow.x = eui::OverflowAxis::Visible;
    // The 6 are the column's padding of 3 on the left and 3 on the right.
    const float inner = l.grid_width - 6;
    root.spawn(scroller, eui::ScrollPosition{0, scroll}, touch::DragScroll{}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& s) {
            eui::Node column;
            column.width = eui::px(l.grid_width);
            column.flex_direction = eui::FlexDirection::Column;
            column.padding = eui::UiRect{eui::px(3), eui::px(3), eui::px(4), eui::px(8)};
            column.row_gap = eui::px(4);
            // The column must keep its full height. If it shrank to fit the scroller, its content
            // would be squeezed and there would be nothing to scroll.
            column.flex_shrink = 0;
            s.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
                header_row(k, std::string(community_text(c.lang, CommunityText::Drafts)) + " (" +
                                  std::to_string(drafts.list.size()) + ")");
                if (drafts.list.empty()) {
                    spawn_hub_text_owned(k, editor_text(c.lang, EditorText::NoMapsYet), 6.5f, kBody, inner,
                                         3);
                    // Half the inner width, up to 120: an inner width of 200 gives 100, and 300
                    // gives 120.
                    spawn_icon_button(k, *c.assets, *c.icons, std::min(0.5f * inner, 120.0f), l.row_height,
                                      27, community_text(c.lang, CommunityText::MakeFirst), 2,
                                      action::SetHubTab{HubTab::Create}, ui::colors::kWhite);
                }
                draft_cards(k, c, l, drafts, selected, inner);
                eui::Node spacer;
                spacer.height = eui::px(4);
                k.spawn(spacer, eui::Pickable::ignore());
                published_section(k, c, l, published, selected, inner);
            });
        });
    // Three strips in the backdrop's colour, 3 high each, fade the cards out towards the bottom
    // edge: 0.85 opaque at the edge, then 0.55, then 0.25 up to 9 above it. They are spawned on
    // the root and not in the scroller, so they stay put while the list moves, and they ignore the
    // pointer so that cards beneath still take clicks.
    for (int i = 0; i < 3; ++i) {
        const float d = static_cast<float>(3 * i);
        const float alpha[] = {0.85f, 0.55f, 0.25f};
        root.spawn(absolute(l.left, l.body_bottom - 3 - d, l.left + l.grid_width, l.body_bottom - d),
                   eui::BackgroundColor{srgb(22 / 255.0f, 30 / 255.0f, 48 / 255.0f, alpha[i])}, eui::Pickable::ignore());
    }

    // Beside the list, the pane starts 6 to its right and reaches up to tab_top. In the narrow
    // layout it spans the content's width above the list, and its 92 must stay below the 96 by
    // which the list is moved down.
    const float x0 = l.narrow ? l.left : l.left + l.grid_width + 6;
    const float x1 = l.narrow ? l.left + l.content_width : x0 + l.side_width;
    const float y0 = l.narrow ? l.body_top : l.tab_top;
    const float y1 = l.narrow ? l.body_top + 92 : l.body_bottom;
    // When a level is selected the kinds differ, so this finds nothing and the level is tried
    // next.
    const auto it = std::find_if(drafts.list.begin(), drafts.list.end(),
                                 [&](const Draft& d) { return selected == HubCard{HubCard::Draft, d.id}; });
    if (it != drafts.list.end())
        draft_pane(root, c, l, *it, {x0, y0, x1, y1});
    else if (selected.kind == HubCard::Level && selected.id < published_count(published))
        level_pane(root, c, l, (*published.levels)[selected.id], selected.id, {x0, y0, x1, y1});
    else
        spawn_pick_map_panel(root, c.lang, {x0, y0, x1, y1});
}

// Leaves 10 of the view's width free, up to the given limit: with a limit of 220, a view 200 wide
// gives 190 and one 400 wide gives 220. Views less than 260 high get tighter padding and gaps;
// exactly 260 gets the larger ones.
DialogMetrics dialog_metrics(float w, float h, float most) {
    DialogMetrics m;
    m.width = std::floor(std::min(w - 10, most));
    m.padding = h < 260 ? 6.0f : 9.0f;
    m.gap = h < 260 ? 3.0f : 5.0f;
    return m;
}

void build_delete_confirmation(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l,
                               const Drafts& drafts) {
    const auto& pending = c.editor->pending_delete;
    // All three conditions must hold: this tab is open, a deletion is pending and no level page is
    // shown. Otherwise nothing is spawned, and the pending id is left as it is.
    if (c.editor->hub_tab != HubTab::MyMaps || !pending || c.level_page) return;
    const std::uint64_t id = *pending;
    const auto it = std::find_if(drafts.list.begin(), drafts.list.end(), [&](const Draft& d) { return d.id == id; });
    // If the draft is no longer in the list, the dialog still appears, with an empty name, and its
    // buttons work on the id alone.
    const std::string name = it == drafts.list.end() ? std::string() : it->name;
    spawn_hub_dialog(root, c, l, 220, [&](engine::ChildSpawner& p, float inner) {
        spawn_hub_label(p, community_text(c.lang, CommunityText::DeleteDraftQuestion), 9, kGold);
        spawn_hub_label(p, name, 7.5f, ui::colors::kWhite);
        ui::TextLook muted{hub_text_size(6), kSecondary};
        muted.wrap = true;
        muted.justify = engine::text::Justify::Center;
        eui::Node wrap;
        // Wrapped text needs a width to break at, so the warning is given the dialog's inner
        // width.
        wrap.width = eui::px(inner);
        ui::spawn_text(p, std::string(community_text(c.lang, CommunityText::DeleteDraftWarning)), muted,
                       wrap);
        const float bw = std::floor(inner * 0.8f);
        spawn_icon_button(p, *c.assets, *c.icons, bw, l.row_height, 23,
                          editor_text(c.lang, EditorText::Delete), 1, action::DeleteDraft{id},
                          ui::colors::kWhite);
        spawn_icon_button(p, *c.assets, *c.icons, bw, l.row_height, kNoIcon,
                          editor_text(c.lang, EditorText::Cancel), 0, action::CancelDelete{}, kBody);
    });
}

}  // namespace kestrova::client::editor::hub
