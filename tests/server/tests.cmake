# The program's own tests start the built kestrova-server.
add_dependencies(kestrova_server_tests kestrova-server)
# The program's test talks to the pad relay it serves beside the game.
target_link_libraries(kestrova_server_tests PRIVATE kestrova_pad_relay)
