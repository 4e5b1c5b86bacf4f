# The music that ships: the committed files are what the generator writes and
# each is a loop of whole bars; with Qt's media players built, each piece is
# rendered by the game's MIDI player across its loop point.
if(TARGET kestrum_music_pieces)
  add_executable(kestrum_music_tests ${CMAKE_CURRENT_LIST_DIR}/music_files_test.cpp)
  target_link_libraries(kestrum_music_tests PRIVATE kestrum_music_pieces kestrum_test_support GTest::gtest_main)
  gtest_discover_tests(kestrum_music_tests DISCOVERY_TIMEOUT 60)
  if(TARGET kestrum_media_test_support)
    add_executable(kestrum_music_loop_tests ${CMAKE_CURRENT_LIST_DIR}/music_loop_test.cpp)
    target_link_libraries(kestrum_music_loop_tests PRIVATE kestrum_music_pieces kestrum_media_test_support)
    target_include_directories(kestrum_music_loop_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../media)
    gtest_discover_tests(kestrum_music_loop_tests DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "PULSE_SERVER=unix:/nonexistent/kestrum-no-sound-server")
  endif()
endif()
