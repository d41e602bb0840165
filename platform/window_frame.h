// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

/// Keeps a top-level window at clientSize (plus its own title strip, if it has one)
/// while it is shown normally, so the window system offers no resizing. Where the system
/// maximises the window or shows it full-screen anyway, the limits are lifted and the
/// window takes the size it is given; back in its normal state it is fixed again.
void FixWindowSize(QWidget* window, const QSize& clientSize);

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
