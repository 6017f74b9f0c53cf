/*
 * Sorts out which help topics may open unasked and which ids to note as seen; it keeps no state,
 * so callers pass in the switches' lookup and the seen list.
 */
#include "client/tutorial/gate.hpp"

#include <algorithm>

#include "client/tutorial/topics.hpp"

namespace kestrova::client::tutorial {

Switches read_switches(const Lookup& lookup) {
    // This variable outranks the others: "0" turns both switches off, and other values, an empty
    // one included, turn both on.
    if (const auto value = lookup("KELMIT_TUTORIAL")) return {*value != "0", *value != "0"};
    for (const char* name : {"KELMIT_AUTOSHOT", "KELMIT_BENCH", "KELMIT_CAMPAIGN_PILOT"})
        if (lookup(name)) return {false, false};
    return {true, false};
}

namespace {
bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

std::vector<pause::HelpTopic> unseen_topics(std::vector<pause::HelpTopic> topics,
                                            const std::vector<std::string>& seen, bool forced) {
    if (forced) return topics;
    std::erase_if(topics, [&](pause::HelpTopic t) { return contains(seen, help_topic_id(t)); });
    return topics;
}

std::vector<std::string> ids_to_record(const std::vector<pause::HelpTopic>& pages,
                                       const std::vector<std::string>& seen) {
    std::vector<std::string> out;
    for (const pause::HelpTopic t : pages) {
        std::string id = help_topic_id(t);
        // Checking `out` too drops repeats within the pages: A, B, A with B seen gives just A.
        if (!contains(seen, id) && !contains(out, id)) out.push_back(std::move(id));
    }
    return out;
}

}  // namespace kestrova::client::tutorial
