# The UI benchmarks lay out text in a font the system carries (fonts-dejavu-core).
if(TARGET kestrova_engine_bench)
  kestrova_embed(TARGET kestrova_engine_bench NAME bench_font_sans FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
endif()
