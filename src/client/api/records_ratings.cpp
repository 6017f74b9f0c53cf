/*
 * Forwards rating and emblem reads to the record layer's templates, from a text reader or, through
 * TreeRead, from an already parsed value, and finds a member's index by its key.
 */
#include "client/api/records_ratings.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::client::api {

using protocol::ClanEmblem;
using protocol::ModeRating;

Result<std::vector<ModeRating>, ReadError> mode_rating_from_json(JsonRead& in) {
    return read_at<std::vector<ModeRating>>(in);
}

Result<ModeRating, ReadError> mode_rating_from_content(const json::Value& value) {
    TreeRead in(value);
    return read_at<ModeRating>(in);
}

std::uint8_t mode_rating_field_from_str(std::string_view key) {
    // A name's position in this table is the answer, so reordering the names renumbers the fields.
    const auto& names = protocol::Wire<ModeRating>::names;
    std::uint8_t i = 0;
    while (i < names.size() && names[i] != key) ++i;
    return i;
}

std::uint8_t mode_rating_field_from_bytes(std::span<const std::uint8_t> key) {
    // Views the bytes as text without copying them.
    return mode_rating_field_from_str(
        std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

Result<std::optional<ClanEmblem>, ReadError> clan_emblem_from_json(JsonRead& in) {
    return read_at<std::optional<ClanEmblem>>(in);
}

}  // namespace kestrova::client::api
