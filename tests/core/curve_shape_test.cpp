// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene.h"

namespace {

constexpr int GroundLine = 417;

// What the program's own trace shows over two turns, tick by tick, in whole pixels: the
// traced point's lowest and highest height, how often it goes below the ground line and
// runs backwards, and how often the corner the polygon rolls about changes.
struct TTraceFacts {
  int Lowest = 1 << 30;
  int Highest = -(1 << 30);
  int Dips = 0;
  int BackwardRuns = 0;
  int CornerChanges = 0;
};

TTraceFacts FactsOfTrace(const TFrameParameters& p, int turns)
{
  TTraceFacts facts;
  const double turn = 2 * std::numbers::pi;
  bool below = false;
  bool backward = false;
  int lastX = 0;
  long double lastRolled = 0;
  // Off the angles where a side lies flat, so that two turns hold each change of corner once.
  const double start = StartAngle + 0.1;
  for (double angle = start; angle < start + turns * turn; angle = AdvanceAngle(angle)) {
    const TPose pose = ComputePose(p.Apothem, p.Corners, angle, GroundLine);
    const TPoint f = ComputeTracedPoint(pose, p.Offset, angle).Tracer;
    const int height = GroundLine - f.Y;
    facts.Lowest = std::min(facts.Lowest, height);
    facts.Highest = std::max(facts.Highest, height);
    if (height < 0 && !below) ++facts.Dips;
    below = height < 0;
    if (angle != start) {
      if (f.X < lastX && !backward) ++facts.BackwardRuns;
      if (f.X != lastX) backward = f.X < lastX;
    }
    lastX = f.X;
    // The corner it rolls about changes as the distance rolled grows by a side.
    if (angle != start && pose.X0 != lastRolled) ++facts.CornerChanges;
    lastRolled = pose.X0;
  }
  return facts;
}

struct ShapeCase {
  const char* Name;
  TFrameParameters Parameters;
  TCurveGround Ground;
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
  *out << c.Name;
}

class CurveShape : public testing::TestWithParam<ShapeCase> {};

// The shape said in words is the shape the trace draws: its heights within the pixel or
// two a tick's step leaves between samples, one arch per change of the corner it rolls
// on, the dips below the ground where it runs backwards, none where it stays above.
TEST_P(CurveShape, IsTheShapeTheTraceDraws)
{
  const ShapeCase& c = GetParam();
  const TCurveShape shape = ShapeOfCurve(c.Parameters);
  const TTraceFacts facts = FactsOfTrace(c.Parameters, 2);
  EXPECT_EQ(shape.Ground, c.Ground);
  EXPECT_NEAR(shape.Lowest, facts.Lowest, 2);
  EXPECT_NEAR(shape.Highest, facts.Highest, 2);
  EXPECT_GE(shape.Highest, facts.Highest);
  EXPECT_LE(shape.Lowest, facts.Lowest);
  EXPECT_EQ(shape.Arches * 2, facts.CornerChanges);
  switch (c.Ground) {
  case TCurveGround::Above:
    EXPECT_GT(facts.Lowest, 0);
    EXPECT_EQ(facts.BackwardRuns, 0);
    EXPECT_EQ(shape.Loops, 0);
    break;
  case TCurveGround::Touches:
    EXPECT_EQ(facts.Lowest, 0);
    EXPECT_EQ(facts.Dips, 0);
    EXPECT_EQ(shape.Loops, 0);
    break;
  case TCurveGround::Loops:
    EXPECT_EQ(shape.Loops * 2, facts.Dips);
    EXPECT_EQ(facts.BackwardRuns, facts.Dips);
    break;
  }
  // One turn carries the point as far as the polygon's perimeter.
  const double from = StartAngle + 0.3;
  const double to = from + 2 * std::numbers::pi;
  const long double travelled =
      ComputeTracedPoint(ComputePose(c.Parameters.Apothem, c.Parameters.Corners, to, GroundLine), c.Parameters.Offset, to).X -
      ComputeTracedPoint(ComputePose(c.Parameters.Apothem, c.Parameters.Corners, from, GroundLine), c.Parameters.Offset, from)
          .X;
  EXPECT_NEAR(shape.TurnLength, static_cast<double>(travelled), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, CurveShape,
    testing::Values(ShapeCase{"centre", {70, 4, 0}, TCurveGround::Above},
                    ShapeCase{"inside", {70, 4, 50}, TCurveGround::Above},
                    ShapeCase{"inside a triangle", {160, 3, 150}, TCurveGround::Above},
                    ShapeCase{"on a side", {70, 4, 70}, TCurveGround::Touches},
                    ShapeCase{"on a many-cornered side", {100, 20, 100}, TCurveGround::Touches},
                    ShapeCase{"a little outside", {40, 4, 50}, TCurveGround::Loops},
                    ShapeCase{"far outside", {25, 3, 200}, TCurveGround::Loops},
                    ShapeCase{"outside a hexagon", {100, 6, 140}, TCurveGround::Loops}),
    [](const testing::TestParamInfo<ShapeCase>& shape) {
      std::string name = shape.param.Name;
      std::replace(name.begin(), name.end(), ' ', '_');
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

}  // namespace
