# The GPU layer: Vulkan through the loader, PNG read and written through
# libpng, and the engine's own shaders compiled from GLSL to SPIR-V at
# build time and carried inside the library, so nothing is read from disk at
# run time.
find_package(Vulkan REQUIRED)
find_program(KESTROVA_GLSLC glslc REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(kestrova_engine PRIVATE Vulkan::Vulkan PkgConfig::KESTROVA_PNG)

# kestrova_shader(TARGET tgt NAME symbol FILE path.glsl STAGE vert|frag [DEFINES NAME ...])
# Compiles one GLSL stage to SPIR-V and carries it in TARGET as
# kestrova::embedded::<symbol>(). Usable by any library added after the engine.
# DEFINES compile a variant of the same text (each NAME defined as 1).
function(kestrova_shader)
  cmake_parse_arguments(K "" "TARGET;NAME;FILE;STAGE" "DEFINES" ${ARGN})
  if(NOT IS_ABSOLUTE "${K_FILE}")
    set(K_FILE ${CMAKE_CURRENT_SOURCE_DIR}/${K_FILE})
  endif()
  set(out ${CMAKE_BINARY_DIR}/generated/spirv/${K_NAME}.spv)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/spirv)
  set(defines "")
  foreach(d ${K_DEFINES})
    list(APPEND defines -D${d}=1)
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${KESTROVA_GLSLC} -fshader-stage=${K_STAGE} --target-env=vulkan1.3 -O -Werror ${defines} -o ${out} ${K_FILE}
    DEPENDS ${K_FILE}
    COMMENT "SPIR-V ${K_NAME}")
  add_custom_target(kestrova_spirv_${K_NAME} DEPENDS ${out})
  add_dependencies(${K_TARGET} kestrova_spirv_${K_NAME})
  kestrova_embed(TARGET ${K_TARGET} NAME ${K_NAME} FILE ${out})
endfunction()

foreach(s sprite_vert:sprite.vert.glsl:vert sprite_frag:sprite.frag.glsl:frag
          mesh_vert:mesh.vert.glsl:vert fullscreen_vert:fullscreen.vert.glsl:vert
          bloom_down_frag:bloom_down.frag.glsl:frag bloom_up_frag:bloom_up.frag.glsl:frag
          compose_frag:compose.frag.glsl:frag)
  string(REPLACE ":" ";" parts ${s})
  list(GET parts 0 sym)
  list(GET parts 1 file)
  list(GET parts 2 stage)
  kestrova_shader(TARGET kestrova_engine NAME ${sym} FILE ${CMAKE_SOURCE_DIR}/assets/shaders/${file} STAGE ${stage})
endforeach()

