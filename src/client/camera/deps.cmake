# The camera's material shaders, compiled to SPIR-V and carried in the client.
kestrova_shader(TARGET kestrova_client NAME camera_lit_frag FILE ${CMAKE_SOURCE_DIR}/assets/shaders/lit.frag.glsl STAGE frag)
kestrova_shader(TARGET kestrova_client NAME camera_screen_frag FILE ${CMAKE_SOURCE_DIR}/assets/shaders/screen.frag.glsl STAGE frag)
# The software rasteriser's picture: the same pass adds the scene's bloom.
kestrova_shader(TARGET kestrova_client NAME camera_screen_bloom_frag FILE ${CMAKE_SOURCE_DIR}/assets/shaders/screen.frag.glsl
                STAGE frag DEFINES ADD_BLOOM)
# The same for the frames without saturation, flash or fade.
kestrova_shader(TARGET kestrova_client NAME camera_screen_bloom_still_frag FILE ${CMAKE_SOURCE_DIR}/assets/shaders/screen.frag.glsl
                STAGE frag DEFINES ADD_BLOOM STILL)
# The rock the software rasteriser's scene starts from.
kestrova_shader(TARGET kestrova_client NAME camera_backdrop_frag FILE ${CMAKE_SOURCE_DIR}/assets/shaders/backdrop.frag.glsl STAGE frag)
