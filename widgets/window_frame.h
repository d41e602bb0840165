// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

/// Keeps a top-level window at clientSize (plus its own title strip, if it has one)
/// while it is shown normally, so the window system offers no resizing. Where the system
/// maximises the window or shows it full-screen anyway, the limits are lifted and the
/// window takes the size it is given; back in its normal state it is fixed again.
void FixWindowSize(QWidget* window, const QSize& clientSize);

/// Lets the window take whatever size the window system gives it, from now on.
void LiftWindowSizeLimits(QWidget* window);
