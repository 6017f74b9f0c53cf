# The UI benchmarks lay out text in fonts the system carries (fonts-dejavu-core,
# and the program's own, fonts-inter).
if(TARGET kestrova_engine_bench)
  kestrova_embed(TARGET kestrova_engine_bench NAME bench_font_sans FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  kestrova_embed(TARGET kestrova_engine_bench NAME bench_font_display FILE /usr/share/fonts/opentype/inter/InterDisplay-Black.otf)
endif()
