# End-to-end tests of the built program (see program_test.sh).
if(TARGET kestrum)
  foreach(mode names second-copy)
    add_test(NAME Program.${mode}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/program_test.sh ${mode} $<TARGET_FILE:kestrum> ${KESTRUM_PROGRAM_DIR})
    set_tests_properties(Program.${mode} PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endif()
