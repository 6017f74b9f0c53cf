#pragma once
// Where an account secret (the token, a sign-in code, an e-mail address) may
// travel: over TLS, or to this machine. The workers apply it themselves, so
// no client of theirs can forget it.

#include <string>
#include <string_view>

namespace kestrova::engine::net {

// The host (with any port) of a URL: after "://" up to "/", "?" or "#".
std::string_view url_host(std::string_view url);

// A URL as it may be logged or shown: without the user information
// ("user:password@") its authority may carry. Every URL that reaches a log
// line or a message goes through here.
std::string url_for_log(std::string_view url);

// Loopback hosts, to which secrets may go without TLS: the name "localhost"
// (in any case), any IPv4 address 127.x.y.z in dotted decimal, and the IPv6
// address ::1 in brackets ("[::1]", also written out in full as
// "[0:0:0:0:0:0:0:1]"); each with or without a port. Nothing else counts:
// not 0.0.0.0, not a name or a number form that merely reaches loopback.
bool is_loopback_host(std::string_view host_with_port);

// Whether an account secret may be sent to this address: its scheme is https
// or wss, or its host is a loopback host.
bool secret_may_travel_to(std::string_view url);

}  // namespace kestrova::engine::net
