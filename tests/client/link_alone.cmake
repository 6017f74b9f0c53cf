# Without the program (the sanitizer builds), the client's link to the game
# server and its web-service transport are built alone, from the few client
# files they need, so that their tests run there against our servers too;
# the fuzz targets of the settings, the token file and the switches take
# their decoders from here.
find_package(nlohmann_json 3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
add_library(kestrova_client_link STATIC
  ${CMAKE_SOURCE_DIR}/src/client/app/window_size.cpp
  ${CMAKE_SOURCE_DIR}/src/client/api/transport/api.cpp
  ${CMAKE_SOURCE_DIR}/src/client/api/transport/event.cpp
  ${CMAKE_SOURCE_DIR}/src/client/api/transport/event_copy.cpp
  ${CMAKE_SOURCE_DIR}/src/client/controls.cpp
  ${CMAKE_SOURCE_DIR}/src/client/data_files.cpp
  ${CMAKE_SOURCE_DIR}/src/client/env.cpp
  ${CMAKE_SOURCE_DIR}/src/client/net/disconnect_text.cpp
  ${CMAKE_SOURCE_DIR}/src/client/net/intake.cpp
  ${CMAKE_SOURCE_DIR}/src/client/net/net.cpp
  ${CMAKE_SOURCE_DIR}/src/client/net/worker.cpp
  ${CMAKE_SOURCE_DIR}/src/client/service_texts.cpp
  ${CMAKE_SOURCE_DIR}/src/client/settings/ops.cpp
  ${CMAKE_SOURCE_DIR}/src/client/settings/record.cpp
  ${CMAKE_SOURCE_DIR}/src/client/settings/settings.cpp
  ${CMAKE_SOURCE_DIR}/src/client/settings/store.cpp
  ${CMAKE_SOURCE_DIR}/src/client/settings/writer.cpp
  ${CMAKE_SOURCE_DIR}/src/client/text_rules.cpp
  # The key names the settings read and write; the rest of the window
  # area is left out of these builds.
  ${CMAKE_SOURCE_DIR}/src/engine/window/key_code.cpp)
target_include_directories(kestrova_client_link PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(kestrova_client_link PUBLIC kestrova_engine kestrova_api kestrova_protocol kestrova_core
                      PRIVATE nlohmann_json::nlohmann_json ICU::uc)
target_compile_options(kestrova_client_link PRIVATE -ffp-contract=off)
kestrova_warnings(kestrova_client_link)
kestrova_unity(kestrova_client_link)

kestrova_tests(NAME kestrova_client_link_tests DIR client/net DEPS kestrova_client_link kestrova_server kestrova_webservice)
file(GLOB api_transport_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/client/api_transport/*.cpp)
target_sources(kestrova_client_link_tests PRIVATE ${api_transport_tests})
kestrova_unity(kestrova_client_link_tests)
