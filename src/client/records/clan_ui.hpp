#pragma once
// The clan page's passing state and the rewarded-ad offer, kept by the
// online menus: light, for the pages that read them.

#include <cstdint>
#include <optional>

#include "protocol/web_records.hpp"

namespace kestrova::client::comp {

// The clan page's armed two-press confirmation: the row's kind and index.
struct ClanConfirm {
    std::uint8_t row = 0;
    std::uint32_t index = 0;
    friend bool operator==(const ClanConfirm&, const ClanConfirm&) = default;
};

// The rewarded ad: the service's last answer to the request `req`, and how
// far the offer went (0 idle, 1 offered, 2 ready, 3 requested).
struct RewardedOffer {
    std::optional<protocol::AdsView> ads;
    std::uint64_t req = 0;
    std::uint8_t state = 0;
    friend bool operator==(const RewardedOffer&, const RewardedOffer&) = default;
};
inline constexpr std::uint8_t kAdIdle = 0;
inline constexpr std::uint8_t kAdOffered = 1;

}  // namespace kestrova::client::comp
