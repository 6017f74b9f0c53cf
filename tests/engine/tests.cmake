# Window tests open real windows on an X display (tests/engine/support/display.cpp)
# and speak to SDL directly to feed it events.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_TEST_X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(KESTROVA_TEST_SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(kestrova_engine_tests PRIVATE PkgConfig::KESTROVA_TEST_X11 PkgConfig::KESTROVA_TEST_SDL2)

# Further settings of one engine area's tests live beside them.
file(GLOB engine_test_extras CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/tests.cmake)
foreach(f ${engine_test_extras})
  include(${f})
endforeach()
