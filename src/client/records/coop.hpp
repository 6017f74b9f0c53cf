#pragma once
// The records of a co-op campaign game: the shared state the server last
// sent, as the campaign screens follow it, and what this client keeps of
// the game beside it (the slot the shared run lands in, the guest's credit
// slot, the party it had before). Plain data; the campaign resource holds
// them, campaign_online.hpp has the operations.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::client::campaign_online {

// Decision codes carried back with a shared state's number.
inline constexpr std::uint8_t kForward = 0, kBack = 1, kSkip = 2, kPlayAgain = 3, kGoOn = 4;

// What follows a told scene of the shared run.
struct StoryAfter {
    enum class Kind : std::uint8_t { Map, Play, Credits } kind = Kind::Map;
    std::string node;         // Play
    std::uint8_t ending = 0;  // Credits
    friend bool operator==(const StoryAfter&, const StoryAfter&) = default;
};

// What the group is doing.
struct CoopPhase {
    enum class Kind : std::uint8_t { Map, Story, Credits, Playing, Finished } kind = Kind::Map;
    std::string id;                   // Story: the story; Finished: the node
    std::vector<std::uint8_t> frames;  // Story: frame indexes into the story
    std::uint8_t frame = 0;           // Story: position in `frames`
    StoryAfter after;                 // Story
    std::uint8_t ending = 0;          // Credits: 0 fool's gold, 1 true
    bool won = false;                 // Finished
    friend bool operator==(const CoopPhase&, const CoopPhase&) = default;
};

// The shared state, read from the server's co-op message.
struct CoopView {
    core::CampaignRun run;
    std::string selected;  // the node the host's cursor is on
    CoopPhase phase;
    std::uint64_t fingerprint = 0;
    std::uint32_t state_no = 0;  // every decision sent carries it back
    std::uint8_t depth_reset = 0;
    std::uint8_t bots = 0;
    friend bool operator==(const CoopView&, const CoopView&) = default;
};

// A decision sent: the shared state it answered and its code.
struct SentDecision {
    std::uint32_t state_no = 0;
    std::uint8_t code = 0;
    friend bool operator==(const SentDecision&, const SentDecision&) = default;
};

// One co-op game, from the campaign room's first view to leaving it.
struct CoopCampaign {
    std::optional<std::uint8_t> linked_slot;  // the host's slot the shared run lands in
    std::optional<std::uint8_t> credit_slot;  // the guest's slot that gets the medals
    std::string room_code;
    std::optional<CoopView> view;
    std::optional<std::string> pending_epilogue;  // a beaten boss whose last words are due
    std::uint8_t stashed_people = 1;
    std::uint8_t stashed_bots = 0;
    bool ask_credit = false;  // the guest chooses a credit slot before anything else
    // The last decision sent: the same answer to the same state goes once
    // (the credits would ask to close on every frame until the server moves on).
    std::optional<SentDecision> sent;
    friend bool operator==(const CoopCampaign&, const CoopCampaign&) = default;
};

// The last campaign room this client was linked to, in memory only.
struct LastCoopRoom {
    std::string code;
    std::uint8_t slot = 0;
    friend bool operator==(const LastCoopRoom&, const LastCoopRoom&) = default;
};

}  // namespace kestrova::client::campaign_online
