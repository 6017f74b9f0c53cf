#pragma once
// Told scenes on the campaign screen: opening a scene at its first frame,
// stepping through it, ending it and carrying out what follows, each frame's
// voice, chime and music, and the single frames shown over the mine map (a
// boss's last words, a race joining the crew, a sample milestone). The page
// that draws a scene is the campaign menu's story_page.cpp; the typing and
// the animations are campaign_story.cpp's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client/records/campaign_menu_view.hpp"

namespace kestrova::core {
struct Frame;
}
namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign_story {

inline constexpr std::uint8_t kNoRace = 255;
inline constexpr std::uint8_t kNoTrack = 255;
inline constexpr std::uint8_t kFrameSound = 131, kEndingSound = 132;
inline constexpr std::uint8_t kFoolsGoldTrack = 16, kTrueEndingTrack = 17;
inline constexpr std::uint8_t kImpactSynth = 0, kRevealSynth = 7;
// How a scene opens: the fool's-gold ending, the true ending, or any other.
inline constexpr std::uint8_t kFoolsGoldMode = 0, kTrueMode = 1, kPlainMode = 2;

// The largest sample count any node asks for; 0 without the graph.
std::uint16_t sample_requirement();

// A co-op game's answer (campaign_online::kForward …) to the shared state:
// its scenes and credits move when the server says so, for the whole group.
void answer_coop(engine::World& world, std::uint8_t code);

// Opens the story at its first shown frame, with `then` after its last;
// `mark` records it seen on the selected slot's run. False (and nothing
// changes) without the graph, for an unknown story, or when no frame shows
// for the run's samples.
bool start_story(engine::World& world, std::string_view id, campaign_menu::StoryThen then, bool mark);
// One frame forward or back; past the last frame the scene ends, before
// the first nothing happens.
void advance_story(engine::World& world, int step);
// Ends the open scene and carries out what follows it.
void finish_story(engine::World& world);
// The music back to the screen's own, no scene, and `page`.
void close_story(engine::World& world, campaign_menu::CampaignPage page);
// Plays the frame's voice and puts it over the page.
void show_story_frame(engine::World& world, campaign_menu::ShownFrame frame);

// The role a story of the carried content plays where the screens name it
// otherwise: the scene after the drill ("boca-fim") and after depth 2
// ("recruta-anao"); any other id is its own.
std::string_view story_role(std::string_view story);

// A beaten boss's last words, none for a boss that has none.
std::optional<campaign_menu::ShownFrame> boss_epilogue(std::string_view node, float now);
// The notice after the scene that brings a race into the crew.
std::optional<campaign_menu::ShownFrame> race_notice(std::string_view story, float now);
// The notice of a sample milestone: 10, 20, or `need` (the full target).
std::optional<campaign_menu::ShownFrame> milestone_notice(std::uint16_t milestone, std::uint16_t need, float now);

// The frame's voice (by `voz`, else by the portrait), its impact and the
// opening chime or the ending music.
void apply_frame_effects(engine::World& world, const core::Frame* frame, std::uint8_t mode);

// 0 humano (and the foreman), 1 goblin, 2 anao, 3 esqueleto; kNoRace else.
std::uint8_t portrait_race(std::string_view portrait);
// The portrait's rest and talking pictures; the "-1" form has them swapped.
std::optional<std::pair<std::uint32_t, std::uint32_t>> portrait_sprites(std::string_view portrait);

void send_play_voice(engine::World& world, std::uint8_t race, std::uint8_t kind);
void send_play_synth(engine::World& world, std::uint64_t id);
void set_music_override(engine::World& world, std::uint8_t track);

}  // namespace kestrova::client::campaign_story
