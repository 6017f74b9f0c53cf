# The program's sounds. The sound generator (tools/sound) synthesises every
# clip, encodes it as Ogg Vorbis into one archive and writes the table of
# where each clip lies; it runs only when the generator itself changes.
# Everything it writes stays in the build tree and is carried inside the
# program.
set(KESTROVA_SOUND_DIR ${CMAKE_BINARY_DIR}/generated/sound)
add_custom_command(OUTPUT ${KESTROVA_SOUND_DIR}/clip_table.cpp ${KESTROVA_SOUND_DIR}/clips.bin
  # Sanitizer builds: a library the generator links may keep allocations to the
  # end; that is no fault of the generator and must not stop the build.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:kestrova_sound> ${KESTROVA_SOUND_DIR}
  DEPENDS kestrova_sound
  COMMENT "Synthesising the sound clips"
  VERBATIM)
target_sources(kestrova_client_assets PRIVATE ${KESTROVA_SOUND_DIR}/clip_table.cpp)
kestrova_embed(TARGET kestrova_client_assets NAME sound_clips FILE ${KESTROVA_SOUND_DIR}/clips.bin)
