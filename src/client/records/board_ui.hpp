#pragma once
// The leaderboard page's state, kept by the online menus: light, for the
// pages that read it.

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/web_records.hpp"

namespace kestrova::client::comp {

inline constexpr std::uint8_t kOverallBoard = 255;

// The board shown: kOverallBoard (every mode together) or a mode 0-4; any
// other value shows as the overall board.
using BoardKind = std::uint8_t;

struct BoardUi {
    BoardKind board = kOverallBoard;
    std::uint32_t season = 0;            // index into seasons; 0 the current one
    std::uint32_t page = 1;
    std::optional<protocol::LeaderboardPage> data;
    std::vector<protocol::BoardRow> top;  // page 1's first three, kept on later pages
    std::vector<protocol::SeasonInfo> seasons;
    std::uint64_t req = 0;
    bool loading = false;
    bool failed = false;  // the last page asked for came back as a failure
    friend bool operator==(const BoardUi&, const BoardUi&) = default;
};

}  // namespace kestrova::client::comp
