# Map identifiers are SHA-256 digests.
find_package(OpenSSL REQUIRED)
target_link_libraries(kestrova_core PRIVATE OpenSSL::Crypto)
