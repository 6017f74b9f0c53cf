#include "protocol/client_msg.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrova::protocol {
namespace {

// A non-negative remainder of a by m (m > 0).
int wrap(int a, int m) { return ((a % m) + m) % m; }

}  // namespace

std::vector<std::uint8_t> encode_client_msg(const ClientMsg& msg) {
    // Room enough for the messages sent every few frames, so that they cost
    // one allocation; larger ones grow as they are written.
    std::vector<std::uint8_t> out;
    out.reserve(16);
    encode(msg, out);
    return out;
}

Result<ClientMsg, DecodeError> decode_client_msg(ByteSpan input) {
    auto msg = decode<ClientMsg>(input);
    if (msg && !input.empty()) return Err{DecodeError::TrailingBytes};
    return msg;
}

std::uint64_t ping_millis(double now_secs) {
    const double ms = now_secs * 1000.0;
    if (!(ms > 0.0)) return 0;  // negative, zero or not a number
    if (ms >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return std::uint64_t(ms);
}

std::vector<core::Mode> ranked_search_modes(const std::array<bool, 4>& ticked, bool any_mode) {
    std::vector<core::Mode> modes;
    for (std::size_t i = 0; i < ticked.size(); ++i)
        if (any_mode || ticked[i]) modes.push_back(core::Mode(i));
    return modes;
}

std::uint8_t coop_bots_step(std::uint8_t current, int step, std::uint8_t people) {
    const int m = people >= 4 ? 1 : 5 - people;
    return std::uint8_t(wrap(wrap(current, m) + wrap(step, m), m));
}

std::uint8_t set_team_step(const RoomSettings& settings, std::size_t member_count,
                           std::optional<std::uint8_t> current, int step) {
    const int team_size = settings.rules.team_size;
    const int d = settings.mode == core::Mode::BattleRoyale && team_size >= 2 ? team_size : 1;
    const int members = int(std::clamp<std::size_t>(member_count, 1, 255));
    const int n = std::max(1, std::min(settings.rules.slots / d, members));
    return std::uint8_t(wrap(wrap(current.value_or(0), n) + wrap(step, n), n));
}

}  // namespace kestrova::protocol
