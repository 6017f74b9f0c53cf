# What the art and sound generators write (the sprite and clip tables, the
# pictures and clips carried as bytes) is a library of its own: CMake holds
# every compile of a target until its generated sources exist and its
# libraries are built, so inside the client library the generators' runs
# waited for the engine and held back all of the client's compiles.
#
# The top folder's CMakeLists.txt includes this file: Ninja starts the steps
# that are ready in the order build.ninja lists them, and it lists the top
# folder's first, so the generators run as soon as they are linked instead
# of after every client compile, with the sound generator's run alone at the
# end of the build.
add_library(kestrova_client_assets STATIC)
target_include_directories(kestrova_client_assets PRIVATE ${CMAKE_SOURCE_DIR}/src)
kestrova_warnings(kestrova_client_assets)
include(${CMAKE_CURRENT_LIST_DIR}/assets/generated.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/audio/generated.cmake)
