# Run at every build: a futures.mdb emptied after the build made it (a copy cut short, a full disk) is
# newer than the tool, so the build's own rule takes it for up to date. An empty file holds nothing to
# keep, so the sample is made again in its place; any other file is left to that rule.
# Called as: cmake -DTOOL=<futures-db> -DOUT=<futures.mdb> -P RefillEmptySample.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT EXISTS "${OUT}" OR IS_DIRECTORY "${OUT}")
  return()
endif()
file(SIZE "${OUT}" size)
if(NOT size EQUAL 0)
  return()
endif()
message(STATUS "futures.mdb is empty: making the sample price database again")
execute_process(COMMAND "${TOOL}" sample --keep-imported "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "futures-db could not make the sample in place of the empty ${OUT}")
endif()
