# SPDX-License-Identifier: GPL-3.0-or-later
# The one place that decides what each operating system gets. Everything below the top
# folder asks these variables instead of the system's name.
if(EMSCRIPTEN)
  # platform/system_web.cpp: the browser is the window system; its event loop outlives
  # main. The program is a static page (index.html, .js, .wasm, manifest, service
  # worker) that scripts/web.sh gathers into build/web and a zip.
  set(KANTENROLLER_SYSTEM web)
  set(KANTENROLLER_WINDOWS_EXE OFF)
  set(KANTENROLLER_WEB_PAGE ON)
  set(KANTENROLLER_DESKTOP_ENTRY OFF)
  set(KANTENROLLER_LINUX_TESTS OFF)
  # Only the core's tests, which need no Qt: they run under node, reading the fuzz
  # corpus from the host's files.
  set(KANTENROLLER_CORE_TESTS_ONLY ON)
  set(KANTENROLLER_CORE_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
  set(KANTENROLLER_PACKAGES)
  set(KANTENROLLER_BINDIR .)
  set(KANTENROLLER_GTEST_SOURCE /usr/src/googletest)
  # Qt's German catalogue for the base module carried inside: the page is German, and
  # every language (1.4 MB compressed) would be a third of what a visitor loads.
  set(KANTENROLLER_QT_CATALOGUES /usr/share/qt6/translations)
  set(KANTENROLLER_QT_CATALOGUE_LANGUAGES de)
  # Small code, but not -Oz: with it emscripten links its smallest C library, whose
  # memcpy and memset go a byte at a time. The page's tests hold its frames to Linux's.
  add_link_options(-Os)
  # emcc turns inlining off at -Os and -Oz (-fno-inline-functions), even of a one-line
  # accessor; our code is a small part of the module and its inner loops call those.
  add_compile_options(-finline-functions)
elseif(WIN32)
  # platform/system_windows.cpp: no Wayland, Qt's catalogues carried inside the program.
  set(KANTENROLLER_SYSTEM windows)
  # The program is one static .exe with its icon, version and Qt's catalogues inside;
  # it ships as an installer and as a zip.
  set(KANTENROLLER_WINDOWS_EXE ON)
  set(KANTENROLLER_WEB_PAGE OFF)
  set(KANTENROLLER_CORE_TESTS_ONLY OFF)
  set(KANTENROLLER_DESKTOP_ENTRY OFF)
  set(KANTENROLLER_LINUX_TESTS OFF)
  set(KANTENROLLER_PACKAGES NSIS ZIP)
  # Installed as one folder: the program, its licence and a short read-me side by side.
  set(KANTENROLLER_BINDIR .)
  # Every program, tests too, linked with the C and C++ run times and winpthreads.
  add_link_options(-static)
  # No GoogleTest for Windows in Debian: built from its source package's copy.
  set(KANTENROLLER_GTEST_SOURCE /usr/src/googletest)
  # The tests run under Wine: they are listed when ctest runs, not when they are built,
  # and Qt's static build links their offscreen platform only when asked.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  set(KANTENROLLER_TEST_PLUGINS Qt6::QOffscreenIntegrationPlugin)
  # Qt's catalogues for the base module, from Debian's qt6-translations-l10n.
  set(KANTENROLLER_QT_CATALOGUES /usr/share/qt6/translations)
  set(KANTENROLLER_QT_CATALOGUE_LANGUAGES *)
else()
  # platform/system_unix.cpp: X11 or Wayland, Qt's catalogues from the system.
  set(KANTENROLLER_SYSTEM unix)
  set(KANTENROLLER_WINDOWS_EXE OFF)
  set(KANTENROLLER_WEB_PAGE OFF)
  set(KANTENROLLER_CORE_TESTS_ONLY OFF)
  # The desktop entry, metainfo and icons a Linux desktop lists the program by.
  set(KANTENROLLER_DESKTOP_ENTRY ON)
  # The tests that need a Linux desktop: the real program on X servers, Wayland and
  # openbox, the libraries it links, the Debian package.
  set(KANTENROLLER_LINUX_TESTS ON)
  set(KANTENROLLER_PACKAGES DEB)
  set(KANTENROLLER_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()

# Where Qt's catalogues are carried inside, of their 1,700 messages each (SQL drivers,
# sockets, printing, file dialogs...) only those of what the program can show: a field's
# menu with its control characters and shortcuts, the layout's direction, and the
# message box of an error with its buttons and its selectable text's menu. The page's
# German one is 48 kB smaller compressed.
set(KANTENROLLER_QT_CATALOGUE_CONTEXTS QLineEdit QUnicodeControlCharacterMenu QShortcut
  QGuiApplication QApplication QWidget QPlatformTheme QMessageBox QDialogButtonBox QDialog
  QWidgetTextControl)
