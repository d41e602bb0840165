// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

#include <QObject>
#include <QString>

#include "panel_layout.h"

// What the program asks of the operating system beneath Qt. Each system has its own
// source (system_unix.cpp, system_windows.cpp, system_web.cpp); the build picks one. What
// both desktops answer alike is shared (system_desktop.cpp); what waits for the first
// frame has its own header (first_frame.h).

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

/// True where the event loop goes on after main returns (a browser page): the
/// application and its window must then outlive main.
[[nodiscard]] bool EventLoopOutlivesMain();

/// Called as the event loop has ended: ends the process with code unless it has ended
/// by itself within the given time. Qt 6.4's Wayland client can deadlock joining its
/// event threads as the application is destroyed, after the window is gone; a program
/// nobody sees must not linger. Nothing on Windows, where none was seen, and on a page.
void EndIfTeardownHangs(int code, std::chrono::milliseconds within);

/// True where the window is the whole screen it is shown on (a page's canvas): it is
/// shown without a title bar, filling it.
[[nodiscard]] bool WindowIsTheScreen();

/// True while the page the program runs in is hidden (a background tab, a minimised
/// browser); always false where there is no page.
[[nodiscard]] bool PageHidden();

/// Calls changed, through receiver's event queue, whenever the page is hidden or shown
/// again, for as long as receiver lives; nothing where there is no page.
void WatchPageVisibility(QObject* receiver, std::function<void()> changed);

/// The layout the page asks of the window: its own, or the panel laid out in CSS pixels
/// below or beside the picture, in so many columns for the pointer there; how many CSS
/// pixels one of the window's pixels makes, and how many of the screen's device pixels
/// (under one where the browser scales the canvas down).
struct TPageLayout {
  TPanelPlace Panel = TPanelPlace::Own;
  int Columns = 1;
  TPointer Pointer = TPointer::Fine;
  double CssPixel = 1;
  double ScreenPixels = 1;
  friend bool operator==(const TPageLayout&, const TPageLayout&) = default;
};

/// What the page asks now (it asks anew whenever its viewport changes). A desktop's
/// window always keeps its own layout.
[[nodiscard]] TPageLayout PageLayout();
