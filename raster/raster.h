// SPDX-License-Identifier: GPL-3.0-or-later
//
// The picture's busiest shapes written straight into an image's memory, pixel for pixel
// as Qt's aliased painter draws them: a curve is thousands of one-pixel lines a frame,
// and the polygon and two dots are filled and outlined every tick, where handing each one
// to the painter costs many times the drawing. The canvas chooses between these and Qt.
// raster_fill.cpp, raster_outline.cpp, raster_stroke.cpp, raster_ellipse.cpp and
// raster_line.h each open with the rule they reproduce.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <span>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include "point.h"

/// An image's pixels as 32-bit words in which an opaque colour is 0xffRRGGBB, in device
/// pixels. Made only from an image whose pixels are such words: the one check that
/// everything writing words into an image goes through.
class TRaster {
public:
  /// None where the image's pixels are laid out otherwise (or it has none); the view is
  /// valid while the image is neither replaced nor shared.
  [[nodiscard]] static std::optional<TRaster> Of(QImage& image);
  /// Whether pixels of that format are such words.
  [[nodiscard]] static bool Holds(QImage::Format format);

  [[nodiscard]] QRgb* Pixels() const { return pixels_; }
  /// Pixels from one row to the next.
  [[nodiscard]] qsizetype Stride() const { return stride_; }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] QRgb* Row(int y) const { return pixels_ + y * stride_; }
  [[nodiscard]] bool Contains(int x, int y) const
  {
    return x >= 0 && x < width_ && y >= 0 && y < height_;
  }

private:
  TRaster(QRgb* pixels, qsizetype stride, int width, int height)
      : pixels_(pixels), stride_(stride), width_(width), height_(height)
  {
  }

  QRgb* pixels_;
  qsizetype stride_;
  int width_;
  int height_;
};

/// One device pixel in the fixed points Qt's raster engine keeps coordinates in: 26.6 for
/// a shape's points, 16.16 for its scan converter's positions.
constexpr std::int64_t OnePixel26Dot6 = 1 << 6;
constexpr std::int64_t OnePixel16Dot16 = 1 << 16;

/// The first row whose centre lies below y (further down), and the last whose centre lies
/// at or above it, y in 26.6: between two points, Qt's scan converter samples the rows
/// from the upper one's first to the lower one's last.
[[nodiscard]] inline int FirstRowFrom(std::int64_t y)
{
  return static_cast<int>((y + OnePixel26Dot6 / 2) >> 6);
}
[[nodiscard]] inline int LastRowBefore(std::int64_t y)
{
  return static_cast<int>((y - OnePixel26Dot6 / 2) >> 6);
}

/// A device coordinate in 26.6 fixed point, as Qt's outline mapper rounds a shape's
/// points for its scan converter (qRound: halves away from zero).
[[nodiscard]] inline std::int64_t To26Dot6(double coordinate)
{
  const double scaled = coordinate * static_cast<double>(OnePixel26Dot6);
  return static_cast<int>(scaled + (scaled >= 0.0 ? 0.5 : -0.5));
}

/// An edge between two points in 26.6 as Qt's scan converter steps it down the rows from
/// top to bottom: the rows whose centres it crosses, where it crosses the first in 16.16
/// (half a pixel to the right, so that a crossing's pixel is its whole part), the step per
/// row, and +1 where it runs down, -1 up. First beyond Last where it crosses no row's
/// centre; none where Qt's fixed point would overflow its int (an edge too flat).
struct TScanEdge {
  std::int64_t X;
  std::int64_t Slope;
  int First;
  int Last;
  int Winding;
};
[[nodiscard]] std::optional<TScanEdge> ScanEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx,
                                                std::int64_t by, int top, int bottom);

/// Whether Qt draws the polygon as a rectangle instead, by rules of its own: an upright
/// box of four corners, or of five with the first repeated.
[[nodiscard]] bool UprightBox(std::span<const TPoint> corners);

/// Qt's aliased fill of a polygon by the alternate (odd-even) rule, as its raster engine
/// draws it, the corners scaled by ratio device pixels per pixel of the polygon. Keeps
/// its rows' crossings for the next polygon.
class TPolygonFill {
public:
  /// False, drawing nothing, where the polygon lies beyond what the rule here follows
  /// (more than MaxEdges corners, a corner above or below the raster, or further left or
  /// right of it than its width): Qt must draw that one.
  bool Fill(const TRaster& raster, std::span<const TPoint> corners, QRgb color, double ratio = 1.0);

  static constexpr std::size_t MaxEdges = 32;

private:
  struct TRowCrossings {
    int Count = 0;
    std::array<int, 2> X{};
  };
  std::vector<TRowCrossings> rows_;
};

/// A shape's outlines in its own pixels, as a Qt path's elements: each outline starts
/// with a move.
struct TPath {
  std::vector<QPointF> Points;
  std::vector<bool> Moves;

  void MoveTo(QPointF p)
  {
    Points.push_back(p);
    Moves.push_back(true);
  }
  void LineTo(QPointF p)
  {
    Points.push_back(p);
    Moves.push_back(false);
  }
  void Clear()
  {
    Points.clear();
    Moves.clear();
  }
};

/// Qt's aliased fill of a path of straight edges by the winding rule, as its raster
/// engine fills a shape or a wide pen's outline: each outline closed where it does not end
/// where it began, the points scaled by ratio device pixels per pixel and rounded to 26.6,
/// each edge stepped down its rows in 16.16 and cut off at the image's left and right.
/// Keeps its workings' memory for the next path.
class TPathFill {
public:
  /// The path moved by offset first. The pixels outside the raster are left out. False,
  /// drawing nothing, where an edge is too flat for Qt's fixed point.
  bool Fill(const TRaster& raster, const TPath& path, double ratio, QRgb color,
            QPointF offset = {});

private:
  struct TVertex {
    std::int64_t X;
    std::int64_t Y;
  };
  std::vector<TVertex> vertices_;
  std::vector<std::size_t> outlineEnds_;
  std::vector<TScanEdge> lines_;
  std::vector<std::size_t> rowStarts_;
  std::vector<std::size_t> rowFill_;
  std::vector<std::pair<int, int>> crossings_;
};

/// Qt's aliased outline of a closed polygon with a solid pen width pixels wide, scaled by
/// ratio device pixels per pixel, for a pen wider than a device pixel (ratio above 1).
/// Keeps its workings' memory for the next polygon.
class TPolygonStroke {
public:
  /// The pixels outside the raster are left out. False, drawing nothing, for a polygon
  /// that Qt outlines by other rules: fewer than two corners, an upright box, a miter cut
  /// at its limit, an edge too flat for Qt's fixed point.
  bool Stroke(const TRaster& raster, std::span<const TPoint> corners, double ratio, int width,
              QRgb color);

private:
  std::vector<QPointF> forward_;
  std::vector<QPointF> backward_;
  TPath path_;
  TPathFill fill_;
};

/// Qt's aliased ellipse in a box as QPainter::drawEllipse(QRect) takes it, filled and then
/// outlined with a solid pen width pixels wide, with miter joins, scaled by ratio device
/// pixels per pixel (above 1): its curves flattened and its pen's outline made as Qt's
/// raster engine does, then filled by TPathFill. Keeps the flattened outlines of the
/// ellipses it drew for the next of the same size at a place where Qt's arithmetic gives
/// the same shape, moved (raster_ellipse.cpp says where).
class TEllipse {
public:
  /// Draws nothing and returns false where Qt must draw the ellipse: a ratio of 1 or
  /// less, an empty box, or an ellipse not wholly inside the raster.
  bool Draw(const TRaster& raster, const QRect& box, double ratio, int width, QRgb pen,
            std::optional<QRgb> fill);

private:
  // A kept shape's outlines, as distances from its box's corner.
  struct TShape {
    QSize Size;
    int Width = 0;
    double Ratio = 0;
    int BinadeX = 0;
    int BinadeY = 0;
    TPath Fill;
    TPath Stroke;
  };
  // None where the box's place does not lie within one binade.
  const TShape* ShapeFor(const QRect& box, double ratio, int width);

  std::vector<TShape> shapes_;
  TPath madeFill_;
  TPath madeStroke_;
  TPathFill fill_;
};

/// Qt's one-pixel aliased outline of a closed polygon (its cosmetic stroker), in device
/// pixels; the pixels outside the raster are left out. False, drawing nothing, for a
/// polygon that Qt outlines by other rules: fewer than three corners, or an upright box.
bool OutlinePolygon(const TRaster& raster, std::span<const TPoint> corners, QRgb color);
