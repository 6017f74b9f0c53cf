# The counting allocator the step benchmarks read, shared with the core tests.
target_sources(kestrova_core_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/alloc_count.cpp)
target_include_directories(kestrova_core_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/alloc_count.cpp TARGET_DIRECTORY kestrova_core_bench
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
