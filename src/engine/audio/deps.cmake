# Audio output: OpenAL Soft mixes and plays; libvorbisfile decodes Ogg Vorbis.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_AUDIO REQUIRED IMPORTED_TARGET openal vorbisfile)
target_link_libraries(kestrova_engine PRIVATE PkgConfig::KESTROVA_AUDIO)
