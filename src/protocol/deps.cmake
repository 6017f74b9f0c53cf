# Unicode rules (UTF-8 checks, White_Space, case mapping) come from ICU.
find_package(ICU REQUIRED COMPONENTS uc)
target_link_libraries(kestrova_protocol PRIVATE ICU::uc)
