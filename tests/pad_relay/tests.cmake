# The programs' own tests start the built relay and phone.
add_dependencies(kestrova_pad_relay_tests kestrova-pad-relay kestrova-phone)
