# The core's folder order, checked over its sources.
add_test(NAME core_folder_order
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tests/core/folder_order.cmake)
# GoogleTest's printer of a match event, built once.
target_sources(kestrova_core_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/event_printer.cpp)
# The counting allocator behind the tests of a match's allocations, shared with the core benchmarks.
target_sources(kestrova_core_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/alloc_count.cpp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/alloc_count.cpp TARGET_DIRECTORY kestrova_core_tests
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
