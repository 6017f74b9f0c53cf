#pragma once
// Rules for the short texts players type: nicknames, clan names, e-mail
// addresses, the six-digit sign-in code and the four-character codes of rooms
// and phone pairings. Each rule gives the accepted normal form or nothing;
// callers word their own message for a refused field. They keep no state and
// run on every keystroke.

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::protocol {

// The alphabet of room and pairing codes: no I, O, 0 or 1, which read alike.
inline constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Longest nickname, in characters.
inline constexpr std::size_t kNickMaxChars = 16;

// The characters of nicknames and clan names: ASCII letters and digits, the
// Latin-1 letters, and space ! ' - . ? _. The text fields refuse any other
// key as it is typed, so what is typed is what the service accepts.
constexpr bool is_name_char(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
    switch (c) {
        case ' ':
        case '!':
        case '\'':
        case '-':
        case '.':
        case '?':
        case '_':
            return true;
        default:
            return false;
    }
}

std::optional<std::string> normalize_nick(std::string_view text);
std::optional<std::string> validate_nick(std::string_view text);
std::optional<std::string> validate_clan_name(std::string_view text);
std::optional<std::string> validate_email(std::string_view text);
std::optional<std::string> normalize_login_code(std::string_view text);
std::optional<std::string> normalize_code(std::string_view text);

}  // namespace kestrova::protocol
