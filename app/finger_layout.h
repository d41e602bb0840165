// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QRect>
#include <QSize>

#include "page_layout.h"

/// The control panel laid out for a finger, in CSS pixels: every control a target of at
/// least Target x Target, its text Text pixels high. The page reserves FingerPanelSize
/// for it (web/index.html holds the same sizes).
namespace Finger {
constexpr int Target = 48;
constexpr int Text = 16;
constexpr int Indicator = 24;
}  // namespace Finger

/// Where each control goes, from the panel's top left.
struct TFingerPanel {
  struct TParameter {
    QRect Label, Field, Arrows;
  };
  /// Size, corner count, offset, in the window's order.
  std::array<TParameter, 3> Parameters;
  QRect ShowCurve, ShowPolygon, StartStop, Reset;
};

/// The room the panel needs: below the picture, across width CSS pixels (in two columns
/// where they fit, else one); beside it, one column.
[[nodiscard]] QSize FingerPanelSize(TPanelPlace place, int width);

/// The controls placed in a panel of the given size, centred in it.
[[nodiscard]] TFingerPanel LayOutForFinger(TPanelPlace place, const QSize& panel);
