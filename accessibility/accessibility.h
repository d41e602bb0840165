// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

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
