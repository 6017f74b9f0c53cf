/*
 * Turns typed text into its accepted normal form, or nothing, by walking it one code point at a
 * time. The rules share for_each_code_point, so ill-formed UTF-8 reaches their checks as a
 * negative code point instead of stopping the walk. Nicknames are cleaned and then compared with
 * what was typed, clan names are collapsed before they are checked, addresses are trimmed and
 * lower-cased before their shape is tested, and codes are squeezed to an exact length.
 */
#include "protocol/validation.hpp"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace kestrova::protocol {
namespace {

// One code point of a text with where it starts and ends; an ill-formed
// sequence comes back as a negative code point covering its bytes.
struct CodePoint {
    UChar32 c;
    // Byte offsets into the text, `end` exclusive, so `end - begin` is the sequence's length.
    std::size_t begin, end;
};

template <typename F>
void for_each_code_point(std::string_view text, F&& f) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = std::int32_t(std::min<std::size_t>(text.size(), INT32_MAX));
    std::int32_t i = 0;
    while (i < length) {
        const std::int32_t begin = i;
        UChar32 c;
        // Moves `i` past the sequence, by at least one byte even when it is ill-formed, so the
        // loop ends.
        U8_NEXT(s, i, length, c);
        f(CodePoint{c, std::size_t(begin), std::size_t(i)});
    }
}

bool is_white_space(UChar32 c) { return c >= 0 && u_isUWhiteSpace(c); }

// An ill-formed sequence (a negative code point) is no name character.
bool is_name_char(UChar32 c) { return c >= 0 && protocol::is_name_char(static_cast<char32_t>(c)); }

std::size_t count_chars(std::string_view text) {
    std::size_t n = 0;
    for_each_code_point(text, [&](const CodePoint&) { ++n; });
    return n;
}

std::string_view trim_white_space(std::string_view text) {
    // `text.size()` marks that nothing was found yet; no code point can begin there.
    std::size_t first = text.size(), last = 0;
    for_each_code_point(text, [&](const CodePoint& p) {
        if (is_white_space(p.c)) return;
        if (first == text.size()) first = p.begin;
        last = p.end;
    });
    if (first == text.size()) return {};
    return text.substr(first, last - first);
}

// Splits at white space and joins the non-empty runs with single spaces.
std::string collapse_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending_space = false;
    for_each_code_point(text, [&](const CodePoint& p) {
        if (is_white_space(p.c)) {
            // Leading white space leaves `out` empty and asks for no space; a trailing run asks
            // for one that is never written, as only a following character writes it.
            pending_space = !out.empty();
            return;
        }
        if (pending_space) out += ' ';
        pending_space = false;
        out.append(text.substr(p.begin, p.end - p.begin));
    });
    return out;
}

bool well_formed(std::string_view text) {
    bool ok = true;
    for_each_code_point(text, [&](const CodePoint& p) { ok = ok && p.c >= 0; });
    return ok;
}

// Full Unicode lower-casing (root locale); ASCII takes the short road.
std::optional<std::string> to_lower(std::string_view text) {
    bool ascii = true;
    for (char ch : text) ascii = ascii && std::uint8_t(ch) < 0x80;
    if (ascii) {
        std::string out(text);
        for (char& ch : out)
            if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
        return out;
    }
    // The empty locale is ICU's root, so the result doesn't depend on the machine's language.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status), &ucasemap_close);
    if (U_FAILURE(status)) return std::nullopt;
    const auto length = std::int32_t(text.size());
    // Lower-casing grows a text at most threefold (each UTF-8 unit maps to at
    // most three); the second try covers anything ICU might still report.
    std::string out(text.size() * 3 + 4, '\0');
    std::int32_t written =
        ucasemap_utf8ToLower(map.get(), out.data(), std::int32_t(out.size()), text.data(), length, &status);
    // ICU returns the length it needs here; the status is cleared because ICU calls do nothing
    // when handed a failed one.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(std::size_t(written), '\0');
        written = ucasemap_utf8ToLower(map.get(), out.data(), std::int32_t(out.size()), text.data(), length,
                                       &status);
    }
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(std::size_t(written));
    return out;
}

// Drops white space and dashes; `keep` maps what stays (0 refuses the text).
template <typename Keep>
std::optional<std::string> squeeze_code(std::string_view text, std::size_t length, Keep&& keep) {
    std::string out;
    bool ok = true;
    for_each_code_point(text, [&](const CodePoint& p) {
        if (!ok || is_white_space(p.c) || p.c == '-') return;
        const char kept = p.c >= 0 && p.c < 0x80 ? keep(char(p.c)) : '\0';
        // A character past `length` refuses the text rather than being cut: with six wanted,
        // "123-456" passes and "1234567" doesn't.
        if (kept == '\0' || out.size() == length) {
            ok = false;
            return;
        }
        out += kept;
    });
    if (!ok || out.size() != length) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> normalize_nick(std::string_view text) {
    std::string out;
    // Name characters end at U+00FF, at most two UTF-8 bytes each, so twice the character limit is
    // room enough.
    out.reserve(std::min(text.size(), kNickMaxChars * 2));
    std::size_t chars = 0;
    bool pending_space = false;
    for_each_code_point(text, [&](const CodePoint& p) {
        if (chars == kNickMaxChars) return;
        if (is_white_space(p.c)) {
            pending_space = !out.empty();
            return;
        }
        // A refused character is dropped without clearing a pending space: "a #b" becomes "a b".
        if (!is_name_char(p.c)) return;
        if (pending_space) {
            // A space that would be the last character is cut with the rest.
            if (chars + 1 == kNickMaxChars) {
                chars = kNickMaxChars;
                return;
            }
            out += ' ';
            ++chars;
            pending_space = false;
        }
        out.append(text.substr(p.begin, p.end - p.begin));
        ++chars;
    });
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> validate_nick(std::string_view text) {
    auto nick = normalize_nick(text);
    // Normalizing drops, collapses and cuts, so any difference from the trimmed text means the
    // typed nick broke a rule: "a  bc" with two spaces is refused, " abc " gives "abc".
    if (!nick || *nick != trim_white_space(text) || count_chars(*nick) < 3) return std::nullopt;
    return nick;
}

std::optional<std::string> validate_clan_name(std::string_view text) {
    std::string name = collapse_white_space(text);
    std::size_t chars = 0;
    bool ok = true;
    for_each_code_point(name, [&](const CodePoint& p) {
        ++chars;
        ok = ok && is_name_char(p.c);
    });
    // Counted after collapsing, so extra spaces don't use up the 20 characters.
    if (!ok || chars < 3 || chars > 20) return std::nullopt;
    return name;
}

std::optional<std::string> validate_email(std::string_view text) {
    const std::string_view trimmed = trim_white_space(text);
    if (!well_formed(trimmed)) return std::nullopt;
    auto lowered = to_lower(trimmed);
    if (!lowered) return std::nullopt;
    const std::string& address = *lowered;

    // Counted on the lowered text, since lower-casing can change the number of code points: U+0130
    // becomes two.
    std::size_t chars = 0;
    bool clean = true;
    for_each_code_point(address, [&](const CodePoint& p) {
        ++chars;
        const bool control = (p.c >= 0 && p.c <= 0x1F) || (p.c >= 0x7F && p.c <= 0x9F);
        clean = clean && p.c >= 0 && !control && !is_white_space(p.c);
    });
    if (!clean || chars >= 255) return std::nullopt;

    const std::size_t at = address.find('@');
    if (at == std::string::npos || at == 0) return std::nullopt;
    // `at` is the first @, so finding another in the domain refuses the address.
    const std::string_view domain = std::string_view(address).substr(at + 1);
    if (domain.empty() || domain.find('@') != std::string_view::npos ||
        domain.find('.') == std::string_view::npos || domain.front() == '.' ||
        domain.find("..") != std::string_view::npos)
        return std::nullopt;
    if (address.back() == '.') return std::nullopt;
    return lowered;
}

std::optional<std::string> normalize_login_code(std::string_view text) {
    return squeeze_code(text, 6, [](char c) { return c >= '0' && c <= '9' ? c : '\0'; });
}

std::optional<std::string> normalize_code(std::string_view text) {
    return squeeze_code(text, 4, [](char c) {
        // Raised first because the alphabet holds capitals only: "ab-2c" gives "AB2C", while "o"
        // becomes O and is refused.
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return kCodeAlphabet.find(c) != std::string_view::npos ? c : '\0';
    });
}

}  // namespace kestrova::protocol
