# The shop walk's benchmark signs in to our web service, run in-process.
if(TARGET kestrova_client_bench)
  if(TARGET kestrova_webservice)
    target_link_libraries(kestrova_client_bench PRIVATE kestrova_webservice)
  else()
    set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/shop_walk_bench.cpp PROPERTIES HEADER_FILE_ONLY ON)
  endif()
endif()
