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
# The cells a phone's pad page shows, each its own picture.
set(pad_art_names stick knob bomb bomb_held detonate detonate_held pause extra extra_held)
foreach(i RANGE 0 13)
  list(APPEND pad_art_names emote_${i})
endforeach()
foreach(name ${pad_art_names})
  list(APPEND art_outputs ${KESTROVA_ART_DIR}/pad/${name}.png)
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
# The pad page our relay serves draws the game's touch controls with them;
# a relay built without the client draws its own stand-ins in CSS.
# The relay's folder is not this one: its sources learn of the pictures, and
# it waits for them, only when told so here.
if(TARGET kestrova_pad_relay)
  set(pad_art_files "")
  foreach(name ${pad_art_names})
    kestrova_embed(TARGET kestrova_pad_relay NAME pad_art_${name} FILE ${KESTROVA_ART_DIR}/pad/${name}.png)
    set_source_files_properties(${CMAKE_BINARY_DIR}/generated/embedded/pad_art_${name}.S TARGET_DIRECTORY
                                kestrova_pad_relay PROPERTIES OBJECT_DEPENDS ${KESTROVA_ART_DIR}/pad/${name}.png)
    list(APPEND pad_art_files ${KESTROVA_ART_DIR}/pad/${name}.png)
  endforeach()
  add_custom_target(kestrova_pad_art DEPENDS ${pad_art_files})
  add_dependencies(kestrova_pad_relay kestrova_pad_art)
  kestrova_embed(TARGET kestrova_pad_relay NAME pad_page_art_css FILE ${CMAKE_SOURCE_DIR}/tools/pad_relay/page/pad_art.css)
  target_compile_definitions(kestrova_pad_relay PRIVATE KESTROVA_PAD_ART=1)
endif()
