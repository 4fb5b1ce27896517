# cpack -G DEB: moxtane_VERSION_ARCH.deb from the install rules, binaries stripped. The
# run-time dependencies come from dpkg-shlibdeps; the copyright and changelog files
# Debian asks for and the compressed man pages are made in the staging folder by
# package-stage.cmake before the package is put together.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moxtane)
set(CPACK_PACKAGE_VENDOR "the Moxtane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bulk renamer for files and folders, with live preview and undo")
# The summary above is the synopsis line; this is the extended text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Moxtane renames many files and folders at once. Pick a folder, fill in any of
twelve panels of criteria (regular expression, fixed name, replacements, case,
removals, additions, date, folder name, numbering, extension, selection filter,
new location), see every entry's new name as you type, rename them all at once
or copy them into a new location, and undo the last run.
.
The package holds the window (moxtane) and a command-line front end
(moxtane-cli) that applies the same criteria from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Moxtane developers <moxtane@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The companion library is the package's own, in a private folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package-stage.cmake)
# CPACK_ variables reach the staging script through CPackConfig.cmake.
set(CPACK_MOXTANE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
include(CPack)
