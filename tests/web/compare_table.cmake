# Fails when the page's font tables are not what make_font_metrics makes from
# the fonts installed now, naming the command that makes them again.
#   cmake -DTOOL=... -DTABLE=... -DMADE=... -P compare_table.cmake
execute_process(COMMAND ${TOOL} OUTPUT_FILE ${MADE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make_font_metrics failed (${failed})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MADE} ${TABLE} RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "${TABLE} is not what the window's fonts give now; make it again with\n  ${TOOL} > ${TABLE}")
endif()
