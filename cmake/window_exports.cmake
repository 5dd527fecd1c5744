# Run at build time (cmake -P) on the built window module: lists what the
# module takes from the executable, so that the executable exports that and
# no more, and keeps it even when it does not use it itself.
#   -DNM=nm -DMODULE=trafikon-window.so -DEXPORTS=out.list -DEXTERNS=out.ld
# EXPORTS is a dynamic list (ld --dynamic-list) of the names the module
# leaves undefined, without a library version (a versioned one is the C
# library's, or the C++ runtime's when the module links it), and of those it
# defines weakly or uniquely (inline functions and their statics, template
# members), so that the module binds to the executable's copy when it has
# one. EXTERNS is a linker script that pulls the undefined ones in.
execute_process(COMMAND ${NM} -D ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} -D ${MODULE} failed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(undefined "")
set(shared "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f ]+ ([A-Za-z]) ([^@ ]+)$")
    if(CMAKE_MATCH_1 STREQUAL "U")
      list(APPEND undefined ${CMAKE_MATCH_2})
    elseif(CMAKE_MATCH_1 MATCHES "^[WVui]$")
      list(APPEND shared ${CMAKE_MATCH_2})
    endif()
  endif()
endforeach()
set(exports "{\n")
foreach(name IN LISTS undefined shared)
  string(APPEND exports "  \"${name}\";\n")
endforeach()
string(APPEND exports "};\n")
string(REPLACE ";" "\n  " externs "${undefined}")
file(WRITE ${EXPORTS} "${exports}")
file(WRITE ${EXTERNS} "EXTERN(\n  ${externs}\n)\n")
