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

bool split_tagged(std::string_view text, std::string_view tag_key, std::string& tag, std::vector<Member>& members,
                  std::string& why) {
    JsonRead in(text);
    bool tagged = false;
    if (in.begin_object()) {
        std::string_view key;
        for (;;) {
            const Step step = in.next_key(key);
            if (step != Step::Item) break;
            if (key == tag_key) {
                Kind kind{};
                if (tagged) {
                    why = "member given twice: " + std::string(tag_key);
                    return false;
                }
                if (!in.peek(kind)) break;
                if (kind != Kind::String) {
                    why = "the tag is not a string";
                    return false;
                }
                if (!in.string(tag)) break;
                tagged = true;
                continue;
            }
            Member m;
            m.key = std::string(key);
            if (!buffer_value(in, m.value)) break;
            members.push_back(std::move(m));
        }
    }
    if (!in.failed()) in.finish();
    if (in.failed()) {
        why = "not one JSON object: " + describe(in.error());
        return false;
    }
    if (!tagged) {
        why = "no tag";
        return false;
    }
    return true;
}

}  // namespace kestrova::protocol::json
