# Tests that open the program's real window use the engine tests' X display
# helper (a private Xvfb when no display answers).
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_CLIENT_TEST_X11 REQUIRED IMPORTED_TARGET x11 xtst sdl2)
target_sources(kestrova_client_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/display.cpp
                                             ${CMAKE_SOURCE_DIR}/tests/support/x_input.cpp
                                             ${CMAKE_SOURCE_DIR}/tests/support/keep_vulkan_mapped.cpp)
target_link_libraries(kestrova_client_tests PRIVATE PkgConfig::KESTROVA_CLIENT_TEST_X11)
# The sound generator's reproducibility test runs the generator itself.
if(TARGET kestrova_sound)
  add_dependencies(kestrova_client_tests kestrova_sound)
endif()
# GoogleTest's printer of a match event, built once.
target_sources(kestrova_client_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/event_printer.cpp)
# The walk's runs of the program itself start the built binary.
if(TARGET kestrova)
  add_dependencies(kestrova_client_tests kestrova)
endif()
# The program runs speak to X directly, and Xlib's macros (None, Status, Bool)
# would reach the other files of a batch.
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/client/walk/program_run_test.cpp PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON)
