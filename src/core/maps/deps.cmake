# Map identifiers are SHA-256 digests.
find_package(OpenSSL REQUIRED)
target_link_libraries(kestrova_core PRIVATE OpenSSL::Crypto)
# Player-made map files are TOML.
find_package(tomlplusplus REQUIRED)
target_link_libraries(kestrova_core PRIVATE tomlplusplus::tomlplusplus)
