# The manual pages and each program's --help name the same commands and
# options.
if(TARGET kestrum)
  add_test(NAME Packaging.ManualPagesMatchHelp
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/manual_pages_test.sh ${PROJECT_SOURCE_DIR}/packaging/man
            $<TARGET_FILE:kestrum> $<TARGET_FILE:kestrum-map> $<TARGET_FILE:kestrum-sim>)
  set_tests_properties(Packaging.ManualPagesMatchHelp PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
