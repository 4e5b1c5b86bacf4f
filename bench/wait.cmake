# The Qt host's Wait while labels repaint (run by hand: build/bench/wait_bench).
if(TARGET kestrum_forms)
  add_executable(wait_bench ${CMAKE_CURRENT_LIST_DIR}/wait_bench.cpp)
  target_link_libraries(wait_bench PRIVATE kestrum_app benchmark::benchmark)
  set_target_properties(wait_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
