/*
 * Lower-cases UTF-8 through ICU for loose comparison, and turns Unix seconds into a date by
 * integer arithmetic; when case mapping fails, the text comes back unchanged.
 */
#include "client/text_rules.hpp"

#include <fmt/format.h>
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
    // Lower-casing can lengthen text (İ grows from two bytes to three); the spare bytes absorb
    // small growth without a second pass.
    std::string out(text.size() + 8, '\0');
    std::int32_t written =
        ucasemap_utf8ToLower(map.get(), out.data(), std::int32_t(out.size()), text.data(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // ICU does nothing when handed a failing status, so it is cleared first; written already
        // holds the full length needed.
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

std::string format_date(bool english, std::int64_t unix_secs) {
    // Days from the epoch by floor division, then the proleptic Gregorian
    // civil date (the days-from-civil inverse).
    std::int64_t days = unix_secs / 86400;
    // Division truncates toward zero: second -1 gives day 0, corrected here to -1.
    if (unix_secs % 86400 < 0) --days;
    // Counts from 1 March of year 0, so a leap day ends its year. Unix day 0 gives era 4, yoe 369,
    // doy 306, mp 10.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February end the March-based year, hence the extra one: 369 + 1600 + 1 = 1970.
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    return english ? fmt::format("{:02}/{:02}/{}", m, d, y) : fmt::format("{:02}/{:02}/{}", d, m, y);
}

}  // namespace kestrova::client
