// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "image_memory_limit.h"
#include "kinematics.h"

namespace {

constexpr int W = 1006;
constexpr int H = 497;

const QRgb White = qRgb(255, 255, 255);
const QRgb Hatch = qRgb(128, 128, 255);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Fill = qRgb(255, 255, 192);
const QRgb Spoke = qRgb(207, 207, 128);
const QRgb Yellow = qRgb(255, 255, 0);

// A scene in the standard window, drawn headless into an image.
class Frame : public testing::Test {
protected:
  void SetUp() override
  {
    scene.Trace.Allocate(W);
    scene.Angle = StartAngle;
    image.fill(Qt::black);
  }

  void SetParameters(int size, int corners, int offset) { parameters = {size, corners, offset}; }

  void Draw()
  {
    const TFrameControls controls{parameters, showCurve, showPolygon};
    DrawFrame(scene, controls, target, W, H);
  }

  void Tick()
  {
    scene.Angle = AdvanceAngle(scene.Angle);
    Draw();
  }

  // Ticks until a frame restarts the scene; returns how many that took.
  int TicksToRestart()
  {
    for (int tick = 1; tick < 5000; ++tick) {
      Tick();
      if (scene.Angle == 0.0) return tick;
    }
    return -1;
  }

  [[nodiscard]] QRgb Pixel(int x, int y) const { return image.pixel(x, y); }

  TScene scene;
  TFrameParameters parameters{70, 4, 50};
  bool showCurve = true;
  bool showPolygon = true;
  QImage image{W, H, QImage::Format_RGB32};
  TCanvas target{&image};
};

TEST_F(Frame, DefaultPassesLast432TicksThen495)
{
  Draw();  // the first frame on showing the window
  EXPECT_EQ(TicksToRestart(), 432);
  EXPECT_EQ(scene.Trace.Count(), 0);
  EXPECT_EQ(TicksToRestart(), 495);
  EXPECT_EQ(TicksToRestart(), 495);
}

// Size 25 with 20 corners: the longest pass, longer than the trace holds.
TEST_F(Frame, LongPassWrapsTheTraceBeforeTheRestart)
{
  SetParameters(25, 20, 50);
  scene.Angle = 0.0;
  for (int tick = 1; tick <= 1596; ++tick) Tick();
  EXPECT_EQ(scene.Trace.Count(), 1596);
  Tick();
  EXPECT_EQ(scene.Trace.Count(), 0);  // the 1597th tick wrapped it
  EXPECT_NE(scene.Angle, 0.0);
  EXPECT_EQ(TicksToRestart(), 1637 - 1597);
}

TEST_F(Frame, PassBegunWithTheResetEndsWith1575Samples)
{
  SetParameters(25, 20, 50);
  scene.Angle = 1.0;
  scene.Trace.Restart();
  // The reset: back to the start, a fresh curve, one frame.
  scene.Angle = StartAngle;
  scene.Trace.Restart();
  Draw();
  EXPECT_EQ(scene.Trace.Count(), 1);
  for (int tick = 1; tick <= 1573; ++tick) Tick();
  EXPECT_EQ(scene.Trace.Count(), 1574);
  EXPECT_NE(scene.Angle, 0.0);
  Tick();  // its frame stores the 1575th sample, then restarts
  EXPECT_EQ(scene.Angle, 0.0);
  EXPECT_EQ(scene.Trace.Count(), 0);
}

// r is exactly 320 here, so the restart needs a rounded centre x of 1327 or more.
TEST_F(Frame, TriangleOfSize160RestartsOnceTheCentrePasses1326)
{
  SetParameters(160, 3, 0);
  scene.Angle = 0.0;
  for (int tick = 1; tick < 5000; ++tick) {
    const int centreX = ComputePose(160, 3, AdvanceAngle(scene.Angle), GroundY(H)).Centre.X;
    Tick();
    if (scene.Angle == 0.0) {
      EXPECT_GE(centreX, 1327);
      return;
    }
    ASSERT_LE(centreX, 1326);
  }
  FAIL() << "the polygon never left the drawing area";
}

TEST_F(Frame, EveryFrameAppendsOneSample)
{
  Draw();
  Draw();
  Draw();
  EXPECT_EQ(scene.Trace.Count(), 3);
  showCurve = false;
  showPolygon = false;
  Draw();
  EXPECT_EQ(scene.Trace.Count(), 4);
  EXPECT_EQ(scene.Trace.Samples()[3].X, scene.Trace.Samples()[0].X);
}

struct PixelCase {
  const char* what;
  int x;
  int y;
  QRgb colour;
};

TEST_F(Frame, StartingPose)
{
  Draw();
  const PixelCase cases[] = {
      {"background", 10, 10, White},
      {"background", 500, 200, White},
      // The ground line along the top of the strip, two pixels thick.
      {"ground line", 0, GroundY(H), Blue},
      {"ground line", 0, GroundY(H) + 1, Blue},
      {"ground line", 40, GroundY(H), Blue},
      {"ground line", 40, GroundY(H) + 1, Blue},
      {"ground line", 300, GroundY(H), Blue},
      {"ground line", 300, GroundY(H) + 1, Blue},
      {"ground line", 1005, GroundY(H), Blue},
      {"ground line", 1005, GroundY(H) + 1, Blue},
      {"above the ground line", 40, GroundY(H) - 1, White},
      // The square stands on its side from x 70 to 210, fill under the outline.
      {"top side", 140, 277, Black},
      {"left side", 70, 300, Black},
      {"right side", 210, 300, Black},
      {"left of the square", 69, 300, White},
      {"fill", 140, 290, Fill},
      {"fill", 190, 347, Fill},
      // Spokes run from the centre (140, 347) to the corners.
      {"spoke", 175, 312, Spoke},
      {"spoke", 105, 382, Spoke},
      // The arm to the traced point at (90, 347), both markers filled yellow.
      {"arm", 115, 347, Black},
      {"centre marker", 140, 347, Yellow},
      {"traced-point marker", 90, 347, Yellow},
      {"marker outline, 4 pixels from its centre", 136, 347, Black},
      {"fill beside the marker", 135, 345, Fill},
  };
  for (const PixelCase& c : cases)
    EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y;
}

// The arm and markers lie over the curve: the traced point's dot stays yellow at its
// centre although the curve ends there.
TEST_F(Frame, MarkersAreDrawnOverTheCurve)
{
  for (int tick = 0; tick < 40; ++tick) Tick();
  const TTracePoint& last = scene.Trace.Samples().back();
  const int x = RoundPixel(last.X);
  const int y = RoundPixel(last.Y);
  EXPECT_EQ(Pixel(x, y), Yellow);
  // Where no marker lies, the curve shows.
  const TTracePoint& earlier = scene.Trace.Samples()[10];
  EXPECT_EQ(Pixel(RoundPixel(earlier.X), RoundPixel(earlier.Y)), Blue);
}

TEST_F(Frame, GroundStripIsHatchedEverywhere)
{
  Draw();
  int hatchedInLastRow = 0;
  for (int y = GroundY(H) + 2; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const QRgb pixel = Pixel(x, y);
      ASSERT_TRUE(pixel == Hatch || pixel == White) << x << "," << y;
      // "\" lines: a hatched pixel continues down and to the right.
      if (pixel == Hatch && x + 1 < W && y + 1 < H) {
        ASSERT_EQ(Pixel(x + 1, y + 1), Hatch);
      }
      if (y == H - 1 && pixel == Hatch) ++hatchedInLastRow;
    }
  EXPECT_GT(hatchedInLastRow, W / 10);
  bool lastColumnHatched = false;
  for (int y = GroundY(H) + 2; y < H; ++y) lastColumnHatched |= Pixel(W - 1, y) == Hatch;
  EXPECT_TRUE(lastColumnHatched);
}

TEST_F(Frame, CurveIsDrawnThroughTheSamples)
{
  showPolygon = false;
  Draw();
  for (int tick = 0; tick < 120; ++tick) Tick();
  ASSERT_EQ(scene.Trace.Count(), 121);
  for (const int i : {0, 30, 60, 90, 120}) {
    const TTracePoint& p = scene.Trace.Samples()[static_cast<std::size_t>(i)];
    EXPECT_EQ(Pixel(RoundPixel(p.X), RoundPixel(p.Y)), Blue) << i;
  }
  // Hidden, the curve is still recorded; shown again, all of it reappears.
  showCurve = false;
  Tick();
  const TTracePoint& middle = scene.Trace.Samples()[60];
  EXPECT_EQ(Pixel(RoundPixel(middle.X), RoundPixel(middle.Y)), White);
  showCurve = true;
  Draw();
  EXPECT_EQ(Pixel(RoundPixel(middle.X), RoundPixel(middle.Y)), Blue);
}

TEST_F(Frame, BothHiddenShowsOnlyGround)
{
  for (int tick = 0; tick < 50; ++tick) Tick();
  showCurve = false;
  showPolygon = false;
  Draw();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const QRgb pixel = Pixel(x, y);
      if (y < GroundY(H)) {
        ASSERT_EQ(pixel, White) << x << "," << y;
      } else if (y < GroundY(H) + 2) {
        ASSERT_EQ(pixel, Blue) << x << "," << y;
      } else {
        ASSERT_TRUE(pixel == Hatch || pixel == White) << x << "," << y;
      }
    }
}

// A large triangle's top corner rises above the drawing area and is cut off there.
TEST_F(Frame, CornerAboveTheTopIsClipped)
{
  SetParameters(160, 3, 50);
  scene.Angle = 0.0;
  int highest = 0;
  while (highest >= 0) {
    scene.Angle = AdvanceAngle(scene.Angle);
    const TPose pose = ComputePose(160, 3, scene.Angle, GroundY(H));
    highest = 0;
    const auto corners = ComputeCorners(pose, 3);
    for (int i = 0; i < 3; ++i) highest = std::min(highest, corners[static_cast<std::size_t>(i)].Y);
  }
  Draw();
  bool polygonAtTop = false;
  for (int x = 0; x < W; ++x) polygonAtTop |= Pixel(x, 0) == Fill || Pixel(x, 0) == Black;
  EXPECT_TRUE(polygonAtTop);
  EXPECT_EQ(Pixel(W - 1, GroundY(H)), Blue);
  EXPECT_EQ(Pixel(W - 1, 100), White);
}

TEST_F(Frame, ZeroOffsetPutsBothMarkersOnTheCentre)
{
  SetParameters(70, 4, 0);
  Draw();
  EXPECT_EQ(Pixel(140, 347), Yellow);
  EXPECT_EQ(scene.Trace.Samples()[0].X, 140.0);
  EXPECT_EQ(scene.Trace.Samples()[0].Y, 347.0);
}

}  // namespace

namespace {

// On a screen scaled by 2 the picture is drawn at the screen's resolution: every line of
// the scene, the hatch included, is two device pixels wide, never one or three.
TEST(FrameOnDenseScreen, LinesKeepEvenWidthsAtTwiceTheResolution)
{
  TScene scene;
  scene.Trace.Allocate(W);
  scene.Angle = StartAngle;
  QImage image(2 * W, 2 * H, QImage::Format_RGB32);
  image.setDevicePixelRatio(2.0);
  TCanvas target(&image);
  const TFrameControls controls{{70, 4, 50}, true, true};
  for (int tick = 0; tick < 60; ++tick) {
    scene.Angle = AdvanceAngle(scene.Angle);
    DrawFrame(scene, controls, target, W, H);
  }
  // The ground line: logical rows 417 and 418, device rows 834 to 837.
  for (int x = 0; x < 2 * W; x += 97) {
    SCOPED_TRACE(x);
    EXPECT_NE(image.pixel(x, 833), Blue);
    for (int y = 834; y <= 837; ++y) EXPECT_EQ(image.pixel(x, y), Blue);
    EXPECT_NE(image.pixel(x, 838), Blue);
  }
  // Hatch runs along every row and column of the strip are two device pixels long,
  // except where the strip's border cuts them.
  const auto evenRuns = [&image](bool alongRows, int line, int from, int to) {
    int run = 0;
    for (int i = from; i <= to + 1; ++i) {
      const bool hatched = i <= to && (alongRows ? image.pixel(i, line) : image.pixel(line, i)) == Hatch;
      if (hatched) {
        ++run;
      } else if (run > 0) {
        const bool cut = i - run == from || i - 1 == to;
        if (!cut && run % 2 != 0) return false;
        run = 0;
      }
    }
    return true;
  };
  for (int y = 838; y < 2 * H; ++y) ASSERT_TRUE(evenRuns(true, y, 0, 2 * W - 1)) << "row " << y;
  for (int x = 0; x < 2 * W; ++x) ASSERT_TRUE(evenRuns(false, x, 838, 2 * H - 1)) << "column " << x;
  // The curve too: across its middle sample, blue comes in a run of two.
  const TTracePoint& p = scene.Trace.Samples()[30];
  const int column = 2 * RoundPixel(p.X);
  int blueRun = 0;
  for (int y = 2 * RoundPixel(p.Y) - 6; y < 2 * RoundPixel(p.Y) + 8; ++y)
    if (image.pixel(column, y) == Blue) ++blueRun;
  EXPECT_EQ(blueRun % 2, 0);
  EXPECT_GE(blueRun, 2);
}

}  // namespace

namespace {

// The ground is drawn once for a size and ratio and kept: after the first frame, each
// redraws only what changed, not the whole area, at the ratios a fitted page draws at (a
// phone's and a tablet's, where the ground's device pixels do not round back to its
// size) as at whole ones.
TEST(FramePainter, AfterTheFirstFrameOnlyTheChangeIsRedrawn)
{
  for (const double ratio : {1.0, 2.0, 1.049102783203125, 1.5272369384765625}) {
    SCOPED_TRACE(ratio);
    TScene scene;
    scene.Trace.Allocate(W);
    scene.Angle = StartAngle;
    const TFrameControls controls{{70, 4, 50}, true, true};
    TFramePainter cache;
    for (int tick = 0; tick < 3; ++tick) {
      const TFrame frame = ComputeFrame(scene, controls.Parameters, H);
      const std::optional<QRect> changed = PrepareFrame(frame, controls, W, H, ratio, cache);
      RecordFrame(scene, frame, W);
      scene.Angle = AdvanceAngle(scene.Angle);
      if (tick > 0) {
        EXPECT_TRUE(changed.has_value()) << "tick " << tick << " redraws everything";
      }
    }
  }
}

// The window moved to another ratio between a tick and its paint (another screen, a zoom):
// the frame taken at the old ratio is drawn at the canvas's, exactly, and the next frame
// is drawn whole.
TEST(FramePainter, AFrameTakenAtAnotherRatioIsDrawnAtTheCanvasRatio)
{
  for (const auto& [taken, painted] : {std::pair{1.0, 2.0}, std::pair{2.0, 1.049102783203125}}) {
    SCOPED_TRACE(painted);
    const TFrameControls controls{{70, 4, 50}, true, true};
    const auto imageAt = [](double ratio) {
      QImage image(QSize(static_cast<int>(std::ceil(W * ratio)), static_cast<int>(std::ceil(H * ratio))),
                   QImage::Format_RGB32);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::black);
      return image;
    };
    TScene quick;
    TScene plain;
    for (TScene* scene : {&quick, &plain}) {
      scene->Trace.Allocate(W);
      scene->Angle = StartAngle;
    }
    TFramePainter cache;
    QImage before = imageAt(taken);
    TCanvas beforeCanvas(&before);
    QImage after = imageAt(painted);
    TCanvas afterCanvas(&after);
    QImage expected = imageAt(painted);
    TCanvas expectedCanvas(&expected);
    const QRect whole(0, 0, W, H);
    for (int tick = 0; tick < 4; ++tick) {
      const TFrame frame = ComputeFrame(quick, controls.Parameters, H);
      const double ratio = tick < 3 ? taken : painted;
      const std::optional<QRect> changed = PrepareFrame(frame, controls, W, H, ratio, cache);
      RecordFrame(quick, frame, W);
      DrawFrame(plain, controls, expectedCanvas, W, H);
      if (tick < 2) {
        ASSERT_TRUE(cache.Draw(beforeCanvas, changed.value_or(whole)));
      } else {
        if (tick == 3) {
          EXPECT_FALSE(changed.has_value()) << "the frame after is not whole";
        }
        ASSERT_TRUE(cache.Draw(afterCanvas, whole));
        afterCanvas.Release();
        expectedCanvas.Release();
        EXPECT_TRUE(after == expected) << "tick " << tick;
      }
      quick.Angle = plain.Angle = AdvanceAngle(quick.Angle);
    }
  }
}

}  // namespace

namespace {

// Without memory for the off-screen image a frame draws nothing, yet the scene goes on:
// the sample is stored, the rules apply, and the next frame with memory is whole again.
TEST_F(Frame, NoMemoryForTheImageSkipsTheDrawingOnly)
{
  const TFrameControls controls{parameters, true, true};
  DrawFrame(scene, controls, target, W, H);
  const QImage before = image.copy();

  const ImageMemoryLimit noMemory(1024);
  TFramePainter cache;  // it has no images yet and cannot make any
  for (int tick = 0; tick < 3; ++tick) {
    scene.Angle = AdvanceAngle(scene.Angle);
    DrawFrame(scene, controls, target, W, H, &cache);
    DrawFrame(scene, controls, target, W, H);
  }
  EXPECT_EQ(scene.Trace.Count(), 7);
  EXPECT_EQ(image, before);

  noMemory.Restore();
  scene.Angle = AdvanceAngle(scene.Angle);
  TScene plain = scene;
  DrawFrame(scene, controls, target, W, H, &cache);
  const QImage quick = image.copy();
  DrawFrame(plain, controls, target, W, H);
  EXPECT_EQ(quick, image);
  EXPECT_NE(quick, before);
}

}  // namespace

namespace {

// A frame on a released trace is its caller's fault: where assertions are compiled in (the
// sanitizer build), it stops there instead of reading storage that is gone.
TEST(FrameMisuse, FrameOnAReleasedTraceStops)
{
#ifdef NDEBUG
  GTEST_SKIP() << "this build leaves assertions out";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TScene scene;
  scene.Trace.Allocate(W);
  scene.Trace.Release();
  QImage image(W, H, QImage::Format_RGB32);
  TCanvas target(&image);
  const TFrameControls controls{{70, 4, 50}, true, true};
  EXPECT_DEATH(DrawFrame(scene, controls, target, W, H), "released trace");
#endif
}

}  // namespace
