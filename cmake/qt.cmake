# The Linux desktop program on Qt 6 Widgets, and its ready-to-run folder.
#
#   ${CMAKE_BINARY_DIR}/dist/linux/   roundclock, modules/roundclock-sound.so, Signal.wav, Alarm.wav, Skin/*.png|jpg
#
# The program keeps its files beside itself (the sounds and the Skin folder), so it is installed as
# that same folder, with the desktop's files around it:
#
#   <prefix>/lib/roundclock/                        the folder above
#   <prefix>/bin/roundclock                         a link to lib/roundclock/roundclock
#   <prefix>/share/applications/roundclock.desktop
#   <prefix>/share/icons/hicolor/NxN/apps/roundclock.png    16 to 256 pixels
#   <prefix>/share/metainfo/example.roundclock.RoundClock.metainfo.xml
#   <prefix>/share/man/man1/roundclock.1.gz
#   <prefix>/share/doc/roundclock/{changelog.gz,copyright}
#
# The settings file goes beside the program where that folder can be written (the dist folder, a
# per-user install), and into the user's folder where it cannot (a system-wide install).
# cmake/deb.cmake makes the Debian package of this install.
find_package(Qt6 COMPONENTS Widgets Multimedia DBus)
if(NOT Qt6_FOUND)
  message(STATUS "Qt 6 Widgets, Multimedia and D-Bus not found: the desktop program is not built")
  return()
endif()

set(ROUNDCLOCK_DIST ${CMAKE_BINARY_DIR}/dist/linux)

# Qt's part, and each display protocol's own room beside it: X11 (platform/x11/: the window
# manager's state of the windows, the companions' stacking, the windows' own pixels and outline)
# and Wayland (platform/wayland/: the clock's windows as layer-shell overlays, on libwayland-client).
file(GLOB QT_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/qt/*.cpp ${CMAKE_SOURCE_DIR}/platform/x11/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/wayland/*.cpp)

# The Wayland protocols' client code, made by wayland-scanner: the layer shell from this program's
# own definition of it, the outputs' logical places and the pointer's relative motion from the
# system's protocol collection.
enable_language(C)  # the scanner writes C
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client wayland-cursor)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
if(NOT WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols not found (Debian: wayland-protocols)")
endif()
set(WAYLAND_GENERATED ${CMAKE_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${WAYLAND_GENERATED})
set(WAYLAND_PROTOCOL_SOURCES)
foreach(xml ${CMAKE_SOURCE_DIR}/platform/wayland/protocols/wlr-layer-shell-unstable-v1.xml
            ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml
            ${WAYLAND_PROTOCOLS_DIR}/unstable/relative-pointer/relative-pointer-unstable-v1.xml)
  get_filename_component(name ${xml} NAME_WE)
  add_custom_command(OUTPUT ${WAYLAND_GENERATED}/${name}-client-protocol.h ${WAYLAND_GENERATED}/${name}-protocol.c
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${WAYLAND_GENERATED}/${name}-client-protocol.h
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${WAYLAND_GENERATED}/${name}-protocol.c
    DEPENDS ${xml})
  list(APPEND WAYLAND_PROTOCOL_SOURCES ${WAYLAND_GENERATED}/${name}-client-protocol.h ${WAYLAND_GENERATED}/${name}-protocol.c)
endforeach()

add_library(roundclock_qt STATIC ${QT_BACKEND_SOURCES} ${WAYLAND_PROTOCOL_SOURCES})
target_include_directories(roundclock_qt PRIVATE ${WAYLAND_GENERATED})
find_library(XCB_LIBRARY xcb REQUIRED)
find_library(XCB_SHAPE_LIBRARY xcb-shape REQUIRED)
target_link_libraries(roundclock_qt PUBLIC roundclock_core Qt6::Widgets
                      PRIVATE Qt6::DBus ${XCB_LIBRARY} ${XCB_SHAPE_LIBRARY} PkgConfig::WAYLAND)

if(ROUNDCLOCK_TESTS)
  file(GLOB QT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/qt/*_test.cpp
       ${CMAKE_SOURCE_DIR}/tests/wayland/*_test.cpp)
  add_executable(roundclock_qt_tests ${QT_TEST_SOURCES})
  target_link_libraries(roundclock_qt_tests PRIVATE roundclock_qt GTest::gtest GTest::gtest_main)
  gtest_discover_tests(roundclock_qt_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()

add_executable(roundclock ${CMAKE_SOURCE_DIR}/app/main_qt.cpp)
target_link_libraries(roundclock PRIVATE roundclock_qt)
set_target_properties(roundclock PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ROUNDCLOCK_DIST})

# The sound stack in a module of its own, which the program loads at the first sound
# (platform/qt/sound_player.h). It lives in a folder below the program's: a shared object right in
# a folder of /usr/lib would make the package run ldconfig, which a private module does not need.
add_library(roundclock_sound MODULE ${CMAKE_SOURCE_DIR}/platform/qt/sound/sound_module.cpp)
target_include_directories(roundclock_sound PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(roundclock_sound PRIVATE Qt6::Multimedia)
set_target_properties(roundclock_sound PROPERTIES PREFIX "" OUTPUT_NAME roundclock-sound
                      LIBRARY_OUTPUT_DIRECTORY ${ROUNDCLOCK_DIST}/modules CXX_VISIBILITY_PRESET hidden)
add_dependencies(roundclock roundclock_sound)

# The sounds and the skins are drawn by the build's own tools, so the folder is complete after
# `ninja roundclock` and every build makes the same files.
add_executable(wavgen ${CMAKE_SOURCE_DIR}/tools/wavgen/main.cpp)
set_target_properties(wavgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_executable(skingen ${CMAKE_SOURCE_DIR}/tools/skingen/main.cpp)
target_link_libraries(skingen PRIVATE roundclock_core)
set_target_properties(skingen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(ROUNDCLOCK_SOUNDS ${ROUNDCLOCK_DIST}/Signal.wav ${ROUNDCLOCK_DIST}/Alarm.wav)
set(ROUNDCLOCK_SKINS ${ROUNDCLOCK_DIST}/Skin/night.png ${ROUNDCLOCK_DIST}/Skin/minimal.png
                     ${ROUNDCLOCK_DIST}/Skin/wood.jpg)
set(ROUNDCLOCK_ICON ${CMAKE_BINARY_DIR}/packaging/roundclock.png)
set(ROUNDCLOCK_HICOLOR ${CMAKE_BINARY_DIR}/packaging/hicolor)
add_custom_command(OUTPUT ${ROUNDCLOCK_SOUNDS}
  COMMAND wavgen ${ROUNDCLOCK_DIST}
  DEPENDS wavgen
  COMMENT "Synthesising Signal.wav and Alarm.wav")
add_custom_command(OUTPUT ${ROUNDCLOCK_SKINS} ${ROUNDCLOCK_ICON} ${ROUNDCLOCK_HICOLOR}/256x256/apps/roundclock.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ROUNDCLOCK_DIST}/Skin ${CMAKE_BINARY_DIR}/packaging
  COMMAND skingen ${ROUNDCLOCK_DIST}/Skin --icon ${ROUNDCLOCK_ICON} --hicolor ${ROUNDCLOCK_HICOLOR}
  DEPENDS skingen
  COMMENT "Drawing the skins and the icons")
# The manual page and the change log are installed compressed, as the desktop's tools expect them
# (-n: no name or time in the header, so every build makes the same bytes).
set(ROUNDCLOCK_MAN ${CMAKE_BINARY_DIR}/packaging/roundclock.1.gz)
set(ROUNDCLOCK_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
find_program(GZIP_PROGRAM gzip REQUIRED)
function(roundclock_gzip source compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${compressed}
    DEPENDS ${source})
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
roundclock_gzip(${CMAKE_SOURCE_DIR}/packaging/linux/roundclock.1 ${ROUNDCLOCK_MAN})
roundclock_gzip(${CMAKE_SOURCE_DIR}/packaging/linux/changelog ${ROUNDCLOCK_CHANGELOG})
add_custom_target(roundclock_files DEPENDS ${ROUNDCLOCK_SOUNDS} ${ROUNDCLOCK_SKINS} ${ROUNDCLOCK_ICON}
                  ${ROUNDCLOCK_HICOLOR}/256x256/apps/roundclock.png ${ROUNDCLOCK_MAN} ${ROUNDCLOCK_CHANGELOG})
add_dependencies(roundclock roundclock_files)

install(TARGETS roundclock RUNTIME DESTINATION lib/roundclock)
install(TARGETS roundclock_sound LIBRARY DESTINATION lib/roundclock/modules)
install(FILES ${ROUNDCLOCK_SOUNDS} DESTINATION lib/roundclock)
install(FILES ${ROUNDCLOCK_SKINS} DESTINATION lib/roundclock/Skin)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/roundclock.desktop DESTINATION share/applications)
install(DIRECTORY ${ROUNDCLOCK_HICOLOR} DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/roundclock.metainfo.xml DESTINATION share/metainfo
        RENAME example.roundclock.RoundClock.metainfo.xml)
install(FILES ${ROUNDCLOCK_MAN} DESTINATION share/man/man1)
install(FILES ${ROUNDCLOCK_CHANGELOG} ${CMAKE_SOURCE_DIR}/packaging/linux/copyright DESTINATION share/doc/roundclock)
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../lib/roundclock/roundclock \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/roundclock\" SYMBOLIC)")

include(${CMAKE_SOURCE_DIR}/cmake/deb.cmake)
