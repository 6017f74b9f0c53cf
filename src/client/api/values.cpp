/*
 * Fixes the type of each shared value and leaves the parsing to the record layer: read_at for
 * most, read_tag for the two tagged enumerations, read_presence_mode for a presence's mode.
 * Readers given a JsonRead advance the caller's own reader, while those given a json::Value walk
 * it with a TreeRead that lives for the one call. A failure comes back as a ReadError.
 */
#include "client/api/values.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

namespace {

template <class T>
Result<T, ReadError> read_content(const json::Value& value) {
    TreeRead in(value);
    return read_at<T>(in);
}

// The position of the matching tag is cast straight to E, so the tag table must list its strings
// in the order E declares its enumerators: index 1 in kVerifyTags gives VerifyStatus::NeedNick.
template <class E>
Result<E, ReadError> read_tag_at(JsonRead& in, std::span<const std::string_view> tags) {
    std::size_t index = 0;
    // The reader holds the error, so it is taken from there and index is not used.
    if (!read_tag(in, tags, index)) return Err(in.error());
    return static_cast<E>(index);
}

}  // namespace

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<protocol::Race, ReadError> race_from_json(JsonRead& in) { return read_at<protocol::Race>(in); }
Result<std::vector<protocol::Race>, ReadError> race_list_from_json(JsonRead& in) {
    return read_at<std::vector<protocol::Race>>(in);
}
Result<std::vector<protocol::Race>, ReadError> race_list_from_content(const json::Value& value) {
    return read_content<std::vector<protocol::Race>>(value);
}

// Test the Result before the optional: a null is a successful read holding an empty optional, not
// an error.
Result<std::optional<std::string>, ReadError> option_string_from_json(JsonRead& in) {
    return read_at<std::optional<std::string>>(in);
}
Result<std::optional<std::uint8_t>, ReadError> option_u8_from_json(JsonRead& in) {
    return read_at<std::optional<std::uint8_t>>(in);
}
Result<std::optional<std::uint16_t>, ReadError> option_u16_from_json(JsonRead& in) {
    return read_at<std::optional<std::uint16_t>>(in);
}
Result<std::optional<std::uint32_t>, ReadError> option_u32_from_json(JsonRead& in) {
    return read_at<std::optional<std::uint32_t>>(in);
}
Result<std::optional<std::int32_t>, ReadError> option_i32_from_json(JsonRead& in) {
    return read_at<std::optional<std::int32_t>>(in);
}
Result<std::optional<std::int64_t>, ReadError> option_i64_from_json(JsonRead& in) {
    return read_at<std::optional<std::int64_t>>(in);
}
Result<std::uint16_t, ReadError> u16_from_json(JsonRead& in) { return read_at<std::uint16_t>(in); }
Result<std::uint32_t, ReadError> u32_from_content(const json::Value& value) {
    return read_content<std::uint32_t>(value);
}

Result<std::vector<std::string>, ReadError> string_list_from_json(JsonRead& in) {
    return read_at<std::vector<std::string>>(in);
}
Result<std::vector<std::string>, ReadError> string_list_from_content(const json::Value& value) {
    return read_content<std::vector<std::string>>(value);
}

Result<protocol::MissionPeriod, ReadError> mission_period_from_json(JsonRead& in) {
    return read_at<protocol::MissionPeriod>(in);
}
Result<protocol::MissionGoal, ReadError> mission_goal_from_json(JsonRead& in) {
    return read_at<protocol::MissionGoal>(in);
}
Result<protocol::Currency, ReadError> currency_from_json(JsonRead& in) { return read_at<protocol::Currency>(in); }

Result<VerifyStatus, ReadError> verify_status_from_json(JsonRead& in) {
    return read_tag_at<VerifyStatus>(in, kVerifyTags);
}
// Reordering PresenceState means reordering kPresenceTags with it; index 2 has to stay Lobby.
Result<PresenceState, ReadError> presence_state_from_json(JsonRead& in) {
    return read_tag_at<PresenceState>(in, kPresenceTags);
}

Result<core::Mode, ReadError> mode_from_content(const json::Value& value) {
    TreeRead in(value);
    // Only a starting value: a failed read returns the error, never Classic.
    core::Mode mode = core::Mode::Classic;
    if (!read_presence_mode(in, mode)) return Err(in.error());
    return mode;
}

}  // namespace kestrova::client::api
