# The page header's title is upper-cased with ICU's full case mapping.
find_package(ICU REQUIRED COMPONENTS uc)
target_link_libraries(kestrova_client PRIVATE ICU::uc)
