// SPDX-License-Identifier: GPL-3.0-or-later
// Frames drawn the quick way (kept ground and curve index, only the changed part drawn,
// straight into the window's pixels) must equal frames drawn plainly, pixel for pixel.
#include "frame.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <string>

#include "paint_box.h"
#include "random_user.h"
#include "shown_picture.h"

namespace {

constexpr int W = 1006;
constexpr int H = 497;

// The box of the pixels in which two images of one size differ.
QRect Difference(const QImage& a, const QImage& b)
{
  QRect box;
  const auto rowBytes = static_cast<std::size_t>(a.width()) * sizeof(QRgb);
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    if (std::memcmp(rowA, rowB, rowBytes) == 0) continue;
    for (int x = 0; x < a.width(); ++x)
      if (rowA[x] != rowB[x]) box |= QRect(x, y, 1, 1);
  }
  return box;
}

struct Path {
  TScene scene;
  TFrameControls controls;
};

class FrameIdentity : public testing::TestWithParam<double> {};

TEST_P(FrameIdentity, QuickFramesEqualPlainFrames)
{
  const double ratio = GetParam();
  // At one device pixel per pixel the program's own drawing area is the target; the
  // denser screens take fewer frames, without the long pass.
  const int frameCount = ratio == 1.0 ? 3600 : 600;
  Path plain;
  Path quick;
  for (Path* run : {&plain, &quick}) {
    run->scene.Trace.Allocate(W);
    run->scene.Angle = StartAngle;
    run->controls = {{70, 4, 50}, true, true};
  }
  const QSize device(static_cast<int>(W * ratio), static_cast<int>(H * ratio));
  QImage plainImage(device, QImage::Format_RGB32);
  plainImage.setDevicePixelRatio(ratio);
  TCanvas plainTarget(&plainImage);
  TFramePainter cache;
  TPaintBox paintBox;
  paintBox.resize(W, H);
  paintBox.SetDrawer([&cache](TCanvas& canvas, const QRect& area) { return cache.Draw(canvas, area); });
  if (ratio == 1.0) {
    paintBox.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paintBox));
  }
  QImage quickImage(device, QImage::Format_RGB32);
  quickImage.setDevicePixelRatio(ratio);
  TCanvas quickTarget(&quickImage);

  RandomUser user(20261215u, {.Tick = 960, .Reset = 10, .FieldChange = 14, .Toggle = 8});
  std::mt19937 hiding(4711u);
  int hiddenFor = 0;
  int skipped = 0;
  QImage shown;
  int frames = 0;
  int restarts = 0;
  int wraps = 0;
  // Mostly ticks, so that passes end by rolling out of sight; then one long pass of the
  // smallest polygon with the most corners, whose curve outgrows the trace.
  while (frames < frameCount) {
    const bool longPass = frames >= 1800;
    if (frames == 1800) {
      for (Path* run : {&plain, &quick}) {
        run->controls = {{25, 20, 50}, true, true};
        run->scene.Angle = 0.0;
        run->scene.Trace.Restart();
      }
    }
    const UserStep step = longPass ? UserStep{UserAction::Tick} : user.Next();
    for (Path* run : {&plain, &quick}) Apply(step, run->scene, run->controls);

    // Now and then the window is hidden for a while: the program's path skips its
    // frames, and the first one it draws again must be whole.
    if (hiddenFor == 0 && !longPass && hiding() % 150 == 0) hiddenFor = 1 + static_cast<int>(hiding() % 80);
    const bool hidden = hiddenFor > 0;
    DrawFrame(plain.scene, plain.controls, plainTarget, W, H);
    // What the quick path's frame says it changed.
    std::optional<QRect> claimed;
    if (hidden) {
      SkipFrame(quick.scene, quick.controls, W, H, &cache);
      --hiddenFor;
      ++skipped;
    } else if (ratio == 1.0) {
      // The window's road: the frame prepared, recorded, then drawn where it is shown.
      const TFrame frame = ComputeFrame(quick.scene, quick.controls.Parameters, H);
      claimed = PrepareFrame(frame, quick.controls, W, H, ratio, cache);
      RecordFrame(quick.scene, frame, W);
      paintBox.Redraw(claimed);
    } else {
      claimed = DrawFrame(quick.scene, quick.controls, quickTarget, W, H, &cache);
    }
    ++frames;
    if (quick.scene.Angle == 0.0) ++restarts;
    if (quick.scene.Angle != 0.0 && quick.scene.Trace.Count() == 0) ++wraps;
    ASSERT_EQ(quick.scene.Trace.Count(), plain.scene.Trace.Count());
    ASSERT_EQ(quick.scene.Angle, plain.scene.Angle);
    if (hidden) continue;

    const QImage picture = ratio == 1.0 ? ShownPicture(paintBox) : quickImage;
    ASSERT_EQ(picture, plainImage) << "frame " << frames << " differs: "
                                   << Difference(picture, plainImage).x() << ","
                                   << Difference(picture, plainImage).y();
    ASSERT_EQ(quick.scene.Trace.Count(), plain.scene.Trace.Count());
    ASSERT_EQ(quick.scene.Angle, plain.scene.Angle);
    if (!shown.isNull()) {
      // What the frame says it changed holds every pixel that did change.
      const QRect changed = Difference(shown, picture);
      if (claimed) {
        // In device pixels, as the difference is.
        claimed = QRectF(claimed->x() * ratio, claimed->y() * ratio, claimed->width() * ratio,
                         claimed->height() * ratio)
                      .toAlignedRect();
      }
      ASSERT_TRUE(changed.isNull() || !claimed || claimed->contains(changed))
          << "frame " << frames << ": changed " << changed.x() << "," << changed.y() << " "
          << changed.width() << "x" << changed.height();
    }
    shown = picture.copy();
  }
  if (ratio == 1.0) {
    EXPECT_GE(restarts, 2);
    EXPECT_GE(wraps, 1);
  }
  EXPECT_GT(skipped, 0);
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, FrameIdentity, testing::Values(1.0, 2.0, 1.5, 1.25));

// The picture pinned, as the kinematics are: whole frames without letters (the polygon
// hidden) hash to fixed values on every build, drawn plainly and the quick way, so that
// the two roads cannot drift together unnoticed. A change that means to change the
// picture changes these values, and says so.
struct PinnedFrame {
  const char* name;
  TFrameParameters parameters;
  int ticks;
  double ratio;
  std::uint64_t hash;
};

// FNV-1a over the device pixels' red, green and blue, row by row.
std::uint64_t PictureHash(const QImage& image)
{
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      for (const int channel : {qRed(row[x]), qGreen(row[x]), qBlue(row[x])}) {
        hash ^= static_cast<std::uint64_t>(channel);
        hash *= 0x100000001B3u;
      }
  }
  return hash;
}

// The frames of a table drawn plainly and the quick way, each hashed against its value.
void ExpectPinned(std::span<const PinnedFrame> frames, bool showPolygon)
{
  for (const PinnedFrame& frame : frames) {
    SCOPED_TRACE(frame.name);
    const QSize device = QSize(W, H) * frame.ratio;
    for (const bool quick : {false, true}) {
      TScene scene;
      scene.Trace.Allocate(W);
      scene.Angle = StartAngle;
      const TFrameControls controls{frame.parameters, true, showPolygon};
      QImage image(device, QImage::Format_RGB32);
      image.setDevicePixelRatio(frame.ratio);
      TCanvas canvas(&image);
      TFramePainter painter;
      for (int tick = 0; tick <= frame.ticks; ++tick) {
        if (tick > 0) scene.Angle = AdvanceAngle(scene.Angle);
        DrawFrame(scene, controls, canvas, W, H, quick ? &painter : nullptr);
      }
      canvas.Release();
      EXPECT_EQ(PictureHash(image), frame.hash)
          << (quick ? "quick" : "plain") << ": 0x" << std::hex << PictureHash(image);
    }
  }
}

TEST(PinnedPicture, FramesHashToTheirFixedValues)
{
  const PinnedFrame frames[] = {
      {"square, 1x", {70, 4, 50}, 300, 1.0, 0x7e2acebfc2b6be97u},
      {"square, 2x", {70, 4, 50}, 300, 2.0, 0xc46e1ce09eadc96du},
      {"twenty corners past the wrap, 1x", {25, 20, 50}, 1200, 1.0, 0xa41b72ac221f7e81u},
      {"triangle traced at its centre, 2x", {160, 3, 0}, 200, 2.0, 0x2a140d6b80721445u},
      {"heptagon traced outside, 1x", {100, 7, 140}, 250, 1.0, 0xcfe4a70790370a25u},
  };
  ExpectPinned(frames, false);
}

// With the polygon shown: its fill, outline and spokes, the dots at M and F, and the
// letters, in the font fontconfig gives a Linux desktop for them (DejaVu Sans, hinted
// as Debian hints by default). Under Wine the letters come from Wine's own fonts and
// differ; the shapes alone are pinned above.
TEST(PinnedPicture, FramesWithThePolygonAndItsLettersHashToTheirFixedValues)
{
  const QString family = QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family();
  if (family != QStringLiteral("DejaVu Sans"))
    GTEST_SKIP() << "the letters' font here is " << family.toStdString() << ", not DejaVu Sans";
  const PinnedFrame frames[] = {
      {"square, 1x", {70, 4, 50}, 300, 1.0, 0xb4ef2b2d13f6b38du},
      {"square, 2x", {70, 4, 50}, 300, 2.0, 0x38f6c955afce7cb8u},
      {"twenty corners past the wrap, 2x", {25, 20, 50}, 1200, 2.0, 0x2dd8c19af64d3577u},
      {"triangle traced at its centre, 1x", {160, 3, 0}, 200, 1.0, 0x4a1d239fea518b94u},
      {"heptagon traced outside, 2x", {100, 7, 140}, 250, 2.0, 0x7e5691d3a11df207u},
  };
  ExpectPinned(frames, true);
}

}  // namespace
