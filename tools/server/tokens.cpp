// The game server's tokens are the web service's secrets: one token signs a
// player in on /ws and on /api/ alike, so both are made and hashed in one place.
#include <string>

#include "server/accounts.hpp"
#include "server/state.hpp"
#include "webservice/web_service.hpp"

namespace kestrova::server {

namespace detail {

void random_bytes(std::uint8_t* out, std::size_t n) { webservice::random_bytes(out, n); }

}  // namespace detail

std::string new_token() { return webservice::new_secret(); }

std::string token_hash(std::string_view token) { return webservice::secret_hash(token); }

}  // namespace kestrova::server
