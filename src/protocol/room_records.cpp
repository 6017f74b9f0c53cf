/*
 * Gives the room, queue and social records plain functions over the generic wire templates.
 * Readers share the caller's span, so calls made in wire order each continue where the last
 * stopped; writers take the caller's byte vector.
 */
#include "protocol/room_records.hpp"

namespace kestrova::protocol {

Result<RoomView, DecodeError> decode_room_view(std::span<const std::uint8_t>& input) {
    return decode<RoomView>(input);
}

Result<RoomSettings, DecodeError> decode_room_settings(std::span<const std::uint8_t>& input) {
    return decode<RoomSettings>(input);
}

Result<std::optional<QueueStatus>, DecodeError> decode_queue_status(std::span<const std::uint8_t>& input) {
    return decode<std::optional<QueueStatus>>(input);
}

Result<social_notice::Invite, DecodeError> decode_invite(std::span<const std::uint8_t>& input) {
    return decode<social_notice::Invite>(input);
}

Result<SocialNotice, DecodeError> decode_social_payload(std::span<const std::uint8_t>& input) {
    auto payload = decode<SocialPayload>(input);
    if (!payload) return Err{payload.error()};
    // Widens the four-way payload to the five-way notice, moving the strings across instead of
    // copying them.
    return std::visit([](auto&& notice) { return SocialNotice{std::move(notice)}; }, std::move(*payload));
}

void encode_invite(const social_notice::Invite& invite, std::vector<std::uint8_t>& out) {
    encode(invite, out);
}

bool encode_social_payload(const SocialNotice& notice, std::vector<std::uint8_t>& out) {
    return std::visit(
        [&](const auto& n) {
            // Must be decided at compile time: `SocialPayload` has no `Invite` alternative, so the
            // other branch would not compile for one.
            if constexpr (std::is_same_v<std::decay_t<decltype(n)>, social_notice::Invite>) {
                return false;
            } else {
                // Wrapped so that it is encoded as the four-variant enumeration
                // `decode_social_payload` reads, not as a bare record.
                encode(SocialPayload{n}, out);
                return true;
            }
        },
        notice);
}

}  // namespace kestrova::protocol
