# End-to-end tests of the built program (see program_test.sh).
if(TARGET kestrum)
  foreach(mode names second-copy)
    add_test(NAME Program.${mode}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/program_test.sh ${mode} $<TARGET_FILE:kestrum> ${KESTRUM_PROGRAM_DIR})
    set_tests_properties(Program.${mode} PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()

  # The program killed at every change of the players' data folder: a
  # preloaded library counts the changes and kills at the n-th.
  add_library(kestrum_kill_shim SHARED ${CMAKE_CURRENT_LIST_DIR}/kill_at_change.c)
  target_link_libraries(kestrum_kill_shim PRIVATE dl)
  # The shim runs inside the program: no sanitizer runtime of its own.
  target_compile_options(kestrum_kill_shim PRIVATE -fno-sanitize=all)
  target_link_options(kestrum_kill_shim PRIVATE -fno-sanitize=all)
  add_executable(kestrum_kill_program_test ${CMAKE_CURRENT_LIST_DIR}/kill_program_test.cpp)
  target_link_libraries(kestrum_kill_program_test PRIVATE kestrum_test_support GTest::gtest_main)
  target_compile_definitions(kestrum_kill_program_test PRIVATE
    KESTRUM_PROGRAM="$<TARGET_FILE:kestrum>" KESTRUM_KILL_SHIM="$<TARGET_FILE:kestrum_kill_shim>")
  add_dependencies(kestrum_kill_program_test kestrum kestrum_kill_shim)
  add_test(NAME Program.kill-at-every-change COMMAND kestrum_kill_program_test)
  set_tests_properties(Program.kill-at-every-change PROPERTIES TIMEOUT 600)
endif()
