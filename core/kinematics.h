// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "point.h"

inline constexpr int MinApothem = 25;
inline constexpr int MaxApothem = 160;
inline constexpr int MinCorners = 3;
inline constexpr int MaxCorners = 20;
inline constexpr int MinOffset = 0;
inline constexpr int MaxOffset = 200;

/// The ground: the polygon rolls on the line GroundHeight pixels above the drawing
/// area's bottom, and the hatched strip below it fills those pixels.
inline constexpr int GroundHeight = 80;
[[nodiscard]] constexpr int GroundY(int height)
{
  return height - GroundHeight;
}

/// The field's text as a number, raised to lower and then lowered to upper.
[[nodiscard]] int ReadParameter(std::u16string_view text, int lower, int upper);

/// The three parameters of a frame, each within its bounds.
struct TFrameParameters {
  int Apothem = MinApothem;
  int Corners = MinCorners;
  int Offset = MinOffset;
};
/// The three fields' texts, read in this order ("Größe", "Eckenzahl", "Verschiebung").
[[nodiscard]] TFrameParameters ReadParameters(std::u16string_view size, std::u16string_view corners,
                                              std::u16string_view offset);

/// Rounds to the nearest pixel, a value exactly halfway going to the even neighbour.
[[nodiscard]] std::int32_t RoundPixel(long double value);
/// The same for a double of magnitude below 2^51, without a library call: adding and
/// taking away 1.5 * 2^52 leaves no fraction bits, so the sum rounds half to even.
[[nodiscard]] inline std::int32_t RoundPixel(double value)
{
  constexpr double shift = 0x1.8p52;
  const double sum = value + shift;
  return static_cast<std::int32_t>(sum - shift);
}

/// The polygon's pose for one rotation angle; lengths in pixels, angles in radians.
struct TPose {
  long double Alpha = 0;  ///< angle between neighbouring corners, 2 pi / corners
  long double R = 0;      ///< circumradius
  long double S = 0;      ///< side length
  long double T = 0;      ///< the angle reduced into (0, alpha] by whole steps
  long double X0 = 0;     ///< distance rolled by the whole steps removed
  long double Cx = 0;     ///< centre, unrounded
  long double Cy = 0;
  TPoint Centre;          ///< centre, rounded
};

/// The pose of a polygon with the given apothem and corner count, turned by angle while
/// rolling right on the line y = groundY; the angle is reduced by repeated subtraction.
[[nodiscard]] TPose ComputePose(int apothem, int corners, double angle, int groundY);

/// Whether the polygon has rolled out of sight on the right of a drawing area width pixels
/// wide: its rounded centre lies further right of the edge than its circumradius.
[[nodiscard]] bool PastRightEdge(const TPose& pose, int width);

/// The rounded corners 0 .. corners - 1; corner 0 is the one on the ground, the order
/// counter-clockwise on the screen.
[[nodiscard]] std::array<TPoint, MaxCorners> ComputeCorners(const TPose& pose, int corners);

/// The point at distance offset from the centre, turned with the full angle: below the
/// centre at angle 0, turning clockwise on the screen.
struct TTracedPoint {
  long double X = 0;
  long double Y = 0;
  TPoint Tracer;
};
[[nodiscard]] TTracedPoint ComputeTracedPoint(const TPose& pose, int offset, double angle);
