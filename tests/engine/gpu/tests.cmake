# The GPU tests carry their own material shader.
kestrova_shader(TARGET kestrova_engine_tests NAME test_tint_material
                FILE ${CMAKE_SOURCE_DIR}/tests/engine/gpu/fixtures/tint_material.frag.glsl STAGE frag)
