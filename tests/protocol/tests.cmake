# GoogleTest's printer of a match event, built once.
target_sources(kestrova_protocol_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/event_printer.cpp)
