# The fuzz targets' checked-in corpora (fuzz/seeds/TARGET: the seeds and every input that once
# failed) replayed as ordinary tests, built by the project's compiler, under the sanitizers in the
# asan build: each target's entry point linked to a small driver that feeds it every file once.
set(KESTROVA_READER_SOURCES
  ${CMAKE_SOURCE_DIR}/state/JsonText.cpp
  ${CMAKE_SOURCE_DIR}/state/MapsProgress.cpp
  ${CMAKE_SOURCE_DIR}/state/RosterFile.cpp
  ${CMAKE_SOURCE_DIR}/state/PlayerRecord.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/FloatChars.cpp)
foreach(target map_progress roster_file player_record)
  add_executable(replay_${target} ${CMAKE_SOURCE_DIR}/fuzz/corpus_replay.cpp ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp
                 ${KESTROVA_READER_SOURCES})
  target_include_directories(replay_${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(replay_${target} PRIVATE nlohmann_json::nlohmann_json fmt::fmt kestrova_warnings)
  add_test(NAME fuzz_corpus.${target} COMMAND replay_${target} ${CMAKE_SOURCE_DIR}/fuzz/seeds/${target})
  set_tests_properties(fuzz_corpus.${target} PROPERTIES LABELS fuzz)
endforeach()
