# GoogleTest's printer of a match event, built once.
target_sources(kestrova_protocol_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/event_printer.cpp)
# The pad relay's messages are compiled into the JSON library, whose reader
# they use.
target_link_libraries(kestrova_protocol_tests PRIVATE kestrova_api)
