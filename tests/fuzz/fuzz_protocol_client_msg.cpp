// Client messages as the server's side reads them: any bytes either decode
// to a message that writes back to the same bytes or are refused.

#include <cstddef>
#include <cstdint>

#include "fuzz_protocol_stable.hpp"
#include "protocol/client_msg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::protocol::fuzz::check_stable<kestrova::protocol::ClientMsg>({data, size});
    return 0;
}
