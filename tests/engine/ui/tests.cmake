# The layout tests read the boxes recorded by tools/ui_fixtures/record.py.
target_compile_definitions(kestrova_engine_tests PRIVATE
  KESTROVA_UI_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
