// SPDX-License-Identifier: GPL-3.0-or-later
//
// The picture's busiest shapes written straight into an image's memory, pixel for pixel
// as Qt's aliased painter draws them: a curve is thousands of one-pixel lines a frame,
// and the polygon is filled and outlined every tick, where handing each one to the
// painter costs many times the drawing. The canvas chooses between these and Qt.
// raster_fill.cpp, raster_outline.cpp and raster_line.h each open with the rule they
// reproduce.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QImage>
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

/// Qt's aliased fill of a polygon by the alternate (odd-even) rule, as its raster engine
/// draws it, one device pixel per pixel of the polygon. Keeps its rows' crossings for
/// the next polygon.
class TPolygonFill {
public:
  /// False, drawing nothing, where the polygon lies beyond what the rule here follows
  /// (more than MaxEdges corners, a corner above or below the raster, or further left or
  /// right of it than its width): Qt must draw that one.
  bool Fill(const TRaster& raster, std::span<const TPoint> corners, QRgb color);

  static constexpr std::size_t MaxEdges = 32;

private:
  struct RowCrossings {
    int Count = 0;
    std::array<int, 2> X{};
  };
  std::vector<RowCrossings> rows_;
};

/// Qt's one-pixel aliased outline of a closed polygon (its cosmetic stroker), in device
/// pixels; the pixels outside the raster are left out. False, drawing nothing, for a
/// polygon that Qt outlines by other rules: fewer than three corners, or an upright box.
bool OutlinePolygon(const TRaster& raster, std::span<const TPoint> corners, QRgb color);
