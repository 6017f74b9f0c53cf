# HTTPS through libcurl; websockets through Boost.Beast/Asio on
# OpenSSL.
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(kestrova_engine PRIVATE CURL::libcurl OpenSSL::SSL OpenSSL::Crypto Boost::headers Threads::Threads)
# GCC warns that ThreadSanitizer does not model the fences inside Asio; the
# warning is about the sanitizer, not about our code.
target_compile_options(kestrova_engine PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
# Asio's, its TLS layer's and Beast's own code is compiled once, in
# asio_impl.cpp and beast_impl.cpp, instead of inline in each file that
# includes them, which takes a few seconds off each of those files. Every file
# that includes Asio or Beast, here, in the loopback peer and in the tests,
# is compiled with these definitions, so that all of them agree.
set(KESTROVA_BOOST_SEPARATE BOOST_ASIO_SEPARATE_COMPILATION BOOST_BEAST_SEPARATE_COMPILATION
    CACHE INTERNAL "Definitions of every file that includes Asio or Beast")
set(kestrova_net_boost_files websocket.cpp ws_serve.cpp ws_read_half.cpp ws_write_half.cpp ws_tls.cpp any_stream.cpp
    any_stream_tls.cpp asio_impl.cpp beast_impl.cpp)
list(TRANSFORM kestrova_net_boost_files PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
# The websocket worker waits on its socket nearly all the time, so the
# optimiser's minutes over Beast's coroutine-driven operations buy nothing:
# its files and the streams under it build at -O1 with line tables (stack
# traces keep functions and lines). They build as a library of their own,
# whose definitions and options those are, so they are batched together
# (Asio's and Beast's templates instantiated once, not once a file: the
# batch takes half of what its files took alone).
set(boost_options "")
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set(boost_options -O1 -g1)
endif()
kestrova_apart(TARGET kestrova_engine NAME kestrova_engine_boost SOURCES ${kestrova_net_boost_files}
               OPTIONS ${boost_options})
target_compile_definitions(kestrova_engine_boost PRIVATE ${KESTROVA_BOOST_SEPARATE})
# The opening handshake runs once a link: -Og takes a fifth off the heaviest
# of these files, and nothing off a message's way; it is compiled alone.
set(handshake ${CMAKE_CURRENT_LIST_DIR}/ws_handshake.cpp)
set_source_files_properties(${handshake} TARGET_DIRECTORY kestrova_engine
                            PROPERTIES COMPILE_DEFINITIONS "${KESTROVA_BOOST_SEPARATE}")
if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  set_source_files_properties(${handshake} TARGET_DIRECTORY kestrova_engine PROPERTIES COMPILE_OPTIONS "-Og;-g1")
endif()
