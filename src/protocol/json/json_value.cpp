#include "protocol/json/json_value.hpp"

#include <fmt/format.h>

#include "protocol/json/json_read.hpp"

namespace kestrova::protocol::json {

Result<Value, Error> parse(std::string_view text) {
    JsonRead in(text, kMaxDepth);
    Value root;
    if (buffer_value(in, root) && in.finish()) return root;
    return Err(error_at(in.error().detail, in.error().at));
}

Error error_at(std::string_view what, Position at) {
    return Error{fmt::format("{} at line {} column {}", what, at.line, at.column)};
}

std::string describe(const Value& v) {
    switch (v.kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return fmt::format("boolean `{}`", v.boolean ? "true" : "false");
        case Kind::Number:
            return v.integer ? fmt::format("integer `{}`", v.text) : fmt::format("floating point `{}`", v.text);
        case Kind::String: return fmt::format("string \"{}\"", v.text);
        case Kind::Array: return "sequence";
        case Kind::Object: return "map";
    }
    return "value";
}

}  // namespace kestrova::protocol::json
