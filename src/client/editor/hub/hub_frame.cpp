/*
 * Works out the hub's geometry from the window size and the touch flag, then builds the page from
 * it. build_level_hub makes one HubLayout per build and passes it on, so that the bars, the tab
 * contents and the dialogs agree on their places. An open level page replaces the tab bar and what
 * stands under it, while the notice, the sheets, the dialogs and the hint bar are called for
 * either case. Presses leave as EditorActions, except for the way back, which calls
 * hub_back_pressed on the world.
 */
#include "client/editor/hub/hub_frame.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "client/editor/editor.hpp"
#include "client/editor/hub/challenge_sheet.hpp"
#include "client/editor/hub/create_tab.hpp"
#include "client/editor/hub/detail_page.hpp"
#include "client/editor/hub/hub_dialogs.hpp"
#include "client/editor/hub/hint_bar.hpp"
#include "client/editor/hub/my_maps.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/view/frame.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "client/texts.hpp"
#include "client/ui/header.hpp"
#include "client/editor/nav_button.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "engine/app/observer.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Names kHome{"Início", "Home", "Inicio"};
const Names kSearchHint{"Nome, @autor ou código", "Name, @author or code", "Nombre, @autor o código"};
const Names kFilters{"Filtros", "Filters", "Filtros"};

const Color kHintColor = srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f);
const Color kTextColor = srgb(236 / 255.0f, 242 / 255.0f, 252 / 255.0f);

// Search field editing: the text field kind of the level search.
constexpr text_input::TextField kSearchField = text_input::TextField::LevelSearch;
// The level browser's actions the header row runs.
constexpr std::uint8_t kToggleFilters = 2;
constexpr std::uint8_t kEditSearch = 13;
constexpr std::uint8_t kClearSearch = 14;

EditorAction community(std::uint8_t code) { return action::Community{CommunityCommand{code, 0, 0, 0}}; }

// What one tab button needs: the tab it switches to, the key of its label and its icon.
struct Tab {
    HubTab tab;
    EditorText text;
    std::uint8_t icon;
};
// The order here is the order on screen. tab_button_width divides the bar by three, so another
// entry needs a change there too.
constexpr std::array<Tab, 3> kTabs{{{HubTab::Explore, EditorText::Explore, 39},
                                    {HubTab::MyMaps, EditorText::MyMaps, 33},
                                    {HubTab::Create, EditorText::Create, 27}}};

void top_bar(engine::ChildSpawner& root, const panels::PanelContext& c) {
    ui::PageHeaderSpec desc;
    desc.title = std::string(editor_text(c.lang, EditorText::MapsTitle));
    desc.trail = {pick(kHome, c.lang)};
    desc.back_label = c.gamepad_hints ? "B" : "Esc";
    // The handler runs on a later press, when this function's locals are gone. It therefore
    // captures nothing and works on the world it is given.
    ui::spawn_page_header(root, *c.assets, desc, [](engine::Trigger<eui::Activate>&, engine::World& world) {
        hub_back_pressed(world);
    });
}

void tab_bar(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    const HubTab current = c.editor->hub_tab;
    // One width for the three buttons, taken from the open tab, so the whole bar may change its
    // width when the tab changes.
    const float width = tab_button_width(l, static_cast<std::uint8_t>(current));
    eui::Node bar;
    bar.position_type = eui::PositionType::Absolute;
    bar.left = eui::px(l.left);
    bar.top = eui::px(l.tab_top);
    bar.width = eui::px(l.content_width);
    bar.height = eui::px(l.tab_height);
    bar.flex_direction = eui::FlexDirection::Row;
    // The two gaps between three buttons make the 6 px that tab_button_width subtracts.
    bar.column_gap = eui::px(3);
    root.spawn(bar, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& row) {
        for (const Tab& tab : kTabs) {
            const bool on = tab.tab == current;
            eui::Node box;
            box.width = eui::px(width);
            box.height = eui::percent(100);
            box.border = eui::UiRect::all(eui::px(1));
            box.flex_direction = l.narrow ? eui::FlexDirection::Column : eui::FlexDirection::Row;
            box.align_items = eui::AlignItems::Center;
            box.justify_content = eui::JustifyContent::Center;
            box.padding = eui::UiRect{eui::px(0), eui::px(0), eui::px(1), eui::px(3)};
            // Both gaps are set because the direction varies: this one parts icon and label in a
            // row, row_gap parts them when a narrow window stacks them.
            box.column_gap = eui::px(4);
            box.row_gap = eui::px(1);
            box.flex_shrink = 0;
            // The open tab differs only in its picture and colours; it keeps its action, so
            // pressing it sends SetHubTab for the tab already shown.
            auto button = ui::spawn_nav_image_button(row, *c.assets, box, on ? 1 : 0,
                                                     EditorAction{action::SetHubTab{tab.tab}});
            button.with_children([&](engine::ChildSpawner& b) {
                spawn_icon_node(b, *c.icons, tab.icon, l.touch_layout ? 10.0f : 9.0f,
                                on ? ui::colors::kWhite : srgb(0.82f, 0.80f, 0.88f));
                spawn_hub_label(b, editor_text(c.lang, tab.text), l.narrow ? 6.0f : 7.0f,
                                on ? ui::colors::kWhite : kTextColor);
            });
        }
    });
}

void explore_header(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    const Rect r = explore_header_rect(l);
    const float h = r.y1 - r.y0;
    eui::Node row;
    row.position_type = eui::PositionType::Absolute;
    row.left = eui::px(r.x0);
    row.top = eui::px(r.y0);
    row.width = eui::px(r.x1 - r.x0);
    row.height = eui::px(h);
    row.flex_direction = eui::FlexDirection::Row;
    row.column_gap = eui::px(3);
    root.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& items) {
        const std::optional<text_input::TextEdit>* entry = c.text_entry;
        // Three things must hold in this order: there is a text entry to look at, an edit is
        // running, and it belongs to the search field. Typing in another field leaves this one in
        // its resting look.
        const bool editing = entry && entry->has_value() && (*entry)->field == kSearchField;
        eui::Node field;
        // The field takes the width that the clear and Filters buttons leave, down to 40 px, and
        // text too long for it is clipped.
        field.flex_grow = 1;
        field.min_width = eui::px(40);
        field.height = eui::px(h);
        field.overflow = eui::Overflow::clip();
        field.flex_direction = eui::FlexDirection::Row;
        field.align_items = eui::AlignItems::Center;
        field.justify_content = eui::JustifyContent::Start;
        field.column_gap = eui::px(3);
        field.padding = eui::UiRect{eui::px(4), eui::px(4), eui::px(0), eui::px(2)};
        field.border = eui::UiRect::all(eui::px(1));
        auto search = ui::spawn_nav_image_button(items, *c.assets, field, 3, community(kEditSearch));
        // The 1 px border is present in both states and merely transparent at rest, so the text
        // does not shift when editing starts.
        search.insert(eui::BorderColor{editing ? ui::nav_gold() : engine::render::linear(0, 0, 0, 0)});
        search.with_children([&](engine::ChildSpawner& s) {
            spawn_icon_node(s, *c.icons, 39, 7, kHintColor);
            // While editing, the live buffer wins even when it is empty, which leaves just the
            // cursor. Otherwise the applied search is shown, and the hint only if there is none.
            if (editing)
                spawn_hub_label(s, (*entry)->buffer, 6.5f, ui::colors::kWhite);
            else if (!c.search.empty())
                spawn_hub_label(s, c.search, 6.5f, kTextColor);
            else
                spawn_hub_label(s, pick(kSearchHint, c.lang), 6.5f, kHintColor);
            // A label of its own, so that the cursor can be gold beside white text.
            if (editing) spawn_hub_label(s, "_", 6.5f, ui::nav_gold());
        });
        // Depends on the applied search and not on the buffer being typed, so a first search shows
        // no clear button until it has reached c.search.
        if (!c.search.empty()) spawn_table_icon(items, *c.assets, *c.icons, h, h, 32, false, community(kClearSearch));

        const std::uint8_t n = c.active_filters;
        eui::Node filters;
        filters.height = eui::px(h);
        filters.padding = eui::UiRect{eui::px(5), eui::px(6), eui::px(1), eui::px(3)};
        filters.flex_direction = eui::FlexDirection::Row;
        filters.align_items = eui::AlignItems::Center;
        filters.justify_content = eui::JustifyContent::Center;
        filters.column_gap = eui::px(3);
        filters.flex_shrink = 0;
        // An open sheet lights the button even with no filter set, but the white text and the
        // count need at least one filter. Three active filters read "Filters (3)".
        const bool lit = n > 0 || c.filter_sheet_open;
        auto button = ui::spawn_nav_image_button(items, *c.assets, filters, lit ? 1 : 0, community(kToggleFilters));
        button.with_children([&](engine::ChildSpawner& b) {
            const Color color = n > 0 ? ui::colors::kWhite : kTextColor;
            spawn_icon_node(b, *c.icons, 40, 7, color);
            std::string label = pick(kFilters, c.lang);
            if (n > 0) label += " (" + std::to_string(n) + ")";
            spawn_hub_label(b, label, 6.5f, color);
        });
    });
}

}  // namespace

// Pure arithmetic, with no state read or kept. A window of 800 without touch gives a content width
// of 560 starting at 120, a grid of 402 beside the 152 wide side column, and 5 columns of cards 76
// wide. tab_top and pad keep the defaults of the struct.
HubLayout hub_layout(float width, float height, bool touch_layout) {
    HubLayout l;
    l.width = width;
    l.height = height;
    // Exactly 400 is still the wide layout. Where narrow and touch both apply, narrow is tested
    // first, so the tabs are then 30 high with or without touch.
    l.narrow = width < 400;
    l.touch_layout = touch_layout;
    l.content_width = std::floor(std::min(width - (l.narrow ? 10.0f : 12.0f), 560.0f));
    l.left = std::floor((width - l.content_width) / 2);
    l.tab_height = l.narrow ? 30.0f : touch_layout ? 24.0f : 16.0f;
    // The tab bar starts at tab_top, 31, so this leaves 4 px below it. A change to tab_top has to
    // be carried over here by hand.
    l.body_top = l.tab_height + 35;
    l.body_bottom = touch_layout ? height - 15 : height - 32;
    l.side_width = l.narrow ? l.content_width : touch_layout ? 160.0f : 152.0f;
    // In a narrow window the side column and the grid both get the full width, so they cannot
    // stand side by side; otherwise 6 px part them.
    l.grid_width = l.narrow ? l.content_width : l.content_width - l.side_width - 6;
    l.gap = touch_layout ? 5.0f : 4.0f;
    const float cell = !l.narrow && !touch_layout ? 68.0f : 78.0f;
    // Counts how many cards of at least the cell width fit. The last card needs no gap after it,
    // so one gap is added before dividing: (402 - 6 + 4) / 72 gives 5. The lower bound of 0
    // matters for tiny windows, since converting a negative float to an unsigned integer is
    // undefined.
    const float fit = std::max(0.0f, std::floor((l.grid_width - 6 + l.gap) / (cell + l.gap)));
    // Two columns even when only one cell fits; the cards then become narrower than the cell
    // width.
    l.columns = std::max<std::uint32_t>(2, static_cast<std::uint32_t>(fit));
    // Shares what is left after the gaps: (396 - 16) / 5 gives 76. Rounding down keeps the row
    // from growing wider than the grid.
    l.grid_card_width =
        std::floor((l.grid_width - 6 - static_cast<float>(l.columns - 1) * l.gap) / static_cast<float>(l.columns));
    l.card_height = touch_layout ? 92.0f : 77.0f;
    l.thumb_height = touch_layout ? 48.0f : 44.0f;
    l.field_height = touch_layout ? 22.0f : 13.0f;
    l.row_height = touch_layout ? 24.0f : 18.0f;
    return l;
}

// On Explore and My maps the bar keeps to the grid's width, on Create it may use the full content.
// In a window of 400 without touch that gives 74 on the first two and 86, the cap, on Create.
float tab_button_width(const HubLayout& l, std::uint8_t tab) {
    if (l.narrow) return std::floor((l.content_width - 6) / 3);
    const float across = tab == static_cast<std::uint8_t>(HubTab::Explore) || tab == static_cast<std::uint8_t>(HubTab::MyMaps)
                             ? l.grid_width
                             : l.content_width;
    return std::min(std::floor((across - 6) / 3), l.touch_layout ? 100.0f : 86.0f);
}

// In a wide window the row ends 5 px from the right edge and is centred in a strip 28 px high. A
// window of 400 gives a width of 260, from 135 to 395; from 420 on it stays at 280.
Rect explore_header_rect(const HubLayout& l) {
    if (l.narrow) return {l.left, l.body_top, l.left + l.content_width, l.body_top + l.field_height};
    const float h = l.touch_layout ? 22.0f : 18.0f;
    const float w = std::min(280.0f, std::max(140.0f, l.width - 140));
    const float y0 = std::floor((28 - h) / 2);
    return {l.width - 5 - w, y0, l.width - 5, y0 + h};
}

// Adds up yes or no answers, so a filter that holds several values counts once: three tags and two
// tricks make 2.
std::uint8_t active_filter_count(const settings::MapsView& v) {
    return static_cast<std::uint8_t>(v.kind.has_value() + v.mode.has_value() + !v.difficulty.empty() +
                                     !v.tags.empty() + !v.tricks.empty() + v.symmetric + v.slots.has_value() +
                                     v.stars.has_value() + v.unplayed);
}

// The context's frame and editor are used without a check and must be set, while level_page and
// explore may be empty.
void build_level_hub(engine::ChildSpawner& root, const panels::PanelContext& context, const Drafts& drafts,
                     float scroll) {
    const HubLayout layout = hub_layout(context.frame->width, context.frame->height, context.frame->touch);
    // Spawned before the rest, so that it lies behind it.
    panels::spawn_panel_backdrop(root, 0, 0, layout.width, layout.height);
    top_bar(root, context);
    if (context.level_page) {
        // An open level's page takes the place of the tabs.
        build_level_detail_page(root, context, layout, scroll);
    } else {
        tab_bar(root, context, layout);
        if (context.editor->hub_tab == HubTab::Explore) explore_header(root, context, layout);
        // The Explore page comes in as a callback and is not handed the layout made here, unlike
        // the other two tabs.
        if (context.editor->hub_tab == HubTab::Explore && context.explore) context.explore(root, context, scroll);
        if (context.editor->hub_tab == HubTab::MyMaps) build_my_maps_tab(root, context, layout, drafts, scroll);
        // Catches whatever is neither Explore nor My maps, so a tab value added later would show
        // the Create page until it gets its own branch.
        if (context.editor->hub_tab != HubTab::Explore && context.editor->hub_tab != HubTab::MyMaps)
            build_create_tab(root, context, layout);
    }
    build_status_notice(root, context, layout);
    build_challenge_play_sheet(root, context);
    build_delete_confirmation(root, context, layout, drafts);
    // This one and the next two return at once unless a level page is set and has their layer
    // open, so calling them is harmless on the tabs.
    build_unpublish_confirmation(root, context, layout);
    build_report_dialog(root, context, layout);
    build_rating_layer(root, context, layout);
    build_hint_bar(root, context, layout);
}

}  // namespace kestrova::client::editor::hub
