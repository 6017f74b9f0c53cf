// The typed-text rules on any bytes: they never fail hard, and what they
// accept is accepted again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/validation.hpp"

namespace {
using namespace kestrova::protocol;

// Aborts by itself instead of using assert, so the check also holds in builds that define NDEBUG.
void expect(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto nick = normalize_nick(text)) {
        // Both sides are optionals and the right one holds a value, so a refusal on the second
        // pass fails here just as a changed nick does.
        expect(normalize_nick(*nick) == nick);
        // Emptiness is tested first because front() and back() are undefined on an empty string.
        expect(!nick->empty() && nick->front() != ' ' && nick->back() != ' ');
    }
    if (auto nick = validate_nick(text)) expect(validate_nick(*nick) == nick);
    if (auto clan = validate_clan_name(text)) expect(validate_clan_name(*clan) == clan);
    if (auto email = validate_email(text)) expect(validate_email(*email) == email);
    if (auto code = normalize_login_code(text))
        expect(code->size() == 6 && normalize_login_code(*code) == code);
    if (auto code = normalize_code(text)) {
        // The length is that of the normalized code, not of the text typed.
        expect(code->size() == 4 && normalize_code(*code) == code);
        for (char c : *code) expect(kCodeAlphabet.find(c) != std::string_view::npos);
    }
    return 0;
}
