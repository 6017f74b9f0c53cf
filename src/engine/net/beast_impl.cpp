// Beast's own code, compiled once here rather than inline in every file that
// includes it: each file of ours that includes Beast is compiled with
// BOOST_BEAST_SEPARATE_COMPILATION (deps.cmake).
#include <boost/beast/src.hpp>
