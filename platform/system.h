// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the program asks of the operating system beneath Qt. Each system has its own
// source (system_unix.cpp, system_windows.cpp); the build picks one.

/// True when some window system can be reached.
[[nodiscard]] bool DisplayAvailable();

/// True where a Wayland compositor offers to draw the window's title bar.
[[nodiscard]] bool CompositorDrawsTitleBars();

/// Where Qt's own translation catalogues are, and the name they go by there.
struct TQtCatalogues {
  QString Name;
  QString Folder;
};
[[nodiscard]] TQtCatalogues QtCatalogues();
