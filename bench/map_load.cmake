# Loading a full map (384 squares, every section kind), run by hand:
#   build/bench/map_load_bench
if(TARGET kestrum_map_tool)
  add_executable(map_load_bench ${CMAKE_CURRENT_LIST_DIR}/map_load_bench.cpp)
  target_link_libraries(map_load_bench PRIVATE kestrum_map_tool benchmark::benchmark)
  set_target_properties(map_load_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
