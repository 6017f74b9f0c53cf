#pragma once
// The answer to a watched rewarded ad: what it paid, the coin balance after
// it and the offer as it stands now.

#include <cstdint>

#include "protocol/web_records.hpp"

namespace kestrova::protocol {

struct AdReward {
    std::uint32_t gained = 0;
    std::uint32_t coins = 0;
    AdsView ads;
    friend bool operator==(const AdReward&, const AdReward&) = default;
};

template <>
struct Wire<AdReward> : RecordWire<Wire<AdReward>> {
    static constexpr std::string_view name = "AdReward";
    static constexpr std::array<std::string_view, 3> names{"gained", "coins", "ads"};
    static auto fields(auto& v) { return std::tie(v.gained, v.coins, v.ads); }
};

}  // namespace kestrova::protocol
