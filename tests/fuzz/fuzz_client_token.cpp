// Any bytes as the account token's file: a token read from it is well
// formed, and a file that does not read as a token is kept aside, never
// lost or handed on as a token.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/check.hpp"
#include "client/settings/store.hpp"
#include "engine/os/env.hpp"

namespace fs = std::filesystem;
namespace settings = kestrova::client::settings;

namespace {

// Set once at start-up and shared by every run; lies inside scratch_folder.
fs::path data_folder;
fs::path scratch_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // mkdtemp overwrites the X's in place, so this must be a writable array, and the pointer it
    // returns points into it.
    char name[] = "/tmp/kestrova-fuzz-token-XXXXXX";
    const char* made = mkdtemp(name);
    KESTROVA_CHECK(made != nullptr, "a scratch data folder");
    scratch_folder = made;
    // atexit takes a plain function pointer, so the lambda captures nothing and reads the global
    // path.
    std::atexit([] { std::filesystem::remove_all(scratch_folder); });
    kestrova::engine::os::set_env_override("APPDATA", std::string(made));
    settings::set_secret_service_enabled(false);
    data_folder = fs::path(made) / "kestrova";
    fs::create_directories(data_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = data_folder / std::string(settings::kTokenEntry);
    const fs::path kept = data_folder / (std::string(settings::kTokenEntry) + ".bad");
    // A kept file from an earlier input would satisfy the last check below for the wrong bytes.
    fs::remove(kept);
    {
        // The stream's scope closes before the load, so the bytes are flushed by then.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const auto token = settings::load_account_token();
    if (token) {
        KESTROVA_CHECK(settings::well_formed_token(*token), "only a well-formed token is handed on");
        KESTROVA_CHECK(fs::exists(file), "a good token stays stored");
    } else if (fs::exists(file)) {
        // Reaching this branch is itself the failure: no token came back, yet the file is still in
        // place.
        KESTROVA_CHECK(false, "a file that gave no token is not left in the token's place");
    } else {
        // Empty input is exempt, having no bytes to lose.
        KESTROVA_CHECK(size == 0 || fs::exists(kept), "a file that does not read is kept aside");
    }
    fs::remove(file);
    return 0;
}
