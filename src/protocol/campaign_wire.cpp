/*
 * Binds the generic decode and encode templates to the concrete campaign types, one function for
 * each type. The decoders take the span by reference, so a caller can read several values in turn
 * from one input, and none of them checks that the input ends after its value.
 */
#include "protocol/campaign_wire.hpp"

namespace kestrova::protocol {

Result<core::CampaignRun, DecodeError> decode_campaign_run(ByteSpan& input) {
    return decode<core::CampaignRun>(input);
}
Result<std::array<core::Kit, 4>, DecodeError> decode_kits(ByteSpan& input) {
    return decode<std::array<core::Kit, 4>>(input);
}
Result<std::set<std::string>, DecodeError> decode_text_set(ByteSpan& input) {
    return decode<std::set<std::string>>(input);
}
Result<std::map<std::string, std::uint8_t>, DecodeError> decode_continues_map(ByteSpan& input) {
    return decode<std::map<std::string, std::uint8_t>>(input);
}
Result<std::map<std::string, std::string>, DecodeError> decode_branch_map(ByteSpan& input) {
    return decode<std::map<std::string, std::string>>(input);
}
Result<std::set<core::Ending>, DecodeError> decode_ending_set(ByteSpan& input) {
    return decode<std::set<core::Ending>>(input);
}

void encode_campaign_run(const core::CampaignRun& run, std::vector<std::uint8_t>& out) { encode(run, out); }

}  // namespace kestrova::protocol
