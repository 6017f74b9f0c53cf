# Text: FreeType rasterises the glyphs of the fonts the program carries.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(kestrova_engine PRIVATE PkgConfig::KESTROVA_FREETYPE)
