#pragma once
// The community level browser's state: the filters the requests use, the
// pages of cards received, the open level and the player's own levels; the
// actions that change it, the requests they send, and how a level received
// is played here. Answers come back through the online menus' event handling
// (comp) and are matched by request id, so a late answer changes nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client/api/api_request.hpp"
#include "client/settings/settings.hpp"
#include "core/game/map_id.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::api {
struct ApiEvent;
}  // namespace kestrova::client::api

namespace kestrova::client::community {

namespace load {
struct Idle {
    friend bool operator==(const Idle&, const Idle&) = default;
};
struct Loading {
    friend bool operator==(const Loading&, const Loading&) = default;
};
struct Loaded {
    friend bool operator==(const Loaded&, const Loaded&) = default;
};
struct Failed {
    std::string text;
    friend bool operator==(const Failed&, const Failed&) = default;
};
}  // namespace load
using LoadState = std::variant<load::Idle, load::Loading, load::Loaded, load::Failed>;

// 0 normal, 1 the report reasons shown, 2 unpublish armed.
using DetailMode = std::uint8_t;

// The open level.
struct LevelView {
    std::string code;
    std::optional<protocol::LevelDetail> level;
    std::optional<std::string> notice;
    LoadState state;
    std::uint64_t request = 0;
    bool from_cache = false;
    bool from_search = false;
    bool play_when_loaded = false;
    DetailMode detail_mode = 0;
    friend bool operator==(const LevelView&, const LevelView&) = default;
};

struct Prefetch {
    std::string code;
    std::uint64_t request = 0;
    friend bool operator==(const Prefetch&, const Prefetch&) = default;
};

// A copy of the rating question that the browser draws.
struct RatingQuestion {
    std::string code;
    std::uint8_t place = 0;
    friend bool operator==(const RatingQuestion&, const RatingQuestion&) = default;
};

// Resource: the browser. It sits beside the editor's resource rather than in
// it, since the editor comes first in the plugin order and knows the browser
// only through its hooks; every change through level_browser_mut also marks
// the editor changed, so the hub redraws as if it were one record.
struct LevelBrowser {
    settings::MapsView filters = settings::maps_view_default();
    std::vector<protocol::LevelCard> cards;
    std::string search;
    std::vector<protocol::MyLevel> my_levels;
    std::optional<RatingQuestion> rating;
    std::optional<Prefetch> prefetch;
    std::optional<LevelView> view;
    LoadState page_state;
    LoadState my_levels_state;
    std::map<std::string, protocol::LevelDetail> details;
    std::uint64_t total = 0;
    std::uint64_t page_request = 0;
    std::size_t selected = 0;
    std::uint64_t my_levels_request = 0;
    std::uint64_t publish_request = 0;
    std::uint64_t update_request = 0;
    std::uint64_t unpublish_request = 0;
    std::uint64_t report_request = 0;
    std::uint32_t page = 0;
    std::uint32_t pages = 0;
    float selected_at = 0.0f;
    bool temporary_filters = false;
    bool filters_open = false;
    bool signed_in = false;
    bool picking_for_room = false;
    bool append = false;
    std::uint64_t revision = 0;
    // The challenge map waiting on its set-up sheet (the editor's sheet keeps
    // only the people and the difficulty).
    std::optional<core::MapId> challenge_map;
    // The level browser's last request got no answer at all.
    bool offline = false;
    friend bool operator==(const LevelBrowser&, const LevelBrowser&) = default;
};

// The actions, by their fixed codes.
enum class Code : std::uint8_t {
    SetOrder, SetPeriod, ToggleFilters, SetKind, SetMode, ToggleDifficulty, ToggleTag, ToggleTrick,
    ToggleSymmetric, SetSlots, SetStars, ToggleUnplayed, ClearFilters, EditSearch, ClearSearch, NextPage,
    Reload, OpenCard, PressCard, HoverCard, PlayCard, OpenMyLevel, PlayMyLevel, PlayDraft, ViewInEditor,
    PlayOpenLevel, OfferToRoom, PickForRoom, CopyLink, RateLevel, OpenReport, Report, Back, EditAsDraft,
    CopyAsDraft, OpenBase, UpdateFromDraft, Unpublish, SetTestMode, SetTestBots, AdjustTest, StartTest,
    SetTestPeople, SetChallengePeople, SetChallengeDifficulty, StartChallenge, AdjustChallenge, Publish,
    SetPublishDifficulty, TogglePublishTag, SendPublish, SendUpdate, SignIn,
};
inline constexpr std::size_t kCodeCount = 53;

struct CommunityAction {
    std::uint8_t code = 0;
    std::uint8_t a = 0;
    std::int8_t b = 0;
    std::uint64_t n = 0;
    friend bool operator==(const CommunityAction&, const CommunityAction&) = default;
};
inline CommunityAction action_of(Code code, std::uint64_t n = 0, std::uint8_t a = 0, std::int8_t b = 0) {
    return {static_cast<std::uint8_t>(code), a, b, n};
}

// ---- state and filters ----
void sanitize_maps_view(settings::MapsView& view);
void refresh_explore_state(engine::World& world);
// Deferred: refresh_explore_state, then what was queued meanwhile.
void refresh_browser_command(engine::World& world);
LevelBrowser& level_browser_mut(engine::World& world);
bool is_signed_in(const engine::World& world);

// ---- requests ----
api::LevelsQuery build_levels_query(const settings::MapsView& filters, const std::string& search, std::uint32_t page,
                                    bool signed_in);
std::uint64_t community_send_api_request(engine::World& world, api::ApiRequest request);
void request_level_page(engine::World& world);
void request_next_level_page(engine::World& world);
void refresh_level_browser(engine::World& world);
void restore_saved_filters(engine::World& world);
void open_level_by_code(engine::World& world, const std::string& text);
void set_level_notice(engine::World& world, std::optional<std::string> text);
void set_detail_mode(engine::World& world, DetailMode mode);
void request_my_levels(engine::World& world);

// ---- answers ----
void apply_level_answer(engine::World& world, const api::ApiEvent& event);

// ---- actions ----
void run_community_action(engine::World& world, const CommunityAction& action);
void select_card(engine::World& world, std::size_t index);
// True when a detail was open.
bool close_level_detail(engine::World& world);

// ---- play ----
void play_card(engine::World& world, const protocol::LevelCard& card);
void play_open_level(engine::World& world);
void play_draft(engine::World& world, std::uint64_t draft_id);
std::optional<std::string> play_level(engine::World& world, const protocol::LevelDetail& level, bool mine,
                                      bool voted);
void adjust_test_options(engine::World& world, int dx, int dy);
void start_challenge_play(engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::community
