# The net benchmarks talk to a loopback peer.
if(TARGET kestrova_engine_bench)
  target_link_libraries(kestrova_engine_bench PRIVATE kestrova_peer)
endif()
