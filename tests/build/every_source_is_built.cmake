# Fails naming each .cpp file of the source tree that no target builds: the
# source lists are written by hand, and a file missing from them would
# otherwise be silently left out (a test that never runs).
#   cmake -DSOURCE_DIR=... -DBUILT_LIST=... -P every_source_is_built.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${BUILT_LIST} built)
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp)
# Build folders inside the tree hold CMake's own probes.
file(GLOB_RECURSE caches LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*/CMakeCache.txt)
set(skipped "^tests/compile_fail/")  # compiled by their tests, to fail
foreach(cache IN LISTS caches)
  cmake_path(GET cache PARENT_PATH build_dir)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" build_dir "${build_dir}")
  string(APPEND skipped "|^${build_dir}/")
endforeach()
set(missing "")
foreach(file IN LISTS found)
  if(NOT file MATCHES "${skipped}" AND NOT file IN_LIST built)
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Built by no target (add them to their folder's CMakeLists.txt):\n  ${text}")
endif()
list(LENGTH built count)
message(STATUS "${count} sources, each built")
