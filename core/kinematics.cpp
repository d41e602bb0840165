// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "text_to_int.h"

// The pose is computed in extended precision and every pixel depends on it: a compiler
// whose long double is a plain double (MSVC) would move pixels. x87's 64-bit mantissa
// (GCC, mingw-w64) and wasm32's 113-bit quadruple precision (emscripten) place every
// pixel alike; a test holds every build to that.
static_assert(std::numeric_limits<long double>::digits == 64 ||
                  std::numeric_limits<long double>::digits == 113,
              "the kinematics need long double with a 64-bit or 113-bit mantissa");

namespace {
constexpr long double Pi = std::numbers::pi_v<long double>;
}

int ReadParameter(std::u16string_view text, int lower, int upper)
{
  int value = TextToInt(text);
  if (value < lower) value = lower;
  if (value > upper) value = upper;
  return value;
}

TFrameParameters ReadParameters(std::u16string_view size, std::u16string_view corners,
                                std::u16string_view offset)
{
  // Braced initialisers are evaluated in order.
  return {ReadParameter(size, MinApothem, MaxApothem),
          ReadParameter(corners, MinCorners, MaxCorners),
          ReadParameter(offset, MinOffset, MaxOffset)};
}

std::int32_t RoundPixel(long double value)
{
  // nearbyint honours the default rounding mode, which rounds halves to even.
  return static_cast<std::int32_t>(std::nearbyint(value));
}

TPose ComputePose(int apothem, int corners, double angle, int groundY)
{
  TPose pose;
  const long double a = apothem;
  pose.Alpha = 2 * Pi / corners;
  const long double half = pose.Alpha / 2;
  pose.R = a / std::cos(half);
  pose.S = std::tan(half) * (2 * a);

  // Repeated subtraction, not a remainder: the loop's rounding is part of the motion.
  pose.T = angle;
  pose.X0 = 0;
  while (pose.Alpha < pose.T) {
    pose.T -= pose.Alpha;
    pose.X0 += pose.S;
  }

  // The polygon pivots about the right end of the side it last lay on.
  const long double halfSide = pose.S / 2;
  pose.Cx = pose.X0 + halfSide + a * std::sin(pose.T) - halfSide * std::cos(pose.T);
  pose.Cy = groundY - halfSide * std::sin(pose.T) - a * std::cos(pose.T);
  pose.Centre = {RoundPixel(pose.Cx), RoundPixel(pose.Cy)};
  return pose;
}

bool PastRightEdge(const TPose& pose, int width)
{
  // A triangle's circumradius is exactly twice its size: x87's cosine gives that, a
  // cosine in double precision (the browser's) misses it by an ulp, which would end the
  // pass a tick early. Compared at 2^-20 pixels, every size and corner count keeps x87's
  // threshold on every platform; no other circumradius comes that close to a whole pixel.
  const long double radius = std::nearbyint(pose.R * 0x1p20L) / 0x1p20L;
  return pose.Centre.X - width > radius;
}

std::array<TPoint, MaxCorners> ComputeCorners(const TPose& pose, int corners)
{
  std::array<TPoint, MaxCorners> result{};
  for (int i = 0; i < corners && i < MaxCorners; ++i) {
    const long double theta = (2 * i * Pi) / corners - (Pi - pose.Alpha) / 2 - pose.T;
    result[static_cast<std::size_t>(i)] = {RoundPixel(pose.Cx + pose.R * std::cos(theta)),
                                           RoundPixel(pose.Cy - pose.R * std::sin(theta))};
  }
  return result;
}

TTracedPoint ComputeTracedPoint(const TPose& pose, int offset, double angle)
{
  TTracedPoint point;
  const long double full = angle;
  point.X = pose.Cx - offset * std::sin(full);
  point.Y = pose.Cy + offset * std::cos(full);
  point.Tracer = {RoundPixel(point.X), RoundPixel(point.Y)};
  return point;
}
