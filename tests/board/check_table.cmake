# Runs the check-value generator on MAPS ('|'-separated).
# With BAD unset it must succeed, and the table must hold the entries worked out
# by hand for small.map and floors.map (whose sections are one transport, x 3,
# y 1, floor 2, to (2, 1): cs1 = 5 ^ 3 ^ (7+13+1) = 19, cs2 = 3*5 + 1*(7+13) = 35);
# with BAD set it must fail and name the fault.
string(REPLACE "|" ";" maps "${MAPS}")
file(REMOVE ${OUT})
execute_process(COMMAND ${GEN} ${OUT} ${maps} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(BAD)
  string(FIND "${err}" "${BAD}" at)
  if(rc EQUAL 0 OR at EQUAL -1 OR EXISTS ${OUT})
    message(FATAL_ERROR "a damaged map must fail the step (rc ${rc}):\n${err}")
  endif()
  return()
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${rc}\n${err}")
endif()
file(READ ${OUT} table)
foreach(want "{\"small\", {158, 7004}, {4, 150}}" "{\"floors\", {30, 99}, {19, 35}}" "return {table, 2};")
  string(FIND "${table}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the table: ${want}\n${table}")
  endif()
endforeach()
