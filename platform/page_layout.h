// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel_layout.h"

/// The layout the page asks of the window: its own, or the panel laid out in CSS pixels
/// below or beside the picture, in so many columns for the pointer there; how many CSS
/// pixels one of the window's pixels makes, and how many of the screen's device pixels
/// (under one where the browser scales the canvas down).
struct TPageLayout {
  TPanelPlace Panel = TPanelPlace::Own;
  int Columns = 1;
  TPointer Pointer = TPointer::Fine;
  double CssPixel = 1;
  double ScreenPixels = 1;
  friend bool operator==(const TPageLayout&, const TPageLayout&) = default;
};

/// What the page asks now (it asks anew whenever its viewport changes). A desktop's
/// window always keeps its own layout.
[[nodiscard]] TPageLayout PageLayout();
