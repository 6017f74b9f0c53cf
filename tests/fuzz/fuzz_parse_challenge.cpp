// Any bytes as a challenge text, which players exchange: the reader answers
// a tape or a message, and whatever tape it answers is written and read back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/check.hpp"
#include "core/campaign/run/challenge_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace kc = kestrova::core;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = kc::parse_challenge(text);
    if (!read) {
        KESTROVA_CHECK(!read.error().empty(), "an error has a message");
        return 0;
    }
    KESTROVA_CHECK(read->stage.empty() == read->on_map, "a tape names a stage or a map");
    const std::string written = kc::write_challenge(*read);
    // The writer adds the header lines a text may leave out, so a text just
    // under the bound may be written just above it.
    if (written.size() > kc::kMaxChallengeText) return 0;
    const auto again = kc::parse_challenge(written);
    KESTROVA_CHECK(again.has_value(), "a written tape reads back");
    KESTROVA_CHECK(*again == *read, "a written tape reads back as the same tape");
    KESTROVA_CHECK(kc::write_challenge(*again) == written, "writing is stable");
    return 0;
}
