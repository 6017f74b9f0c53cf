# The text and UI tests draw with a font the system carries (fonts-dejavu-core).
kestrova_embed(TARGET kestrova_engine_tests NAME test_font_sans FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
kestrova_embed(TARGET kestrova_engine_tests NAME test_font_bold FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
