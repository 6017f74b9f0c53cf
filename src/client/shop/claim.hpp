#pragma once
// The campaign reward claim: the progress of the three save slots, sent
// to the web service whenever it differs from what the service last took,
// at most once every 4 s, and the service's answer.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client/api/requests.hpp"
#include "engine/app/schedule.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::api {
struct ApiEvent;
}
namespace kestrova::client::campaign {
struct Saves;
}

namespace kestrova::client::shop {

// Resource: what was last accepted, and the claim on its way.
struct ClaimState {
    std::optional<std::uint64_t> acked;    // the progress the service took (or refused as malformed)
    std::optional<std::uint64_t> pending;  // the claim in flight
    std::uint64_t pending_hash = 0;
    float next_at = 0;  // real elapsed seconds before which nothing is sent
    friend bool operator==(const ClaimState&, const ClaimState&) = default;
};

inline constexpr std::size_t kMostClaimedNodes = 256;
inline constexpr float kClaimGap = 4.0f;
inline constexpr float kClaimBackOff = 60.0f;

struct ClaimLists {
    std::vector<api::ClaimedNode> nodes;  // sorted by id, at most 256
    std::vector<api::Ending> endings;     // ascending
    friend bool operator==(const ClaimLists&, const ClaimLists&) = default;
};

// The slots in order: a node cleared anywhere, its sample flag the OR over
// the slots that cleared it; a sample medal of a node no slot cleared
// counts as (node, true).
ClaimLists gather_claim(const campaign::Saves& saves);
// FNV-1a over the token and the lists, each piece closed by 0xff.
std::uint64_t claim_fingerprint(std::string_view token, const ClaimLists& lists);

// The wait after a refused or failed claim.
float claim_wait(const api::ApiEvent& event);

// Applies the answer to the claim on its way; any other id is dropped.
void apply_claim_response(engine::World& world, const api::ApiEvent& event);
// Sign-out: the next account claims its progress afresh.
void reset_claim(engine::World& world);

// The per-frame claim.
engine::SystemConfigs claim_systems();

}  // namespace kestrova::client::shop
