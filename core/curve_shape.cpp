// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Samples of one turn: fine enough that the extremes between them are off by far less
// than a tenth of a pixel (the point moves at most 520 pixels per radian).
constexpr int SamplesPerTurn = 1 << 14;

}  // namespace

long double TracedHeight(const TFrameParameters& parameters, double angle)
{
  // Any ground line will do: the height is measured from it.
  constexpr int groundY = 0;
  const TPose pose = ComputePose(parameters.Apothem, parameters.Corners, angle, groundY);
  return groundY - ComputeTracedPoint(pose, parameters.Offset, angle).Y;
}

TCurveShape ShapeOfCurve(const TFrameParameters& parameters)
{
  TCurveShape shape;
  shape.Arches = parameters.Corners;
  const long double side =
      2 * parameters.Apothem * std::tan(std::numbers::pi_v<long double> / parameters.Corners);
  shape.TurnLength = RoundPixel(side * parameters.Corners);
  // The point points at the middle of a side: lowest when that side lies on the ground,
  // where it is the size less its distance from the centre.
  const int lowest = parameters.Apothem - parameters.Offset;
  shape.Lowest = lowest;
  shape.Ground = lowest > 0 ? TCurveGround::Above : lowest == 0 ? TCurveGround::Touches : TCurveGround::Loops;
  // The highest, and the stretches below the ground, from the motion itself: the centre
  // rises and falls with each corner as the point circles it.
  long double highest = lowest;
  bool below = false;
  bool belowAtStart = false;
  int dips = 0;
  constexpr long double turn = 2 * std::numbers::pi_v<long double>;
  for (int i = 0; i < SamplesPerTurn; ++i) {
    const long double angle = turn * i / SamplesPerTurn;
    const long double height = TracedHeight(parameters, static_cast<double>(angle));
    highest = std::max(highest, height);
    const bool under = height < 0;
    if (i == 0) belowAtStart = under;
    if (under && !below) ++dips;
    below = under;
  }
  // A dip across the turn's start is counted once.
  if (below && belowAtStart && dips > 1) --dips;
  shape.Highest = RoundPixel(highest);
  shape.Loops = shape.Ground == TCurveGround::Loops ? std::max(dips, 1) : 0;
  return shape;
}
