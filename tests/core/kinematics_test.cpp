// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinematics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "utf8.h"

#include "scene.h"

namespace {

struct FieldCase {
  const char16_t* text;
  int size;
  int corners;
  int offset;
};

// Each field's text is bounded by its own parameter's range.
TEST(ReadParameters, BoundsEveryFieldText)
{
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
    EXPECT_EQ(RoundPixel(v), RoundPixel(static_cast<long double>(v)));
  }
}

TEST(Kinematics, StartAngleIsTheDoubleNearestHalfPi)
{
  std::uint64_t bits = 0;
  std::memcpy(&bits, &StartAngle, sizeof bits);  // the browser's C++ library has no bit_cast
  EXPECT_EQ(bits, 0x3FF921FB54442D18u);
}

// The worked pose: a square of size 70 standing on its side, traced point 50 to the left.
TEST(Kinematics, WorkedPoseAtStartAngle)
{
  const TPose pose = ComputePose(70, 4, StartAngle, 417);
  EXPECT_DOUBLE_EQ(static_cast<double>(pose.Alpha), std::numbers::pi / 2);
  EXPECT_EQ(pose.X0, 0.0L);
  EXPECT_EQ(static_cast<double>(pose.T), StartAngle);
  EXPECT_NEAR(static_cast<double>(pose.S), 140.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(pose.R), 98.99494936611665, 1e-12);
  EXPECT_EQ(pose.Centre, (TPoint{140, 347}));

  const auto corners = ComputeCorners(pose, 4);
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

// Past the edge once the rounded centre lies further right of it than the circumradius:
// exactly 2 * size for a triangle, on every platform.
TEST(Kinematics, PastTheRightEdgeBeyondTheCircumradius)
{
  struct EdgeCase {
    int size;
    int corners;
    int centreX;
    bool past;
  };
  const EdgeCase cases[] = {
      {160, 3, 1326, false}, {160, 3, 1327, true}, {25, 3, 1056, false}, {25, 3, 1057, true},
      {26, 3, 1058, false},  {70, 4, 1104, false}, {70, 4, 1105, true},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.corners) + " at " +
                 std::to_string(c.centreX));
    TPose pose = ComputePose(c.size, c.corners, 0.0, 417);
    pose.Centre.X = c.centreX;
    EXPECT_EQ(PastRightEdge(pose, 1006), c.past);
  }
}

TEST(Kinematics, ReductionLeavesTheAngleInTheHalfOpenStep)
{
  const TPose pose = ComputePose(50, 5, 10.0, 417);
  const long double alpha = pose.Alpha;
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

// At one angle, the corner count alone moves the centre: a square's and a triangle's at
// angle 6, size 70.
TEST(Kinematics, CentreAtAngleSixWithSize70)
{
  EXPECT_NEAR(static_cast<double>(ComputePose(70, 4, 6.0, 417).Cx), 538, 1.0);
  EXPECT_NEAR(static_cast<double>(ComputePose(70, 3, 6.0, 417).Cx), 703, 1.0);
}

}  // namespace

namespace {

// FNV-1a over 32-bit values.
class Fold {
public:
  void Add(std::int32_t value)
  {
    for (int byte = 0; byte < 4; ++byte) {
      hash_ ^= (static_cast<std::uint32_t>(value) >> (8 * byte)) & 0xFFu;
      hash_ *= 0x100000001B3u;
    }
  }
  [[nodiscard]] std::uint64_t Value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// The corners as the polygon they draw: where the numbering starts does not show.
std::vector<std::pair<int, int>> CornerSet(const TPose& pose, int corners)
{
  const auto all = ComputeCorners(pose, corners);
  std::vector<std::pair<int, int>> set;
  for (int i = 0; i < corners; ++i)
    set.emplace_back(all[static_cast<std::size_t>(i)].X, all[static_cast<std::size_t>(i)].Y);
  std::sort(set.begin(), set.end());
  return set;
}

// Every pixel the kinematics decide, over three sizes, every corner count, three offsets
// and 1,500 ticks from the start angle, folded into one number that every build must
// reproduce: x87's 64-bit long double (Linux, Windows) and wasm32's 113-bit one (the
// browser) place every centre, corner and traced point on the same pixel and restart at
// the same tick.
TEST(Kinematics, EveryPlatformPutsEveryPixelInTheSamePlace)
{
  Fold fold;
  for (const int size : {25, 70, 160}) {
    for (int corners = MinCorners; corners <= MaxCorners; ++corners) {
      double angle = StartAngle;
      for (int tick = 0; tick < 1500; ++tick) {
        const TPose pose = ComputePose(size, corners, angle, 417);
        fold.Add(pose.Centre.X);
        fold.Add(pose.Centre.Y);
        fold.Add(PastRightEdge(pose, 1006) ? 1 : 0);
        for (const auto& [x, y] : CornerSet(pose, corners)) {
          fold.Add(x);
          fold.Add(y);
        }
        for (const int offset : {0, 50, 200}) {
          const TTracedPoint traced = ComputeTracedPoint(pose, offset, angle);
          fold.Add(traced.Tracer.X);
          fold.Add(traced.Tracer.Y);
          // The curve goes through the samples stored as doubles.
          fold.Add(RoundPixel(static_cast<double>(traced.X)));
          fold.Add(RoundPixel(static_cast<double>(traced.Y)));
        }
        angle = AdvanceAngle(angle);
      }
    }
  }
  EXPECT_EQ(fold.Value(), 15234968657533588217u);
}

// With 12 corners the start angle is exactly three steps: the reduced angle lands on a
// step's end, where the precision decides whether the last subtraction is made. x87's
// 64 bits leave the angle at the step's end; the browser's long double takes one more
// step and numbers the corners from the neighbouring one. The polygon is the same.
TEST(Kinematics, TwelveCornersAtTheStartAngleAreTheSamePolygonEverywhere)
{
  const TPose pose = ComputePose(70, 12, StartAngle, 417);
  const auto corners = ComputeCorners(pose, 12);
  const std::array<TPoint, 12> x87{{{94, 417}, {131, 417}, {164, 398}, {183, 366},
                                     {183, 328}, {164, 296}, {131, 277}, {94, 277},
                                     {61, 296}, {43, 328}, {43, 366}, {61, 398}}};
  int shift = -1;
  for (std::size_t k = 0; k < 12 && shift < 0; ++k) {
    bool same = true;
    for (std::size_t i = 0; i < 12; ++i) {
      const TPoint corner = corners[(i + k) % 12];
      same = same && corner.X == x87[i].X && corner.Y == x87[i].Y;
    }
    if (same) shift = static_cast<int>(k);
  }
  ASSERT_GE(shift, 0) << "another polygon";
  EXPECT_EQ(shift, std::numeric_limits<long double>::digits == 64 ? 0 : 11);
}

}  // namespace
