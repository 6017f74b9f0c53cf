// The room records the server sends: room views, queue status, invitations
// and social notices. The first byte picks the record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_protocol_stable.hpp"
#include "protocol/room_records.hpp"

namespace {
using namespace kestrova::protocol;

// Notices go through their own encode and decode pair, so the round trip is spelled out here.
// Bytes left over in the input after the first decode are not an error.
void check_social(ByteSpan input) {
    auto notice = decode_social_payload(input);
    if (!notice) return;
    std::vector<std::uint8_t> bytes;
    // The encoder can refuse; refusing a notice the decoder has just accepted counts as a failure.
    if (!encode_social_payload(*notice, bytes)) std::abort();
    ByteSpan view(bytes);
    auto again = decode_social_payload(view);
    // The view must end empty, so the reader takes all that the writer wrote.
    if (!again || !view.empty() || !(*again == *notice)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ByteSpan input(data + 1, size - 1);
    // A first byte of 7 gives 7 % 5 = 2, an invitation; remainder 4 falls to the default.
    switch (data[0] % 5) {
        case 0:
            fuzz::check_stable<RoomView>(input);
            break;
        case 1:
            fuzz::check_stable<std::optional<QueueStatus>>(input);
            break;
        case 2:
            fuzz::check_stable<social_notice::Invite>(input);
            break;
        case 3:
            check_social(input);
            break;
        default:
            fuzz::check_stable<RoomSettings>(input);
            break;
    }
    return 0;
}
