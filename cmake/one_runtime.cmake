# Links a program and the module it loads so that the process holds one C++
# runtime and one unwinder: the program's, which the module takes from it,
# with everything else the module leaves undefined.
#   trafikon_link_one_runtime(PROGRAM [MODULE])
# With TRAFIKON_STATIC_RUNTIME the program has libstdc++ linked in and
# exports what the module leaves undefined (cmake/window_exports.cmake); the
# module links no libstdc++. Where lld links the program
# (TRAFIKON_STARTUP_ORDER) the unwinder is linked in too and no libgcc_s is
# loaded: the linked-in unwinder's names are hidden, so the module's only
# call of its own, the compiler's _Unwind_Resume, is renamed there (--wrap)
# and answered by an alias the program exports, which only lld can export.
# Otherwise libgcc_s is the unwinder of both.
function(trafikon_link_one_runtime program)
  set(module ${ARGN})
  if(TRAFIKON_STARTUP_ORDER)
    target_link_options(${program} PRIVATE -fuse-ld=lld)
  endif()
  if(TRAFIKON_STATIC_RUNTIME)
    target_link_options(${program} PRIVATE -static-libstdc++)
    if(TRAFIKON_STARTUP_ORDER)
      target_link_options(${program} PRIVATE -static-libgcc)
    endif()
  endif()
  if(NOT module)
    return()
  endif()
  if(TRAFIKON_STATIC_RUNTIME)
    target_link_options(${module} PRIVATE -nodefaultlibs)
    if(TRAFIKON_STARTUP_ORDER)
      target_link_options(${program} PRIVATE LINKER:--defsym=__wrap__Unwind_Resume=_Unwind_Resume)
      target_link_options(${module} PRIVATE LINKER:--wrap=_Unwind_Resume)
      target_link_libraries(${module} PRIVATE c gcc)
    else()
      target_link_libraries(${module} PRIVATE c gcc_s gcc)
    endif()
  endif()
  # The program exports what the module takes from it, and only that,
  # listed from the built module.
  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${module}_exports.list)
  set(externs ${CMAKE_CURRENT_BINARY_DIR}/${module}_externs.ld)
  add_custom_command(OUTPUT ${exports} ${externs}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DMODULE=$<TARGET_FILE:${module}> -DEXPORTS=${exports}
      -DEXTERNS=${externs} -P ${PROJECT_SOURCE_DIR}/cmake/window_exports.cmake
    DEPENDS ${module} ${PROJECT_SOURCE_DIR}/cmake/window_exports.cmake
    COMMENT "Listing what ${module} takes from ${program}")
  add_custom_target(${module}_exports DEPENDS ${exports} ${externs})
  add_dependencies(${program} ${module}_exports)
  target_link_options(${program} PRIVATE LINKER:--dynamic-list=${exports} ${externs})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${exports} ${externs})
endfunction()
