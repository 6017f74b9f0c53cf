// A campaign run as co-op rooms carry it.

#include <cstddef>
#include <cstdint>

#include "fuzz_protocol_stable.hpp"
#include "protocol/campaign_wire.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::protocol::fuzz::check_stable<kestrova::core::CampaignRun>({data, size});
    return 0;
}
