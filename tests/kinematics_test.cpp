// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "utf8.h"

#include "scene.h"

namespace {

// Pins the numbers behind a polygon rolling along the ground, from the text of its fields to the
// pixels of its corners. ReadParameters turns text into bounded parameters; ComputePose turns
// size, corner count, angle and ground height into a pose, from which ComputeCorners and
// ComputeTracedPoint derive pixels. Y grows downwards and the ground lies at 417, so a centre at
// rest is at 417 minus the size. Values that must come out exactly are compared exactly, the
// others within a tolerance.
struct FieldCase {
  const char16_t* text;
  int size;
  int corners;
  int offset;
};

// Each field's text is bounded by its own parameter's range.
TEST(ReadParameters, BoundsEveryFieldText)
{
  // The ranges are 25 to 160, 3 to 20 and 0 to 200. The last two rows fit a number cut to 32
  // signed bits: 99999999999 becomes 1215752191 and meets the upper bounds, 2147483648 turns
  // negative and meets the lower ones.
  const FieldCase cases[] = {
      {u"170", 160, 20, 170},   {u"2", 25, 3, 2},          {u"-3", 25, 3, 0},
      {u"12x", 25, 12, 12},     {u"-150x", 150, 20, 150},  {u" 7", 25, 7, 7},
      {u"$1F", 31, 20, 31},     {u"", 25, 3, 0},           {u"abc", 25, 3, 0},
      {u"99999999999", 160, 20, 200}, {u"2147483648", 25, 3, 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    const TFrameParameters read = ReadParameters(c.text, c.text, c.text);
    EXPECT_EQ(read.Apothem, c.size);
    EXPECT_EQ(read.Corners, c.corners);
    EXPECT_EQ(read.Offset, c.offset);
  }
}

TEST(RoundPixel, RoundsHalvesToEven)
{
  EXPECT_EQ(RoundPixel(0.5L), 0);
  EXPECT_EQ(RoundPixel(1.5L), 2);
  EXPECT_EQ(RoundPixel(2.5L), 2);
  EXPECT_EQ(RoundPixel(-0.5L), 0);
  EXPECT_EQ(RoundPixel(-1.5L), -2);
  EXPECT_EQ(RoundPixel(2.4999L), 2);
  // Stored samples are doubles and take the quick path: it must agree everywhere.
  for (const double v : {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 1004.5, 1005.5, 0.49999999999999994,
                         -347.50000000000006, 417.0, -0.0, 1e6 + 0.5}) {
    SCOPED_TRACE(v);
    // 0.49999999999999994 is the largest double below a half; a shortcut that adds 0.5 and rounds
    // down would give 1 for it, not 0.
    EXPECT_EQ(RoundPixel(v), RoundPixel(static_cast<long double>(v)));
  }
}

TEST(Kinematics, StartAngleIsTheDoubleNearestHalfPi)
{
  EXPECT_EQ(std::bit_cast<std::uint64_t>(StartAngle), 0x3FF921FB54442D18u);
}

// The worked pose: a square of size 70 standing on its side, traced point 50 to the left.
TEST(Kinematics, WorkedPoseAtStartAngle)
{
  const TPose pose = ComputePose(70, 4, StartAngle, 417);
  EXPECT_DOUBLE_EQ(static_cast<double>(pose.Alpha), std::numbers::pi / 2);
  // The angle equals one whole step of the square, yet nothing is taken off: X0 stays 0 and T
  // keeps the full step.
  EXPECT_EQ(pose.X0, 0.0L);
  EXPECT_EQ(static_cast<double>(pose.T), StartAngle);
  EXPECT_NEAR(static_cast<double>(pose.S), 140.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(pose.R), 98.99494936611665, 1e-12);
  EXPECT_EQ(pose.Centre, (TPoint{140, 347}));

  const auto corners = ComputeCorners(pose, 4);
  // The side is 140, so corner 0, about which the square has turned, lies half a side from the
  // start, at 70. The others follow counterclockwise on the screen.
  EXPECT_EQ(corners[0], (TPoint{70, 417}));
  EXPECT_EQ(corners[1], (TPoint{210, 417}));
  EXPECT_EQ(corners[2], (TPoint{210, 277}));
  EXPECT_EQ(corners[3], (TPoint{70, 277}));

  const TTracedPoint traced = ComputeTracedPoint(pose, 50, StartAngle);
  EXPECT_EQ(traced.Tracer, (TPoint{90, 347}));
}

TEST(Kinematics, AngleZeroPutsTheCentreOnTheLeftEdge)
{
  for (const int corners : {3, 4, 7, 20}) {
    SCOPED_TRACE(corners);
    const TPose pose = ComputePose(60, corners, 0.0, 417);
    EXPECT_EQ(pose.X0, 0.0L);
    EXPECT_EQ(pose.T, 0.0L);
    EXPECT_EQ(pose.Centre, (TPoint{0, 357}));
    // The traced point hangs straight below the centre.
    EXPECT_EQ(ComputeTracedPoint(pose, 60, 0.0).Tracer, (TPoint{0, 417}));
  }
}

TEST(Kinematics, TriangleOfSize160HasCircumradiusExactly320)
{
  // 160 / cos 60° is 320; the exact comparison allows no rounding error from the cosine.
  EXPECT_EQ(ComputePose(160, 3, 0.0, 417).R, 320.0L);
}

TEST(Kinematics, ReductionLeavesTheAngleInTheHalfOpenStep)
{
  const TPose pose = ComputePose(50, 5, 10.0, 417);
  const long double alpha = pose.Alpha;
  // With five corners a step is about 1.2566, so 10 holds seven whole steps and leaves about
  // 1.204. Zero is excluded here and a full step allowed.
  EXPECT_GT(pose.T, 0.0L);
  EXPECT_LE(pose.T, alpha);
  const long double steps = std::round((10.0L - pose.T) / alpha);
  EXPECT_NEAR(static_cast<double>(pose.X0), static_cast<double>(steps * pose.S), 1e-9);

  // Exactly one step is not reduced: the polygon lies flat on its next side.
  const TPose flat = ComputePose(70, 4, StartAngle, 417);
  EXPECT_EQ(flat.X0, 0.0L);
}

TEST(Kinematics, CornerZeroIsOnTheGroundThroughoutAStep)
{
  // The angles run from 0.05 to 1.0, short of the hexagon's step of about 1.047, so the polygon
  // turns about the same corner throughout.
  for (int k = 1; k <= 20; ++k) {
    const double angle = 0.05 * k;
    const TPose pose = ComputePose(80, 6, angle, 417);
    SCOPED_TRACE(angle);
    EXPECT_EQ(ComputeCorners(pose, 6)[0].Y, 417);
  }
}

TEST(Kinematics, TracedPointWithOffsetEqualToSizeTouchesTheGround)
{
  const TPose pose = ComputePose(70, 4, 2 * std::numbers::pi, 417);
  // After a full turn the traced point is straight below the centre at 347: an offset of 70
  // reaches 417, and 100 goes below the ground to 447.
  EXPECT_EQ(ComputeTracedPoint(pose, 70, 2 * std::numbers::pi).Tracer.Y, 417);
  EXPECT_EQ(ComputeTracedPoint(pose, 100, 2 * std::numbers::pi).Tracer.Y, 447);
}

TEST(Kinematics, OneTickAddsTheStepInExtendedPrecision)
{
  EXPECT_EQ(AdvanceAngle(0.0), 0.025);
  double angle = 0.0;
  for (int i = 0; i < 40; ++i) angle = AdvanceAngle(angle);
  EXPECT_NEAR(angle, 1.0, 1e-12);
}

// A parameter change keeps the angle: the new parameters put the polygon elsewhere.
TEST(Kinematics, CentreAtAngleSixWithSize70)
{
  // The square has three whole steps of 140 behind it, the triangle two of about 242.5; the
  // remaining turn carries the centres to about 538 and 703.
  EXPECT_NEAR(static_cast<double>(ComputePose(70, 4, 6.0, 417).Cx), 538, 1.0);
  EXPECT_NEAR(static_cast<double>(ComputePose(70, 3, 6.0, 417).Cx), 703, 1.0);
}

}  // namespace
