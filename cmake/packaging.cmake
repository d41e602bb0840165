# SPDX-License-Identifier: GPL-3.0-or-later
# What `cpack` makes in the build folder: a Debian package on Linux; on Windows an
# installer for the current user and a zip of the portable program.
set(CPACK_GENERATOR ${KANTENROLLER_PACKAGES})
set(CPACK_PACKAGE_NAME kantenroller)
set(CPACK_PACKAGE_VENDOR "Kantenroller")
set(CPACK_PACKAGE_CONTACT "Kantenroller developers <kantenroller@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rolling polygon that draws the curve of one of its points")
set(CPACK_PACKAGE_DESCRIPTION "A regular polygon rolls without slipping along a ground line, and\nKantenroller draws the curve traced by a point fixed to it: inside, on or\noutside the polygon. Qt 6 desktop program with German texts.\nFree software under the GNU General Public License, version 3 or later.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation2, qt6-translations-l10n")
# Qt's Wayland plugin, for running natively on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)

if(KANTENROLLER_WINDOWS_EXE)
  set(CPACK_PACKAGE_NAME Kantenroller)
  set(CPACK_PACKAGE_FILE_NAME Kantenroller-${PROJECT_VERSION}-win64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Kantenroller)
  # Our own installer script: it installs for the current user, under
  # %LOCALAPPDATA%\Programs, and asks for no administrator rights.
  list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/icons/kantenroller.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/icons/kantenroller.ico)
  set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
endif()
include(CPack)
