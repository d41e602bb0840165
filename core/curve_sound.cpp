// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Turns the traced point's position into sound: its height into pitch, its place across into pan.
// SoundOfFrame does this for one angle and SoundOfTurn for a whole turn, both through
// SoundOfPoint, which compares with the caller's rolled and then updates it.
double PitchOfHeight(long double height, int groundY)
{
  // A height of groundY is 24 semitones, four times GroundPitch before the clamp; half of it is
  // twice.
  const double semitones = static_cast<double>(height) * 24.0 / std::max(groundY, 1);
  return std::clamp(GroundPitch * std::exp2(semitones / 12.0), LowestPitch, HighestPitch);
}

TSoundFrame SoundOfPoint(const TPose& pose, const TTracedPoint& f, long double& rolled, int width, int groundY)
{
  const long double above = groundY - f.Y;
  TSoundFrame frame;
  frame.Frequency = PitchOfHeight(above, groundY);
  // Left edge -1, middle 0, right edge 1; points outside the picture stay at the nearer edge.
  frame.Pan = std::clamp(static_cast<double>(2 * f.X / std::max(width, 1) - 1), -1.0, 1.0);
  frame.BelowGround = above < 0;
  frame.Tipped = pose.X0 != rolled;
  rolled = pose.X0;
  return frame;
}

TSoundFrame SoundOfFrame(const TFrameParameters& parameters, double angle, long double& rolled, int width,
                         int height)
{
  const int groundY = GroundY(height);
  const TPose pose = ComputePose(parameters.Apothem, parameters.Corners, angle, groundY);
  return SoundOfPoint(pose, ComputeTracedPoint(pose, parameters.Offset, angle), rolled, width, groundY);
}

std::vector<TSoundFrame> SoundOfTurn(const TFrameParameters& parameters, double angle, int steps, int height)
{
  std::vector<TSoundFrame> frames;
  if (steps < 1) return frames;
  const int groundY = GroundY(height);
  const long double turn = 2 * std::numbers::pi_v<long double>;
  // Starting from the polygon's present X0 keeps the first frame from counting as tipped.
  long double rolled = ComputePose(parameters.Apothem, parameters.Corners, angle, groundY).X0;
  for (int step = 0; step < steps; ++step) {
    // Stops one step short of the full turn: with 120 steps, the last is at 357 degrees past the
    // start.
    const double at = static_cast<double>(angle + turn * step / steps);
    const TPose pose = ComputePose(parameters.Apothem, parameters.Corners, at, groundY);
    // The width of 1 is arbitrary, as Pan is replaced next; a single step is centred, avoiding a
    // division by zero.
    TSoundFrame frame = SoundOfPoint(pose, ComputeTracedPoint(pose, parameters.Offset, at), rolled, 1, groundY);
    // Across the turn, not across the picture: from left to right as it plays.
    frame.Pan = steps == 1 ? 0 : -1 + 2.0 * step / (steps - 1);
    frames.push_back(frame);
  }
  return frames;
}
