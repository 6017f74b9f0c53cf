# The core's folders stand in one order, each built only on those before it:
#   game  maps  tricks  arena  modes  campaign  bots
# game holds the match records and the step, calling the folders above it
# only through the hooks it declares; a folder that includes a later one
# would bring back a cycle between them. The campaign's own folders keep an
# order of their own the same way:
#   read  moves  stages  enemies  bosses  levels  run
# the documents as read, the boss moves, the stage a match plays and the
# store that builds stages, the enemies, the bosses, the level's rules in the
# step and its checker, and last the run through the graph that plays them.
# Run as a test:
#   cmake -DROOT=<source dir> -P tests/core/folder_order.cmake
set(order game maps tricks arena modes campaign bots)
set(campaign_order read moves stages enemies bosses levels run)
file(GLOB_RECURSE files RELATIVE ${ROOT}/src/core ${ROOT}/src/core/*.hpp ${ROOT}/src/core/*.cpp)
set(faults "")
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" from ${f})
  list(FIND order ${from} from_rank)
  if(from_rank EQUAL -1)
    string(APPEND faults "\n  src/core/${f}: the folder ${from} has no place in the order")
    continue()
  endif()
  set(from_inner -1)
  if(from STREQUAL "campaign")
    string(REGEX MATCH "^campaign/[^/]+/" inner ${f})
    string(REGEX REPLACE "^campaign/([^/]+)/$" "\\1" inner "${inner}")
    list(FIND campaign_order "${inner}" from_inner)
    if(from_inner EQUAL -1)
      string(APPEND faults "\n  src/core/${f}: a campaign file stands outside the folders of its order")
      continue()
    endif()
  endif()
  file(STRINGS ${ROOT}/src/core/${f} includes REGEX "^#include \"core/[^/\"]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"core/([^/\"]+)/.*" "\\1" to "${line}")
    list(FIND order ${to} to_rank)
    if(to_rank GREATER from_rank)
      string(APPEND faults "\n  src/core/${f}: ${line}")
    elseif(to_rank EQUAL from_rank AND from_inner GREATER -1)
      string(REGEX REPLACE "^#include \"core/campaign/([^/\"]+)/.*" "\\1" to_inner "${line}")
      list(FIND campaign_order "${to_inner}" to_inner_rank)
      if(to_inner_rank EQUAL -1 OR to_inner_rank GREATER from_inner)
        string(APPEND faults "\n  src/core/${f}: ${line}")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "core folders including a folder built on them:${faults}")
endif()
