# The net tests talk to loopback peers.
target_link_libraries(kestrova_engine_tests PRIVATE kestrova_peer)
target_compile_options(kestrova_engine_tests PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
# They include Asio and Beast, whose own code the engine compiles once.
target_compile_definitions(kestrova_engine_tests PRIVATE ${KESTROVA_BOOST_SEPARATE})
# A worker's end is checked against the TLS library's per-thread state.
find_package(OpenSSL REQUIRED)
target_link_libraries(kestrova_engine_tests PRIVATE OpenSSL::Crypto)
