# The build step that computes the shipped maps' check values, run on the
# fixture maps: the table holds the values worked out by hand for small.map,
# and a map the game would refuse fails the step.
if(TARGET kestrum_map_checks_gen)
  set(maps ${CMAKE_CURRENT_LIST_DIR}/maps)
  add_test(NAME shipped_map_checks_table
    COMMAND ${CMAKE_COMMAND} -DGEN=$<TARGET_FILE:kestrum_map_checks_gen>
            -DOUT=${CMAKE_CURRENT_BINARY_DIR}/board_checks_table.cpp
            -DMAPS=${maps}/small.map|${maps}/floors.map
            -P ${CMAKE_CURRENT_LIST_DIR}/check_table.cmake)
  add_test(NAME shipped_map_checks_refuse_damaged
    COMMAND ${CMAKE_COMMAND} -DGEN=$<TARGET_FILE:kestrum_map_checks_gen>
            -DOUT=${CMAKE_CURRENT_BINARY_DIR}/board_checks_bad.cpp
            -DMAPS=${maps}/small.map|${maps}/short_line.map -DBAD=short_line.map
            -P ${CMAKE_CURRENT_LIST_DIR}/check_table.cmake)
endif()
