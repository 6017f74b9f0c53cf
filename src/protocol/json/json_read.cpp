#include "protocol/json/json_read.hpp"

#include <fmt/format.h>

#include <array>

#include "base/utf8.hpp"

namespace kestrova::protocol::json {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The bytes a string holds as they are: printable ASCII but the quotation
// mark and the reverse solidus. Strings are mostly such runs, scanned by one
// lookup a byte.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// The length of the UTF-8 sequence that starts at `i` with a byte past
// 0x7F, or 0 when the bytes there are not UTF-8 (overlong forms, surrogates
// and values past U+10FFFF included).
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    std::uint32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
        len = 2, cp = b & 0x1Fu, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, cp = b & 0x0Fu, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, cp = b & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() - i < len) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<std::uint8_t>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

std::string_view kind_label(ReadErrorKind kind) {
    switch (kind) {
        case ReadErrorKind::MissingMember: return "missing member";
        case ReadErrorKind::RepeatedMember: return "repeated member";
        case ReadErrorKind::ArrayLength: return "array length";
        case ReadErrorKind::WrongType: return "wrong type";
        case ReadErrorKind::OutOfRange: return "out of range";
        case ReadErrorKind::UnlistedValue: return "unlisted value";
        case ReadErrorKind::TrailingText: return "trailing text";
        case ReadErrorKind::EndsEarly: return "body ends early";
        case ReadErrorKind::TooDeep: return "nesting too deep";
        case ReadErrorKind::Malformed: return "malformed JSON";
    }
    return "error";
}

}  // namespace

std::string describe(const ReadError& e) {
    std::string out(kind_label(e.kind));
    switch (e.kind) {
        case ReadErrorKind::MissingMember:
        case ReadErrorKind::RepeatedMember:
            out += fmt::format(" `{}`", e.key);
            if (!e.record.empty()) out += fmt::format(" of {}", e.record);
            break;
        case ReadErrorKind::ArrayLength:
            out += fmt::format(": {} takes {} value{}, the array holds {}", e.record, e.wanted,
                               e.wanted == 1 ? "" : "s", e.count);
            break;
        case ReadErrorKind::TooDeep:
            out += fmt::format(": more than {} levels of arrays and objects", e.wanted);
            break;
        default:
            if (!e.detail.empty()) out += ": " + e.detail;
            if (!e.key.empty()) out += fmt::format(", in `{}` of {}", e.key, e.record);
            break;
    }
    out += fmt::format(" at line {} column {}", e.at.line, e.at.column);
    return out;
}

JsonRead::JsonRead(std::string_view body, std::uint32_t max_depth) : body_(body), max_depth_(max_depth) {}

Position JsonRead::position_of(std::size_t offset) {
    // Positions are asked for in body order while values are buffered, so
    // carrying on from the last one keeps that linear.
    if (offset < pos_offset_) {
        pos_offset_ = 0;
        pos_ = {};
    }
    for (; pos_offset_ < offset && pos_offset_ < body_.size(); ++pos_offset_) {
        const auto c = static_cast<std::uint8_t>(body_[pos_offset_]);
        if (c == '\n') {
            ++pos_.line;
            pos_.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++pos_.column;
        }
    }
    return pos_;
}

Position JsonRead::position(At at) {
    switch (at) {
        case At::Value: return position_of(value_);
        case At::Key: return position_of(key_);
        case At::Close: return position_of(close_);
        case At::Here: break;
    }
    return position_of(i_);
}

bool JsonRead::fail(ReadErrorKind kind, std::string detail, At at) {
    if (failed_) return false;
    failed_ = true;
    error_ = ReadError{};
    error_.kind = kind;
    error_.detail = std::move(detail);
    error_.at = position(at);
    if (kind == ReadErrorKind::TooDeep) error_.wanted = max_depth_;
    return false;
}

void JsonRead::peek_failed() {
    if (i_ >= body_.size()) fail(ReadErrorKind::EndsEarly, "EOF while parsing a value", At::Here);
    else fail(ReadErrorKind::Malformed, "expected value", At::Here);
}

bool JsonRead::literal(std::string_view word) {
    for (char c : word) {
        if (i_ >= body_.size()) return fail(ReadErrorKind::EndsEarly, "EOF while parsing a value", At::Here);
        if (body_[i_] != c) return fail(ReadErrorKind::Malformed, "expected ident", At::Here);
        ++i_;
    }
    return true;
}

bool JsonRead::null() {
    Kind kind;
    return peek(kind) && literal("null");
}

bool JsonRead::boolean(bool& out) {
    Kind kind;
    if (!peek(kind)) return false;
    out = body_[i_] == 't';
    return literal(out ? "true" : "false");
}

bool JsonRead::hex4(std::uint32_t& out) {
    out = 0;
    for (int k = 0; k < 4; ++k) {
        if (i_ >= body_.size()) return fail(ReadErrorKind::EndsEarly, "EOF while parsing a string", At::Here);
        const char c = body_[i_];
        std::uint32_t d;
        if (c >= '0' && c <= '9') d = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<std::uint32_t>(c - 'A' + 10);
        else return fail(ReadErrorKind::Malformed, "invalid escape", At::Here);
        out = out * 16 + d;
        ++i_;
    }
    return true;
}

// At the byte after a reverse solidus.
bool JsonRead::escape(std::string* out) {
    if (i_ >= body_.size()) return fail(ReadErrorKind::EndsEarly, "EOF while parsing a string", At::Here);
    const char e = body_[i_++];
    char plain = 0;
    switch (e) {
        case '"': plain = '"'; break;
        case '\\': plain = '\\'; break;
        case '/': plain = '/'; break;
        case 'b': plain = '\b'; break;
        case 'f': plain = '\f'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        case 'u': {
            std::uint32_t cp;
            if (!hex4(cp)) return false;
            if (cp >= 0xDC00 && cp <= 0xDFFF)
                return fail(ReadErrorKind::Malformed, "lone trailing surrogate in hex escape", At::Here);
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (body_.substr(i_, 2) != "\\u")
                    return fail(ReadErrorKind::Malformed, "lone leading surrogate in hex escape", At::Here);
                i_ += 2;
                std::uint32_t low;
                if (!hex4(low)) return false;
                if (low < 0xDC00 || low > 0xDFFF)
                    return fail(ReadErrorKind::Malformed, "lone leading surrogate in hex escape", At::Here);
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            if (out) append_utf8(*out, static_cast<char32_t>(cp));
            return true;
        }
        default: --i_; return fail(ReadErrorKind::Malformed, "invalid escape", At::Here);
    }
    if (out) out->push_back(plain);
    return true;
}

// At the opening quote; appends the decoded text to `out` when given.
bool JsonRead::scan_string(std::string* out) {
    ++i_;
    std::size_t run = i_;  // the plain bytes from here on are not yet appended
    for (;;) {
        while (i_ < body_.size() && kPlain[static_cast<std::uint8_t>(body_[i_])]) ++i_;
        if (i_ >= body_.size()) return fail(ReadErrorKind::EndsEarly, "EOF while parsing a string", At::Here);
        const auto c = static_cast<std::uint8_t>(body_[i_]);
        if (c == '"') break;
        if (c < 0x20)
            return fail(ReadErrorKind::Malformed, "control character (\\u0000-\\u001F) found while parsing a string",
                        At::Here);
        if (c == '\\') {
            if (out) out->append(body_.data() + run, i_ - run);
            ++i_;
            if (!escape(out)) return false;
            run = i_;
        } else if (c < 0x80) {
            ++i_;
        } else {
            const std::size_t len = utf8_length(body_, i_);
            if (len == 0) return fail(ReadErrorKind::Malformed, "invalid UTF-8 in a string", At::Here);
            i_ += len;
        }
    }
    if (out) out->append(body_.data() + run, i_ - run);
    ++i_;
    return true;
}

bool JsonRead::string(std::string& out) {
    Kind kind;
    if (!peek(kind)) return false;
    out.clear();
    return scan_string(&out);
}

bool JsonRead::digits() {
    if (i_ >= body_.size() || !is_digit(body_[i_])) return fail(ReadErrorKind::Malformed, "invalid number", At::Here);
    while (i_ < body_.size() && is_digit(body_[i_])) ++i_;
    return true;
}

bool JsonRead::scan_number(Number* out) {
    const std::size_t start = i_;
    const bool negative = body_[i_] == '-';
    if (negative) ++i_;
    if (i_ >= body_.size()) return fail(ReadErrorKind::Malformed, "invalid number", At::Here);
    // The integer part's value is taken while it is scanned.
    std::uint64_t magnitude = 0;
    bool overflow = false;
    if (body_[i_] == '0') {
        ++i_;
        if (i_ < body_.size() && is_digit(body_[i_]))
            return fail(ReadErrorKind::Malformed, "invalid number", At::Here);
    } else {
        if (!is_digit(body_[i_])) return fail(ReadErrorKind::Malformed, "invalid number", At::Here);
        constexpr std::uint64_t kTenth = UINT64_MAX / 10;
        for (; i_ < body_.size() && is_digit(body_[i_]); ++i_) {
            const auto v = static_cast<std::uint64_t>(body_[i_] - '0');
            if (overflow || magnitude > kTenth || (magnitude == kTenth && v > UINT64_MAX % 10)) {
                overflow = true;
            } else {
                magnitude = magnitude * 10 + v;
            }
        }
    }
    bool integer = true;
    if (i_ < body_.size() && body_[i_] == '.') {
        integer = false;
        ++i_;
        if (!digits()) return false;
    }
    if (i_ < body_.size() && (body_[i_] == 'e' || body_[i_] == 'E')) {
        integer = false;
        ++i_;
        if (i_ < body_.size() && (body_[i_] == '+' || body_[i_] == '-')) ++i_;
        if (!digits()) return false;
    }
    if (!out) return true;
    *out = Number{};
    out->text = body_.substr(start, i_ - start);
    out->integer = integer;
    if (integer) {
        out->overflow = overflow;
        out->magnitude = magnitude;
        out->negative = negative && (magnitude != 0 || overflow);  // -0 is 0
    }
    return true;
}

bool JsonRead::number(Number& out) {
    Kind kind;
    return peek(kind) && scan_number(&out);
}

bool JsonRead::open(char bracket) {
    Kind kind;
    if (!peek(kind)) return false;
    if (body_[i_] != bracket) return fail(ReadErrorKind::Malformed, fmt::format("expected `{}`", bracket), At::Here);
    if (depth_ >= max_depth_) return fail(ReadErrorKind::TooDeep, "recursion limit exceeded", At::Here);
    ++i_;
    ++depth_;
    first_ = true;
    return true;
}

bool JsonRead::begin_object() { return open('{'); }
bool JsonRead::begin_array() { return open('['); }

Step JsonRead::next_key(std::string_view& key) {
    if (failed_) return Step::Failed;
    skip_ws();
    if (i_ >= body_.size()) {
        fail(ReadErrorKind::EndsEarly, "EOF while parsing an object", At::Here);
        return Step::Failed;
    }
    if (body_[i_] == '}') {
        close_ = i_++;
        --depth_;
        first_ = false;
        return Step::End;
    }
    if (!first_) {
        if (body_[i_] != ',') {
            fail(ReadErrorKind::Malformed, "expected `,` or `}`", At::Here);
            return Step::Failed;
        }
        ++i_;
        skip_ws();
        if (i_ < body_.size() && body_[i_] == '}') {
            fail(ReadErrorKind::Malformed, "trailing comma", At::Here);
            return Step::Failed;
        }
        if (i_ >= body_.size()) {
            fail(ReadErrorKind::EndsEarly, "EOF while parsing an object", At::Here);
            return Step::Failed;
        }
    }
    first_ = false;
    if (body_[i_] != '"') {
        fail(ReadErrorKind::Malformed, "key must be a string", At::Here);
        return Step::Failed;
    }
    key_ = i_;
    // A key without escapes is viewed where it lies.
    std::size_t end = i_ + 1;
    while (end < body_.size() && kPlain[static_cast<std::uint8_t>(body_[end])]) ++end;
    if (end < body_.size() && body_[end] == '"') {
        key = body_.substr(i_ + 1, end - i_ - 1);
        i_ = end + 1;
    } else {
        key_text_.clear();
        if (!scan_string(&key_text_)) return Step::Failed;
        key = key_text_;
    }
    skip_ws();
    if (i_ >= body_.size()) {
        fail(ReadErrorKind::EndsEarly, "EOF while parsing an object", At::Here);
        return Step::Failed;
    }
    if (body_[i_] != ':') {
        fail(ReadErrorKind::Malformed, "expected `:`", At::Here);
        return Step::Failed;
    }
    ++i_;
    return Step::Item;
}

Step JsonRead::next_item() {
    if (failed_) return Step::Failed;
    skip_ws();
    if (i_ < body_.size() && body_[i_] == ']') {
        close_ = i_++;
        --depth_;
        first_ = false;
        return Step::End;
    }
    if (!first_) {
        if (i_ >= body_.size()) {
            fail(ReadErrorKind::EndsEarly, "EOF while parsing a list", At::Here);
            return Step::Failed;
        }
        if (body_[i_] != ',') {
            fail(ReadErrorKind::Malformed, "expected `,` or `]`", At::Here);
            return Step::Failed;
        }
        ++i_;
        skip_ws();
        if (i_ < body_.size() && body_[i_] == ']') {
            fail(ReadErrorKind::Malformed, "trailing comma", At::Here);
            return Step::Failed;
        }
    }
    // The end of the body here is met by the item's own read.
    first_ = false;
    return Step::Item;
}

bool JsonRead::skip() {
    // The open arrays and objects of the skipped value live on this stack
    // rather than the call stack, so any depth is passed over.
    std::string& open = skip_stack_;
    open.clear();
    enum class Next : std::uint8_t { Value, Key, After };
    Next next = Next::Value;
    for (;;) {
        if (next == Next::Key) {
            skip_ws();
            if (i_ >= body_.size()) return fail(ReadErrorKind::EndsEarly, "EOF while parsing an object", At::Here);
            if (body_[i_] != '"') return fail(ReadErrorKind::Malformed, "key must be a string", At::Here);
            if (!scan_string(nullptr)) return false;
            skip_ws();
            if (i_ >= body_.size()) return fail(ReadErrorKind::EndsEarly, "EOF while parsing an object", At::Here);
            if (body_[i_] != ':') return fail(ReadErrorKind::Malformed, "expected `:`", At::Here);
            ++i_;
            next = Next::Value;
        }
        if (next == Next::Value) {
            Kind kind;
            if (!peek(kind)) return false;
            next = Next::After;
            switch (kind) {
                case Kind::Null: if (!literal("null")) return false; break;
                case Kind::Bool: if (!literal(body_[i_] == 't' ? "true" : "false")) return false; break;
                case Kind::String: if (!scan_string(nullptr)) return false; break;
                case Kind::Number: if (!scan_number(nullptr)) return false; break;
                case Kind::Array:
                case Kind::Object: {
                    const char bracket = body_[i_++];
                    skip_ws();
                    if (i_ < body_.size() && body_[i_] == (bracket == '[' ? ']' : '}')) {
                        ++i_;
                        break;
                    }
                    open.push_back(bracket);
                    next = bracket == '[' ? Next::Value : Next::Key;
                    break;
                }
            }
            continue;
        }
        // A value ended: what follows closes its containers or starts the next one.
        if (open.empty()) return true;
        skip_ws();
        const bool in_object = open.back() == '{';
        const char closer = in_object ? '}' : ']';
        if (i_ >= body_.size())
            return fail(ReadErrorKind::EndsEarly, in_object ? "EOF while parsing an object" : "EOF while parsing a list",
                        At::Here);
        if (body_[i_] == closer) {
            ++i_;
            open.pop_back();
            continue;
        }
        if (body_[i_] != ',')
            return fail(ReadErrorKind::Malformed, in_object ? "expected `,` or `}`" : "expected `,` or `]`", At::Here);
        ++i_;
        skip_ws();
        if (i_ < body_.size() && body_[i_] == closer) return fail(ReadErrorKind::Malformed, "trailing comma", At::Here);
        next = in_object ? Next::Key : Next::Value;
    }
}

bool JsonRead::finish() {
    if (failed_) return false;
    skip_ws();
    if (i_ < body_.size()) return fail(ReadErrorKind::TrailingText, "trailing characters", At::Here);
    return true;
}

bool buffer_value(JsonRead& in, Value& out) {
    Kind kind;
    if (!in.peek(kind)) return false;
    out.kind = kind;
    out.at = in.position(At::Value);
    switch (kind) {
        case Kind::Null: return in.null();
        case Kind::Bool: return in.boolean(out.boolean);
        case Kind::String: return in.string(out.text);
        case Kind::Number: {
            Number n;
            if (!in.number(n)) return false;
            out.text = std::string(n.text);
            out.integer = n.integer;
            out.negative = n.negative;
            out.overflow = n.overflow;
            out.magnitude = n.magnitude;
            return true;
        }
        case Kind::Array: {
            if (!in.begin_array()) return false;
            for (;;) {
                const Step step = in.next_item();
                if (step == Step::End) return true;
                if (step == Step::Failed) return false;
                if (!buffer_value(in, out.items.emplace_back())) return false;
            }
        }
        case Kind::Object: {
            if (!in.begin_object()) return false;
            for (;;) {
                std::string_view key;
                const Step step = in.next_key(key);
                if (step == Step::End) return true;
                if (step == Step::Failed) return false;
                Member& m = out.members.emplace_back();
                m.key = std::string(key);
                m.at = in.position(At::Key);
                if (!buffer_value(in, m.value)) return false;
            }
        }
    }
    return false;
}

}  // namespace kestrova::protocol::json
