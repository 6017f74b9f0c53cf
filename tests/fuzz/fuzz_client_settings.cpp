// Any bytes as "settings.json": the reader answers a record or an error, and
// a record it answers survives being written and read again unchanged, so a
// file the program saved is always one it reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/check.hpp"
#include "client/settings/store.hpp"
#include "engine/os/env.hpp"

namespace settings = kestrova::client::settings;

namespace {

std::filesystem::path scratch_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The token is read from a file in a scratch data folder, never the desktop's keyring.
    char name[] = "/tmp/kestrova-fuzz-settings-XXXXXX";
    const char* made = mkdtemp(name);
    KESTROVA_CHECK(made != nullptr, "a scratch data folder");
    scratch_folder = made;
    std::atexit([] { std::filesystem::remove_all(scratch_folder); });
    kestrova::engine::os::set_env_override("APPDATA", std::string(made));
    settings::set_secret_service_enabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool token_in_clear = false;
    auto first = settings::settings_from_json(text, &token_in_clear);
    if (!first) {
        KESTROVA_CHECK(!first.error().message.empty(), "an error has a message");
        return 0;
    }
    auto second = settings::settings_from_json(settings::settings_to_json(*first));
    KESTROVA_CHECK(second.has_value(), "a saved file reads back");
    // The token lives in protected storage, not in the text the program writes.
    second->account_token = first->account_token;
    KESTROVA_CHECK(*second == *first, "a saved file reads back unchanged");
    return 0;
}
