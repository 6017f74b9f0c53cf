#pragma once
// The first-run gate's rules: which switches let the pages open by
// themselves, and which of a match's topics are still new to the player.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/pause/help_topics.hpp"

namespace kestrova::client::tutorial {

struct Switches {
    bool allowed = true;  // the gate may open pages at all
    bool forced = false;  // every match opens all its pages, seen or not
    friend bool operator==(const Switches&, const Switches&) = default;
};

using Lookup = std::function<std::optional<std::string>(std::string_view)>;
// From KELMIT_TUTORIAL, and without it from the capture, bench and pilot
// switches (set to anything, "0" too, they keep the pages shut).
Switches read_switches(const Lookup& lookup);

// The topics whose ids are not in `seen`, in order; all of them when forced.
std::vector<pause::HelpTopic> unseen_topics(std::vector<pause::HelpTopic> topics,
                                            const std::vector<std::string>& seen, bool forced);

// The ids of `pages` not yet in `seen` (as it stood), in page order, once each.
std::vector<std::string> ids_to_record(const std::vector<pause::HelpTopic>& pages,
                                       const std::vector<std::string>& seen);

}  // namespace kestrova::client::tutorial
