#include <cmath>
#include <numbers>

#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/page_table.hpp"
#include "client/menu/pages/play_tab.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/titles.hpp"
#include "client/menu_hub/menu_hub.hpp"
#include "client/menu_hub/music_gallery.hpp"
#include "client/menu_hub/play_hub.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/header.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/commands.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu_hub {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using menu::MenuPage;
using menu::PageBuild;

namespace {

ui::StatsCardSpec card_of(const menu::Chip& chip) {
    ui::StatsCardSpec card;
    card.title = chip.name;
    card.subtitle = chip.line;
    card.picture = chip.face;
    card.subtitle_gold = chip.invite;
    card.emblem = chip.clan;
    card.league = chip.league.value_or(255);
    // The count is drawn beside the coin, as Home's card draws it: the
    // coins, not the trophies (the trophy road and Home show those).
    card.count = chip.coins;
    return card;
}

void page_header(ChildSpawner& root, const PageBuild& b) {
    if (!b.assets) return;
    const auto mode = static_cast<std::uint8_t>(b.setup->mode);
    ui::PageHeaderSpec desc;
    for (const menu::BackEntry& e : *b.back)
        desc.trail.push_back(menu::page_title(e.page, e.arg, b.lang, mode, b.net, b.online, b.context.extra));
    desc.title =
        menu::page_title_text(b.page, b.arg, b.lang, mode, {b.net, b.online, b.context.from_room, b.context.extra});
    desc.back_label = b.gamepad ? "B" : "Esc";
    if (b.page == MenuPage::PlayerControls)
        desc.picture = static_cast<sprites::SpriteId>(b.arg <= 2 ? 2324 + b.arg : 2327);
    if (b.chip) desc.card = card_of(*b.chip);
    ui::spawn_page_header(root, *b.assets, desc, [](engine::Trigger<eui::Activate>&, engine::World& world) {
        world.commands().queue([](engine::World& w) { menu::page_back(w); });
    });
}

// The connection's status under the players and room pages' list, and the
// shop's, the clan's and the trophy road's outcomes under theirs, in their
// tone; the other pages' lists have none.
bool has_status_line(const PageBuild& b) {
    return b.status && (b.page == MenuPage::Players || b.page == MenuPage::Room || b.page == MenuPage::Shop ||
                        b.page == MenuPage::Clan || b.page == MenuPage::TrophyRoad);
}

void status_line(ChildSpawner& parent, const PageBuild& b) {
    if (!has_status_line(b)) return;
    eui::Node line;
    if (b.touch) {
        // The touch list fills the body and scrolls: the line sits over its foot.
        line.position_type = eui::PositionType::Absolute;
        line.bottom = eui::px(2);
    } else {
        // The panel is centred by its free margins; this one shares them, so
        // the line stays close under it.
        line.margin.top = eui::px(6);
        line.margin.bottom = eui::auto_val;
    }
    line.max_width = eui::percent(92);
    line.flex_shrink = 0;
    line.justify_content = eui::JustifyContent::Center;
    parent.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        ui::spawn_text(c, b.status->text,
                       {ui::touch_or(7, 8.5f), status_tone_color(b.status->tone), ui::Shadow::Standard, false,
                        tx::Justify::Center});
    });
}

// The area between the header and the hints bar.
void body(ChildSpawner& root, const PageBuild& b) {
    eui::Node node;
    node.position_type = eui::PositionType::Absolute;
    node.left = node.right = eui::px(0);
    node.top = eui::px(menu::kPageTop);
    node.height = eui::px(b.body_height);
    node.flex_direction = eui::FlexDirection::Column;
    node.align_items = eui::AlignItems::Center;
    root.spawn(node, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
        if (b.touch || !has_status_line(b)) {
            spawn_entry_list(c, b);
            status_line(c, b);
            return;
        }
        // The panel and its line are centred as one: with the panel's free
        // margins on both its sides, the line stood a third of the free
        // height below it.
        eui::Node pair;
        pair.flex_direction = eui::FlexDirection::Column;
        pair.align_items = eui::AlignItems::Center;
        pair.margin.top = pair.margin.bottom = eui::auto_val;
        pair.flex_shrink = 0;
        c.spawn(pair, eui::Pickable::ignore()).with_children([&](ChildSpawner& p) {
            spawn_entry_list(p, b);
            status_line(p, b);
        });
    });
}

void key_cap_arrow(ChildSpawner& group, const PageBuild& b, float degrees) {
    eui::Node cap;
    cap.height = eui::px(11);
    cap.min_width = eui::px(12);
    cap.padding = {eui::px(3), eui::px(3), eui::px(1), eui::px(3)};
    cap.justify_content = eui::JustifyContent::Center;
    cap.align_items = eui::AlignItems::Center;
    group.spawn(cap, eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
        ui::spawn_frame(k, *b.assets, ui::pictures::kKeyCap, 3);
        eui::Node arrow;
        arrow.width = arrow.height = eui::px(7);
        arrow.flex_shrink = 0;
        eui::UiTransform turn;
        turn.rotation = degrees * std::numbers::pi_v<float> / 180.0f;
        // Dark like the key captions beside it: the cap is light.
        eui::ImageNode picture = sprites::sprite_image_node(*b.assets, ui::pictures::kArrow);
        picture.color = srgb(0.16f, 0.12f, 0.20f, 1);
        k.spawn(arrow, picture, turn, eui::Pickable::ignore());
    });
}

void hints_bar(ChildSpawner& root, const PageBuild& b) {
    if (b.touch || !b.assets) return;
    const bool home = b.page == MenuPage::Home;
    const bool large = ui::touch_layout();
    // A strip across the bottom centres the bar, which is as wide as its hints.
    eui::Node strip;
    strip.position_type = eui::PositionType::Absolute;
    strip.left = strip.right = eui::px(0);
    strip.bottom = eui::px(home ? 1 : 4);
    strip.justify_content = eui::JustifyContent::Center;
    eui::Node bar;
    bar.padding = eui::UiRect::axes(eui::px(home ? 6 : 8), eui::px(home ? 1 : 3));
    bar.column_gap = eui::px(8);
    bar.align_items = eui::AlignItems::Center;
    root.spawn(strip, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
        s.spawn(bar, eui::BackgroundColor{srgb(14 / 255.0f, 19 / 255.0f, 32 / 255.0f, 218 / 255.0f)},
                eui::Pickable::ignore())
            .with_children([&](ChildSpawner& items) {
                if (b.notice && b.notice->has_value()) {
                    ui::spawn_text(items, **b.notice,
                                   {large ? 8.5f : 7, srgb(0.7f, 0.85f, 1.0f, 1), ui::Shadow::None, false,
                                    tx::Justify::Center});
                    return;
                }
                for (const menu::Hint& h : *b.hints) {
                    eui::Node group;
                    group.column_gap = eui::px(2);
                    group.align_items = eui::AlignItems::Center;
                    items.spawn(group, eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                        for (const menu::HintPiece& piece : h.pieces) {
                            if (const auto* caption = std::get_if<std::string_view>(&piece.piece))
                                ui::spawn_icon_caption(g, *b.assets, std::string(*caption));
                            else
                                key_cap_arrow(g, b, std::get<float>(piece.piece));
                        }
                        ui::spawn_text(
                            g, std::string(menu::menu_text(b.lang, h.label)),
                            {large ? 8 : 6.5f, srgb(0.659f, 0.714f, 0.824f, 1), ui::Shadow::None, true});
                    });
                }
            });
    });
}

}  // namespace

void spawn_entry_list(ChildSpawner& parent, const PageBuild& b) {
    if (!b.touch) {
        menu::spawn_menu_panel(parent, b);
        return;
    }
    eui::Node column;
    column.width = eui::percent(100);
    column.height = eui::px(b.body_height);
    column.flex_shrink = 0;
    column.overflow = eui::Overflow::scroll_y();
    column.flex_direction = eui::FlexDirection::Column;
    column.align_items = eui::AlignItems::Center;
    parent.spawn(column, eui::ScrollPosition{0, b.scroll_offset}, touch::DragScroll{})
        .with_children([&](ChildSpawner& c) { menu::spawn_menu_panel(c, b); });
}

void spawn_list_body(ChildSpawner& root, const PageBuild& b) { body(root, b); }

void spawn_status_line(ChildSpawner& parent, const PageBuild& b) { status_line(parent, b); }

void build_sound_test_page(ChildSpawner& root, const PageBuild& b) { build_music_gallery(root, gallery_page(b)); }

void build_new_match_page(ChildSpawner& root, const PageBuild& b) {
    if (b.map_choices)
        play_tab::build_play_setup_page(root, play_tab::play_tab_context(b));
    else
        body(root, b);
}

void build_rules_page(ChildSpawner& root, const PageBuild& b) {
    play_tab::build_room_rules_panel(root, play_tab::play_tab_context(b));
}

void build_hub_content(ChildSpawner& root, const PageBuild& b) {
    const menu::PageDesc& desc = menu::page_desc(b.page, b.context.extra);
    if (desc.header) page_header(root, b);
    // Pages whose own builders are still to come show their rows as the
    // standard list under their header, so every page stays reachable.
    if (desc.build)
        desc.build(root, b);
    else
        body(root, b);
    hints_bar(root, b);
}

}  // namespace kestrova::client::menu_hub
