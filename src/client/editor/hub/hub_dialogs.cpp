/*
 * Lays modal layers over the hub: a full-size darkened cover with a framed column panel on it. The
 * unpublish question and the report reasons both go through spawn_hub_dialog, which works out the
 * size and hands the panel to a fill callback, while the rating layer reuses only the cover and
 * leaves its content to the context's rate_overlay. The builders read the level page's state on
 * each call and spawn nothing when their layer is not open. Buttons change nothing here; they
 * carry a Community action whose code and argument tell the receiver what was chosen.
 */
#include "client/editor/hub/hub_dialogs.hpp"

#include <array>
#include <cmath>
#include <string>

#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/my_maps.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/hub/widgets.hpp"
#include "client/editor/hub_nav.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

const Color kDialogGold = srgb(1.0f, 0.831f, 0.298f);
const Color kDialogPale = srgb(0.925f, 0.949f, 0.988f);
const Color kDialogMuted = srgb(0.659f, 0.714f, 0.824f);
const Color kDialogBackdrop = srgb(0.02f, 0.01f, 0.04f, 0.72f);

constexpr sprites::SpriteId kDialogPanelFrame = 137;
constexpr std::uint8_t kDialogReportLevel = 31, kDialogClosePanel = 32, kDialogUnpublish = 37;
constexpr std::uint8_t kDialogReportIcon = 41, kDialogUnpublishIcon = 23;

const Names kDialogUnpublishTitle{"Despublicar", "Unpublish", "Despublicar"};
const Names kDialogUnpublishAsk{"Despublicar de verdade? O mapa some da lista e o link para de abrir.",
                          "Really unpublish? The map leaves the list and the link stops working.",
                          "¿Despublicar de verdad? El mapa sale de la lista y el enlace deja de abrir."};
const Names kDialogCancel{"Cancelar", "Cancel", "Cancelar"};
const Names kDialogReport{"Denunciar", "Report", "Denunciar"};
const Names kDialogWhy{"Por que denunciar?", "Why report?", "¿Por qué denunciar?"};
// The position in this array is what a report sends, so reordering or inserting entries changes
// the meaning of the numbers.
const std::array<Names, 4> kDialogReasons{{{"Ofensivo", "Offensive", "Ofensivo"},
                                     {"Quebrado", "Broken", "Roto"},
                                     {"Cópia", "Copy", "Copia"},
                                     {"Spam", "Spam", "Spam"}}};

EditorAction dialog_community(std::uint8_t code, std::int32_t argument = 0) {
    return action::Community{CommunityCommand{code, argument, 0, 0}};
}

// Absolute at the parent's corner and 100% in both directions, so it covers the parent without
// taking part in its flow.
eui::Node dialog_cover_node() {
    eui::Node cover;
    cover.position_type = eui::PositionType::Absolute;
    cover.left = eui::px(0);
    cover.top = eui::px(0);
    cover.width = eui::percent(100);
    cover.height = eui::percent(100);
    cover.align_items = eui::AlignItems::Center;
    cover.justify_content = eui::JustifyContent::Center;
    return cover;
}

// Gives an empty string while the page has no detail, so a dialog can still be built then, with a
// blank name.
std::string dialog_level_name(const panels::PanelContext& c) {
    return c.level_page && c.level_page->detail ? c.level_page->detail->card.nome : std::string();
}

// The box gets a fixed width because the text needs a limit to wrap at.
void dialog_wrapped(engine::ChildSpawner& p, std::string text, float size, Color color, float width) {
    ui::TextLook look{hub_text_size(size), color};
    look.wrap = true;
    look.justify = engine::text::Justify::Center;
    eui::Node box;
    box.width = eui::px(width);
    ui::spawn_text(p, std::move(text), look, box);
}

}  // namespace

void spawn_hub_panel_frame(engine::ChildSpawner& parent, const assets::GameAssets& assets) {
    ui::spawn_frame(parent, assets, kDialogPanelFrame, 6);
}

// The nested lambdas hold references to locals and to fill, so they have to run before this
// function returns.
void spawn_hub_dialog(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l, float most,
                      const std::function<void(engine::ChildSpawner&, float inner)>& fill, std::optional<float> top) {
    const DialogMetrics m = dialog_metrics(l.width, l.height, most);
    // The padding is taken off both sides: a 230 wide panel with a padding of 8 would give fill
    // 214 to work with.
    const float inner = m.width - 2 * m.padding;
    eui::Node cover = dialog_cover_node();
    // Only the vertical placement changes; justify_content still centres the panel across the
    // window.
    if (top) {
        cover.align_items = eui::AlignItems::Start;
        cover.padding.top = eui::px(*top);
    }
    root.spawn(cover, eui::BackgroundColor{kDialogBackdrop}, eui::GlobalZIndex{5}, hub_nav::NavScope{})
        .with_children([&](engine::ChildSpawner& b) {
            eui::Node panel;
            panel.width = eui::px(m.width);
            // Keeps 4 px free at the window's edge. In a window 300 high a centred panel may reach
            // 292, and one with its top at 30 may reach 266, which ends at 296.
            panel.max_height = eui::px(l.height - (top ? *top + 4 : 8));
            panel.padding = eui::UiRect::all(eui::px(m.padding));
            panel.flex_direction = eui::FlexDirection::Column;
            panel.row_gap = eui::px(m.gap);
            panel.align_items = eui::AlignItems::Center;
            b.spawn(panel).with_children([&](engine::ChildSpawner& p) {
                // The frame goes in before the content, so that what fill adds comes later among
                // the siblings and is drawn over it.
                spawn_hub_panel_frame(p, *c.assets);
                fill(p, inner);
            });
        });
}

void build_unpublish_confirmation(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    // Panel 2 is this question and panel 1 the report, so the two can never be open together.
    if (!c.level_page || c.level_page->panel != 2) return;
    spawn_hub_dialog(root, c, l, 230, [&](engine::ChildSpawner& p, float inner) {
        spawn_hub_label(p, pick(kDialogUnpublishTitle, c.lang), 9, kDialogGold);
        spawn_hub_label(p, dialog_level_name(c), 7.5f, ui::colors::kWhite);
        dialog_wrapped(p, pick(kDialogUnpublishAsk, c.lang), 6, kDialogMuted, inner);
        // Rounded down to whole pixels: an inner width of 214 gives 171.2, so 171.
        const float bw = std::floor(inner * 0.8f);
        spawn_icon_button(p, *c.assets, *c.icons, bw, l.row_height, kDialogUnpublishIcon, pick(kDialogUnpublishTitle, c.lang), 1,
                          dialog_community(kDialogUnpublish), ui::colors::kWhite);
        spawn_icon_button(p, *c.assets, *c.icons, bw, l.row_height, kNoIcon, pick(kDialogCancel, c.lang), 0,
                          dialog_community(kDialogClosePanel), kDialogPale);
    });
}

void build_report_dialog(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    if (!c.level_page || c.level_page->panel != 1) return;
    spawn_hub_dialog(root, c, l, 230, [&](engine::ChildSpawner& p, float inner) {
        eui::Node header;
        header.flex_direction = eui::FlexDirection::Row;
        header.align_items = eui::AlignItems::Center;
        header.column_gap = eui::px(4);
        p.spawn(header, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& h) {
            spawn_icon_node(h, *c.icons, kDialogReportIcon, 9, kDialogGold);
            spawn_hub_label(h, pick(kDialogReport, c.lang), 9, kDialogGold);
        });
        spawn_hub_label(p, dialog_level_name(c), 7, ui::colors::kWhite);
        spawn_hub_label(p, pick(kDialogWhy, c.lang), 6.5f, kDialogMuted);
        const float bw = std::floor(inner * 0.85f);
        // A press sends the report at once, with the row's index as argument: Broken sends 1 and
        // Spam sends 3. There is no separate confirm button.
        for (std::size_t i = 0; i < kDialogReasons.size(); ++i)
            spawn_icon_button(p, *c.assets, *c.icons, bw, l.row_height, kNoIcon, pick(kDialogReasons[i], c.lang), 0,
                              dialog_community(kDialogReportLevel, static_cast<std::int32_t>(i)), kDialogPale);
        // Sets Cancel apart from the reasons. The column's gap falls on both sides of the spacer,
        // so the distance is 2 px plus two gaps.
        eui::Node spacer;
        spacer.height = eui::px(2);
        p.spawn(spacer, eui::Pickable::ignore());
        spawn_icon_button(p, *c.assets, *c.icons, bw, l.row_height, kNoIcon, pick(kDialogCancel, c.lang), 0,
                          dialog_community(kDialogClosePanel), kDialogMuted);
    });
}

void build_rating_layer(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    if (!c.level_page || !c.level_page->rate_prompt) return;
    root.spawn(dialog_cover_node(), eui::BackgroundColor{kDialogBackdrop}, eui::GlobalZIndex{5})
        .with_children([&](engine::ChildSpawner& b) {
            // The width leaves 10 px of the window free until it reaches 250: a window 240 wide
            // gives 230. The last value comes to 17 with the mouse layout and 26 with touch.
            if (c.rate_overlay) c.rate_overlay(b, c, std::min(l.width - 10, 250.0f), l.field_height + 4);
        });
}

}  // namespace kestrova::client::editor::hub
