# Window, input devices and clipboard through SDL2.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(kestrova_engine PRIVATE PkgConfig::SDL2)
