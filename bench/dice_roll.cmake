# A roll of the dice window against its nominal length (run by hand:
# build/bench/dice_roll_bench).
if(TARGET kestrum_app)
  add_executable(dice_roll_bench ${CMAKE_CURRENT_LIST_DIR}/dice_roll_bench.cpp)
  target_link_libraries(dice_roll_bench PRIVATE kestrum_app benchmark::benchmark)
  set_target_properties(dice_roll_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
