# Tests of the stage simulator: the bot on the shipped maps of the program
# folder, a bounded soak with fixed seeds, the fingerprint, and the command.
if(TARGET kestrum_sim)
  file(GLOB sim_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
  add_executable(kestrum_sim_tests ${sim_tests})
  target_link_libraries(kestrum_sim_tests PRIVATE kestrum_sim kestrum_test_support GTest::gtest_main)
  target_compile_definitions(kestrum_sim_tests PRIVATE KESTRUM_SIM_EXE="$<TARGET_FILE:kestrum-sim>")
  add_dependencies(kestrum_sim_tests kestrum-sim kestrum_data)
  gtest_discover_tests(kestrum_sim_tests DISCOVERY_TIMEOUT 60)
endif()
