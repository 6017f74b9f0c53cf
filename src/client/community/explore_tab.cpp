/*
 * Draws the Explore tab from the LevelBrowser resource, which it reads but doesn't change.
 * build_explore_tab works out the hub layout, estimates how tall the chips will be, and places the
 * chips, the list and the selected level's pane from that height; an open filter sheet is built
 * last. Presses aren't handled here: a live chip, card or button carries a Community action with a
 * Code and often an index into a chip table or b.cards. explore_signature hashes the browser state
 * behind the drawing, so state newly drawn here belongs in the hash too, or the tab may not be
 * rebuilt when it changes.
 */
#include "client/community/explore_tab.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/fnv.hpp"
#include "client/community/community.hpp"
#include "client/community/filter_sheet.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/level_cards.hpp"
#include "client/editor/hub/map_pane.hpp"
#include "client/editor/hub/panel_widgets.hpp"
#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/view/frame.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::community {

namespace {

namespace eui = engine::ui;
namespace hub = editor::hub;
namespace hub_art = editor::hub_art;
using engine::render::Color;
using engine::render::srgb;

// The channels are 8-bit values scaled to the 0 to 1 range. The divisor has to stay a float, since
// 212 / 255 in integers would be 0.
const Color kGold = srgb(1.0f, 212 / 255.0f, 76 / 255.0f);
const Color kLightBlue = srgb(153 / 255.0f, 204 / 255.0f, 1.0f);
const Color kPale = srgb(236 / 255.0f, 242 / 255.0f, 252 / 255.0f);
const Color kSecondary = srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f);
const Color kError = srgb(1.0f, 128 / 255.0f, 102 / 255.0f);
const Color kDescription = srgb(209 / 255.0f, 201 / 255.0f, 224 / 255.0f);
const Color kPanel = srgb(22 / 255.0f, 30 / 255.0f, 48 / 255.0f);

// The views point at string literals, so a label taken from here stays valid for the whole run.
struct TabWords {
    std::string_view pt, en, es;
};
// Spanish is the fallback: a language that is neither Pt nor En gets the es text.
std::string_view pick(Lang lang, const TabWords& w) {
    return lang == Lang::Pt ? w.pt : lang == Lang::En ? w.en : w.es;
}

// `key` is compared with the order or period kept in the browser's filters to mark the chip;
// `label` is only what is shown.
struct SortChip {
    std::string_view key;
    TabWords label;
};
// The row's position is the number SetOrder sends, so moving or inserting a row changes what the
// later chips send. The keys "mais_jogados" and "dos_amigos" are also tested by name further down.
constexpr std::array<SortChip, 6> kOrderChips{{
    {"em_alta", {"Em alta", "Trending", "En alza"}},
    {"mais_jogados", {"Mais jogados", "Most played", "Más jugados"}},
    {"mais_bem_avaliados", {"Mais bem avaliados", "Top rated", "Mejor valorados"}},
    {"novos", {"Novos", "New", "Nuevos"}},
    {"destaques", {"Destaques", "Featured", "Destacados"}},
    {"dos_amigos", {"Dos amigos", "Friends'", "De amigos"}},
}};
// SetPeriod sends the position here in the same way: "mes" goes out as 1.
constexpr std::array<SortChip, 3> kPeriodChips{{
    {"semana", {"Semana", "Week", "Semana"}},
    {"mes", {"Mês", "Month", "Mes"}},
    {"sempre", {"Sempre", "All time", "Siempre"}},
}};
constexpr TabWords kLoading{"Carregando...", "Loading...", "Cargando..."};
constexpr TabWords kNoMaps{"Nenhum mapa por aqui. Mude os filtros ou a busca.",
                        "No maps here. Change the filters or the search.",
                        "Ningún mapa por aquí. Cambia los filtros o la búsqueda."};
constexpr TabWords kTryAgain{"Tentar de novo", "Try again", "Reintentar"};
constexpr TabWords kShowMore{"Ver mais", "Show more", "Ver más"};
constexpr TabWords kFeatured{"Destaque", "Featured", "Destacado"};
constexpr TabWords kNoDescription{"Sem descrição.", "No description.", "Sin descripción."};
constexpr TabWords kPlay{"Jogar", "Play", "Jugar"};
constexpr TabWords kOpenPage{"Abrir página", "Open page", "Abrir página"};

// Packs a command for the hub's action channel. `n` carries chip and card indices; the field
// between `a` and `n` stays 0 for everything this tab sends.
editor::EditorAction community(Code code, std::int32_t a = 0, std::uint64_t n = 0) {
    return editor::action::Community{editor::CommunityCommand{static_cast<std::uint8_t>(code), a, 0, n}};
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, which have the form
// 10xxxxxx. "Mês" is 4 bytes but counts as 3, so accented labels don't make the width estimate too
// large.
std::size_t char_count(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Takes edges, not sizes: left, top, right, bottom. absolute(10, 20, 110, 50) gives a node at 10,
// 20 that is 100 wide and 30 high.
eui::Node absolute(float x0, float y0, float x1, float y1) {
    eui::Node n;
    n.position_type = eui::PositionType::Absolute;
    n.left = eui::px(x0);
    n.top = eui::px(y0);
    n.width = eui::px(x1 - x0);
    n.height = eui::px(y1 - y0);
    return n;
}

bool is_loading(const LoadState& s) { return std::holds_alternative<load::Loading>(s); }

// An empty `action` gives a chip that is drawn but sends nothing. The size 6 text and the field
// height are the figures build_explore_tab feeds into the height estimate, so they have to change
// together.
void chip(engine::ChildSpawner& parent, const editor::panels::PanelContext& c, const hub::HubLayout& l,
          std::string_view label, bool marked, std::optional<editor::EditorAction> action, Color accent) {
    ui::NavButtonSpec look;
    look.label = label;
    look.action = std::move(action);
    look.font_size = 6;
    look.height = l.field_height;
    look.checked = marked;
    ui::spawn_filter_chip(parent, *c.assets, look, accent);
}

// Lays the chips in centred rows that wrap at the grid's width. `height` comes from
// explore_chip_block, not from the real layout, and the list is placed below it on that basis.
void chip_block(engine::ChildSpawner& root, const editor::panels::PanelContext& c, const hub::HubLayout& l,
                const LevelBrowser& b, float top, float height) {
    eui::Node block = absolute(l.left, top, l.left + l.grid_width, top + height);
    block.flex_direction = eui::FlexDirection::Row;
    block.flex_wrap = eui::FlexWrap::Wrap;
    // The gaps of 3 px match the 3 added per chip and between rows in explore_chip_block.
    block.column_gap = eui::px(3);
    block.row_gap = eui::px(3);
    block.justify_content = eui::JustifyContent::Center;
    block.align_items = eui::AlignItems::Center;
    block.align_content = eui::AlignContent::Start;
    root.spawn(block, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& row) {
        for (std::size_t i = 0; i < kOrderChips.size(); ++i) {
            // The friends' order needs an account. Signed out, its chip still shows, so the row
            // keeps its width and the estimate holds, but it gets no action.
            const bool enabled = kOrderChips[i].key != "dos_amigos" || b.signed_in;
            std::optional<editor::EditorAction> act;
            if (enabled) act = community(Code::SetOrder, 0, i);
            chip(row, c, l, pick(c.lang, kOrderChips[i].label), b.filters.order == kOrderChips[i].key, act, kGold);
        }
        // Periods apply to the most played order alone. explore_chip_block tests the same key; if
        // the two tests differed, the reserved height would no longer fit the chips drawn.
        if (b.filters.order != "mais_jogados") return;
        eui::Node divider;
        divider.width = eui::px(1);
        divider.height = eui::px(l.field_height - 4);
        divider.margin = eui::UiRect{eui::px(2), eui::px(2), eui::px(0), eui::px(0)};
        divider.flex_shrink = 0;
        row.spawn(divider, eui::BackgroundColor{ui::with_alpha(kGold, 0.35f)}, eui::Pickable::ignore());
        for (std::size_t i = 0; i < kPeriodChips.size(); ++i)
            chip(row, c, l, pick(c.lang, kPeriodChips[i].label), b.filters.period == kPeriodChips[i].key,
                 community(Code::SetPeriod, 0, i), kLightBlue);
    });
}

// 255 stands for a type not in the list. selected_pane uses that to decide whether Play is live.
std::uint8_t type_byte(const std::string& tipo) {
    // The badge's codes: 0 arena, 1 challenge, 2 battle royale.
    if (tipo == "arena") return 0;
    if (tipo == "desafio") return 1;
    if (tipo == "br") return 2;
    return 255;
}

// The card's press sends its index in b.cards, the same numbering that b.selected uses.
void level_card(engine::ChildSpawner& grid, const editor::panels::PanelContext& c, const hub::HubLayout& l,
                const protocol::LevelCard& card, std::size_t index, bool selected) {
    hub::build_level_card(grid, c, l.grid_card_width, l.card_height, l.thumb_height, card, selected,
                          community(Code::PressCard, 0, index));
}

// Closes the grid with the count of cards shown against the total. The button appears only while
// pages remain, so on page 3 of 3 the count stands alone.
void footer(engine::ChildSpawner& column, const editor::panels::PanelContext& c, const hub::HubLayout& l,
            const LevelBrowser& b) {
    eui::Node row;
    row.width = eui::px(l.grid_width - 6);
    row.margin = eui::UiRect{eui::px(0), eui::px(0), eui::px(2), eui::px(0)};
    row.flex_direction = eui::FlexDirection::Row;
    row.justify_content = eui::JustifyContent::Center;
    row.align_items = eui::AlignItems::Center;
    row.column_gap = eui::px(6);
    row.flex_shrink = 0;
    column.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& f) {
        hub::spawn_hub_label(f, explore_count_text(c.lang, b.cards.size(), b.total), 6, kSecondary);
        if (b.page >= b.pages) return;
        // While a page is on its way the button stays in place with the loading text and no
        // action, so a second press can't ask for another page.
        const bool loading = is_loading(b.page_state);
        std::optional<editor::EditorAction> act;
        if (!loading) act = community(Code::NextPage);
        hub::spawn_icon_button(f, *c.assets, *c.icons, 80, l.row_height, hub::kNoIcon,
                               pick(c.lang, loading ? kLoading : kShowMore), 0, act, kPale);
    });
}

// Shows one of two things: a single message when there are no cards, or the grid with its footer.
// Cards already fetched stay visible while a further page loads or after it fails.
void list_panel(engine::ChildSpawner& root, const editor::panels::PanelContext& c, const hub::HubLayout& l,
                const LevelBrowser& b, float top, float scroll) {
    hub::spawn_hub_panel_backdrop(root, {l.left, top, l.left + l.grid_width, l.body_bottom});
    // The tab is rebuilt from scratch, so the scroll offset comes in from the caller and is put
    // back on the new node; without it the list would jump to the top on each rebuild.
    eui::Node scroller = absolute(l.left, top, l.left + l.grid_width, l.body_bottom);
    // Keeps at least 20 px of list when tall chips leave little or no room: with the top at 290
    // and the bottom at 300 the height is 20, not 10.
    scroller.height = eui::px(std::max(l.body_bottom - top, 20.0f));
    scroller.overflow = eui::Overflow::scroll_y();
    scroller.overflow.x = eui::OverflowAxis::Visible;
    root.spawn(scroller, eui::ScrollPosition{0, scroll}, touch::DragScroll{}, eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& s) {
            eui::Node column;
            column.width = eui::px(l.grid_width);
            column.flex_direction = eui::FlexDirection::Column;
            column.align_items = eui::AlignItems::Center;
            column.row_gap = eui::px(4);
            // The 3 px on each side are why the children below are grid_width - 6 wide.
            column.padding = eui::UiRect{eui::px(3), eui::px(3), eui::px(4), eui::px(8)};
            column.flex_shrink = 0;
            s.spawn(column, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& k) {
                const auto* failed = std::get_if<load::Failed>(&b.page_state);
                if (b.cards.empty()) {
                    // "No maps" is a result, so it waits for a finished load. States other than
                    // Loaded and Failed fall through to the loading text, which avoids claiming an
                    // empty list before the answer is in.
                    if (std::holds_alternative<load::Loaded>(b.page_state)) {
                        hub::spawn_hub_text_centred(k, pick(c.lang, kNoMaps), 7, kPale, l.grid_width - 6, 3);
                    } else if (failed) {
                        hub::spawn_hub_text_centred(k, failed->text, 6.5f, kError, l.grid_width - 6, 3);
                        hub::spawn_icon_button(k, *c.assets, *c.icons, 90, l.row_height, hub::kNoIcon,
                                               pick(c.lang, kTryAgain), 0, community(Code::Reload), kPale);
                    } else {
                        hub::spawn_hub_label(k, pick(c.lang, kLoading), 7, kSecondary);
                    }
                    return;
                }
                eui::Node grid;
                grid.width = eui::px(l.grid_width - 6);
                grid.flex_direction = eui::FlexDirection::Row;
                grid.flex_wrap = eui::FlexWrap::Wrap;
                grid.padding = eui::UiRect{eui::px(0), eui::px(0), eui::px(2), eui::px(0)};
                grid.column_gap = eui::px(l.gap);
                grid.row_gap = eui::px(l.gap + 2);
                grid.flex_shrink = 0;
                k.spawn(grid, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& g) {
                    for (std::size_t i = 0; i < b.cards.size(); ++i) level_card(g, c, l, b.cards[i], i, i == b.selected);
                });
                footer(k, c, l, b);
                // A failure with cards present is reported under the footer, whose button is live
                // again by then if pages remain, so pressing it serves as the retry.
                if (failed) hub::spawn_hub_text_centred(k, failed->text, 6, kError, l.grid_width - 6, 2);
            });
        });
    // The fade over the list's bottom edge lets cards under it still be pressed.
    constexpr std::array<float, 3> kFade{0.85f, 0.55f, 0.25f};
    // Three strips of 3 px stacked upwards from the bottom edge, the densest lowest. With
    // body_bottom at 300 they cover 297 to 300, 294 to 297 and 291 to 294.
    for (std::size_t i = 0; i < kFade.size(); ++i) {
        const float bottom = l.body_bottom - 3.0f * static_cast<float>(i);
        root.spawn(absolute(l.left, bottom - 3, l.left + l.grid_width, bottom),
                   eui::BackgroundColor{ui::with_alpha(kPanel, kFade[i])}, eui::Pickable::ignore());
    }
}

// Builds the pane from the list card at once and adds what the cached detail brings when there is
// one, so the title, stats and buttons don't wait for the detail.
void selected_pane(engine::ChildSpawner& root, const editor::panels::PanelContext& c, const hub::HubLayout& l,
                   const LevelBrowser& b, hub::PanelRect rect) {
    // Covers both an empty list and a selection that points past the end, and must come before
    // b.cards is indexed.
    if (b.selected >= b.cards.size()) {
        hub::spawn_pick_map_panel(root, c.lang, rect);
        return;
    }
    const protocol::LevelCard& card = b.cards[b.selected];
    const auto cached = b.details.find(card.codigo);
    const protocol::LevelDetail* detail = cached == b.details.end() ? nullptr : &cached->second;
    // Prefers the card's own body, then the cached detail's. The last arm repeats the empty
    // card.corpo instead of naming nullopt so that all arms are lvalues of one type and the
    // reference binds without copying the string.
    const std::optional<std::string>& body = card.corpo ? card.corpo : detail ? detail->card.corpo : card.corpo;
    const std::optional<hub_art::MapPreview> own = c.thumbs ? hub_art::card_map_preview(*c.thumbs, card) : std::nullopt;
    std::optional<hub_art::MapPreview> thumb = own;
    const core::MapDef* map = nullptr;
    if (body && c.thumbs) {
        // A preview made from the body replaces the card's own; if the body yields none, the
        // card's preview stays. The pane's theme below still comes from `own`, so it doesn't
        // change when a body arrives.
        if (auto p = hub_art::preview_from_body(*c.thumbs, *body)) thumb = p;
        map = hub_art::map_from_body(*c.thumbs, *body);
    }
    const float width = rect.right - rect.left, height = rect.bottom - rect.top;
    const hub::MapPane pane{rect, own ? own->theme : std::uint8_t{255}, thumb, 2};
    hub::spawn_map_pane(root, l, pane, [&](engine::ChildSpawner& k, float wi) {
        hub::spawn_title_block(k, card.nome, "@" + card.autor, wi);
        // The narrow pane is 92 px high, so it leaves out the picture and the description and
        // keeps the title, stats and buttons.
        if (!l.narrow) {
            const hub::PreviewPicture picture = hub::pane_picture(c, thumb, map, card.tipo == "br");
            hub::Caption caption;
            if (card.destaque) caption = {std::string(pick(c.lang, kFeatured)), kGold};
            hub::spawn_detail_preview(k, l.touch_layout, width, height, 90, thumb ? thumb->theme : 255,
                                      picture, caption);
        }
        hub::spawn_level_stats_block(k, c, card, wi);
        if (!l.narrow && detail) {
            // The description gives way first when the pane is short, so
            // the buttons below always show whole.
            eui::Node give;
            give.width = eui::px(wi);
            give.flex_shrink = 1;
            give.min_height = eui::px(0);
            give.overflow = eui::Overflow::clip();
            k.spawn(give, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& d) {
                if (!detail->descricao.empty())
                    hub::spawn_hub_text_marked(d, detail->descricao, 6, kDescription, wi, 2);
                else
                    hub::spawn_hub_text_owned(d, pick(c.lang, kNoDescription), 6, kSecondary, wi, 1);
            });
        }
        // Takes up the spare height and so pushes the buttons to the bottom of the pane.
        eui::Node spacer;
        spacer.flex_grow = 1;
        spacer.min_height = eui::px(2);
        k.spawn(spacer, eui::Pickable::ignore());
        eui::Node buttons;
        buttons.flex_direction = eui::FlexDirection::Row;
        buttons.column_gap = eui::px(3);
        buttons.flex_shrink = 0;
        // Two equal buttons with the 3 px gap between them, rounded down so they never exceed the
        // width: 120 gives 58 each, 119 in all.
        const float bw = std::floor((wi - 3) / 2);
        // A level of an unknown type can't be started from here, but its page can still be opened.
        const bool playable = type_byte(card.tipo) != 255;
        std::optional<editor::EditorAction> play;
        if (playable) play = community(Code::PlayCard, 0, b.selected);
        k.spawn(buttons, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& line) {
            hub::spawn_icon_button(line, *c.assets, *c.icons, bw, l.row_height, 25, pick(c.lang, kPlay), 2,
                                   play, ui::colors::kWhite);
            hub::spawn_icon_button(line, *c.assets, *c.icons, bw, l.row_height, hub::kNoIcon,
                                   pick(c.lang, kOpenPage), 0, community(Code::OpenCard, 0, b.selected),
                                   kPale);
        });
    });
}

}  // namespace

// Estimates the wrapped rows before any layout exists, because the list and pane need their top
// edge now. It adds up all chip widths and divides by the grid's width. In English with "em_alta",
// text size 6, width 200 and field height 14, 47 characters give 155.1 plus 6 times 15, or 245.1;
// that makes 2 rows and a height of 2 * 14 + 3 = 31.
ChipBlock explore_chip_block(Lang lang, std::string_view order, float text_size, float grid_width,
                             float field_height) {
    float sum = 0;
    const auto count = [&](std::string_view label) {
        // A character is taken as 0.55 of the text size wide, with 12 px for the chip's own sides
        // and 3 for the gap after it.
        sum += text_size * static_cast<float>(char_count(label)) * 0.55f + 12 + 3;
    };
    for (const SortChip& o : kOrderChips) count(pick(lang, o.label));
    if (order == "mais_jogados") {
        // Room for the divider that stands before the period chips.
        sum += 9;
        for (const SortChip& p : kPeriodChips) count(pick(lang, p.label));
    }
    ChipBlock block;
    // The inner max keeps a zero or negative width from being a divisor; the outer one keeps at
    // least one row, so `rows - 1` below can't wrap around.
    block.rows = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::ceil(sum / std::max(grid_width, 1.0f))));
    block.height = static_cast<float>(block.rows) * field_height + static_cast<float>(block.rows - 1) * 3;
    return block;
}

std::string explore_count_text(Lang lang, std::size_t shown, std::uint64_t total) {
    const bool en = lang == Lang::En;
    return std::string(en ? "Showing" : "Mostrando") + " " + std::to_string(shown) + " " + (en ? "of" : "de") + " " +
           std::to_string(total) + " " + (en ? "maps" : "mapas");
}

void build_explore_tab(engine::ChildSpawner& root, const editor::panels::PanelContext& c, float scroll) {
    // With no world, frame or browser, or while a `view` is set, the tab adds nothing to `root`.
    if (!c.world || !c.frame) return;
    const auto* browser = c.world->get_resource<LevelBrowser>();
    if (!browser || browser->view) return;
    const LevelBrowser& b = *browser;
    const hub::HubLayout l = hub::hub_layout(c.frame->width, c.frame->height, c.frame->touch);
    // The narrow layout leaves one field row and 4 px free above the chips.
    const float chip_top = l.narrow ? l.body_top + l.field_height + 4 : l.body_top;
    const ChipBlock block =
        explore_chip_block(c.lang, b.filters.order, hub::hub_text_size(6), l.grid_width, l.field_height);
    const float chip_bottom = chip_top + block.height;
    chip_block(root, c, l, b, chip_top, block.height);
    // Narrow, the 92 px pane sits between chips and list with 4 px on either side: chips ending at
    // 60 put the pane at 64 to 156 and the list at 160. These figures must match the pane's
    // rectangle below. Otherwise the pane stands 6 px to the right of the list.
    const float list_top = l.narrow ? chip_bottom + 4 + 92 + 4 : chip_bottom + 4;
    list_panel(root, c, l, b, list_top, scroll);
    const hub::PanelRect pane =
        l.narrow ? hub::PanelRect{l.left, chip_bottom + 4, l.left + l.content_width, chip_bottom + 4 + 92}
                 : hub::PanelRect{l.left + l.grid_width + 6, l.tab_top, l.left + l.grid_width + 6 + l.side_width,
                                  l.body_bottom};
    selected_pane(root, c, l, b, pane);
    if (b.filters_open) build_filter_sheet(root, c, b, scroll);
}

// The order of the calls is part of the result, and so is the presence of the failure text.
// Without a browser the value is 0, which fits a tab that draws nothing.
std::uint64_t explore_signature(const engine::World& world) {
    const auto* b = world.get_resource<LevelBrowser>();
    if (!b) return 0;
    base::Fnv1a64 h;
    h.u64(b->revision);
    h.u64(b->cards.size());
    h.u64(b->selected);
    h.u64(b->page);
    h.u64(b->pages);
    h.u64(b->total);
    h.u64(b->page_state.index());
    if (const auto* f = std::get_if<load::Failed>(&b->page_state)) h.text(f->text);
    // A newly cached detail changes the count, which lets the pane pick up its description and
    // body.
    h.u64(b->details.size());
    h.text(b->filters.order);
    h.text(b->filters.period);
    // The filter sheet marks every filter's chips.
    h.text(b->filters.kind.value_or(""));
    h.text(b->filters.mode.value_or(""));
    for (const std::int32_t d : b->filters.difficulty) h.u64(static_cast<std::uint64_t>(d));
    for (const auto& t : b->filters.tags) h.text(t);
    // Marks where the tags end and the tricks begin, so a key moving from one list to the other
    // changes the hash. The byte 0xff doesn't occur in UTF-8 text.
    h.u8(0xff);
    for (const auto& t : b->filters.tricks) h.text(t);
    h.u8(b->filters.symmetric);
    // Unset becomes -1, which as an unsigned number is the largest 64-bit value, so it differs
    // from a set value of 0 or more.
    h.u64(static_cast<std::uint64_t>(b->filters.slots.value_or(-1)));
    h.u64(static_cast<std::uint64_t>(b->filters.stars.value_or(-1)));
    h.u8(b->filters.unplayed);
    h.u8(b->signed_in);
    h.u8(b->view.has_value());
    h.u8(b->filters_open);
    // The count alone would miss a new list of the same length, so each card's code goes in as
    // well.
    for (const auto& card : b->cards) h.text(card.codigo);
    return h.value;
}

}  // namespace kestrova::client::community
