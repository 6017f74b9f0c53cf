// Any bytes as the value of an environment switch the program reads at
// start: the window size ("WxH") and the language variables. The first byte
// picks the reader; neither may crash, and what they accept is usable.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/check.hpp"
#include "client/app/window_size.hpp"
#include "engine/os/env.hpp"
#include "engine/os/languages.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Only the variables this target sets may speak. Read as unset through
    // the program's own overrides: the fuzzer's threads may already run.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        kestrova::engine::os::set_env_override(name, std::nullopt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (const auto window = kestrova::client::app::parse_window_size(text)) {
            namespace app = kestrova::client::app;
            KESTROVA_CHECK(window->width >= app::kMinWindowSize.width && window->height >= app::kMinWindowSize.height,
                           "an accepted size is at least the smallest usable window");
            KESTROVA_CHECK(window->width <= app::kMaxWindowSize.width && window->height <= app::kMaxWindowSize.height,
                           "an accepted size is one the window layer opens");
        }
        return 0;
    }
    // An environment value ends at its first NUL. It reaches the reader
    // through the program's overrides, as a test's switches do: they change
    // nothing another thread may be reading, and keep nothing of a value
    // once it is replaced (setenv keeps every value it was ever given).
    const char* name = data[0] % 4 == 1 ? "LANGUAGE" : "LANG";
    kestrova::engine::os::set_env_override(name, std::string(text.substr(0, text.find('\0'))));
    const std::vector<std::string> tags = kestrova::engine::os::preferred_languages();
    kestrova::engine::os::set_env_override(name, std::nullopt);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::string& tag = tags[i];
        KESTROVA_CHECK(!tag.empty() && tag != "C" && tag != "POSIX", "every tag names a language");
        KESTROVA_CHECK(tag.find_first_of("_.@") == std::string::npos, "codesets and modifiers are cut off");
        for (std::size_t j = 0; j < i; ++j) KESTROVA_CHECK(tags[j] != tag, "no language twice");
    }
    return 0;
}
