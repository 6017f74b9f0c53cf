# The program's own tests start the built kestrova-server.
add_dependencies(kestrova_server_tests kestrova-server)
# The program's test talks to the pad relay it serves beside the game.
target_link_libraries(kestrova_server_tests PRIVATE kestrova_pad_relay)
# The counting allocator behind the test of a room's step allocations.
target_sources(kestrova_server_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/alloc_count.cpp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/alloc_count.cpp TARGET_DIRECTORY kestrova_server_tests
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The match clock under load holds the pace of the wall clock: those tests
# run alone, so that other tests' load is not taken for the server's.
gtest_discover_tests(kestrova_server_tests TEST_PREFIX "server." TEST_FILTER "Load.*" DISCOVERY_MODE PRE_TEST
                     DISCOVERY_TIMEOUT 30 PROPERTIES LABELS server RUN_SERIAL TRUE)
