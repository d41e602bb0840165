// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <numbers>

#include "trace.h"

/// The starting rotation: the polygon stands on a side with its traced point left of
/// the centre.
inline constexpr double StartAngle = std::numbers::pi / 2;

/// The rotation added by one animation tick.
inline constexpr long double AngleStep = 0.025L;

/// The scene's state, one for the whole program: the polygon's total rotation in
/// radians and the traced points.
struct TScene {
  double Angle = 0.0;
  TTrace Trace;
};

/// One animation tick: the sum is formed in extended precision and stored as a double.
[[nodiscard]] inline double AdvanceAngle(double angle)
{
  return static_cast<double>(static_cast<long double>(angle) + AngleStep);
}
