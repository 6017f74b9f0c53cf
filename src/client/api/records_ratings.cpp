#include "client/api/records_ratings.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

namespace {

using protocol::ClanEmblem;
using protocol::ModeRating;

template <class Src>
constexpr Field<Src, ModeRating> kModeRating[] = {
    {"mode", Need::Required, into<&ModeRating::mode, Src>},
    {"points", Need::Required, into<&ModeRating::points, Src>},
    {"position", Need::Optional, into<&ModeRating::position, Src>},
    {"peak_points", Need::Required, into<&ModeRating::peak_points, Src>},
    {"floor", Need::Required, into<&ModeRating::floor, Src>},
    {"shield", Need::Required, into<&ModeRating::shield, Src>},
    {"games", Need::Required, into<&ModeRating::games, Src>},
    {"wins", Need::Required, into<&ModeRating::wins, Src>},
};

template <class Src>
constexpr Field<Src, ClanEmblem> kClanEmblem[] = {
    {"icon", Need::Required, into<&ClanEmblem::icon, Src>},
    {"color", Need::Required, into<&ClanEmblem::color, Src>},
};

}  // namespace

bool read_value(JsonRead& in, ModeRating& out) {
    return read_record(in, "ModeRating", std::span(kModeRating<JsonRead>), out);
}
bool read_value(TreeRead& in, ModeRating& out) {
    return read_record(in, "ModeRating", std::span(kModeRating<TreeRead>), out);
}
bool read_value(JsonRead& in, ClanEmblem& out) {
    return read_record(in, "ClanEmblem", std::span(kClanEmblem<JsonRead>), out);
}
bool read_value(TreeRead& in, ClanEmblem& out) {
    return read_record(in, "ClanEmblem", std::span(kClanEmblem<TreeRead>), out);
}

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<std::vector<ModeRating>, ReadError> mode_rating_from_json(JsonRead& in) {
    return read_at<std::vector<ModeRating>>(in);
}

Result<ModeRating, ReadError> mode_rating_from_content(const json::Value& value) {
    TreeRead in(value);
    return read_at<ModeRating>(in);
}

std::uint8_t mode_rating_field_from_str(std::string_view key) {
    const auto& fields = kModeRating<JsonRead>;
    std::uint8_t i = 0;
    while (i < std::size(fields) && fields[i].key != key) ++i;
    return i;
}

std::uint8_t mode_rating_field_from_bytes(std::span<const std::uint8_t> key) {
    return mode_rating_field_from_str(
        std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

Result<std::optional<ClanEmblem>, ReadError> clan_emblem_from_json(JsonRead& in) {
    return read_at<std::optional<ClanEmblem>>(in);
}

}  // namespace kestrova::client::api
