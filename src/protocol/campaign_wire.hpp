#pragma once
// A co-op room carries the host's campaign run inside its settings, and the
// server hands it back in room views and campaign messages. These read it, and
// the collections inside it, from the front of the input and advance past
// what they read; sets and maps come out ordered by key whatever order their
// entries arrived in.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/campaign/run/campaign_run.hpp"
#include "protocol/core_wire.hpp"

namespace kestrova::protocol {

Result<core::CampaignRun, DecodeError> decode_campaign_run(ByteSpan& input);
Result<std::array<core::Kit, 4>, DecodeError> decode_kits(ByteSpan& input);
Result<std::set<std::string>, DecodeError> decode_text_set(ByteSpan& input);
Result<std::map<std::string, std::uint8_t>, DecodeError> decode_continues_map(ByteSpan& input);
Result<std::map<std::string, std::string>, DecodeError> decode_branch_map(ByteSpan& input);
Result<std::set<core::Ending>, DecodeError> decode_ending_set(ByteSpan& input);

void encode_campaign_run(const core::CampaignRun& run, std::vector<std::uint8_t>& out);

}  // namespace kestrova::protocol
