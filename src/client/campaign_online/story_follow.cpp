/*
 * Brings the campaign menu's story page to the frame named by a shared Story phase. The phase is
 * first resolved against the local campaign graph, then compared with what the page already shows,
 * and only a real change rewrites the page and starts the frame's effects. Repeated calls with the
 * same phase therefore change nothing.
 */
#include "client/campaign_online/story_follow.hpp"

#include "client/campaign/campaign_story/stories.hpp"
#include "client/records/campaign_menu_view.hpp"
#include "client/settings/settings.hpp"
#include "core/campaign/run/stories.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_online {

namespace {

using campaign_menu::StoryThen;

StoryThen then_of(const StoryAfter& after) {
    switch (after.kind) {
        case StoryAfter::Kind::Play: return {StoryThen::Kind::Play, after.node, 0};
        case StoryAfter::Kind::Credits: return {StoryThen::Kind::Credits, {}, after.ending};
        default: return {};
    }
}

}  // namespace

void open_story_at_frame(engine::World& world, const CoopPhase& phase) {
    const auto graph = core::campaign_graph(core::campaign_data());
    const core::Story* story = graph ? core::story_by_id(*graph.value(), phase.id) : nullptr;
    // `phase.frame` counts within the phase's own list, not within the story. With frames {0, 2,
    // 3} and frame 1, the story's frame 2 is shown.
    if (!story || phase.frame >= phase.frames.size()) return;
    const std::size_t shown = phase.frames[phase.frame];
    // A listed number past the story's frames gives null, which is handed on to the effects as it
    // is.
    const core::Frame* frame = shown < story->quadro.size() ? &story->quadro[shown] : nullptr;
    const auto& view = world.resource<campaign_menu::MenuView>();
    const bool same = view.page == campaign_menu::CampaignPage::Story && view.story && view.story->id == story->id;
    // Going on here would reset the frame's start time and run its effects again.
    if (same && view.story->index == phase.frame) return;

    const float at = world.resource<engine::Time>().elapsed_secs();
    const auto* settings = world.get_resource<settings::Settings>();
    const bool revealed = settings && settings->effects == settings::EffectsLevel::Minimal;
    StoryThen then = then_of(phase.after);
    std::uint8_t mode = campaign_story::kPlainMode;
    // The ending's mode is chosen only when a credits scene opens; stepping within the same scene
    // stays plain. Ending 0 takes the fool's gold mode, any other the true one.
    if (!same && then.kind == StoryThen::Kind::Credits)
        mode = then.ending == 0 ? campaign_story::kFoolsGoldMode : campaign_story::kTrueMode;
    {
        // The inner block drops this mutable handle before `apply_frame_effects` is given the
        // world.
        auto v = world.resource_mut<campaign_menu::MenuView>();
        v->page = campaign_menu::CampaignPage::Story;
        v->frame.reset();
        std::vector<std::size_t> frames(phase.frames.begin(), phase.frames.end());
        v->story = campaign_menu::StoryView{story->id, std::move(frames), std::move(then), phase.frame, at, revealed};
    }
    campaign_story::apply_frame_effects(world, frame, mode);
}

}  // namespace kestrova::client::campaign_online
