# The card pictures checked against the painter that made them (offscreen Qt).
if(KESTRUM_WITH_QT AND TARGET kestrum_cardpaint)
  add_executable(kestrum_cardart_tests ${CMAKE_CURRENT_LIST_DIR}/card_painter_test.cpp)
  target_link_libraries(kestrum_cardart_tests PRIVATE kestrum_cardpaint GTest::gtest)
  target_compile_definitions(kestrum_cardart_tests PRIVATE KESTRUM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(kestrum_cardart_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
