#pragma once
// Resource: what the account client asks of the modules built beside it
// (looks and shop, season pass, crates, community levels, the friends page,
// the online menus). Each module fills its own slots from its plugin; an
// empty slot means the module is not there, and the answer or step that
// would reach it is dropped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrova::engine {
class World;
}  // namespace kestrova::engine

namespace kestrova::protocol {
struct Account;
struct CrateView;
struct FriendsView;
struct OpenCrateResult;
}  // namespace kestrova::protocol
namespace kestrova::client::api {
struct ApiEvent;
}  // namespace kestrova::client::api
namespace kestrova::client::menu {
struct MenuEntry;
}  // namespace kestrova::client::menu
namespace kestrova::client::online_menu {
struct OnlineUi;
struct KeptInvite;
}  // namespace kestrova::client::online_menu

namespace kestrova::client::comp {

// One row of the shop's list, as far as the page's opening row needs it.
struct ShopRowRef {
    std::uint8_t kind = 0;
    std::uint64_t parameter = 0;  // the race of a race row, the catalogue index of an item row
    friend bool operator==(const ShopRowRef&, const ShopRowRef&) = default;
};
inline constexpr std::uint8_t kShopRaceRow = 3;
inline constexpr std::uint8_t kShopItemRow = 4;

struct Neighbours {
    // ---- looks and shop
    void (*apply_profile_looks)(engine::World&, const protocol::Account&) = nullptr;
    void (*store_worn_looks)(engine::World&) = nullptr;  // back to the default looks
    void (*request_shop_state)(engine::World&) = nullptr;
    void (*reset_shop)(engine::World&) = nullptr;  // the shop's state and its claim record
    // The shop, pass and campaign-reward answers, whole.
    void (*apply_shop_response)(engine::World&, const api::ApiEvent&) = nullptr;
    // The shop page's opening row: the rows listed, the race the page shows,
    // the key worn for it, and the scroll (which also stops a touch drag).
    std::vector<ShopRowRef> (*shop_rows)(const online_menu::OnlineUi&, bool signed_in) = nullptr;
    std::uint8_t (*shop_shown_race)(const online_menu::OnlineUi&) = nullptr;
    std::optional<std::string_view> (*worn_item_key)(const online_menu::OnlineUi&,
                                                     std::uint8_t race) = nullptr;
    void (*set_menu_scroll)(engine::World&, std::size_t row) = nullptr;

    // ---- season pass
    void (*request_pass_state)(engine::World&) = nullptr;
    void (*refresh_pass_if_stale)(engine::World&) = nullptr;

    // ---- crates
    void (*show_crate_screen)(engine::World&, const protocol::CrateView&) = nullptr;
    void (*close_crate_result)(engine::World&) = nullptr;
    void (*apply_crate_open_response)(engine::World&, const protocol::OpenCrateResult&) = nullptr;

    // ---- community levels
    void (*apply_level_answer)(engine::World&, const api::ApiEvent&) = nullptr;
    void (*refresh_explore_state)(engine::World&) = nullptr;
    // The level browser's offline flag: its last request got no answer.
    void (*set_levels_offline)(engine::World&, bool offline) = nullptr;

    // ---- the friends page
    // Stores a new friends list, keeping the friends page on its row.
    void (*apply_friends_view)(engine::World&, const protocol::FriendsView&) = nullptr;
    // The friends page's entries, from the held list and the kept invites.
    std::vector<menu::MenuEntry> (*friends_entries)(const std::optional<protocol::FriendsView>&,
                                                    const std::vector<online_menu::KeptInvite>&) = nullptr;

    // ---- the online menus
    // Clears the link's last error and the online pages' passing state.
    void (*reset_online_ui)(engine::World&) = nullptr;
};

}  // namespace kestrova::client::comp
