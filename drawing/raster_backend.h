// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>

#include "drawing_tools.h"
#include "ellipse.h"
#include "painter_backend.h"
#include "point.h"
#include "polygon_fill.h"
#include "polygon_stroke.h"
#include "raster.h"

/// Our rasterisers writing the picture's busiest shapes straight into the image's words,
/// pixel for pixel as Qt would draw them, and the pixels of the picture as blocks of device
/// pixels. Where the image's pixels are not words, the blocks go through the painter's
/// fill; every other call is made only where the image is in words, as the canvas's
/// table says. Every call needs the painter begun, and Forget after it began again, since
/// beginning may give the image memory of its own.
class TRasterBackend {
public:
  TRasterBackend(QImage* image, TPainterBackend& painter) : image_(image), painter_(painter) {}

  void Forget() { target_.reset(); }
  /// Whether the image's pixels are words the rasterisers write.
  [[nodiscard]] bool Words() { return Target().Raster.has_value(); }

  /// A one-pixel line, both ends drawn, by the platform's steps.
  void Line(TPoint from, TPoint to, QRgb color);
  /// Forward-diagonal lines eight pixels apart (a pixel is on one when x - y is a multiple
  /// of 8), laid on whole pixels of the picture, so that on a denser screen each keeps one
  /// width instead of a scaled pattern's uneven steps.
  void Hatch(const QRect& area, QRgb color);
  /// The ellipse inscribed in the box of pixels, copied from one drawn before with the same
  /// box size, pen and brush at the same place within a device pixel where reuse allows
  /// it, or drawn by our rasteriser; false, drawing nothing, where Qt must draw it.
  bool Ellipse(const QRect& box, const TPen& pen, const TBrush& brush, bool reuse);
  /// False, drawing nothing, where Qt must fill or outline that polygon. The outline is
  /// for a one-pixel pen at a ratio of 1, any pen above it.
  bool FillPolygon(std::span<const TPoint> points, QRgb color);
  bool OutlinePolygon(std::span<const TPoint> points, const TPen& pen);
  /// Copies source's device pixels, one for one; false, copying nothing, where source is
  /// not in words like ours.
  bool CopyDevicePixels(const QImage& source, const QRect& device);
  void FillDevicePixels(const QRect& device, QRgb color);

private:
  // The image's words (none where they are laid out otherwise) and its ratio, looked up
  // once while a painter draws, since a curve draws thousands of short lines a frame; with
  // words, where each pixel of the picture begins in device pixels (BlockStarts), which
  // saves four roundings for every pixel of every line on a denser screen.
  struct TTarget {
    std::optional<TRaster> Raster;
    double Ratio = 1.0;
    std::vector<int> Columns;
    std::vector<int> Rows;
  };
  const TTarget& Target() { return target_ ? *target_ : LookUpTarget(); }
  const TTarget& LookUpTarget();
  // The image's words, where the canvas's table says the image has them.
  const TRaster& Raster()
  {
    assert(Target().Raster && "drawn by the raster only where the image is in words");
    return *Target().Raster;
  }
  void FillPixel(int x, int y, QRgb color);
  bool CopyEllipse(const QRect& box, const TPen& pen, const TBrush& brush);

  // Ellipses drawn once by Qt on an image of their own, transparent around them, to be
  // copied where one of the same kind is drawn again. They serve ratios in eighths, where
  // a dot's place within a device pixel comes round again; at other ratios it never does,
  // and TEllipse keeps the dot's outlines instead, to be filled at each place: each store
  // serves the ratios the other cannot.
  struct TEllipseStamp {
    QSize Box;
    TPen Pen;
    TBrushStyle BrushStyle;
    TColor BrushColor;
    double Ratio;
    QPointF Phase;  ///< the box's top-left within its device pixel
    QImage Pixels;  ///< null where the ellipse was not drawn in whole pixels alone
    QPoint Origin;  ///< the device pixel the box's top-left falls in, within Pixels
    /// Per row of Pixels, the columns from the first drawn one to one past the last, where
    /// every row's drawn pixels lie side by side; empty where some row has a gap.
    std::vector<std::pair<int, int>> Runs;
  };

  QImage* image_;
  TPainterBackend& painter_;
  std::optional<TTarget> target_;
  std::vector<TEllipseStamp> stamps_;
  TPolygonFill fill_;
  TPolygonStroke stroke_;
  TEllipse ellipse_;
};
