# The libFuzzer target of the map loader. It needs clang and a build of its
# own, instrumented throughout:
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
#         -DKESTRUM_WITH_QT=OFF -DKESTRUM_FUZZ=ON
#   cmake --build build-fuzz --target kestrum_map_fuzzer
#   build-fuzz/tests/kestrum_map_fuzzer -max_total_time=600 build-fuzz/fuzz-corpus tests/fuzz/corpus
# In that build `ctest -R map_fuzzer` runs it for 20 seconds. The player files'
# target works the same way (its corpus: tests/fuzz/player_corpus, the first
# byte of an input chooses the file):
#   cmake --build build-fuzz --target kestrum_player_files_fuzzer
#   build-fuzz/tests/kestrum_player_files_fuzzer -max_total_time=600 build-fuzz/player-corpus tests/fuzz/player_corpus
# `ctest -R _fuzzer` also checks that a run of either leaves nothing behind in
# the temporary folder. The ordinary
# build runs the randomised test over damaged maps instead (map_fuzz_test.cpp).
option(KESTRUM_FUZZ "Build the libFuzzer target of the map loader (clang)" OFF)
if(KESTRUM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KESTRUM_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  target_compile_options(kestrum_rules PRIVATE ${fuzz_flags})
  target_link_options(kestrum_rules INTERFACE -fsanitize=address,undefined)
  target_compile_options(kestrum_map_tool PRIVATE ${fuzz_flags})
  add_executable(kestrum_map_fuzzer ${CMAKE_CURRENT_LIST_DIR}/map_fuzzer.cpp)
  target_link_libraries(kestrum_map_fuzzer PRIVATE kestrum_map_tool)
  target_compile_options(kestrum_map_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined
                         -fno-sanitize-recover=undefined)
  target_link_options(kestrum_map_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  set(fuzz_corpus ${CMAKE_BINARY_DIR}/fuzz-corpus)
  file(MAKE_DIRECTORY ${fuzz_corpus})
  add_test(NAME map_fuzzer COMMAND kestrum_map_fuzzer -max_total_time=20 -timeout=5
           ${fuzz_corpus} ${CMAKE_CURRENT_LIST_DIR}/corpus)

  add_executable(kestrum_player_files_fuzzer ${CMAKE_CURRENT_LIST_DIR}/player_files_fuzzer.cpp)
  target_include_directories(kestrum_player_files_fuzzer PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(kestrum_player_files_fuzzer PRIVATE kestrum_rules)
  target_compile_options(kestrum_player_files_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(kestrum_player_files_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  set(player_corpus ${CMAKE_BINARY_DIR}/player-corpus)
  file(MAKE_DIRECTORY ${player_corpus})
  add_test(NAME player_files_fuzzer COMMAND kestrum_player_files_fuzzer -max_total_time=20 -timeout=5
           ${player_corpus} ${CMAKE_CURRENT_LIST_DIR}/player_corpus)
  add_test(NAME player_files_fuzzer_leaves_nothing
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/leaves_nothing.sh $<TARGET_FILE:kestrum_player_files_fuzzer>
                   ${CMAKE_CURRENT_LIST_DIR}/player_corpus)
  add_test(NAME map_fuzzer_leaves_nothing
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/leaves_nothing.sh $<TARGET_FILE:kestrum_map_fuzzer>
                   ${CMAKE_CURRENT_LIST_DIR}/corpus)
endif()
