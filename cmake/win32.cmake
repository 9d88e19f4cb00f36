# The Windows program, roundclock.exe: the portable program on the Win32 backend, linked statically
# so that the executable runs on a bare Windows without the compiler's run-time libraries.
enable_language(RC)

file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)

add_executable(roundclock WIN32 ${CMAKE_SOURCE_DIR}/app/main_win32.cpp ${WIN32_SOURCES}
               ${CMAKE_SOURCE_DIR}/packaging/windows/roundclock.rc)
target_link_libraries(roundclock PRIVATE roundclock_core gdiplus windowscodecs winmm comdlg32 ole32 shell32 gdi32 user32 advapi32)
target_compile_definitions(roundclock PRIVATE UNICODE _UNICODE NOMINMAX
  ROUNDCLOCK_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} ROUNDCLOCK_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  ROUNDCLOCK_VERSION_PATCH=${PROJECT_VERSION_PATCH})
target_include_directories(roundclock PRIVATE ${CMAKE_SOURCE_DIR}/packaging/windows)
target_link_options(roundclock PRIVATE -municode -static -static-libgcc -static-libstdc++)
set_target_properties(roundclock PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The icon, roundclock.ico, is made from the program's own artwork by the host tool icogen
# (scripts/build-windows.sh runs it); without it the executable is built with no icon.
set(ROUNDCLOCK_ICON_DIR "" CACHE PATH "Folder holding the roundclock.ico written by tools/icogen")
if(ROUNDCLOCK_ICON_DIR)
  target_include_directories(roundclock PRIVATE ${ROUNDCLOCK_ICON_DIR})
  target_compile_definitions(roundclock PRIVATE ROUNDCLOCK_HAS_ICON)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/packaging/windows/roundclock.rc PROPERTIES
    OBJECT_DEPENDS "${ROUNDCLOCK_ICON_DIR}/roundclock.ico;${CMAKE_SOURCE_DIR}/packaging/windows/roundclock.manifest")
endif()
