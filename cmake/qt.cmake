# The Linux desktop program on Qt 6 Widgets, and its ready-to-run folder.
#
#   ${CMAKE_BINARY_DIR}/dist/linux/   roundclock, Signal.wav, Alarm.wav, Skin/*.png|jpg
#
# The program keeps its files beside itself (the sounds, the Skin folder and the settings file
# ZapisNastroika.txt), so it is installed as that same folder:
#
#   <prefix>/lib/roundclock/                        the folder above
#   <prefix>/bin/roundclock                         a link to lib/roundclock/roundclock
#   <prefix>/share/applications/roundclock.desktop
#   <prefix>/share/icons/hicolor/48x48/apps/roundclock.png
#
# The settings file is written into lib/roundclock/, so the size and skin are kept only where the
# user may write there: a per-user install (--prefix ~/.local) or the dist folder itself.
find_package(Qt6 COMPONENTS Widgets Multimedia Network)
if(NOT Qt6_FOUND)
  message(STATUS "Qt 6 Widgets, Multimedia and Network not found: the desktop program is not built")
  return()
endif()

set(ROUNDCLOCK_DIST ${CMAKE_BINARY_DIR}/dist/linux)

file(GLOB QT_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/qt/*.cpp)
add_library(roundclock_qt STATIC ${QT_BACKEND_SOURCES})
# xcb: the window manager's state of the windows on X11 (see platform/qt/x11_window_state.h).
find_library(XCB_LIBRARY xcb REQUIRED)
target_link_libraries(roundclock_qt PUBLIC roundclock_core Qt6::Widgets Qt6::Multimedia Qt6::Network PRIVATE ${XCB_LIBRARY})

if(ROUNDCLOCK_TESTS)
  file(GLOB QT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/qt/*_test.cpp)
  add_executable(roundclock_qt_tests ${QT_TEST_SOURCES})
  target_link_libraries(roundclock_qt_tests PRIVATE roundclock_qt GTest::gtest GTest::gtest_main)
  gtest_discover_tests(roundclock_qt_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()

add_executable(roundclock ${CMAKE_SOURCE_DIR}/app/main_qt.cpp)
target_link_libraries(roundclock PRIVATE roundclock_qt)
set_target_properties(roundclock PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ROUNDCLOCK_DIST})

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
add_custom_command(OUTPUT ${ROUNDCLOCK_SOUNDS}
  COMMAND wavgen ${ROUNDCLOCK_DIST}
  DEPENDS wavgen
  COMMENT "Synthesising Signal.wav and Alarm.wav")
add_custom_command(OUTPUT ${ROUNDCLOCK_SKINS} ${ROUNDCLOCK_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ROUNDCLOCK_DIST}/Skin ${CMAKE_BINARY_DIR}/packaging
  COMMAND skingen ${ROUNDCLOCK_DIST}/Skin --icon ${ROUNDCLOCK_ICON}
  DEPENDS skingen
  COMMENT "Drawing the skins")
add_custom_target(roundclock_files DEPENDS ${ROUNDCLOCK_SOUNDS} ${ROUNDCLOCK_SKINS} ${ROUNDCLOCK_ICON})
add_dependencies(roundclock roundclock_files)

install(TARGETS roundclock RUNTIME DESTINATION lib/roundclock)
install(FILES ${ROUNDCLOCK_SOUNDS} DESTINATION lib/roundclock)
install(FILES ${ROUNDCLOCK_SKINS} DESTINATION lib/roundclock/Skin)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/roundclock.desktop DESTINATION share/applications)
install(FILES ${ROUNDCLOCK_ICON} DESTINATION share/icons/hicolor/48x48/apps)
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../lib/roundclock/roundclock \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/roundclock\" SYMBOLIC)")
