# Audio output: OpenAL Soft mixes; libvorbisfile decodes Ogg Vorbis; SDL2
# opens the sound card that the mix is fed to (a build without the window's
# area still needs it).
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_AUDIO REQUIRED IMPORTED_TARGET openal vorbisfile sdl2)
target_link_libraries(kestrova_engine PRIVATE PkgConfig::KESTROVA_AUDIO)
