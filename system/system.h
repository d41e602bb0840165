// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QFont>
#include <QObject>
#include <QString>

class QWidget;

// What the program asks of the operating system beneath Qt. Each system has its own
// source (system_unix.cpp, system_windows.cpp, system_web.cpp); the build picks one. What
// both desktops answer alike is shared (system_desktop.cpp, and first_frame.cpp for what
// waits for the first frame).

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

/// How the letters drawn on the picture are hinted. A Linux desktop's fontconfig says
/// (Debian's default: slight, vertical only) and Windows says; a page has no one to say
/// it and gets what Debian's default gives, so that its letters match.
[[nodiscard]] QFont::HintingPreference PictureTextHinting();

/// True while the page the program runs in is hidden (a background tab, a minimised
/// browser); always false where there is no page.
[[nodiscard]] bool PageHidden();

/// Calls changed, through receiver's event queue, whenever the page is hidden or shown
/// again, for as long as receiver lives; nothing where there is no page.
void WatchPageVisibility(QObject* receiver, std::function<void()> changed);

/// Calls then once the window's first frame has been handed to the window system, or
/// after latest where it is given, whichever comes first (a window started minimised
/// shows none for a while); at once on a page, and for a window not yet shown.
void AfterFirstFrame(QWidget* window, std::function<void()> then,
                     std::optional<std::chrono::milliseconds> latest = {});

/// Called once the window has been shown: marks when its first frame is drawn, for the
/// start-up benchmarks. On a page, on its timeline ("kantenroller-first-frame"); on the
/// desktop, only where KANTENROLLER_MARK_FIRST_FRAME is set, as a line on standard error
/// ("kantenroller: first frame shown") once the frame is handed to the window system.
void MarkFirstFrame(QWidget* window);

/// Called once the window has been shown: gives assistive technology the window's
/// accessible tree where Qt has no bridge to it (a page: page_accessibility.h); nothing on
/// the desktop, whose bridges Qt brings.
void ExposeAccessibility(QWidget* window);
