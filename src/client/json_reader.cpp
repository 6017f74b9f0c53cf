/*
 * Reads a JSON text into a tree of Value nodes by recursive descent, and words the errors for it.
 * parse runs a Parser once: the text is checked as UTF-8, one root value is read, and nothing but
 * whitespace may follow. The reading methods share one cursor, and the first failure stores its
 * message and unwinds as false through all the callers. Positions are kept in the nodes, so that
 * later checks can point into the text through error_at.
 */
#include "client/json_reader.hpp"

#include <fmt/format.h>

#include <cstdlib>

#include "base/utf8.hpp"
#include "engine/os/env.hpp"

namespace kestrova::client::json {

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Result<Value, Error> run() {
        // Comes first because advance counts columns by UTF-8 lead bytes and string copies raw
        // bytes without checking them again.
        if (!engine::os::is_valid_utf8(text_)) return Err(Error{"invalid UTF-8 in the text"});
        skip_ws();
        Value root;
        if (!value(root, 0)) return Err(std::move(error_));
        skip_ws();
        // A second value, as in "1 2", fails here.
        if (i_ < text_.size()) {
            fail("trailing characters");
            return Err(std::move(error_));
        }
        return root;
    }

private:
    std::string_view text_;
    std::size_t i_ = 0;
    // Moves with i_ in advance; changing i_ in another way would make the reported positions
    // wrong.
    Position pos_;
    Error error_;

    // Returns false so that a caller can write "return fail(...)". The message carries the
    // cursor's place at that moment.
    bool fail(std::string_view what) {
        error_ = error_at(what, pos_);
        return false;
    }
    bool eof() const { return i_ >= text_.size(); }
    // Needs a character to be left; callers test eof() first.
    char peek() const { return text_[i_]; }
    void advance() {
        const auto c = static_cast<unsigned char>(text_[i_++]);
        if (c == '\n') {
            ++pos_.line;
            // Continuation bytes have the form 10xxxxxx and leave the column alone, so a two-byte
            // "é" counts as one column.
            pos_.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++pos_.column;
        }
    }
    void skip_ws() {
        while (!eof() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) advance();
    }
    // "nul" at the end of the text gives the EOF message, "nulx" the ident one. In "nullx" the
    // word matches, and the x is left for the caller to reject.
    bool literal(std::string_view word) {
        for (char c : word) {
            if (eof()) return fail("EOF while parsing a value");
            if (peek() != c) return fail("expected ident");
            advance();
        }
        return true;
    }

    // Expects whitespace to be skipped already, so that out.at is the value's first character.
    // depth is the number of arrays and objects around it.
    bool value(Value& out, std::uint32_t depth) {
        if (eof()) return fail("EOF while parsing a value");
        out.at = pos_;
        switch (peek()) {
            case 'n': out.kind = Kind::Null; return literal("null");
            case 't': out.kind = Kind::Bool; out.boolean = true; return literal("true");
            case 'f': out.kind = Kind::Bool; out.boolean = false; return literal("false");
            case '"': out.kind = Kind::String; return string(out.text);
            case '[': return array(out, depth + 1);
            case '{': return object(out, depth + 1);
            default:
                if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number(out);
                return fail("expected value");
        }
    }

    bool array(Value& out, std::uint32_t depth) {
        // Bounds the recursion, and with it the call stack. Exactly kMaxDepth nested levels pass;
        // the next one fails before its bracket is consumed.
        if (depth > kMaxDepth) return fail("recursion limit exceeded");
        out.kind = Kind::Array;
        advance();  // [
        skip_ws();
        if (!eof() && peek() == ']') {
            advance();
            return true;
        }
        for (;;) {
            skip_ws();
            // The element is built in place. The reference is dropped before the next
            // emplace_back, which may move the elements.
            Value& item = out.items.emplace_back();
            if (!value(item, depth)) return false;
            skip_ws();
            if (eof()) return fail("EOF while parsing a list");
            if (peek() == ',') {
                advance();
                skip_ws();
                // Tested here because value() would otherwise report the bracket as "expected
                // value".
                if (!eof() && peek() == ']') return fail("trailing comma");
                continue;
            }
            if (peek() == ']') {
                advance();
                return true;
            }
            return fail("expected `,` or `]`");
        }
    }

    bool object(Value& out, std::uint32_t depth) {
        if (depth > kMaxDepth) return fail("recursion limit exceeded");
        out.kind = Kind::Object;
        advance();  // {
        skip_ws();
        if (!eof() && peek() == '}') {
            advance();
            return true;
        }
        for (;;) {
            skip_ws();
            if (eof()) return fail("EOF while parsing an object");
            if (peek() != '"') return fail("key must be a string");
            // Members are appended in text order with no look at earlier keys, so a repeated key
            // gives two entries and the reader of the tree must choose.
            Member& m = out.members.emplace_back();
            m.at = pos_;
            if (!string(m.key)) return false;
            skip_ws();
            if (eof()) return fail("EOF while parsing an object");
            if (peek() != ':') return fail("expected `:`");
            advance();
            skip_ws();
            if (!value(m.value, depth)) return false;
            skip_ws();
            if (eof()) return fail("EOF while parsing an object");
            if (peek() == ',') {
                advance();
                skip_ws();
                if (!eof() && peek() == '}') return fail("trailing comma");
                continue;
            }
            if (peek() == '}') {
                advance();
                return true;
            }
            return fail("expected `,` or `}`");
        }
    }

    // Reads exactly four hex digits, the highest first: "00e9" gives 0xE9, which is 233.
    bool hex4(std::uint32_t& out) {
        out = 0;
        for (int k = 0; k < 4; ++k) {
            if (eof()) return fail("EOF while parsing a string");
            const char c = peek();
            std::uint32_t d;
            if (c >= '0' && c <= '9') d = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<std::uint32_t>(c - 'A' + 10);
            else return fail("invalid escape");
            out = out * 16 + d;
            advance();
        }
        return true;
    }

    // Called on the opening quote, and appends the decoded text to out. On failure out may hold a
    // part of it.
    bool string(std::string& out) {
        advance();  // opening quote
        for (;;) {
            if (eof()) return fail("EOF while parsing a string");
            const char c = peek();
            if (c == '"') {
                advance();
                return true;
            }
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("control character (\\u0000-\\u001F) found while parsing a string");
            if (c != '\\') {
                // Multi-byte characters pass through byte by byte; none of their bytes can equal a
                // quote or a backslash.
                out += c;
                advance();
                continue;
            }
            advance();
            if (eof()) return fail("EOF while parsing a string");
            const char e = peek();
            // The escape letter is consumed before it is judged, so "invalid escape" for an
            // unknown letter points just after it.
            advance();
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp;
                    if (!hex4(cp)) return false;
                    // A low half may appear only right after a high half, where the branch below
                    // consumes it.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone trailing surrogate in hex escape");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // Near the end of the text substr returns fewer than two characters, so
                        // the comparison fails without reading past the end.
                        if (text_.substr(i_, 2) != "\\u") return fail("lone leading surrogate in hex escape");
                        advance();
                        advance();
                        std::uint32_t low;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("lone leading surrogate in hex escape");
                        // Joins the two halves, ten bits from each: D83D and DE00 give 0x10000 +
                        // 0xF400 + 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    append_utf8(out, static_cast<char32_t>(cp));
                    break;
                }
                default: return fail("invalid escape");
            }
        }
    }

    // Requires at least one digit, which refuses "-", "1." and "1e".
    bool digits() {
        if (eof() || peek() < '0' || peek() > '9') return fail("invalid number");
        while (!eof() && peek() >= '0' && peek() <= '9') advance();
        return true;
    }

    bool number(Value& out) {
        out.kind = Kind::Number;
        const std::size_t start = i_;
        if (peek() == '-') advance();
        if (eof()) return fail("invalid number");
        if (peek() == '0') {
            advance();
            // A leading zero must stand alone before the fraction or exponent: "0" and "0.5" pass,
            // "01" does not.
            if (!eof() && peek() >= '0' && peek() <= '9') return fail("invalid number");
        } else if (!digits()) {
            return false;
        }
        // Judged by spelling and not by value, so "1.0" and "1e3" are not integers.
        bool integer = true;
        if (!eof() && peek() == '.') {
            integer = false;
            advance();
            if (!digits()) return false;
        }
        if (!eof() && (peek() == 'e' || peek() == 'E')) {
            integer = false;
            advance();
            if (!eof() && (peek() == '+' || peek() == '-')) advance();
            if (!digits()) return false;
        }
        // The digits are kept as written, so a fraction or a very large number loses nothing here.
        out.text = std::string(text_.substr(start, i_ - start));
        out.integer = integer;
        if (integer) {
            std::string_view d = out.text;
            out.negative = d.front() == '-';
            if (out.negative) d.remove_prefix(1);
            std::uint64_t m = 0;
            for (char c : d) {
                const auto v = static_cast<std::uint64_t>(c - '0');
                // Tests before multiplying, since m * 10 + v would wrap silently. With m at
                // 1844674407370955161, a next digit of 5 just fits and 6 sets overflow.
                if (m > (UINT64_MAX - v) / 10) {
                    out.overflow = true;
                    break;
                }
                m = m * 10 + v;
            }
            // After an overflow this holds just the digits read before it, so overflow must be
            // checked before magnitude is used.
            out.magnitude = m;
            if (out.negative && m == 0) out.negative = false;  // -0 is 0
        }
        return true;
    }
};

}  // namespace

Result<Value, Error> parse(std::string_view text) { return Parser(text).run(); }

Error error_at(std::string_view what, Position at) {
    return Error{fmt::format("{} at line {} column {}", what, at.line, at.column)};
}

// Gives the phrase for a found value in a type-mismatch message. Numbers appear as they were
// spelled, strings decoded and not escaped again.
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

}  // namespace kestrova::client::json
