# The export's file names keep the letters and digits of any script (ICU).
find_package(ICU REQUIRED COMPONENTS uc)
target_link_libraries(kestrova_client PRIVATE ICU::uc)
