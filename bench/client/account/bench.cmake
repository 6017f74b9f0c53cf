# The account walk's benchmark runs our web service in the program.
if(TARGET kestrova_webservice)
  target_link_libraries(kestrova_client_bench PRIVATE kestrova_webservice)
  target_compile_definitions(kestrova_client_bench PRIVATE KESTROVA_BENCH_WEBSERVICE=1)
endif()
