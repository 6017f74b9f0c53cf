// Whole match states as the client reads them: any bytes either decode to a
// state that is safe to step and writes back to a state that decodes equal,
// or are refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "protocol/full_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova::protocol;
    const auto game = decode_game({data, size});
    if (!game) return 0;
    if (!safe_to_step(*game)) std::abort();
    const auto bytes = encode_full_state(*game);
    const auto again = decode_game(bytes);
    if (!again || !(*again == *game)) std::abort();
    return 0;
}
