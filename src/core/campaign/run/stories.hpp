#pragma once
// The told scenes of a run: the trigger language of `quando`, which story to
// tell for an event (once, unless it is told every time), which frames show
// for the samples the party holds, and the sample numbers in the texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::core {

enum class StoryTriggerKind : std::uint8_t { NewGame, Win, WinDepth, Enter };

struct StoryTrigger {
    StoryTriggerKind kind = StoryTriggerKind::NewGame;
    std::string text;          // the node id of Win, the depth id of Enter
    std::uint8_t number = 0;   // the depth number of WinDepth
    friend bool operator==(const StoryTrigger&, const StoryTrigger&) = default;
};

StoryTrigger new_game_trigger();
StoryTrigger win_trigger(std::string node_id);
StoryTrigger win_depth_trigger(std::uint8_t depth_number);
StoryTrigger enter_trigger(std::string depth_id);

// None when the story's `quando` does not parse.
std::optional<StoryTrigger> parse_story_trigger(const Story& story);
std::optional<StoryTrigger> parse_story_trigger(std::string_view quando);

std::vector<const Story*> stories_for(const CampaignFile& graph, const StoryTrigger& trigger);
// The first story for the trigger that is told every time or not yet seen.
const Story* next_story(const CampaignRun& run, const CampaignFile& graph, const StoryTrigger& trigger);
// The story of the node, else, for a boss, that of its depth's number.
const Story* story_after_win(const CampaignRun& run, const CampaignFile& graph, std::string_view node_id);
const Story* story_by_id(const CampaignFile& graph, std::string_view id);
void mark_story_seen(CampaignRun& run, std::string_view story_id);

// The positions of the frames to show for `have` samples of `need`.
std::vector<std::size_t> story_frames_for(const Story& story, std::uint16_t have, std::uint16_t need);
// "{tem}", "{pede}" and "{faltam}" filled in, in that order.
std::string fill_sample_placeholders(std::string_view text, std::uint16_t have, std::uint16_t need);

}  // namespace kestrova::core
