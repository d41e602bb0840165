// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>

class QWindow;

// What waits for the window's first frame: on the desktop first_frame.cpp, on a page
// system_web.cpp, where the browser shows every frame at once.

/// Calls then once the window's first frame has been handed to the window system, or
/// after latest where it is given, whichever comes first (a window started minimised
/// shows none for a while); at once on a page, and for a window not yet created (null).
void AfterFirstFrame(QWindow* window, std::function<void()> then,
                     std::optional<std::chrono::milliseconds> latest = {});

/// Called once the window has been shown: marks when its first frame is drawn, for the
/// start-up benchmarks. On a page, on its timeline ("kantenroller-first-frame"); on the
/// desktop, only where KANTENROLLER_MARK_FIRST_FRAME is set, as a line on standard error
/// ("kantenroller: first frame shown") once the frame is handed to the window system.
void MarkFirstFrame(QWindow* window);
