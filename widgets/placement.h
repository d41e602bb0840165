// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// Where a window's frame (title bar and borders included) of frameSize goes on a screen
/// whose free area is available: centred where it fits; where it does not, at the area's
/// top-left, so that the title bar can be reached to move and close the window.
[[nodiscard]] QPoint FrameTopLeft(const QRect& available, const QSize& frameSize);

/// Shows window placed so on the free area of its screen. The window manager's frame is
/// known only once it has framed the window: the placement is corrected then, once.
/// Where the window is the screen (a page's canvas), it fills it, without a title bar.
void ShowPlaced(QWidget* window);
