// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

/// Qt 6.4 for the browser has no bridge to the browser's accessibility: this mirrors the
/// window's accessible tree (QAccessible's roles, names, values and states) into real
/// elements over the canvas, which the browser gives its screen readers. Each element's
/// box lies over its control, and in step both ways: what the program changes, the
/// elements show at once; what is done to an element (activated, toggled, typed into,
/// stepped, focused) is done to the widget through its accessible interface. The
/// elements take no pointer: clicks and taps go to the canvas. Call once the window is
/// shown; it lives as long as the window.
void MirrorAccessibilityIntoPage(QWidget* window);
