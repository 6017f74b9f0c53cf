#pragma once
// The sentences of the battle-royale death feed: who blew up whom, who was
// crushed, choked or quit, who was downed and who rescued whom, told to the
// player in the second person where it concerns them, with the row colour.

#include <optional>
#include <string>

#include "client/hud/br_status.hpp"
#include "client/texts.hpp"
#include "core/game/events.hpp"

namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::br_hud {

inline constexpr Rgb kHighlightGold{1.0f, 214.0f / 255.0f, 80.0f / 255.0f};
inline constexpr Rgb kRescueGreen{0.6f, 1.0f, 0.6f};
inline constexpr Rgb kPaleRescueGreen{0.75f, 0.95f, 0.75f};
inline constexpr Rgb kWhiteRow{1.0f, 1.0f, 1.0f};

struct FeedLine {
    std::string text;
    Rgb colour;
    friend bool operator==(const FeedLine&, const FeedLine&) = default;
};

// The row an event makes: deaths, downs and rescues; none for other events.
std::optional<FeedLine> feed_line(const session::Match& match, const core::GameEvent& event, Lang lang);

}  // namespace kestrova::client::br_hud
