#pragma once
// Readers of the two sign-in answers that carry the account token: the
// answer to the code check and the answer to the creation of an account.
// Each takes a whole answer body; a refused body is logged once, without
// its token, ticket or e-mail address.

#include <string_view>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// Tagged by "status" ("logged_in" or "need_nick"), which may stand anywhere.
Result<protocol::VerifyResponse, ReadError> verify_response_from_json(std::string_view body);
Result<protocol::AuthResponse, ReadError> auth_response_from_json(std::string_view body);

}  // namespace kestrova::client::api
