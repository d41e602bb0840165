// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Where the control panel goes: the window's own layout, or, laid out for a finger,
/// below the picture or beside it.
enum class TPanelPlace { Own, Below, Beside };

/// The layout the page asks of the window: on a touch screen too small for the window's
/// own controls, the panel laid out for a finger, and how many CSS pixels one of the
/// window's pixels makes there.
struct TPageLayout {
  TPanelPlace Panel = TPanelPlace::Own;
  double CssPixel = 1;
};

/// What the page asks now (it may ask otherwise once the device is turned). A desktop's
/// window always keeps its own layout.
[[nodiscard]] TPageLayout PageLayout();
