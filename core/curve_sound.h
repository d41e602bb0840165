// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "kinematics.h"

/// What the curve sounds like in one frame: a tone that follows the traced point F.
struct TSoundFrame {
  /// From F's height above the ground line: 220 Hz on it, two octaves higher at the top of
  /// the picture, evenly in semitones per pixel, lower below it.
  double Frequency = 220;
  /// From F's place across the drawing area: -1 at its left edge, 1 at its right.
  double Pan = 0;
  /// While F is below the ground line: a soft noise with the tone.
  bool BelowGround = false;
  /// The polygon has tipped onto its next corner since the frame before: a short tick.
  bool Tipped = false;
  bool operator==(const TSoundFrame&) const = default;
};

inline constexpr double GroundPitch = 220;
inline constexpr double LowestPitch = 110;
inline constexpr double HighestPitch = 1760;

/// The pitch of a height above the ground line in a picture whose ground line lies
/// groundY pixels below its top: two octaves over that height, within the lowest and
/// highest pitch.
[[nodiscard]] double PitchOfHeight(long double height, int groundY);

/// The sound of F where a frame has the polygon and F, in a drawing area width pixels wide
/// whose ground line lies groundY pixels below its top. rolled is how far the polygon had
/// rolled (TPose::X0) in the frame before, and becomes this frame's.
[[nodiscard]] TSoundFrame SoundOfPoint(const TPose& pose, const TTracedPoint& f, long double& rolled, int width,
                                       int groundY);

/// The same for the frame at angle in a drawing area width x height pixels.
[[nodiscard]] TSoundFrame SoundOfFrame(const TFrameParameters& parameters, double angle, long double& rolled,
                                       int width, int height);

/// One turn of the curve from angle on, in steps frames, to be played while the polygon
/// stands still: the pitch follows F's height as above, the pan runs evenly from left to
/// right over the turn, a tick where it tips onto a corner.
[[nodiscard]] std::vector<TSoundFrame> SoundOfTurn(const TFrameParameters& parameters, double angle, int steps,
                                                   int height);
