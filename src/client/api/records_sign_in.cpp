#include "client/api/records_sign_in.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

namespace {

using protocol::AuthResponse;
using protocol::VerifyResponse;
using protocol::verify_response::LoggedIn;
using protocol::verify_response::NeedNick;

template <class Src>
constexpr Field<Src, LoggedIn> kLoggedIn[] = {
    {"token", Need::Required, into<&LoggedIn::token, Src>},
    {"account", Need::Required, into<&LoggedIn::account, Src>},
};

template <class Src>
constexpr Field<Src, NeedNick> kNeedNick[] = {
    {"ticket", Need::Required, into<&NeedNick::ticket, Src>},
};

template <class Src>
constexpr Field<Src, AuthResponse> kAuthResponse[] = {
    {"token", Need::Required, into<&AuthResponse::token, Src>},
    {"account", Need::Required, into<&AuthResponse::account, Src>},
};

template <class Src, bool kHeld>
bool read_verify_variant(Src& in, std::size_t variant, VerifyResponse& out) {
    const auto read = [&]<class Alt>(std::string_view record, std::span<const Field<Src, Alt>> fields) {
        if constexpr (kHeld) return read_variant_members<Alt>(in, record, fields, out);
        else return read_variant_items<Alt>(in, record, fields, out);
    };
    using LoggedInFields = std::span<const Field<Src, LoggedIn>>;
    using NeedNickFields = std::span<const Field<Src, NeedNick>>;
    if (variant == 0) return read("VerifyResponse::LoggedIn", LoggedInFields(kLoggedIn<Src>));
    return read("VerifyResponse::NeedNick", NeedNickFields(kNeedNick<Src>));
}

}  // namespace

bool read_value(JsonRead& in, VerifyResponse& out) {
    return read_tagged<JsonRead, VerifyResponse>(in, "VerifyResponse", "status", kVerifyTags,
                                                 read_verify_variant<TreeRead, true>,
                                                 read_verify_variant<JsonRead, false>, out);
}
bool read_value(JsonRead& in, AuthResponse& out) {
    return read_record(in, "AuthResponse", std::span(kAuthResponse<JsonRead>), out);
}

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<VerifyResponse, ReadError> verify_response_from_json(std::string_view body) {
    return read_body<VerifyResponse>(body);
}
Result<AuthResponse, ReadError> auth_response_from_json(std::string_view body) {
    return read_body<AuthResponse>(body);
}

}  // namespace kestrova::client::api
