#pragma once
// A request's body as one of the bodies the program sends, read by its
// description: anything else (not an object, a member missing, of another
// kind or out of its range, text after it) is refused as bad_request.

#include "protocol/json/body_json.hpp"
#include "protocol/web_bodies.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {

namespace body = protocol::body;

template <class R>
R body_of(const Call& c) {
    protocol::json::JsonRead in(c.http.body);
    R out{};
    if (!protocol::json::read_body(in, out)) fail(400, "bad_request");
    return out;
}

}  // namespace kestrova::webservice
