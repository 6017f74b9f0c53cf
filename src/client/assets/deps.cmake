# The program's fonts, from Debian packages (fonts-inter): a bold grotesk for
# every text and its heavy display cut for the menus. Both cover Latin-1 and
# the typographic marks the texts use (curly quotes, dashes, ellipsis, times,
# star).
find_file(KESTROVA_TEXT_FONT Inter-Bold.otf PATHS /usr/share/fonts/opentype/inter REQUIRED NO_DEFAULT_PATH)
find_file(KESTROVA_UI_FONT InterDisplay-Black.otf PATHS /usr/share/fonts/opentype/inter REQUIRED NO_DEFAULT_PATH)
kestrova_embed(TARGET kestrova_client NAME text_font FILE ${KESTROVA_TEXT_FONT})
kestrova_embed(TARGET kestrova_client NAME ui_font FILE ${KESTROVA_UI_FONT})
