# The audio tests make their Ogg Vorbis fixtures with the encoder.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_AUDIO_TESTS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(kestrova_engine_tests PRIVATE PkgConfig::KESTROVA_AUDIO_TESTS)
