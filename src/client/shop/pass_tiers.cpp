/*
 * Finds rewards in the free and paid tracks and works out which levels the Pass tab lists. The
 * levels of both tracks are merged into one rising list, and the window is the tail of that list.
 */
#include "client/shop/pass_tiers.hpp"

#include <algorithm>

namespace kestrova::client::shop {

PassTracks pass_tracks() {
    const auto def = protocol::season_definition(PASS_TRACKS_SEASON);
    // With no definition both tracks are empty, and every lookup finds nothing.
    if (!def) return {};
    return {def->first, def->second};
}

const PassReward* reward_at(std::span<const PassReward> track, std::uint8_t level) {
    for (const PassReward& r : track)
        if (r.level == level) return &r;
    return nullptr;
}

std::vector<std::uint8_t> pass_tier_levels(const PassTracks& tracks) {
    std::vector<std::uint8_t> out;
    for (const PassReward& r : tracks.free) out.push_back(r.level);
    for (const PassReward& r : tracks.paid) out.push_back(r.level);
    // std::unique drops only equal neighbours, so the sort must come first: 1, 3 and 1, 2 become
    // 1, 2, 3.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TierWindow pass_tiers_window(const PassTracks& tracks, std::uint8_t level, bool show_past) {
    const std::vector<std::uint8_t> all = pass_tier_levels(tracks);
    const auto reached = static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [level](std::uint8_t l) { return l <= level; }));
    // One less than the count keeps the last level reached in the list: with 1, 5, 10, 15 at level
    // 12, `reached` is 3, `start` is 2 and the window is 10, 15.
    const std::size_t start = show_past || reached == 0 ? 0 : reached - 1;
    return {std::vector<std::uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(start), all.end()), start};
}

std::optional<std::uint8_t> first_level_above(std::span<const std::uint8_t> levels, std::uint8_t level) {
    // The first hit is the nearest level only because the input rises.
    for (std::uint8_t l : levels)
        if (l > level) return l;
    return std::nullopt;
}

std::optional<std::uint8_t> first_level_above(std::span<const PassReward> track, std::uint8_t level) {
    for (const PassReward& r : track)
        if (r.level > level) return r.level;
    return std::nullopt;
}

}  // namespace kestrova::client::shop
