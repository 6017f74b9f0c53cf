/*
 * Animates the open scene, the frame over the map and the credits once per update while the app is
 * in the Campaign state. Each system reads MenuView, returns at once unless its own page is
 * showing, and works out its pose from the clock and a stored start time. Typing comes first
 * within a scene, because whether the line is complete decides how the portrait moves. The line's
 * progress is shared with the advance command through StoryText and the story's revealed flag.
 */
#include "client/campaign/campaign_story/campaign_story.hpp"

#include <cmath>

#include "client/audio/audio.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign/campaign_story/animation.hpp"
#include "client/campaign/campaign_story/systems.hpp"
#include "client/records/app_state.hpp"
#include "client/records/campaign_menu_view.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::campaign_story {

namespace {

namespace eui = engine::ui;
namespace tx = engine::text;
using campaign_menu::CampaignPage;
using campaign_menu::MenuView;
using engine::Mut;
using engine::Without;

// The picture's box, `scale` times the frame about its centre and moved.
void set_picture(const Mut<eui::Node>& node, const StoryImage& picture, float scale, float dx, float dy) {
    // Starts from a copy of the node so that its other fields survive, and the write happens only
    // if something differs.
    eui::Node next = node.get();
    const float w = picture.width * scale, h = picture.height * scale;
    next.position_type = eui::PositionType::Absolute;
    next.width = eui::px(w);
    next.height = eui::px(h);
    // Half the growth goes to each side: a picture 200 wide at scale 1.045 becomes 209 wide and
    // starts at -4.5, which keeps its centre still before dx is added.
    next.left = eui::px((picture.width - w) / 2 + dx);
    next.top = eui::px((picture.height - h) / 2 + dy);
    node.set_if_neq(next);
}

void set_transform(const Mut<eui::UiTransform>& transform, float scale, float dx, float dy) {
    eui::UiTransform next = transform.get();
    next.scale[0] = next.scale[1] = scale;
    next.translation[0] = dx;
    next.translation[1] = dy;
    transform.set_if_neq(next);
}

// The portrait's cell, where the talking picture shares the rest picture's
// page (another page would need another texture on the node).
void set_portrait_sprite(const Mut<eui::ImageNode>& image, const StoryPortrait& portrait, bool talk) {
    if (!image.get().atlas) return;
    const sprites::SpriteId id = talk ? portrait.talk : portrait.base;
    // When the talking picture lies on another page, the image is left as it is and the mouth
    // stays shut. The rest picture passes this test by definition.
    if (sprites::resolve_sprite(id).page != sprites::resolve_sprite(portrait.base).page) return;
    ui::set_sprite(image, id);
}

void animate_story(engine::World& world) {
    const MenuView& view = world.resource<MenuView>();
    if (view.page != CampaignPage::Story || !view.story) return;
    // The clamp keeps a start time ahead of the clock from giving a negative t, which
    // picture_motion would turn into a stronger shake.
    const float t = std::max(0.0f, world.resource<engine::Time>().elapsed_secs() - view.story->shown_at);
    const auto* settings = world.get_resource<settings::Settings>();
    const bool minimal = settings && settings->effects == settings::EffectsLevel::Minimal;
    // Minimal effects show the whole line from the first update, just like a line the player has
    // completed.
    const bool full = minimal || view.story->revealed;

    bool complete = false;
    world.query<StoryText, tx::Text>().each([&](const Mut<StoryText>& line, const Mut<tx::Text>& text) {
        if (full) {
            // Once the text and the count both match, nothing more is written, so a finished line
            // costs no further updates.
            if (text.get().value != line.get().text || line.get().shown < line.get().total) {
                ui::set_text(text, line.get().text);
                line.set_if_neq(StoryText{line.get().text, line.get().total, line.get().total});
            }
        } else if (const std::size_t n = typed_chars(t, line.get().total); n != line.get().shown) {
            // The text is rewritten only when the count moves. The prefix is counted in
            // characters, so an accented letter is never shown half written.
            ui::set_text(text, utf8_prefix(line.get().text, n));
            line->shown = n;
        }
        complete = complete || line.get().shown >= line.get().total;
    });
    // A line that types out to its end sets the flag too, so the next advance moves to another
    // frame instead of revealing the line again.
    if (complete && !view.story->revealed) world.resource_mut<MenuView>()->story->revealed = true;
    // False already on the update that types the last character, so the mouth closes and the bob
    // stops with it.
    const bool typing = !full && !complete;

    // Minimal effects pin the picture and portrait at rest, at scale 1 with no offset. A line that
    // was merely revealed goes on below, so its picture keeps zooming.
    if (full && minimal) {
        world.query<const StoryImage, eui::Node, Without<StoryPortrait>>().each(
            [](const StoryImage& picture, const Mut<eui::Node>& node) { set_picture(node, picture, 1, 0, 0); });
        world.query<const StoryPortrait, eui::UiTransform, eui::ImageNode, Without<StoryImage>>().each(
            [](const StoryPortrait& portrait, const Mut<eui::UiTransform>& transform, const Mut<eui::ImageNode>& image) {
                set_transform(transform, 1, 0, 0);
                set_portrait_sprite(image, portrait, false);
            });
        return;
    }
    world.query<const StoryImage, eui::Node, Without<StoryPortrait>>().each(
        [&](const StoryImage& picture, const Mut<eui::Node>& node) {
            const PictureMotion m = picture_motion(t, picture.shake);
            set_picture(node, picture, m.scale, m.dx, m.dy);
        });
    const float scale = portrait_scale(t, typing);
    const bool talks = portrait_talks(t, typing);
    world.query<const StoryPortrait, eui::UiTransform, eui::ImageNode, Without<StoryImage>>().each(
        [&](const StoryPortrait& portrait, const Mut<eui::UiTransform>& transform, const Mut<eui::ImageNode>& image) {
            set_transform(transform, scale, 0, 0);
            set_portrait_sprite(image, portrait, talks);
        });
}

void expire_map_frame(engine::World& world) {
    const MenuView& view = world.resource<MenuView>();
    if (view.page != CampaignPage::Map || !view.frame) return;
    // Counted from the frame's own shown_at, so a frame that replaces another gets its full 8.5 s.
    if (world.resource<engine::Time>().elapsed_secs() - view.frame->shown_at >= kMapFrameLife)
        world.resource_mut<MenuView>()->frame.reset();
}

// The credits' column rises at 24 px a second from the viewport's bottom;
// once it has left the top by 12 px the credits close.
void scroll_credits(engine::World& world) {
    const MenuView& view = world.resource<MenuView>();
    if (view.page != CampaignPage::Credits) return;
    // Stands in for the viewport's height until a Canvas resource exists.
    float height = 270;
    if (const auto* canvas = world.get_resource<camera::Canvas>()) height = float(canvas->size[1]);
    const float top = credits_top(height, ui::touch_layout(),
                                                 world.resource<engine::Time>().elapsed_secs() - view.credits_started);
    bool done = false;
    world.query<const CreditsScroll, eui::Node>().each([&](const CreditsScroll& roll, const Mut<eui::Node>& node) {
        if (node.get().top != eui::px(top)) node->top = eui::px(top);
        // With a viewport of 270 and no touch layout the top starts at 256; a roll 500 tall is
        // done below -512, after 768 / 24 = 32 s. With no roll spawned, done stays false and the
        // credits stay open.
        done = done || top < -12 - roll.height;
    });
    // Closing waits until the query is over, since it changes the page and applies commands.
    if (done) credits_close_cmd(world);
}

// The scene's music ends with the campaign screens.
void clear_music_override(engine::World& world) {
    // Credits keep the ending's track playing, so leaving the campaign from there would otherwise
    // carry it along. Without the resource no override was ever set, and none is created.
    if (auto music = world.get_resource_mut<audio::MusicOverride>()) music.set_if_neq(audio::MusicOverride{});
}

}  // namespace

// The chain fixes the order, so a close at the end of the credits comes after the other two have
// run.
engine::SystemConfigs frame_systems() { return engine::chain(animate_story, expire_map_frame, scroll_credits); }

void plugin(engine::App& app) {
    app.add_systems(engine::Update, frame_systems().run_if(engine::in_state(AppState::Campaign)));
    app.on_exit(AppState::Campaign, engine::SystemConfigs(clear_music_override));
}

}  // namespace kestrova::client::campaign_story
