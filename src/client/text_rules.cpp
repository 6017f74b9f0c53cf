#include "client/text_rules.hpp"

#include <unicode/ucasemap.h>

#include <cstdint>
#include <memory>

namespace kestrova::client {

std::string lower_text(std::string_view text) {
    if (text.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status), &ucasemap_close);
    if (U_FAILURE(status)) return std::string(text);
    const auto length = static_cast<std::int32_t>(text.size());
    std::string out(text.size() + 8, '\0');
    std::int32_t written =
        ucasemap_utf8ToLower(map.get(), out.data(), std::int32_t(out.size()), text.data(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(std::size_t(written), '\0');
        written = ucasemap_utf8ToLower(map.get(), out.data(), written, text.data(), length, &status);
    }
    if (U_FAILURE(status)) return std::string(text);
    out.resize(std::size_t(written));
    return out;
}

bool same_text_loose(std::string_view a, std::string_view b) {
    return a == b || lower_text(a) == lower_text(b);
}

}  // namespace kestrova::client
