# Turns a second of the stage simulator on one core, run by hand:
#   build/bench/sim_bench
if(TARGET kestrum_sim)
  add_executable(sim_bench ${CMAKE_CURRENT_LIST_DIR}/sim_bench.cpp)
  target_link_libraries(sim_bench PRIVATE kestrum_sim benchmark::benchmark)
  target_compile_definitions(sim_bench PRIVATE KESTRUM_PROGRAM_DIR="${KESTRUM_PROGRAM_DIR}")
  add_dependencies(sim_bench kestrum-sim)
  set_target_properties(sim_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
