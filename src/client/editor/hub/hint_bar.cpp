/*
 * Draws the hub's foot strips straight from the editor and page state. build_hint_bar works out
 * whether a layer is open, asks hub_hints for the matching list and turns each hint into key caps
 * followed by a caption. hub_hints itself touches no UI and returns plain data, so the choice of
 * hints can be compared apart from the drawing. build_status_notice stands alone and needs only
 * the editor's notice.
 */
#include "client/editor/hub/hint_bar.hpp"

#include "client/editor/editor.hpp"
#include "client/editor/hub/hub_frame.hpp"
#include "client/editor/hub/level_page.hpp"
#include "client/editor/hub/texts.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/menu/texts.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::srgb;
using menu::Tri;

const Tri kMove{"escolher", "select", "elegir"};
const Tri kSwitchTab{"trocar aba", "switch tab", "cambiar pestaña"};
const Tri kConfirm{"confirmar", "confirm", "confirmar"};
const Tri kBack{"voltar", "back", "volver"};

KeyCap key(const char* name) { return {name, 0}; }

// One arrow picture serves all four directions, turned by degrees. The height of 11 less the
// padding of 1 above and 3 below leaves exactly the arrow's 7, set slightly high on the cap.
void spawn_arrow_cap(engine::ChildSpawner& parent, const assets::GameAssets& assets, float degrees) {
    eui::Node cap;
    cap.height = eui::px(11);
    cap.min_width = eui::px(12);
    cap.padding = {eui::px(3), eui::px(3), eui::px(1), eui::px(3)};
    cap.align_items = eui::AlignItems::Center;
    cap.justify_content = eui::JustifyContent::Center;
    parent.spawn(cap, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& c) {
        ui::spawn_frame(c, assets, ui::pictures::kKeyCap, 3);
        // The key caps' own ink: a white arrow would not show on the light cap.
        ui::spawn_picture(c, assets, ui::pictures::kArrow, 7, 7, srgb(0.16f, 0.12f, 0.20f, 0.9f), degrees);
    });
}

}  // namespace

std::vector<Hint> hub_hints(Lang lang, bool gamepad, bool layer_open) {
    std::vector<Hint> out;
    // Empty names mark arrows, told apart only by their turn.
    out.push_back({{{"", 0}, {"", 180}, {"", 270}, {"", 90}}, std::string(kMove.pick(lang))});
    // Built before the tab hint but added after it, so confirm stands second with a layer open and
    // third without. A gamepad with no layer gets the arrows, LB and RB, A, then B.
    const Hint confirm{{key(gamepad ? "A" : "Enter")}, std::string(kConfirm.pick(lang))};
    if (!layer_open)
        out.push_back({{key(gamepad ? "LB" : "Q"), key(gamepad ? "RB" : "E")}, std::string(kSwitchTab.pick(lang))});
    out.push_back(confirm);
    out.push_back({{key(gamepad ? "B" : "Esc")}, std::string(kBack.pick(lang))});
    return out;
}

// Isn't tied to touch_layout, so notices also appear where the hint bar is left out.
void build_status_notice(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    if (!c.editor->notice) return;
    ui::spawn_fitted_title(root, {l.left, l.content_width, l.body_bottom, l.height}, *c.editor->notice,
                           srgb(1.0f, 0.831f, 0.298f));
}

void build_hint_bar(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    if (l.touch_layout) return;
    const Editor& e = *c.editor;
    const bool page_layer = c.level_page && (c.level_page->panel != 0 || c.level_page->rate_prompt);
    // The challenge dialog counts anywhere. The tabs' own layers count only with no level page
    // open and on their own tab, so a pending delete from My Maps doesn't drop the tab hint while
    // Explore is shown.
    const bool layer_open = page_layer || std::holds_alternative<dialog::ChallengeSetup>(e.dialog) ||
                            (!c.level_page && e.hub_tab == HubTab::MyMaps && e.pending_delete) ||
                            (!c.level_page && e.hub_tab == HubTab::Explore && c.filter_sheet_open);
    // Spans the full width only to centre the bar, which is as wide as its hints.
    eui::Node place;
    place.position_type = eui::PositionType::Absolute;
    place.left = eui::px(0);
    place.right = eui::px(0);
    place.bottom = eui::px(4);
    place.justify_content = eui::JustifyContent::Center;
    eui::Node bar;
    bar.padding = {eui::px(8), eui::px(8), eui::px(3), eui::px(3)};
    bar.flex_direction = eui::FlexDirection::Row;
    bar.column_gap = eui::px(8);
    bar.align_items = eui::AlignItems::Center;
    // Every node spawned here ignores picking, so the full-width strip doesn't catch clicks meant
    // for what lies beneath.
    root.spawn(place, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& p) {
        p.spawn(bar, eui::BackgroundColor{srgb(0.055f, 0.075f, 0.125f, 0.855f)}, eui::Pickable::ignore())
            .with_children([&](engine::ChildSpawner& b) {
                for (const Hint& h : hub_hints(c.lang, c.gamepad_hints, layer_open)) {
                    eui::Node row;
                    row.flex_direction = eui::FlexDirection::Row;
                    row.column_gap = eui::px(2);
                    row.align_items = eui::AlignItems::Center;
                    b.spawn(row, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& r) {
                        for (const KeyCap& k : h.keys) {
                            if (k.name.empty())
                                spawn_arrow_cap(r, *c.assets, k.degrees);
                            else
                                ui::spawn_icon_caption(r, *c.assets, k.name);
                        }
                        spawn_hub_label(r, h.caption, 6.5f, srgb(0.659f, 0.714f, 0.824f));
                    });
                }
            });
    });
}

}  // namespace kestrova::client::editor::hub
