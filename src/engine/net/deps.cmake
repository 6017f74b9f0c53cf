# HTTPS through libcurl; websockets through Boost.Beast/Asio (header-only) on
# OpenSSL.
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(kestrova_engine PRIVATE CURL::libcurl OpenSSL::SSL OpenSSL::Crypto Boost::headers Threads::Threads)
# GCC warns that ThreadSanitizer does not model the fences inside Asio; the
# warning is about the sanitizer, not about our code.
target_compile_options(kestrova_engine PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
# The websocket worker waits on its socket nearly all the time, so the
# optimiser's minutes over Beast's coroutine-driven operations buy nothing:
# its files and the streams under it build at -O1 with line tables (stack
# traces keep functions and lines).
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/websocket.cpp ${CMAKE_CURRENT_LIST_DIR}/ws_serve.cpp ${CMAKE_CURRENT_LIST_DIR}/ws_handshake.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/ws_read_half.cpp ${CMAKE_CURRENT_LIST_DIR}/ws_write_half.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/ws_tls.cpp ${CMAKE_CURRENT_LIST_DIR}/any_stream.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/any_stream_tls.cpp TARGET_DIRECTORY kestrova_engine
                              PROPERTIES COMPILE_OPTIONS "-O1;-g1")
endif()
