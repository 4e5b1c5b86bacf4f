# Tests of the map tool: they run the real kestrum-map on the fixture maps.
if(TARGET kestrum-map)
  file(GLOB maptool_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
  add_executable(kestrum_map_tool_tests ${maptool_tests})
  target_link_libraries(kestrum_map_tool_tests PRIVATE kestrum_map_tool kestrum_test_support GTest::gtest_main)
  target_compile_definitions(kestrum_map_tool_tests PRIVATE
    KESTRUM_MAP_EXE="$<TARGET_FILE:kestrum-map>"
    KESTRUM_MAP_FIXTURES="${PROJECT_SOURCE_DIR}/tests/board/maps"
    KESTRUM_SHIPPED_MAPS="${PROJECT_SOURCE_DIR}/data/map")
  if(KESTRUM_WITH_QT)
    target_compile_definitions(kestrum_map_tool_tests PRIVATE KESTRUM_MAP_RENDER)
  endif()
  add_dependencies(kestrum_map_tool_tests kestrum-map)
  gtest_discover_tests(kestrum_map_tool_tests DISCOVERY_TIMEOUT 60)
endif()
