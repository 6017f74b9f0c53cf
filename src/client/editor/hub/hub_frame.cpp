#include "client/editor/hub/hub_frame.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/editor/editor.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/panels/panels.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/editor/view/frame.hpp"
#include "client/texts.hpp"
#include "client/ui/header.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/observer.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace {

namespace eui = engine::ui;
using engine::render::srgb;

const Names kTitle{"Mapas", "Maps", "Mapas"};
const Names kHome{"Início", "Home", "Inicio"};

struct Tab {
    HubTab tab;
    Names name;
    std::uint8_t icon;
};
const std::array<Tab, 3> kTabs{{{HubTab::Explore, {"Explorar", "Explore", "Explorar"}, 39},
                                {HubTab::MyMaps, {"Meus mapas", "My maps", "Mis mapas"}, 33},
                                {HubTab::Create, {"Criar", "Create", "Crear"}, 27}}};

void top_bar(engine::ChildSpawner& root, const panels::PanelContext& c) {
    ui::PageHeaderSpec desc;
    desc.title = pick(kTitle, c.lang);
    desc.trail = {pick(kHome, c.lang)};
    desc.back_label = c.gamepad_hints ? "B" : "Esc";
    ui::spawn_page_header(root, *c.assets, desc, [](engine::Trigger<eui::Activate>&, engine::World& world) {
        hub_back_pressed(world);
    });
}

void tab_bar(engine::ChildSpawner& root, const panels::PanelContext& c, const HubLayout& l) {
    const HubTab current = c.editor->hub_tab;
    const float across = current == HubTab::Create ? l.content_width : l.grid_width;
    const float width = l.narrow ? std::floor((l.content_width - 6) / 3)
                                 : std::min(std::floor((across - 6) / 3), l.touch_layout ? 100.0f : 86.0f);
    eui::Node bar;
    bar.position_type = eui::PositionType::Absolute;
    bar.left = eui::px(l.left);
    bar.top = eui::px(l.tab_top);
    bar.width = eui::px(l.content_width);
    bar.height = eui::px(l.tab_height);
    bar.flex_direction = eui::FlexDirection::Row;
    bar.column_gap = eui::px(3);
    root.spawn(bar, eui::Pickable::ignore()).with_children([&](engine::ChildSpawner& row) {
        for (const Tab& tab : kTabs) {
            const bool on = tab.tab == current;
            auto button = panels::spawn_panel_sprite(row, *c.assets, width, l.tab_height, on,
                                                     EditorAction{action::SetHubTab{tab.tab}});
            // The tab's own box: icon beside its name, or over it when narrow.
            eui::Node box;
            box.width = eui::px(width);
            box.height = eui::percent(100);
            box.flex_direction = l.narrow ? eui::FlexDirection::Column : eui::FlexDirection::Row;
            box.align_items = eui::AlignItems::Center;
            box.justify_content = eui::JustifyContent::Center;
            box.padding = eui::UiRect{eui::px(1), eui::px(1), eui::px(2), eui::px(4)};
            box.column_gap = eui::px(4);
            box.row_gap = eui::px(1);
            box.flex_shrink = 0;
            button.insert(box);
            button.with_children([&](engine::ChildSpawner& b) {
                const float side = l.touch_layout ? 10 : 9;
                eui::Node picture;
                picture.width = picture.height = eui::px(side);
                picture.flex_shrink = 0;
                eui::ImageNode image;
                if (const auto id = icons::icon_image(*c.icons, tab.icon)) image.image = *id;
                image.color = on ? ui::colors::kWhite : srgb(0.82f, 0.80f, 0.88f);
                b.spawn(picture, image, eui::Pickable::ignore());
                const float size = l.narrow ? 6.0f : 7.0f;
                ui::spawn_text(b, pick(tab.name, c.lang),
                               {ui::text_size(size), on ? ui::colors::kWhite : ui::colors::kLabel});
            });
        }
    });
}

}  // namespace

HubLayout hub_layout(float width, float height, bool touch_layout) {
    HubLayout l;
    l.width = width;
    l.height = height;
    l.narrow = width < 400;
    l.touch_layout = touch_layout;
    l.content_width = std::floor(std::min(width - (l.narrow ? 10.0f : 12.0f), 560.0f));
    l.left = std::floor((width - l.content_width) / 2);
    l.tab_height = l.narrow ? 30.0f : touch_layout ? 24.0f : 16.0f;
    l.body_top = l.tab_height + 35;
    l.body_bottom = touch_layout ? height - 15 : height - 32;
    l.side_width = l.narrow ? l.content_width : touch_layout ? 160.0f : 152.0f;
    l.grid_width = l.narrow ? l.content_width : l.content_width - l.side_width - 6;
    l.gap = touch_layout ? 5.0f : 4.0f;
    return l;
}

void build_level_hub(engine::ChildSpawner& root, const panels::PanelContext& context, const Drafts&, float) {
    const HubLayout layout = hub_layout(context.frame->width, context.frame->height, context.frame->touch);
    panels::spawn_panel_backdrop(root, 0, 0, layout.width, layout.height);
    top_bar(root, context);
    tab_bar(root, context, layout);
}

}  // namespace kestrova::client::editor::hub
