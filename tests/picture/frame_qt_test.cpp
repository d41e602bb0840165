// SPDX-License-Identifier: GPL-3.0-or-later
// Frames as the window draws them, over our rasterisers, are the frames Qt's painter
// draws alone, at ratios off the eighths the stamps and blocks are tuned to (1.1 and 1.3
// as a browser zoomed to 110 % or a desktop scaled to 130 % gives them) and on them, with
// the markers' dots at the picture's edges and past them. Qt draws everything on an image
// of 24-bit pixels, where the canvas leaves every step to it.
#include "frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <QImage>

#include "canvas.h"
#include "frame_painter.h"

namespace {

constexpr int W = 1006;
constexpr int H = 497;

QImage ImageAt(double ratio, QImage::Format format)
{
  QImage image(QSize(static_cast<int>(std::ceil(W * ratio)), static_cast<int>(std::ceil(H * ratio))), format);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  return image;
}

struct TRun {
  TScene Scene;
  TFramePainter Painter;
};

std::string RatioName(const testing::TestParamInfo<double>& param)
{
  std::string name(1, 'x');
  name += std::to_string(static_cast<int>(std::lround(param.param * 1000)));
  return name;
}

class FrameAgainstQt : public testing::TestWithParam<double> {};

TEST_P(FrameAgainstQt, EveryFrameIsWhatQtsPainterDraws)
{
  const double ratio = GetParam();
  // The program's first picture; the point far outside a large triangle, its dot over the
  // top and both sides; a small many-cornered polygon with its point far out, its dot
  // grazing the top edge; a square with its point on a corner, touching the ground.
  const TFrameControls sets[] = {{{70, 4, 50}, true, true},
                                 {{160, 3, 200}, true, true},
                                 {{25, 20, 200}, true, true},
                                 {{100, 4, 100}, true, true}};
  for (const TFrameControls& controls : sets) {
    SCOPED_TRACE(testing::Message() << controls.Parameters.Apothem << " " << controls.Parameters.Corners << " "
                                    << controls.Parameters.Offset);
    TRun raster;
    TRun qt;
    QImage onWords = ImageAt(ratio, QImage::Format_RGB32);
    QImage byQt = ImageAt(ratio, QImage::Format_RGB888);
    TCanvas rasterCanvas(&onWords);
    TCanvas qtCanvas(&byQt);
    for (TRun* run : {&raster, &qt}) {
      run->Scene.Trace.Allocate(W);
      run->Scene.Angle = StartAngle;
    }
    int differing = 0;
    for (int tick = 0; tick < 360; ++tick) {
      // Each frame as the window draws it: what changed, straight onto what was there.
      DrawFrame(raster.Scene, controls, rasterCanvas, W, H, &raster.Painter);
      DrawFrame(qt.Scene, controls, qtCanvas, W, H, &qt.Painter);
      raster.Scene.Angle = qt.Scene.Angle = AdvanceAngle(raster.Scene.Angle);
      if (tick % 3 != 0) continue;
      rasterCanvas.Release();
      qtCanvas.Release();
      if (onWords != byQt.convertToFormat(QImage::Format_RGB32)) ++differing;
    }
    EXPECT_EQ(differing, 0) << "frames unlike Qt's";
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, FrameAgainstQt, testing::Values(1.1, 1.3, 1.75, 2.625), RatioName);

}  // namespace
