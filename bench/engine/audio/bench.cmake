# The audio benchmarks encode their own Ogg Vorbis track with the test helpers.
if(TARGET kestrova_engine_bench)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KESTROVA_AUDIO_BENCH REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  target_sources(kestrova_engine_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine/audio/audio_fixtures.cpp)
  target_include_directories(kestrova_engine_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(kestrova_engine_bench PRIVATE PkgConfig::KESTROVA_AUDIO_BENCH)
endif()
