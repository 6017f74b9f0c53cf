# The core's folders stand in one order, each built only on those before it:
#   game  maps  tricks  arena  modes  campaign  bots
# game holds the match records and the step, calling the folders above it
# only through the hooks it declares; a folder that includes a later one
# would bring back a cycle between them. Run as a test:
#   cmake -DROOT=<source dir> -P tests/core/folder_order.cmake
set(order game maps tricks arena modes campaign bots)
file(GLOB_RECURSE files RELATIVE ${ROOT}/src/core ${ROOT}/src/core/*.hpp ${ROOT}/src/core/*.cpp)
set(faults "")
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" from ${f})
  list(FIND order ${from} from_rank)
  if(from_rank EQUAL -1)
    string(APPEND faults "\n  src/core/${f}: the folder ${from} has no place in the order")
    continue()
  endif()
  file(STRINGS ${ROOT}/src/core/${f} includes REGEX "^#include \"core/[^/\"]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"core/([^/\"]+)/.*" "\\1" to "${line}")
    list(FIND order ${to} to_rank)
    if(to_rank GREATER from_rank)
      string(APPEND faults "\n  src/core/${f}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "core folders including a folder built on them:${faults}")
endif()
