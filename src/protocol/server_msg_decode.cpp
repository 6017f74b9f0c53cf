// The reading of a server message lives apart from its writing: each walks
// every message kind, and apart they compile side by side.
#include "protocol/server_msg.hpp"

namespace kestrova::protocol {

Result<ServerMsg, DecodeError> decode_server_msg(std::span<const std::uint8_t> bytes) {
    return decode_front<ServerMsg>(bytes);
}

}  // namespace kestrova::protocol
