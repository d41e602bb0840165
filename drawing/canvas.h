// SPDX-License-Identifier: GPL-3.0-or-later
//
// The drawing vocabulary of the picture: pen, brush, font, canvas. It exists because the
// picture depends on a set of drawing rules that Qt's painter does not follow on its own.
// This layer states them once and reproduces them over two drawers, Qt's painter and our
// rasterisers, so that the code above it draws exactly the same pixels on every platform
// and at every pixel ratio.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "drawing_tools.h"
#include "painter_backend.h"
#include "point.h"
#include "raster_backend.h"

/// Draws on an image that it does not own, by the desktop platform's rules:
/// - a box x1, y1, x2, y2 leaves out its right and bottom edges: x1..x2-1, y1..y2-1, and
///   without a pen its fill covers x1..x2-2, y1..y2-2;
/// - a line draws both its end points;
/// - a clear brush fills nothing, and a clear or zero-width pen draws nothing;
/// - pixels are aliased, and nothing is blended;
/// - the hatch is laid on whole pixels of the picture, forward-diagonal lines eight apart;
/// - coordinates are pixels of the picture; on a denser screen each is a block of device
///   pixels, and shapes are drawn at the screen's resolution as Qt's painter scales them.
///
/// Who draws what: our rasterisers (raster_backend.h, over raster/) write into the image's
/// pixels where those are 32-bit words; Qt's painter draws the rest. DrawnByRaster below is
/// the one place that decides, and a rasteriser that declines a shape beyond the rules it
/// follows leaves that one to Qt:
///
/// | Primitive                   | At a ratio of 1             | Above 1                       |
/// |-----------------------------|-----------------------------|-------------------------------|
/// | line, one-pixel pen         | raster: Bresenham           | raster: blocks of device px   |
/// | line, wider pen             | Qt                          | Qt                            |
/// | rectangle, hatch            | raster: blocks of device px | raster: blocks of device px   |
/// | rectangle, solid; outline   | Qt                          | Qt                            |
/// | ellipse, solid or clear     | raster: stamps, if reused   | raster: stamps, if reused at  |
/// |                             |                             | ratios in eighths; TEllipse   |
/// |                             |                             | at 16 binary places; else Qt  |
/// | ellipse, hatch              | Qt                          | Qt                            |
/// | polygon, solid fill         | raster                      | raster                        |
/// | polygon, outline            | raster, one-pixel pen       | raster, any pen, at ratios of |
/// |                             |                             | 16 binary places; else Qt     |
/// | polygon, hatch              | Qt                          | Qt                            |
/// | text; bitmap                | Qt                          | Qt                            |
/// | area copy; area fill        | raster (copy: from words)   | raster (copy: from words)     |
///
/// Where the image's pixels are not words, Qt draws all of it, the blocks of lines and the
/// hatch through its fill. A stamp is an ellipse Qt drew once, copied. A polygon's outline
/// is ours only after our fill or without one, since Qt fills and outlines in one call,
/// and, as our ellipses, only at ratios that scale without rounding (ScalesExactly).
///
/// The image must not be shared while the canvas draws on it: call Release first
/// (a bitmap's EndDrawing and Finished do).
class TCanvas {
public:
  explicit TCanvas(QImage* image);
  /// A canvas that draws nothing and only measures: Drawn() says which pixels of a
  /// picture of that size and ratio the same steps would touch on an image.
  TCanvas(const QSize& size, double pixelRatio);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  /// Fills with the brush and outlines with the pen the box x1..x2-1, y1..y2-1.
  void Rectangle(int x1, int y1, int x2, int y2);
  /// The ellipse inscribed in the same box as Rectangle's, outlined and filled.
  void Ellipse(int x1, int y1, int x2, int y2);
  /// Lets Ellipse copy the pixels of one drawn before with the same box size, pen and
  /// brush, at the same place within a device pixel, instead of drawing it again: the
  /// same pixels, at a fraction of the cost where the screen is denser.
  void ReuseEllipses(bool reuse) { reuseEllipses_ = reuse; }
  void MoveTo(int x, int y);
  /// A line from the pen position to (x, y), which becomes the pen position.
  void LineTo(int x, int y);
  /// Closes the figure through the points, outlines and fills it (alternate rule).
  void Polygon(std::span<const TPoint> points);
  /// Writes text with its cell's top-left at (x, y); the cell is filled unless the brush
  /// is clear.
  void TextOut(int x, int y, const QString& text);
  /// Copies every pixel of the image (a finished bitmap's), opaque and device pixel for
  /// device pixel, with its top-left at (x, y) in pixels of the picture.
  void Draw(int x, int y, const QImage& image);

  /// Copies the device pixels that area (in pixels of the picture) covers from source, an
  /// image of the same ratio laid over this one at (0, 0), one for one.
  void CopyArea(const QImage& source, const QRect& area);
  /// Sets every device pixel that area covers to one opaque colour.
  void FillArea(const QRect& area, TColor color);

  /// The bounding box of everything drawn since the last ResetDrawn, clipped to the image.
  [[nodiscard]] QRect Drawn() const;
  void ResetDrawn();

  /// Ends drawing so that the image may be replaced or shared.
  void Release();
  /// Whether a painter is drawing on the image now.
  [[nodiscard]] bool Drawing() const { return painter_.Active(); }

  /// Device pixels per pixel of the picture that images drawn onto this canvas should
  /// have: coordinates stay in picture pixels, and on a denser screen everything is
  /// drawn at the screen's resolution.
  [[nodiscard]] double PixelRatio() const;
  /// The picture's size, in its pixels.
  [[nodiscard]] QSize LogicalSize() const { return LogicalRect().size(); }

private:
  enum class TPrimitive {
    ThinLine,
    WideLine,
    HatchedRectangle,
    Rectangle,
    Ellipse,
    PolygonFill,
    PolygonOutline,
    Text,
    Bitmap,
    AreaCopy,
    AreaFill,
  };
  /// Whether our rasteriser draws the primitive with the pen and brush as they are: the
  /// table above.
  [[nodiscard]] bool DrawnByRaster(TPrimitive primitive);
  /// Whether a ratio has at most 16 binary places (1.25, 1.5, 2.625, ...), so that Qt's
  /// scaling and ours round alike: our stroker and ellipses scale in another order than
  /// Qt does, which at a ratio such as 1.1 rounds a few device pixels otherwise.
  [[nodiscard]] static bool ScalesExactly(double ratio)
  {
    const double sixteenths = ratio * 65536;
    return sixteenths == std::floor(sixteenths);
  }
  /// Whether the steps draw: false on a measuring canvas, and where there is nothing to
  /// draw on; otherwise the painter is begun.
  [[nodiscard]] bool Begin() { return painter_.Active() || (!measuring_ && BeginPainter()); }
  bool BeginPainter();

  // The changed box: every primitive grows it by the pixels it may touch, on a measuring
  // canvas as on a drawing one.
  void GrowDrawn(const QRect& box);
  void GrowDrawn(int left, int top, int right, int bottom)
  {
    drawnLeft_ = std::min(drawnLeft_, left);
    drawnTop_ = std::min(drawnTop_, top);
    drawnRight_ = std::max(drawnRight_, right);
    drawnBottom_ = std::max(drawnBottom_, bottom);
  }
  [[nodiscard]] QRect LogicalRect() const;
  // How far past its points a shape's outline with the pen reaches: a wide pen lies half
  // over either side, and its square corners half a width times the square root of two
  // out; a polygon's sharp corners are mitred, which Qt cuts off at two pen widths.
  [[nodiscard]] int PenReach() const { return Pen.Width > 1 ? int(0.5 + Pen.Width * 0.70711) : 0; }
  [[nodiscard]] int MitreReach() const { return Pen.Width > 1 ? 2 * Pen.Width : 0; }

  QImage* image_;
  // Set on a measuring canvas only.
  QSize measuredSize_;
  double measuredRatio_ = 1.0;
  bool measuring_ = false;
  TPoint penPos_;
  bool reuseEllipses_ = false;
  int drawnLeft_ = INT_MAX;
  int drawnTop_ = INT_MAX;
  int drawnRight_ = INT_MIN;
  int drawnBottom_ = INT_MIN;
  TPainterBackend painter_;
  TRasterBackend raster_;
};

// Inline: a curve asks it for each of its thousands of lines.
inline bool TCanvas::DrawnByRaster(TPrimitive primitive)
{
  switch (primitive) {
  // Their pixels are the platform's own steps, written as words or through Qt's fill.
  case TPrimitive::ThinLine:
  case TPrimitive::HatchedRectangle: return true;
  case TPrimitive::WideLine:
  case TPrimitive::Rectangle:
  case TPrimitive::Text:
  case TPrimitive::Bitmap: return false;
  case TPrimitive::Ellipse:
    // A hatch's lines keep their place on the image, not on the ellipse: no stamp.
    return raster_.Words() && Brush.Style() != TBrushStyle::ForwardDiagonal &&
           (reuseEllipses_ || PixelRatio() > 1.0) && ScalesExactly(PixelRatio());
  case TPrimitive::PolygonFill: return raster_.Words() && Brush.Style() == TBrushStyle::Solid;
  case TPrimitive::PolygonOutline: {
    const double ratio = PixelRatio();
    return raster_.Words() && (ratio == 1.0 ? Pen.Width == 1 : ratio > 1.0 && ScalesExactly(ratio));
  }
  case TPrimitive::AreaCopy:
  case TPrimitive::AreaFill: return raster_.Words();
  }
  return false;
}
