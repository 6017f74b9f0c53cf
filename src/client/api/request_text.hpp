#pragma once
// Requests and their outcomes as they may be logged or shown in a test's
// failure: the kind's name, with every e-mail address, code, ticket and
// token written as "..".

#include <string>

#include "client/api/api_request.hpp"
#include "client/api/reply.hpp"

namespace kestrova::client::api {

// "VerifyLoginCode { email: .., code: .. }", "RemoveFriend { id: 42 }".
std::string request_text(const ApiRequest& request);
// "ok", "Network", "Http 503", "Service 429 rate_limited", "Problems 422 (2)".
std::string result_text(const ApiResult& result);

}  // namespace kestrova::client::api
