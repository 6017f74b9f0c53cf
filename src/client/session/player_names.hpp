#pragma once
// Player display names: one rule for the cards, the feed, the team rows, the
// results and the pause, so a player is called the same everywhere.

#include <cstddef>
#include <string>

#include "client/texts.hpp"

namespace kestrova::client::session {

struct Match;

// The one name of a player slot on every screen: the seat's own name online,
// else the slot's colour, or in battle royale "you" for the local humans and
// a short first name for the computer players; a fallback that equals a seat
// name is marked as the bot's.
std::string player_display_name(const Match& match, Lang lang, std::size_t slot);

}  // namespace kestrova::client::session
