# The program's pictures. The art generator (tools/art) draws the
# atlas pages, the cave texture and the lobby backgrounds and writes the
# sprite table; it runs only when the generator itself changes. Everything
# it writes stays in the build tree and is carried inside the program.
set(KESTROVA_ART_DIR ${CMAKE_BINARY_DIR}/generated/art)
set(art_outputs ${KESTROVA_ART_DIR}/sprite_table.cpp ${KESTROVA_ART_DIR}/cave.png
    ${KESTROVA_ART_DIR}/lobby.png ${KESTROVA_ART_DIR}/lobby_mobile.png ${KESTROVA_ART_DIR}/default_icon.png)
foreach(i RANGE 0 38)
  string(LENGTH "${i}" len)
  if(len EQUAL 1)
    set(i "0${i}")
  endif()
  list(APPEND art_outputs ${KESTROVA_ART_DIR}/page_${i}.png)
endforeach()
add_custom_command(OUTPUT ${art_outputs}
  # Sanitizer builds: fontconfig keeps its caches to the end; that is no fault
  # of the generator and must not stop the build.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:kestrova_art> ${KESTROVA_ART_DIR}
  DEPENDS kestrova_art
  COMMENT "Drawing the atlas pages"
  VERBATIM)
target_sources(kestrova_client_assets PRIVATE ${KESTROVA_ART_DIR}/sprite_table.cpp)
foreach(i RANGE 0 38)
  string(LENGTH "${i}" len)
  set(n "${i}")
  if(len EQUAL 1)
    set(n "0${i}")
  endif()
  kestrova_embed(TARGET kestrova_client_assets NAME atlas_page_${n} FILE ${KESTROVA_ART_DIR}/page_${n}.png)
endforeach()
kestrova_embed(TARGET kestrova_client_assets NAME cave_texture FILE ${KESTROVA_ART_DIR}/cave.png)
kestrova_embed(TARGET kestrova_client_assets NAME lobby_background FILE ${KESTROVA_ART_DIR}/lobby.png)
kestrova_embed(TARGET kestrova_client_assets NAME lobby_background_mobile FILE ${KESTROVA_ART_DIR}/lobby_mobile.png)
kestrova_embed(TARGET kestrova_client_assets NAME default_icon FILE ${KESTROVA_ART_DIR}/default_icon.png)
