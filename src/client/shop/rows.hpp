#pragma once
// The shop page as a list of rows: which rows each tab lists, the cosmetics
// a tab offers in their order, one cosmetic's status, and every row's words.
// Pure functions of the online menus' state and the catalogue.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/texts.hpp"

namespace kestrova::protocol {
struct ShopView;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop {

enum class ShopRowKind : std::uint8_t {
    Tabs = 0,
    Filter = 1,
    SignIn = 2,
    Usual = 3,
    Cosmetic = 4,
    Exchange = 6,
    RewardedAd = 7,
    PassBuy = 8,
    PassMission = 9,
    PassTrackHeader = 10,
    PassPastToggle = 11,
    PassTier = 12,
    ExchangeConfirm = 13,
    ExchangeCancel = 15,
    GiftFriend = 20,
    GiftCancel = 21,
};

struct ShopRow {
    ShopRowKind kind = ShopRowKind::Tabs;
    std::uint8_t arg = 0;  // a slot, a mission position, a tier level
    std::uint64_t id = 0;  // a catalogue index, a friend id
    friend bool operator==(const ShopRow&, const ShopRow&) = default;
};

struct ShopItemStatus {
    enum class Kind : std::uint8_t { Worn, Owned, NotSold, Confirming, ForSale, Unavailable };
    Kind kind = Kind::Unavailable;
    std::uint32_t price = 0;    // Confirming and ForSale
    std::uint8_t currency = 0;  // 0 coins, 1 diamonds
    bool affordable = false;    // ForSale
    friend bool operator==(const ShopItemStatus&, const ShopItemStatus&) = default;
};

// Catalogue indices of the Looks tab (false) or the Showcase (true), in
// display order: rarity by rarity, the three groups spread evenly. The
// scripted capture's fake data lifts the per-kind limits.
std::vector<std::size_t> shop_item_list(const std::optional<protocol::ShopView>& view, bool showcase,
                                        bool show_all_looks = false);
// Process-wide: a scripted capture's fake data sets it once at start-up, and
// then every list of the shop lifts the per-kind limits.
bool shop_shows_all();
void set_shop_shows_all(bool on);
// One rarity's entries of the three groups, each group spread evenly: the
// k-th of n sits at (k + 0.5) / n, ties going to the lower group.
std::vector<std::size_t> blend_groups(const std::array<std::vector<std::size_t>, 3>& groups);
// The distinct kinds of the given entries, in kind order.
std::vector<std::uint8_t> shop_slots_present(const std::vector<std::size_t>& items);
// The kind the Showcase shows: the chosen one while it is offered, else the
// first offered; 0 off the Showcase.
std::uint8_t shop_shown_slot(const online_menu::OnlineUi& ui);
ShopItemStatus item_shop_status(const online_menu::OnlineUi& ui, std::size_t index);
std::vector<ShopRow> shop_rows(const online_menu::OnlineUi& ui, bool signed_in);

struct ShopRowText {
    std::string label{};
    std::optional<std::string> value = std::nullopt;
    friend bool operator==(const ShopRowText&, const ShopRowText&) = default;
};
ShopRowText shop_row_text(const ShopRow& row, Lang lang, const online_menu::OnlineUi& ui);

// The Exchange row's amount: 10 up to the diamonds in whole tens.
std::uint32_t exchange_amount(const online_menu::OnlineUi& ui);

// The row as the menu's entries carry it, and back.
std::uint64_t row_tag(const ShopRow& row);
ShopRow row_from_tag(std::uint64_t tag, std::uint64_t value);

}  // namespace kestrova::client::shop
