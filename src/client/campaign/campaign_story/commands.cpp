/*
 * Turns the buttons of the scene, map frame and credits pages into calls on the story functions,
 * then applies the queued commands where such a call was made. The choice between local play and a
 * co-op group is mostly left to those functions; closing the credits makes it here. The first
 * advance on a line still being typed only completes it, and the next one moves on.
 */
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/records/campaign_menu_view.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"

namespace kestrova::client::campaign_story {

namespace cm = campaign_menu;
namespace tx = engine::text;

void story_advance_cmd(engine::World& world) {
    const cm::MenuView& view = world.resource<cm::MenuView>();
    bool lines = false;
    world.query<const StoryText>().each([&](const StoryText&) { lines = true; });
    // With no line spawned there is nothing to complete, so the press goes straight to the next
    // frame.
    if (view.story && !view.story->revealed && lines) {
        world.query<StoryText, tx::Text>().each([](const engine::Mut<StoryText>& line, const engine::Mut<tx::Text>& text) {
            if (text.get().value == line.get().text) return;
            ui::set_text(text, line.get().text);
            // The count is set along with the text, so animate_story finds the line finished and
            // does not type it again.
            line->shown = line.get().total;
        });
        // This flag is what makes the next press advance. It is set locally even in a co-op game,
        // where completing a line sends no answer.
        world.resource_mut<cm::MenuView>()->story->revealed = true;
        send_play_synth(world, kRevealSynth);
    } else {
        advance_story(world, +1);
    }
    world.apply_commands();
}

void story_back_cmd(engine::World& world) {
    // On the first frame of a local scene this does nothing.
    advance_story(world, -1);
    world.apply_commands();
}

void story_skip_cmd(engine::World& world) {
    finish_story(world);
    world.apply_commands();
}

void skip_button_cmd(engine::World& world) {
    // finish_story clears the story when it opens the credits, so a skip there would find no scene
    // to end and needs its own way out.
    if (world.resource<cm::MenuView>().page == cm::CampaignPage::Credits) {
        credits_close_cmd(world);
        return;
    }
    finish_story(world);
    world.apply_commands();
}

void credits_close_cmd(engine::World& world) {
    // A group's credits close when the server moves everyone on.
    if (world.resource<campaign::Campaign>().coop) {
        answer_coop(world, campaign_online::kForward);
        world.apply_commands();
        return;
    }
    // close_story also drops the ending's music, which had been left playing under the credits.
    close_story(world, cm::CampaignPage::Map);
    campaign::sound(world, campaign::kConfirmSound);
    world.apply_commands();
}

void dismiss_frame_cmd(engine::World& world) {
    if (world.resource<cm::MenuView>().frame) world.resource_mut<cm::MenuView>()->frame.reset();
}

void show_frame_cmd(engine::World& world, const cm::ShownFrame& frame) {
    show_story_frame(world, frame);
    world.apply_commands();
}

void story_after_win_cmd(engine::World& world, const std::string& story, const cm::StoryThen& then) {
    (void)start_story(world, story, then, true);
    world.apply_commands();
}

}  // namespace kestrova::client::campaign_story
