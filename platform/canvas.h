// SPDX-License-Identifier: GPL-3.0-or-later
//
// The drawing vocabulary of the picture: pen, brush, font, canvas. It exists because the
// picture depends on a set of drawing rules that Qt's painter does not follow on its own:
// boxes that leave out their right and bottom edges, a clear brush that draws no fill and
// resets its colour, aliased pixels with nothing blended, and a hatch laid on whole device
// pixels. This layer reproduces those rules over Qt, so that the code above it draws
// exactly the same pixels on every platform and at every pixel ratio.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QString>

#include "colors.h"
#include "point.h"
#include "ellipse.h"
#include "outline.h"
#include "polygon_fill.h"
#include "polygon_stroke.h"
#include "raster.h"

class TBitmap;

enum class TPenStyle { Solid, Clear };
enum class TBrushStyle { Solid, Clear, ForwardDiagonal };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::Solid;
  bool operator==(const TPen&) const = default;
};

/// A fill. Giving a clear brush a colour makes it solid; making it clear resets its
/// colour to white, as the drawing code expects of the desktop platform.
class TBrush {
public:
  [[nodiscard]] TColor Color() const { return color_; }
  [[nodiscard]] TBrushStyle Style() const { return style_; }
  void SetColor(TColor color);
  void SetStyle(TBrushStyle style);
  bool operator==(const TBrush&) const = default;

private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::Solid;
};

struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");
  int PixelHeight = 11;
  TColor Color = clWindowText;
};

/// Draws on an image that it does not own, with the pixel rules of the desktop platform:
/// boxes exclude their right and bottom edges, nothing is blended. The image must not be
/// shared while the canvas draws on it: call Release first (TBitmap::EndDrawing and
/// Finished do).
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

  /// Fills with the brush and outlines with the pen the box x1..x2-1, y1..y2-1; with no
  /// pen the fill covers x1..x2-2, y1..y2-2.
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
  /// Copies every pixel of the bitmap, opaque and 1:1, with its top-left at (x, y).
  void Draw(int x, int y, const TBitmap& bitmap);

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
  [[nodiscard]] bool Drawing() const { return painter_.has_value(); }

  /// Device pixels per pixel of the picture that images drawn onto this canvas should
  /// have: coordinates stay in picture pixels, and on a denser screen everything is
  /// drawn at the screen's resolution.
  [[nodiscard]] double PixelRatio() const;
  /// The picture's size, in its pixels.
  [[nodiscard]] QSize LogicalSize() const { return LogicalRect().size(); }

private:
  QPainter* Painter();
  void ApplyPen(QPainter& painter) const;
  static void ApplyBrush(QPainter& painter, const TBrush& brush);
  // ApplyPen and ApplyBrush on the canvas's own painter, unless it holds them already.
  void UsePen();
  void UseBrush(const TBrush& brush);
  void GrowDrawn(const QRect& box);
  void GrowDrawn(int left, int top, int right, int bottom)
  {
    drawnLeft_ = std::min(drawnLeft_, left);
    drawnTop_ = std::min(drawnTop_, top);
    drawnRight_ = std::max(drawnRight_, right);
    drawnBottom_ = std::max(drawnBottom_, bottom);
  }
  const QFont& CurrentFont();
  bool CopyEllipse(int x1, int y1, int x2, int y2);
  void PlotLine(TPoint from, TPoint to, QRgb color);
  [[nodiscard]] bool PenDraws() const { return Pen.Style != TPenStyle::Clear && Pen.Width >= 1; }
  void HatchRectangle(const QRect& area, QRgb color);
  void FillPixel(int x, int y, QRgb color);
  // Through the painter, for an image whose pixels are not words the rasteriser writes.
  void FillDevicePixels(const QRect& device, QRgb color);
  // The image's pixels as words (none where they are laid out otherwise) and its ratio:
  // looked up once while a painter draws, since a curve draws thousands of short lines a
  // frame. With words, where each pixel of the picture begins in device pixels, columns
  // and rows: pixel x is the block Columns[x] up to Columns[x + 1], cut to the image, one
  // past the last whose block begins inside it. Working the blocks out once saves four
  // roundings for every pixel of every line on a denser screen.
  struct TTarget {
    std::optional<TRaster> Raster;
    double Ratio = 1.0;
    std::vector<int> Columns;
    std::vector<int> Rows;
  };
  const TTarget& Target();
  [[nodiscard]] QRect LogicalRect() const;
  /// The device pixels that area covers, within the image.
  [[nodiscard]] QRect DeviceRect(const QRect& area) const;
  struct TSpan {
    int Begin;
    int End;  ///< one past the last
  };
  [[nodiscard]] TSpan DeviceSpan(int logical) const;
  /// Where each pixel of the picture begins along an axis of that many device pixels, up
  /// to the first that begins past them, which is the axis's end (TTarget's blocks).
  [[nodiscard]] std::vector<int> BlockStarts(int devicePixels) const;
  /// Device pixels per picture pixel of the image drawn on.
  [[nodiscard]] double ImageRatio() const;

  QImage* image_;
  // Set on a measuring canvas only.
  QSize measuredSize_;
  double measuredRatio_ = 1.0;
  bool measuring_ = false;
  std::optional<QPainter> painter_;
  // The pen and brush last given to the painter, none where it may hold others: making
  // and setting them costs more than drawing a polygon's outline.
  std::optional<TPen> painterPen_;
  std::optional<TBrush> painterBrush_;
  // The colour of the text pen the painter holds with font_, none where it may hold
  // another pen or font: both letters of a frame are written with the same.
  std::optional<TColor> painterText_;
  // Whether the painter holds font_: a pen set for a shape between the letters leaves it.
  bool painterFont_ = false;
  TPoint penPos_;
  int drawnLeft_ = INT_MAX;
  int drawnTop_ = INT_MAX;
  int drawnRight_ = INT_MIN;
  int drawnBottom_ = INT_MIN;
  // Laid-out texts with their cell and ink boxes, kept while the font stays the same: a
  // marker letter is drawn twice a frame, and shaping it each time costs more than drawing.
  struct TLaidOutText {
    QString Text;
    QStaticText Prepared;
    QRect Box;  ///< cell and ink together, relative to the cell's top-left corner
    int Advance = 0;
  };
  std::vector<TLaidOutText> texts_;
  const TLaidOutText& LayOut(const QString& text);
  // Ellipses drawn once on an image of their own, transparent around them, to be copied
  // where one of the same kind is drawn again.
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
  std::vector<TEllipseStamp> stamps_;
  bool reuseEllipses_ = false;
  TPolygonFill fill_;
  TPolygonStroke stroke_;
  TEllipse ellipse_;
  // While this canvas draws on the image; looked up again after Release.
  std::optional<TTarget> target_;
  // The font and its metrics are looked up again only when Font names another one.
  QFont font_;
  std::optional<QFontMetrics> metrics_;
  QString fontName_;
  int fontHeight_ = 0;
};
