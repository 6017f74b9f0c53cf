#pragma once
// Extra certificate authorities beside the system's: loopback test peers are
// signed by an authority made at test time, named by a setting. Certificate
// and host-name checks stay on whatever is trusted.

#include <string>

#include "base/result.hpp"

struct ssl_ctx_st;

namespace kestrova::engine::net {

// Trusts the system's authorities through its hashed certificate directory
// (SSL_CERT_DIR when set), which is read one certificate at a time as a
// chain needs it, and the bundle named by SSL_CERT_FILE when that is set,
// parsed once per program rather than once per connection.
void trust_system_authorities(ssl_ctx_st* ctx);

// Adds every certificate in the PEM file to the context's trust store. A file
// that cannot be read or holds no certificate is an error: a test that names
// one expects it to count.
Result<void, std::string> trust_extra_authorities(ssl_ctx_st* ctx, const std::string& pem_file);

}  // namespace kestrova::engine::net
