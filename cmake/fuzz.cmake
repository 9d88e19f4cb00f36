# libFuzzer fuzzers (Clang only): the settings reader and its number text, the file dialog's filter,
# the outline's pieces and their exclusive-or. The program's sources are compiled once more with the
# fuzzer's coverage instrumentation and the sanitizers, so that the fuzzer sees into them; the
# ordinary libraries stay as they are.
option(ROUNDCLOCK_FUZZ "Build the libFuzzer fuzzers (needs Clang)" OFF)

if(ROUNDCLOCK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "ROUNDCLOCK_FUZZ needs Clang (configure with -DCMAKE_CXX_COMPILER=clang++); no fuzzers built")
  else()
    set(FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

    add_library(roundclock_fuzz_core STATIC ${CORE_SOURCES} ${VIRTUAL_SOURCES})
    target_include_directories(roundclock_fuzz_core PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(roundclock_fuzz_core PUBLIC ${FUZZ_SANITIZERS} -fsanitize=fuzzer-no-link)

    foreach(fuzzer settings_reader dialog_filter region)
      add_executable(${fuzzer}_fuzz ${CMAKE_SOURCE_DIR}/fuzz/${fuzzer}_fuzz.cpp)
      target_link_libraries(${fuzzer}_fuzz PRIVATE roundclock_fuzz_core)
      target_link_options(${fuzzer}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
      set_target_properties(${fuzzer}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    endforeach()
    add_custom_target(fuzzers DEPENDS settings_reader_fuzz dialog_filter_fuzz region_fuzz)
  endif()
endif()
