// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

/// True where the window system draws no title bars: on a Wayland compositor without
/// server-side decorations, where Qt would draw one of its own that offers minimise and
/// maximise, and whose maximise ends a fixed-size window with a protocol error.
[[nodiscard]] bool NeedsOwnTitleBar();

/// Makes the window frameless and gives it a title strip of our own along its top: its
/// icon and title, dragged to move the window, and a close button, nothing else. The
/// window grows by the strip's height; its contents rectangle starts below the strip.
/// The window keeps no size limits then: a Wayland compositor that maximises it gets its
/// way instead of an error.
void UseOwnTitleBar(QWidget* window);
