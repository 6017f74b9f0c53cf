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
#include <string_view>
#include <variant>
#include <vector>

#include "client/api/api_request.hpp"
#include "client/records/rate_question.hpp"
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

namespace kestrova::client::editor {
struct EditorDoc;
}  // namespace kestrova::client::editor

namespace kestrova::core {
enum class MapKind : std::uint8_t;
}  // namespace kestrova::core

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

// What an earlier vote leaves chosen when the question opens again.
struct VoteChoices {
    std::uint16_t tags = 0;  // bit i: tag i of the tag list
    std::uint8_t stars = 0;  // 0 none, 1..5
    std::uint8_t difficulty = 0;  // 0 none, 1..4
    friend bool operator==(const VoteChoices&, const VoteChoices&) = default;
};

// Resource: what the rating module does for the browser, filled by its
// plugin; while it is empty a vote's answer changes nothing.
struct Hooks {
    void (*apply_vote_answer)(engine::World&, const api::ApiEvent&) = nullptr;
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
    std::optional<rate::Question> rating;  // a copy of a question of the browser's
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
// Kinds 47, 48, 49 and 52.
void apply_publishing_answer(engine::World& world, const api::ApiEvent& event);

// ---- actions ----
void run_community_action(engine::World& world, const CommunityAction& action);
void select_card(engine::World& world, std::size_t index);
// True when a detail was open.
bool close_level_detail(engine::World& world);

// ---- the open level ----
void toggle_key(std::vector<std::string>& list, std::string_view key);
// Codes 0 to 12: false for any other.
bool run_filter_action(engine::World& world, const CommunityAction& action);
void sign_in_notice(engine::World& world);
void go_to_sign_in(engine::World& world);
// "https://host:port/m/CODE" for a wss game server, else "http://…".
std::string level_link(std::string_view server_url, std::string_view code);
void copy_level_link(engine::World& world);
std::optional<protocol::LevelRef> base_level_ref(const LevelView& view);
void report_level(engine::World& world, std::uint64_t reason);
// Tags of the list only (others ignored), stars to 0..5, difficulty to 0..4.
VoteChoices earlier_vote_choices(const std::optional<protocol::LevelVote>& vote);
void open_rating_question(engine::World& world);
void clear_rating_question(engine::World& world);
void unpublish_level(engine::World& world);

// ---- publishing ----
// 0 not a challenge or no tape, 1 the tape won this very map, 2 a stale or
// unreadable tape.
std::uint8_t draft_publish_state(const editor::EditorDoc& doc);
// The chosen tags (bits 0 to 13) that fit the kind, in the list's order.
std::vector<std::string> publish_tags(std::uint16_t chosen, core::MapKind kind);
void open_publish_form(engine::World& world);
void send_publish(engine::World& world);
void update_level_from_editor(engine::World& world);
void send_level_update(engine::World& world, const std::string& code, std::string body, std::string name,
                       std::string description, std::optional<std::string> tape);
void update_level_from_draft(engine::World& world);
void copy_level_as_draft(engine::World& world);
void edit_level_as_draft(engine::World& world);
void view_level_in_editor(engine::World& world);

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
