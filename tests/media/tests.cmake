# The real sound players, without a sound card: once with no audio output at
# all (the sound server pointed at nowhere), once against a private sound
# server whose only output is a null sink.
if(KESTRUM_WITH_QT)
  set(media_dir ${CMAKE_CURRENT_LIST_DIR})
  add_library(kestrum_media_test_support STATIC ${media_dir}/media_fixtures.cpp ${media_dir}/media_main.cpp)
  target_link_libraries(kestrum_media_test_support PUBLIC kestrum_media kestrum_test_support GTest::gtest)

  file(GLOB media_tests CONFIGURE_DEPENDS ${media_dir}/*_test.cpp)
  add_executable(kestrum_media_tests ${media_tests})
  target_link_libraries(kestrum_media_tests PRIVATE kestrum_media_test_support)
  gtest_discover_tests(kestrum_media_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PULSE_SERVER=unix:/nonexistent/kestrum-no-sound-server")

  find_program(PULSEAUDIO_PROGRAM pulseaudio)
  find_program(PACTL_PROGRAM pactl)
  find_program(PAREC_PROGRAM parec)
  if(PULSEAUDIO_PROGRAM AND PACTL_PROGRAM AND PAREC_PROGRAM)
    set(sink_dir ${CMAKE_CURRENT_BINARY_DIR}/null-sink)
    file(GLOB output_tests CONFIGURE_DEPENDS ${media_dir}/output/*_test.cpp)
    # What the tests hear: the sink's monitor, recorded with parec.
    add_executable(kestrum_media_output_tests ${output_tests} ${media_dir}/output/listener.cpp)
    target_link_libraries(kestrum_media_output_tests PRIVATE kestrum_media_test_support)
    target_compile_definitions(kestrum_media_output_tests PRIVATE KESTRUM_PAREC="${PAREC_PROGRAM}")
    add_test(NAME null_sink_start COMMAND ${media_dir}/null_sink.sh start ${sink_dir})
    add_test(NAME null_sink_stop COMMAND ${media_dir}/null_sink.sh stop ${sink_dir})
    set_tests_properties(null_sink_start PROPERTIES FIXTURES_SETUP null_sink)
    set_tests_properties(null_sink_stop PROPERTIES FIXTURES_CLEANUP null_sink)
    gtest_discover_tests(kestrum_media_output_tests DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "PULSE_SERVER=unix:${sink_dir}/native"
                 FIXTURES_REQUIRED null_sink RESOURCE_LOCK null_sink)

    # Its own server, ended halfway: a binary of its own, so that no other test
    # has tied the process to another server first.
    add_executable(kestrum_media_broken_output_tests ${media_dir}/broken/broken_output_test.cpp)
    target_link_libraries(kestrum_media_broken_output_tests PRIVATE kestrum_media_test_support)
    target_compile_definitions(kestrum_media_broken_output_tests PRIVATE
      KESTRUM_NULL_SINK_SCRIPT="${media_dir}/null_sink.sh")
    gtest_discover_tests(kestrum_media_broken_output_tests DISCOVERY_TIMEOUT 60)
  else()
    message(STATUS "pulseaudio not found: the tests of the players on an audio output are left out")
  endif()
endif()
