/*
 * Reads both sign-in answers through read_body, so the text must hold one whole answer, and
 * returns the record or the read error.
 */
#include "client/api/records_sign_in.hpp"

#include "client/api/record_read.hpp"

namespace kestrova::client::api {

using protocol::VerifyResponse;

Result<VerifyResponse, ReadError> verify_response_from_json(std::string_view body) {
    return read_body<VerifyResponse>(body);
}
Result<protocol::AuthResponse, ReadError> auth_response_from_json(std::string_view body) {
    return read_body<protocol::AuthResponse>(body);
}

}  // namespace kestrova::client::api
