#pragma once
// The shop's and the season pass's screen state, held in the online menus'
// resource beside the last shop view. Plain values: sign-out puts the
// defaults back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/web_records.hpp"

namespace kestrova::client::shop {

// The armed first press of a spending action: a buy or an exchange.
using Confirm = protocol::ShopDeal;
// A purchase to make, or to resume once an exchange went through.
using Purchase = protocol::PurchaseTarget;

struct GiftDialog {
    std::uint8_t state = 2;  // 0 choosing a friend, 1 armed on `friend`, 2 closed
    std::uint64_t friend_id = 0;
    std::uint64_t skin = 0;  // catalogue index
    std::uint32_t price = 0;  // diamonds
    friend bool operator==(const GiftDialog&, const GiftDialog&) = default;
};

struct PassUi {
    std::optional<protocol::PassView> view;
    bool unavailable = false;  // this season has no pass
    bool failed = false;       // the last request failed while no view was kept
    bool loading = false;      // a request is out and no view was kept when it left
    std::uint64_t req = 0;
    std::optional<std::uint64_t> buying;  // the paid-track purchase on its way
    bool confirm = false;                 // the next press buys the paid track
    bool show_past = false;
    std::optional<float> fetched;  // real elapsed seconds of the last answer taken
    friend bool operator==(const PassUi&, const PassUi&) = default;
};

inline constexpr std::uint8_t kAllRarities = 255;

enum class ShopTab : std::uint8_t { Looks, Showcase, Pass, Diamonds };

struct ShopUi {
    bool busy = false;  // a buy, equip, gift or exchange is on its way
    std::uint64_t busy_req = 0;
    PassUi pass;
    GiftDialog gift;
    std::optional<Confirm> confirm;
    std::optional<Purchase> exchange_dialog;
    std::optional<Purchase> resume;
    // A buy whose answer was lost on the way (the service may have made
    // it): its item, until a view of the shop says whether it went through.
    std::optional<std::string> unanswered_buy;
    std::size_t saved_selection = 0;
    std::uint64_t req = 0;  // the latest shop-state request
    std::uint32_t exchange_amount = 0;
    std::uint8_t tab = 0;  // a ShopTab
    std::uint8_t rarity_filter = kAllRarities;
    std::uint8_t chosen_slot = 0;  // the Showcase's cosmetic kind

    // Made, copied and ended in shop_state.cpp, once, not in every file that copies the record.
    ShopUi();
    ShopUi(const ShopUi&);
    ShopUi(ShopUi&&) noexcept;
    ShopUi& operator=(const ShopUi&);
    ShopUi& operator=(ShopUi&&) noexcept;
    ~ShopUi();

    friend bool operator==(const ShopUi&, const ShopUi&) = default;
};

}  // namespace kestrova::client::shop
