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
