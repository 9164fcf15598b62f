# The build's step for an emptied futures.mdb: an empty file gets the sample, any other file stays as
# it is, and a missing file is left to the build's own rule.
# Called as: cmake -DTOOL=<futures-db> -DSCRIPT=<RefillEmptySample.cmake> -DDIR=<scratch folder> -P ...
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

function(refill out)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DTOOL=${TOOL}" "-DOUT=${out}" -P "${SCRIPT}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the step failed for ${out}")
  endif()
endfunction()

file(TOUCH "${DIR}/empty.mdb")
refill("${DIR}/empty.mdb")
file(SIZE "${DIR}/empty.mdb" size)
if(size EQUAL 0)
  message(FATAL_ERROR "an empty file was not given the sample")
endif()

file(WRITE "${DIR}/kept.mdb" "a file of the user's")
refill("${DIR}/kept.mdb")
file(READ "${DIR}/kept.mdb" kept)
if(NOT kept STREQUAL "a file of the user's")
  message(FATAL_ERROR "a file that is not empty was changed")
endif()

refill("${DIR}/missing.mdb")
if(EXISTS "${DIR}/missing.mdb")
  message(FATAL_ERROR "a missing file was made by the step, not by the build's rule")
endif()
file(REMOVE_RECURSE "${DIR}")
