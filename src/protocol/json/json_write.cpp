#include "protocol/json/json_write.hpp"

#include <charconv>

namespace kestrova::protocol::json {

namespace {

// Most bodies are a few short members; the buffer grows past this when needed.
constexpr std::size_t kFirstBuffer = 128;

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;  // the bytes from here on are copied as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

JsonWrite::JsonWrite() { out_.reserve(kFirstBuffer); }

void JsonWrite::separate() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!first_) out_ += ',';
    first_ = false;
}

void JsonWrite::begin_object() {
    separate();
    out_ += '{';
    first_ = true;
}

void JsonWrite::end_object() {
    out_ += '}';
    first_ = false;
}

void JsonWrite::begin_array() {
    separate();
    out_ += '[';
    first_ = true;
}

void JsonWrite::end_array() {
    out_ += ']';
    first_ = false;
}

void JsonWrite::key(std::string_view key) {
    separate();
    append_json_string(out_, key);
    out_ += ':';
    after_key_ = true;
}

void JsonWrite::value(std::string_view text) {
    separate();
    append_json_string(out_, text);
}

void JsonWrite::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
}

void JsonWrite::null() {
    separate();
    out_ += "null";
}

void JsonWrite::signed_number(std::int64_t number) {
    separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out_.append(digits, end);
}

void JsonWrite::unsigned_number(std::uint64_t number) {
    separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out_.append(digits, end);
}

}  // namespace kestrova::protocol::json
