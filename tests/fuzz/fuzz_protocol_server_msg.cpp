// Server messages as the client reads them: any bytes either decode to a
// message that writes back to the same bytes or are refused.

#include <cstddef>
#include <cstdint>

#include "fuzz_protocol_stable.hpp"
#include "protocol/server_msg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::protocol::fuzz::check_stable<kestrova::protocol::ServerMsg>({data, size});
    return 0;
}
