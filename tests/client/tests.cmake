# Tests that open the program's real window use the engine tests' X display
# helper (a private Xvfb when no display answers).
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_CLIENT_TEST_X11 REQUIRED IMPORTED_TARGET x11 xtst xdamage sdl2)
target_sources(kestrova_client_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/display.cpp
                                             ${CMAKE_SOURCE_DIR}/tests/support/x_input.cpp
                                             ${CMAKE_SOURCE_DIR}/tests/support/x_window.cpp
                                             ${CMAKE_SOURCE_DIR}/tests/support/keep_vulkan_mapped.cpp
                                             ${CMAKE_SOURCE_DIR}/tests/support/gpu_picture.cpp)
target_link_libraries(kestrova_client_tests PRIVATE PkgConfig::KESTROVA_CLIENT_TEST_X11)
# The sound generator's reproducibility test runs the generator itself, and
# the walk's runs of the program start the built binary. Both are needed only
# when the tests run, so they hold back the tests' link, not (as a target
# dependency would) every compile of the tests until the program is linked.
if(TARGET kestrova_sound)
  set_property(TARGET kestrova_client_tests APPEND PROPERTY LINK_DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/kestrova_sound)
endif()
# GoogleTest's printer of a match event, built once.
target_sources(kestrova_client_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/event_printer.cpp)
if(TARGET kestrova)
  set_property(TARGET kestrova_client_tests APPEND PROPERTY LINK_DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/kestrova)
endif()
# The program runs speak to X directly, and Xlib's macros (None, Status, Bool)
# would reach the other files of a batch.
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/client/walk/program_run_test.cpp PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON)
# The loudness measure the sound generator levels with reads the carried clips.
if(TARGET kestrova_sound_measure)
  target_link_libraries(kestrova_client_tests PRIVATE kestrova_sound_measure)
endif()
# The api module's tests talk to our web service and to loopback peers.
if(TARGET kestrova_webservice)
  target_link_libraries(kestrova_client_tests PRIVATE kestrova_webservice)
endif()
# The link's tests talk to our own game server, run in-process.
if(TARGET kestrova_server)
  target_link_libraries(kestrova_client_tests PRIVATE kestrova_server)
endif()
# The pad link's tests talk to our own pad relay, run in-process.
if(TARGET kestrova_pad_relay)
  target_link_libraries(kestrova_client_tests PRIVATE kestrova_pad_relay)
endif()
# The two programs' run speaks to X directly too.
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/client/online/two_programs_test.cpp PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/x_window.cpp PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON)
# The runs of the real program and the walks take from seconds to minutes
# each. Started first (CTest starts dearer tests first, and a clean build has
# no times of its own yet), the longest of them do not end up alone on one
# core at the end of a two-core run; the phone pads' runs also go alone with
# `ctest -L pads`.
gtest_discover_tests(kestrova_client_tests TEST_PREFIX "client." TEST_FILTER "PadWalk.*:ProgramRun.APhone*"
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 PROPERTIES LABELS client/pads COST 200)
gtest_discover_tests(kestrova_client_tests TEST_PREFIX "client."
                     TEST_FILTER "CampaignWalk.*:ProgramRun.*-ProgramRun.APhone*:ProgramRun.TheEditor*"
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 PROPERTIES LABELS client COST 200)
gtest_discover_tests(kestrova_client_tests TEST_PREFIX "client."
                     TEST_FILTER "*Walk.*:*Program.*:*Programs.*-CampaignWalk.*:PadWalk.*:ProgramRun.*:Knobs/TwoPrograms.*:EditorWalk.*:EditorWalkWithADraft.*:LevelHubWalk.*"
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 PROPERTIES LABELS client COST 100)
# Two copies of the real program through the game server, one run per fault
# knob: alone with `ctest -L online`.
gtest_discover_tests(kestrova_client_tests TEST_PREFIX "client." TEST_FILTER "Knobs/TwoPrograms.*"
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 PROPERTIES LABELS client/online COST 200)
# The editor's and the level hub's runs of the real program also go alone
# with `ctest -L editor`.
gtest_discover_tests(kestrova_client_tests TEST_PREFIX "client."
                     TEST_FILTER "EditorWalk.*:EditorWalkWithADraft.*:LevelHubWalk.*:ProgramRun.TheEditor*"
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30 PROPERTIES LABELS client/editor COST 200)
# A few pictures and a short film of ./capture.sh's table, as the developer's
# whole run makes them: the capture's runs, its relay and its index.
find_program(KESTROVA_XVFB_RUN xvfb-run)
if(KESTROVA_XVFB_RUN AND TARGET kestrova AND TARGET kestrova-pad-relay)
  add_test(NAME capture.subset
           COMMAND ${KESTROVA_XVFB_RUN} -a -s "-screen 0 1440x900x24"
                   env CAPTURE_UNDER_X=1 CAPTURE_BIN=${CMAKE_RUNTIME_OUTPUT_DIRECTORY} CAPTURE_FILM_FRAMES=60
                   "CAPTURE_ONLY=menu-home-pt menu-newmatch-en menu-shop-es classic-countdown paint-step400 classic-pause moment-explosion campaign-map editor-hub pads-pairing film-classic"
                   ${CMAKE_SOURCE_DIR}/capture.sh ${CMAKE_BINARY_DIR}/capture-subset)
  set_tests_properties(capture.subset PROPERTIES LABELS "client;capture" TIMEOUT 900 COST 200)
endif()
