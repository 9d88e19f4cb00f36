# CPack's settings for roundclock-setup.exe, the per-user setup of the Windows program. It packs the
# portable folder as it is (the same files as the zip): scripts/build-windows.sh runs
#   cpack --config packaging/windows/setup.cpack.cmake -B OUT -D CPACK_PACKAGE_VERSION=VERSION
#         -D "CPACK_INSTALLED_DIRECTORIES=FOLDER;." -D CPACK_NSIS_MUI_ICON=ICO -D CPACK_NSIS_MUI_UNIICON=ICO
# once that folder is laid (cpack sets -D values after reading this file, so the paths come so).
# The installer itself is NSIS.template.in beside this file.
set(CPACK_GENERATOR NSIS)
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_PACKAGE_NAME RoundClock)
set(CPACK_PACKAGE_VENDOR RoundClock)
set(CPACK_PACKAGE_DESCRIPTION "RoundClock, analog desktop clock")
set(CPACK_PACKAGE_FILE_NAME roundclock-setup)
# Only the folder given, nothing of a CMake project.
set(CPACK_INSTALL_CMAKE_PROJECTS "")
