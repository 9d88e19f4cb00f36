# The Debian package of the Linux program: `cpack -G DEB` in the build folder (scripts/build-deb.sh
# runs it) makes build/dist/roundclock_<version>_amd64.deb from the install rules of cmake/qt.cmake,
# with /usr as the prefix. The libraries it needs come from dpkg-shlibdeps; what the program loads
# at run time without linking it is named below.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME roundclock)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/dist)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Seed 5a74b18e maintainers <maintainers@users.noreply.c-seed-5a74b18e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "round analog clock floating above the other windows")
set(CPACK_PACKAGE_DESCRIPTION "A borderless window cut to the outline of a clock face, above the other
windows, with hour, minute and second hands, a chime at every quarter hour,
an alarm and a countdown set by dragging a hand round the dial, and an icon
in the notification area whose menu sets the size and the face picture.
The interface speaks Bulgarian.")
# Directories as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The captions are Cyrillic: a font that has them. Qt's Wayland plug-in, for its dialogs on a
# Wayland desktop (without it they go through XWayland). Qt's own dialogs in Bulgarian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-translations-l10n")

include(CPack)
