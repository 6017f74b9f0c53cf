// Asio's and its TLS layer's own code, compiled once here rather than inline
// in every file that includes them: each file of ours that includes Asio is
// compiled with BOOST_ASIO_SEPARATE_COMPILATION (deps.cmake).
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
