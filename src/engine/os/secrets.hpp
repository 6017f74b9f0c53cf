#pragma once
// Protected storage for a secret such as the account token. The desktop
// secret service (through libsecret) holds it when one answers on the session
// bus; otherwise a file readable only by the user (mode 0600) in the given
// folder. The value is never logged, and never part of an error message.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace kestrova::engine::os {

struct SecretStore {
    // Folder of the fallback file; the file is named after the entry.
    std::filesystem::path fallback_folder;
    // Tests turn the service off to exercise the file, or to stay off the
    // desktop's keyring.
    bool use_secret_service = true;
};

struct SecretError {
    std::string message;
    friend bool operator==(const SecretError&, const SecretError&) = default;
};

// Entry names are plain words: [A-Za-z0-9._-], not starting with a dot.
bool valid_secret_name(std::string_view name);

Result<void, SecretError> store_secret(const SecretStore& store, std::string_view name, std::string_view value);
// None when no entry is stored. One trailing line end of a fallback file
// (a hand edit, an old release) is not part of the secret.
Result<std::optional<std::string>, SecretError> load_secret(const SecretStore& store, std::string_view name);
// A fallback file that does not read as a secret is renamed NAME.bad (still
// readable only by the user), so that nothing replaces or erases it unseen.
// Nothing happens when there is no such file.
Result<void, SecretError> keep_secret_aside(const SecretStore& store, std::string_view name);
Result<void, SecretError> erase_secret(const SecretStore& store, std::string_view name);
// Removes the temporary copies of the fallback file (and of its NAME.bad) that
// a write killed midway left; each may hold the secret. Only where no write
// of the secret can be under way: at start, before any.
void remove_stray_secret_copies(const SecretStore& store, std::string_view name);
// Signing out: erases the secret, its stray copies and its NAME.bad, so no
// copy of it is left behind.
Result<void, SecretError> forget_secret(const SecretStore& store, std::string_view name);

// Whether a secret service answers on the session bus (probed once per run).
bool secret_service_available();

}  // namespace kestrova::engine::os
