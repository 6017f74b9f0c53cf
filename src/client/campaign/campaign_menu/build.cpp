/*
 * Spawns the campaign menu's current page and the pieces shared between pages. build_campaign_menu
 * picks the page's builder from the page table, and builders call the header, hint and phone
 * counter functions here with the same BuildInput. Input comes back through the commands attached
 * to the spawned buttons, which run later with the world and not during the build. Nothing here
 * writes to the view or the campaign.
 */
#include "client/campaign/campaign_menu/build.hpp"

#include <optional>

#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/commands.hpp"
#include "client/campaign/campaign_menu/page_table.hpp"
#include "client/campaign/campaign_texts.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/header.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;
using campaign::CampaignText;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

const Color kGold = srgb(1.0f, 0.839f, 0.322f);
const Color kLavender = srgb(0.769f, 0.729f, 0.824f);
const Color kWhite{1, 1, 1, 1};

constexpr sprites::SpriteId kPhone = 2479;

}  // namespace

// A hint fills either its key or its angles, and spawn_key_hints tells the two kinds apart by
// whether angles is empty.
Hint key_hint(std::string key, std::string text) { return {std::move(key), {}, std::move(text)}; }
Hint arrows_hint(std::vector<float> angles, std::string text) { return {{}, std::move(angles), std::move(text)}; }

// The observer owns the command, which runs after the builder has returned. A command must
// therefore capture values, not references to the builder's locals or to its BuildInput.
void on_press(engine::EntityCommands& node, Button which, Command command) {
    node.insert(which, eui::Button{}, eui::ActivateOnPress{});
    node.observe<eui::Activate>(
        [command = std::move(command)](engine::Trigger<eui::Activate>&, engine::World& w) { command(w); });
}

void build_campaign_menu(ChildSpawner& root, const BuildInput& in) {
    // The view pointer must be set; it defaults to null and is not checked here.
    page_desc(in.view->page).build(root, in);
}

// The campaign's title is the trail above the page's own title. The back command is moved into the
// header's handler, so it too has to own what it captures.
void spawn_campaign_header(ChildSpawner& parent, const BuildInput& in, std::string title, Command back) {
    ui::PageHeaderSpec page_header;
    page_header.title = std::move(title);
    page_header.trail = {campaign::campaign_text(in.lang, CampaignText::Title)};
    page_header.back_label = in.back_label;
    ui::spawn_page_header(parent, *in.assets, page_header,
                          [back = std::move(back)](engine::Trigger<eui::Activate>&, engine::World& w) { back(w); });
}

void spawn_key_hints(ChildSpawner& parent, const BuildInput& in, const std::vector<Hint>& hints) {
    if (in.touch) return;
    // On the menus' dark plate, as wide as its hints: over the mine map bare
    // words would sit on its rails and creatures.
    eui::Node strip;
    // Pinning both sides to 0 stretches the strip over the full width, which lets it centre a bar
    // that is only as wide as its hints.
    strip.position_type = eui::PositionType::Absolute;
    strip.left = strip.right = eui::px(0);
    strip.bottom = eui::px(1);
    strip.justify_content = eui::JustifyContent::Center;
    eui::Node bar = ui::row(10);
    bar.padding = eui::UiRect::axes(eui::px(8), eui::px(2));
    // An alpha of 218 / 255, about 0.85, lets a little of the map show through.
    const eui::BackgroundColor plate{srgb(14 / 255.0f, 19 / 255.0f, 32 / 255.0f, 218 / 255.0f)};
    const auto hint_row = [&](ChildSpawner& b) {
        for (const Hint& hint : hints) {
            // Like the strip and the bar, each hint is set to be ignored by picking, so the footer
            // does not take presses meant for the map under it.
            b.spawn(ui::row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
                if (hint.angles.empty()) ui::spawn_icon_caption(h, *in.assets, hint.key);
                // One key cap per angle: {270, 90} draws a left and a right arrow before a single
                // text. The loop does nothing for a key hint, whose angles are empty.
                for (const float angle : hint.angles) {
                    eui::Node chip;
                    chip.height = eui::px(11);
                    // A minimum rather than a fixed width, so the cap can grow with its content.
                    chip.min_width = eui::px(12);
                    chip.padding = {eui::px(3), eui::px(3), eui::px(1), eui::px(3)};
                    chip.align_items = eui::AlignItems::Center;
                    chip.justify_content = eui::JustifyContent::Center;
                    h.spawn(chip, eui::Pickable::ignore()).with_children([&](ChildSpawner& c) {
                        ui::spawn_frame(c, *in.assets, ui::pictures::kKeyCap, 3);
                        ui::spawn_picture(c, *in.assets, ui::pictures::kArrow, 7, 7,
                                          srgb(0.16f, 0.13f, 0.22f), angle);
                    });
                }
                ui::spawn_text(h, hint.text, {in.touch ? 8 : 6.5f, kLavender});
            });
        }
    };
    parent.spawn(strip, eui::Pickable::ignore()).with_children([&](ChildSpawner& s) {
        s.spawn(bar, plate, eui::Pickable::ignore()).with_children(hint_row);
    });
}

// The counter is present even with no phone connected, because it is also the button that leads to
// pad hosting. At 0 the icon is white with no number; from 1 on, the icon, frame and number are
// gold.
void spawn_phone_counter(ChildSpawner& parent, const BuildInput& in) {
    const bool any = in.phones > 0;
    const Color tint = any ? kGold : kWhite;
    eui::Node chip = ui::row(3);
    chip.height = eui::px(16);
    chip.padding = {eui::px(5), eui::px(5), eui::px(0), eui::px(0)};
    // The handle is kept so that the button behaviour can be added to the same chip after its
    // children.
    engine::EntityCommands e = parent.spawn(chip);
    e.with_children([&](ChildSpawner& c) {
        ui::spawn_frame(c, *in.assets, ui::pictures::kRow, 4, tint);
        ui::spawn_picture(c, *in.assets, kPhone, 10, 10, tint);
        if (any) ui::spawn_text(c, std::to_string(in.phones), {in.touch ? 8.5f : 7, kGold});
    });
    on_press(e, button(ButtonKind::Phones), [](engine::World& w) { pad_hosting_cmd(w); });
}

}  // namespace kestrova::client::campaign_menu
