#pragma once
// A request's body as one of the bodies the program sends, read by its
// description: anything else (not an object, a member missing, of another
// kind or out of its range, text after it) is refused as bad_request; or,
// for the level routes, refused by the code of the member at fault.

#include <span>
#include <string_view>

#include "protocol/json/body_json.hpp"
#include "protocol/web_bodies.hpp"
#include "protocol/web_json.hpp"
#include "webservice/service_impl.hpp"

namespace kestrova::webservice {

namespace body = protocol::body;

template <class R>
R body_of(const Call& c) {
    protocol::json::JsonRead in(c.http.body);
    R out{};
    if (!protocol::json::read_body(in, out)) fail(400, Refused::BadRequest);
    return out;
}

// A member's own refusal code.
struct MemberCode {
    std::string_view key;
    std::string_view code;
};

// The body as R, read by its description (its own, or the Wire description
// of a protocol record), as one object; a refusal in a member is refused by
// `refuse` with that member's code, anything else (not one object, text
// after it) as bad_request.
template <class R, class Refuse>
R body_of(const Call& c, std::span<const MemberCode> codes, Refuse refuse) {
    namespace json = protocol::json;
    json::JsonRead in(c.http.body);
    R out{};
    bool read = false;
    if constexpr (requires { R::names; }) {
        read = json::read_body(in, out);
    } else {
        const auto& fields = json::kAnswerFields<R>;
        read = json::read_record(in, protocol::Wire<R>::name, std::span(fields), out, false) && in.finish();
    }
    if (read) return out;
    for (const MemberCode& m : codes)
        if (m.key == in.error().key) refuse(m.code);
    fail(400, Refused::BadRequest);
}

}  // namespace kestrova::webservice
