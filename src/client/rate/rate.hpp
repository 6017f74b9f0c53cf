#pragma once
// The rating question of a community level: stars, a difficulty and up to
// three tags, sent to the web service as one vote. It is raised by itself
// over the results of a match on a community level (limited per map by the
// bookkeeping kept in the maps cache) or opened from a level's page in the
// level browser; one question at most is open. The question is a record in
// records/, where the browser reads it; the panel it is drawn as is in
// overlay.hpp.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/rate_question.hpp"
#include "core/game/map_id.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::api {
struct ApiEvent;
}

namespace kestrova::client::maps_cache {
struct MapCache;
struct Entry;
}  // namespace kestrova::client::maps_cache

namespace kestrova::client::rate {

// Rows of the panel, top to bottom.
inline constexpr std::uint64_t kStarsRow = 0, kDifficultyRow = 1, kTagsRow = 2, kButtonsRow = 3;

// The rating actions, each with one value byte.
enum class RateAction : std::uint8_t { Stars, Difficulty, ToggleTag, Send, Dismiss };

// Component, marker: the root of the overlay over the results.
struct QuestionOverlay {};

// The offered tags of a kind, by tag number in table order; none for a kind
// the tag rule does not know.
std::vector<std::uint8_t> map_tag_index(std::string_view kind);

// Empties the question, touching no bookkeeping.
void clear_rate_prompt(engine::World& world);

// One rating action on the open question (see RateAction).
void rate_overlay_input(engine::World& world, std::uint8_t action, std::uint8_t value);
// Deferred forms of it, run after the frame's systems.
void rate_action_command(engine::World& world, std::uint8_t action, std::uint8_t value);
void rate_dismiss_command(engine::World& world);

// What a confirm on the focused element does: (action, value).
struct QueuedAction {
    std::uint8_t action = 0;
    std::uint8_t value = 0;
    friend bool operator==(const QueuedAction&, const QueuedAction&) = default;
};
struct NavOutcome {
    std::vector<QueuedAction> actions;
    bool moved = false;  // the focus moved (the browser redraws)
};
// The navigation step of an open question for this frame's actions (the
// values of input::NavAction), shared by the match and the browser.
NavOutcome rate_overlay_nav(Question& question, const std::vector<std::uint8_t>& nav_actions, float now,
                            bool auto_flag);

// Deferred commands the results queue as they open: the online check (an
// online match only) before the screen is built, the local one after.
void rate_after_local_match(engine::World& world);
void rate_after_online_match(engine::World& world);

// The cache's entry of a map by its identifier, or by its level code with
// ASCII letters folded; both mark the cache changed, since their callers
// change what they return.
maps_cache::Entry* find_cached_map_by_key(maps_cache::MapCache& cache, const core::MapId& id);
maps_cache::Entry* find_cached_map_by_code(maps_cache::MapCache& cache, std::string_view code);

// The service's answer to a vote (matched by the level's code, not by
// request): a success marks the map voted and closes the question, a refusal
// stays on the question with its text.
void apply_vote_answer(engine::World& world, const api::ApiEvent& event);

// Seconds of the real clock, not the game's.
float real_seconds(const engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::rate
