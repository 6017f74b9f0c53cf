#pragma once
// The state behind the online pages of the menus, read by the pages, the
// shop, account, friends and clan modules, the text fields and the captures.
// Each page owns a group of fields: the room lobby and the connection, the
// ranked search, the web service's records the menus show, the sign-in forms,
// friends and the clan. The larger groups (leaderboard, profile, shop and
// pass screens, rewarded advert) are records of their own beside this one,
// so that a page reading one of them includes only its own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/records/board_ui.hpp"
#include "client/records/clan_ui.hpp"
#include "client/records/disconnect.hpp"
#include "client/records/login.hpp"
#include "client/records/menu_page.hpp"
#include "client/records/profile_ui.hpp"
#include "client/records/room_map.hpp"
#include "client/records/shop_state.hpp"
#include "core/game/mode.hpp"
#include "protocol/room_records.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::online_menu {

inline constexpr std::uint8_t kNoNotice = 255;
inline constexpr std::uint8_t kNoticeLinkCopied = 28;
inline constexpr std::uint8_t kNoticeLinkNotCopied = 31;

// The status line of the online pages; `error` marks a failure's text.
struct Status {
    std::string text;
    bool error = false;
    friend bool operator==(const Status&, const Status&) = default;
};

// The connection error the menu shows, and since when (frame clock).
struct ErrorSeen {
    net::DisconnectReason reason;
    float at = 0.0f;
    friend bool operator==(const ErrorSeen&, const ErrorSeen&) = default;
};

// The ranked modes ticked on the ranked page (Classic, Deathmatch, GoldRush,
// Paint) and the any-mode flag.
struct RankedChoice {
    bool any = false;
    std::array<bool, 4> modes{true, false, false, false};
    friend bool operator==(const RankedChoice&, const RankedChoice&) = default;
};
void append_text(std::string& out, const RankedChoice& choice);  // client/diagnostic_text.cpp

// A room invitation kept for the friends page.
struct KeptInvite {
    std::uint32_t serial = 0;
    std::string from;
    std::string code;
    core::Mode mode = core::Mode::Classic;
    float at = 0.0f;
    friend bool operator==(const KeptInvite&, const KeptInvite&) = default;
};

// A friend invited to the room, and when.
struct SentInvite {
    std::uint64_t friend_id = 0;
    float at = 0.0f;
    friend bool operator==(const SentInvite&, const SentInvite&) = default;
};

// Resource; never saved.
struct OnlineUi {
    // ---- room lobby and connection
    std::string room_code;  // typed on the online page; also the code of a join under way
    bool room_busy = false;  // a create or join was handed to the link and is not answered yet
    bool left_room = false;  // the player left a room from the menu
    std::uint8_t notice = kNoNotice;
    float notice_at = 0.0f;
    std::optional<Status> status;
    std::optional<ErrorSeen> error_seen;
    std::optional<std::string> room_maps;  // a map list waiting to go to the room
    menu::RoomMapChoice map_upload;
    bool picking_room_map = false;
    bool create_room_pending = false;

    // ---- ranked search
    RankedChoice ranked;
    std::vector<std::uint8_t> ranked_modes;  // the last queue entry's modes
    std::optional<std::vector<std::uint8_t>> queued_modes;  // while queued
    float queued_at = 0.0f;  // the last queue entry, frame clock
    std::optional<protocol::QueueStatus> queue;
    bool searching = false;
    std::uint8_t search_mode = 0;
    bool room_ranked = false;        // the room the player is (or was last) in came from the ranked queue
    bool from_private_room = false;  // the ranked search began in a private room

    // ---- the web service's records
    std::optional<protocol::Account> account;
    std::optional<protocol::FriendsView> friends;
    std::optional<protocol::ShopView> shop;
    shop::ShopUi shop_ui;  // the shop and pass screens
    std::optional<protocol::TrophyRoadView> road;
    bool trophy_claiming = false;             // a milestone's claim is on its way
    std::int32_t claiming_trophies = 0;       // that milestone's trophies
    std::vector<protocol::CrateView> crates;  // the crates waiting to be opened
    comp::RewardedOffer rewarded;
    comp::BoardUi board;  // the leaderboard page
    comp::ProfileUi profile;  // the profile page
    bool account_offline = false;  // the last account request failed

    // ---- sign-in and the form requests
    comp::Login login;
    comp::AccountUi account_ui;  // the account page's code flows
    std::optional<std::uint64_t> pending_form;  // the one form request on its way
    std::optional<menu::MenuPage> after_sign_in;
    std::optional<comp::FriendsAsk> friends_req;
    std::string friend_nick;  // the nickname of the friend request on its way

    // ---- friends and rows
    std::vector<KeptInvite> kept_invites;
    std::uint32_t invite_serial = 0;
    std::vector<SentInvite> sent_invites;
    std::uint8_t action_index = 0;  // the highlighted action of the selected row, shared by all rows
    std::optional<std::int64_t> remove_confirm;  // the friend whose removal waits for a second press

    // ---- the clan page
    std::optional<std::uint64_t> clan_pending;  // the one clan action on its way
    std::uint64_t my_clan_req = 0;      // the last ask for the player's own clan
    bool my_clan_failed = false;        // that ask came back as a failure
    std::uint64_t clan_search_req = 0;  // the last search
    std::optional<protocol::MyClan> my_clan;
    std::optional<comp::ClanConfirm> clan_confirm;  // the armed second press
    std::vector<protocol::ClanBrief> clan_results;
    std::string clan_query;  // the last search's text
    std::string new_clan_name;  // the name typed for a new clan
    std::uint8_t new_clan_icon = 0;   // a new clan's emblem, 0 to 7
    std::uint8_t new_clan_color = 0;

    // Made, copied and ended in online_ui.cpp, once, not in every file that copies the record.
    OnlineUi();
    OnlineUi(const OnlineUi&);
    OnlineUi(OnlineUi&&) noexcept;
    OnlineUi& operator=(const OnlineUi&);
    OnlineUi& operator=(OnlineUi&&) noexcept;
    ~OnlineUi();
};

}  // namespace kestrova::client::online_menu
