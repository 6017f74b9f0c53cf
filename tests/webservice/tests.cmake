find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(kestrova_webservice_tests PRIVATE nlohmann_json::nlohmann_json)
# The program's own test starts the built kestrova_webservice.
add_dependencies(kestrova_webservice_tests kestrova_webservice_program)
