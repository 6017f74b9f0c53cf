/*
 * Keeps the tutorial overlay in step with the current page. Each sync builds a key from what the
 * page depends on and compares it with the key stored on the overlay shown: equal keys leave it
 * alone, otherwise the old overlay is despawned and, if there is a page to show, a new one is
 * spawned with the new key.
 */
#include "client/tutorial/overlay.hpp"

#include <fmt/format.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/map_thumb.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/page_text.hpp"
#include "client/tutorial/pages.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/sizes.hpp"
#include "core/maps/layout_in_force.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::tutorial {

namespace eui = engine::ui;

std::optional<std::string> page_key(const Tutorial& tutorial, Lang lang, input::InputKind device, std::uint32_t width,
                                    std::uint32_t height, bool touch) {
    // Also covers an empty page list, and lets the sync index `pages` freely once it has a key.
    if (tutorial.page >= tutorial.pages.size()) return std::nullopt;
    const pause::HelpTopic topic = tutorial.pages[tutorial.page];
    if (topic.kind == 255) return std::nullopt;
    // The first of three pages, with topic kind 6 and arg 2 and no touch, starts "6.2|0|" and ends
    // "|false|3". Only a change in one of these parts rebuilds the page, so anything new that
    // alters its look belongs here too.
    return fmt::format("{}.{}|{}|{}|{}|{}x{}|{}|{}", topic.kind, topic.arg, tutorial.page, static_cast<int>(lang),
                       static_cast<int>(device), width, height, touch, tutorial.pages.size());
}

void sync_tutorial_overlay(engine::World& world, engine::Commands& commands) {
    const Tutorial& tutorial = world.resource<Tutorial>();
    const auto* settings = world.get_resource<settings::Settings>();
    const auto* kind = world.get_resource<input::InputKind>();
    const input::InputKind device = kind ? *kind : input::InputKind::Keyboard;
    // The interface size used while there is no canvas.
    std::uint32_t width = 480, height = 270;
    if (const auto* canvas = world.get_resource<camera::Canvas>()) {
        width = canvas->size[0];
        height = canvas->size[1];
    }
    const bool touch = ui::touch_layout();
    const Lang lang = settings ? settings->lang : Lang::En;
    const std::optional<std::string> key = page_key(tutorial, lang, device, width, height, touch);

    engine::Entity shown = engine::Entity::null();
    bool same = false;
    world.query<const TutorialOverlay>().each([&](engine::Entity e, const TutorialOverlay& o) {
        // The query runs through every overlay, so this keeps the first one found.
        if (!shown.is_null()) return;
        shown = e;
        same = key && o.key == *key;
    });
    // Without a key `same` stays false, so an overlay left from the last page goes on to be
    // despawned.
    if (same) return;
    // Comes before the check below, so a page that has ended is taken down even when nothing can
    // replace it. If only settings or assets are lacking, no new key is stored and the next sync
    // tries again.
    if (!shown.is_null()) commands.despawn(shown);
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!key || !settings || !assets) return;

    const session::Match& match = world.resource<session::Match>();
    const pause::HelpTopic topic = tutorial.pages[tutorial.page];
    // A controls topic with arg 0 to 2 names the device whose hints it shows, whichever one the
    // player is using; `device` itself stays the player's own.
    const input::InputKind hint_device =
        pause::topic_kind(topic) == pause::HelpTopicKind::Controls && topic.arg < 3
            ? static_cast<input::InputKind>(topic.arg)
            : device;
    LevelInfo level;
    // Outside a level the info keeps its defaults.
    if (const auto* state = core::mode_as<core::LevelState>(match.game)) {
        level.stage = core::current_level(*state);
        const auto* campaign = world.get_resource<campaign::Campaign>();
        level.heart_known = campaign && campaign::false_heart_known(*campaign);
    }
    const TutorialPageText text = tutorial_page_text(topic, match, *settings, hint_device, level);

    // Holds pointers to `text` and other data it doesn't own, so it must not be kept beyond this
    // call.
    PageContext c;
    c.width = static_cast<float>(width);
    c.height = static_cast<float>(height);
    c.assets = assets;
    c.thumbs = world.get_resource<map_thumb::MapThumbs>();
    c.settings = settings;
    c.match = &match;
    c.device = device;
    c.touch = touch;
    c.text = &text;
    c.tutorial = &tutorial;
    c.topic = topic;
    c.hint_device = hint_device;
    const float panel_w = panel_width(c.width, touch);
    // The 20 is the panel's left and right padding of 10 each; change them together.
    c.panel_inner = panel_w - 20;

    eui::Node root;
    root.position_type = eui::PositionType::Absolute;
    root.width = root.height = eui::percent(100);
    root.align_items = eui::AlignItems::Center;
    root.justify_content = eui::JustifyContent::Center;
    eui::Node panel;
    panel.flex_direction = eui::FlexDirection::Column;
    panel.width = eui::px(panel_w);
    panel.flex_shrink = 0;
    panel.padding = {eui::px(10), eui::px(10), eui::px(8), eui::px(9)};
    panel.row_gap = eui::px(6);
    // The key stored here is what the next sync compares. The state scope ties the overlay to
    // InGame, so it doesn't outlast the match screen.
    commands
        .spawn(TutorialOverlay{*key}, root, eui::BackgroundColor{engine::render::srgb(0.03f, 0.02f, 0.06f, 0.72f)},
               eui::GlobalZIndex{12}, engine::StateScoped<AppState>{AppState::InGame})
        .with_children([&](engine::ChildSpawner& top) {
            top.spawn(panel).with_children([&](engine::ChildSpawner& p) {
                ui::spawn_frame(p, *assets, 137, 6);
                spawn_tutorial_page(p, c);
            });
        });
}

}  // namespace kestrova::client::tutorial
