// Whole match states as the client reads them: any bytes either decode to a
// state that is safe to step, writes back to the same bytes' worth of state
// and steps without stopping the program, or are refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/modes/match_step.hpp"

#include "protocol/full_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova::protocol;
    const auto game = decode_game({data, size});
    if (!game) return 0;
    if (!safe_to_step(*game)) std::abort();
    const auto bytes = encode_full_state(*game);
    const auto again = decode_game(bytes);
    if (!again || encode_full_state(*again) != bytes) std::abort();
    kestrova::core::Game stepped = *game;
    for (int i = 0; i < 8; ++i) kestrova::core::step(stepped);
    return 0;
}
