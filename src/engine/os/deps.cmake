# The protected store talks to the desktop secret service through libsecret.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
target_link_libraries(kestrova_engine PRIVATE PkgConfig::LIBSECRET)
