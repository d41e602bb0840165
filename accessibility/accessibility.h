// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

/// Tells Qt's accessibility what the program's own widgets are, where Qt's defaults say
/// less: a text field with spin arrows is a spin box (TAccessibleField), a drawing
/// area an image, a plain frame a panel, a top-level window a frame. Call once the
/// application exists.
void InstallAccessibleInterfaces();

/// Mends what the platform's bridge tells screen readers where it needs it (Linux: Qt
/// 6.4's AT-SPI bridge); InstallAccessibleInterfaces calls it. Nothing elsewhere.
void MendAccessibilityBridge();

/// Tells a screen reader, politely, of a change the user made that the focused control
/// does not say itself (the picture's new description, a value out of range): it speaks
/// it once, after what it is saying. On Linux as the focused object's new description,
/// which Orca speaks; on a page in its live region; on Windows nothing (Qt 6.4's bridge
/// raises no UI Automation notification).
void Announce(const QString& text);

/// Called once the window is shown: gives assistive technology the window's accessible
/// tree where Qt has no bridge to it. On a page (page_accessibility.cpp) it mirrors the
/// window's accessible tree (QAccessible's roles, names, values and states) into real
/// elements over the canvas, which the browser gives its screen readers: each element's
/// box over its control and in step both ways, taking no pointer (clicks and taps go to
/// the canvas); they live as long as the window. Nothing on the desktop, whose bridges
/// Qt brings (AT-SPI, UI Automation).
void ExposeAccessibility(QWidget* window);
