// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kinematics.h"

/// Where the traced point's curve lies against the ground line.
enum class TCurveGround {
  Above,    ///< always above it (the point inside the polygon, or its centre)
  Touches,  ///< down to it in cusps (the point in the middle of a side)
  Loops,    ///< below it, where the point runs backwards (the point outside the polygon)
};

/// What the curve of one full turn of the polygon is, worked out from the parameters: the
/// shape a sighted student sees at a glance.
struct TCurveShape {
  /// One arch per corner: the polygon turns about each corner in turn.
  int Arches = 0;
  /// The traced point's lowest and highest height above the ground line, in whole pixels
  /// (below it, negative).
  int Lowest = 0;
  int Highest = 0;
  TCurveGround Ground = TCurveGround::Above;
  /// Where it loops: how many times a turn the point dips below the ground line.
  int Loops = 0;
  /// How far one turn carries the polygon along the ground: its perimeter, in whole pixels.
  int TurnLength = 0;
};

[[nodiscard]] TCurveShape ShapeOfCurve(const TFrameParameters& parameters);

/// The traced point's height above the ground line, unrounded, at a rotation angle.
[[nodiscard]] long double TracedHeight(const TFrameParameters& parameters, double angle);
