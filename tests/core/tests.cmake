# The core's folder order, checked over its sources.
add_test(NAME core_folder_order
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tests/core/folder_order.cmake)
# GoogleTest's printer of a match event, built once.
target_sources(kestrova_core_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/event_printer.cpp)
