#pragma once
// The HTTP form of every request: method, path and query, JSON body and
// whether the account token goes with it; the percent-encoding of path and
// query texts, the level list's query string, and the body writers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/api/api_request.hpp"
#include "protocol/json/json_write.hpp"

namespace kestrova::client::api {

using protocol::json::JsonWrite;

enum class TokenUse : std::uint8_t {
    Never,      // never sent, even when one is stored
    IfPresent,  // sent when one is stored
    Required,   // without one no request is made
};
enum class ApiMethod : std::uint8_t { Get, Post, Put, Delete, Patch };

struct ApiRoute {
    ApiMethod method = ApiMethod::Get;
    std::string path;  // with its query, appended to the service's origin
    std::optional<std::string> body;  // none: no body and no content type
    TokenUse token = TokenUse::Required;
};

TokenUse token_use(std::uint8_t kind);
// Whether the request's body carries an account secret (an e-mail
// address, a code or a ticket): kinds 0, 1, 2, 6, 7, 9, 10.
bool carries_secret_body(std::uint8_t kind);
const char* method_name(ApiMethod method);

ApiRoute api_route(const ApiRequest& request);

// ASCII letters, digits and "-._~" as they are; every other byte of the
// UTF-8 form as "%" and two upper-case hexadecimal digits.
std::string percent_encode(std::string_view text);
// "" or "?" and the set fields as name=value, sorted by name, every value
// encoded.
std::string levels_query_string(const LevelsQuery& query);

// The body of a request that has one; none for the kinds without.
std::optional<std::string> write_request_body(const ApiRequest& request);

}  // namespace kestrova::client::api
