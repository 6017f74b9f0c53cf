kestrova_engine_left_out(left_out)
# Window tests open real windows on an X display (tests/support/display.cpp)
# and speak to SDL directly to feed it events.
if(NOT left_out OR NOT "/engine/window/" MATCHES "${left_out}")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KESTROVA_TEST_X11 REQUIRED IMPORTED_TARGET x11 xtst)
  pkg_check_modules(KESTROVA_TEST_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  target_sources(kestrova_engine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/display.cpp
                                               ${CMAKE_SOURCE_DIR}/tests/support/x_input.cpp
                                               ${CMAKE_SOURCE_DIR}/tests/support/keep_vulkan_mapped.cpp)
  target_link_libraries(kestrova_engine_tests PRIVATE PkgConfig::KESTROVA_TEST_X11 PkgConfig::KESTROVA_TEST_SDL2)
endif()

# Further settings of one engine area's tests live beside them.
file(GLOB engine_test_extras CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/tests.cmake)
if(left_out)
  list(FILTER engine_test_extras EXCLUDE REGEX "${left_out}")
endif()
foreach(f ${engine_test_extras})
  include(${f})
endforeach()

# The secret store against a real secret service: a private session bus and
# keyring per run.
find_program(KESTROVA_DBUS_RUN_SESSION dbus-run-session)
find_program(KESTROVA_GNOME_KEYRING gnome-keyring-daemon)
if(KESTROVA_DBUS_RUN_SESSION AND KESTROVA_GNOME_KEYRING)
  add_test(NAME engine.Secrets.SecretServiceRoundTripInPrivateKeyring
           COMMAND ${KESTROVA_DBUS_RUN_SESSION} -- ${CMAKE_SOURCE_DIR}/tests/engine/os/with_keyring.sh
                   $<TARGET_FILE:kestrova_engine_tests> --gtest_filter=Secrets.SecretServiceRoundTrip)
  set_tests_properties(engine.Secrets.SecretServiceRoundTripInPrivateKeyring PROPERTIES
                       LABELS engine TIMEOUT 60 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endif()
