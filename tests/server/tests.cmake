# The program's own tests start the built kestrova-server.
add_dependencies(kestrova_server_tests kestrova-server)
