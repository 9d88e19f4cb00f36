# The soak run: the program on the virtual backend for days of virtual time, driven like a user;
# `soak_one_day` runs one day as a test (also under the sanitizers in a sanitizer build). POSIX
# only: it makes its folder with mkdtemp and reads /proc.
if(NOT WIN32)
  file(GLOB SOAK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soak/*.cpp)
  add_executable(soak ${SOAK_SOURCES})
  target_link_libraries(soak PRIVATE roundclock_virtual)
  set_target_properties(soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

  if(ROUNDCLOCK_TESTS)
    add_test(NAME soak_one_day COMMAND soak 1)
    set_tests_properties(soak_one_day PROPERTIES TIMEOUT 600)
  endif()
endif()
