#include "protocol/json/record_read.hpp"

#include <fmt/format.h>


namespace kestrova::protocol::json {

std::string_view kind_name(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "a value";
}

std::string quote_cut(std::string_view text) {
    constexpr std::size_t kShown = 32;
    std::string out = "\"";
    std::size_t chars = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80 && chars++ == kShown) break;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += fmt::format("\\u{:04x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += i < text.size() ? "\"…" : "\"";
    return out;
}

std::string unlisted_detail(std::string_view met, std::span<const std::string_view> names) {
    std::string out = quote_cut(met);
    out += ", expected ";
    if (names.size() > 1) out += "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += '"';
        out += names[i];
        out += '"';
    }
    return out;
}

std::string range_detail(std::string_view met, long long min, unsigned long long max) {
    const std::string shown = met.size() > 32 ? std::string(met.substr(0, 32)) + "…" : std::string(met);
    return fmt::format("{} is outside {} to {}", shown, min, max);
}

}  // namespace kestrova::protocol::json
