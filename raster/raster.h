// SPDX-License-Identifier: GPL-3.0-or-later
//
// The picture's busiest shapes written straight into an image's memory, pixel for pixel
// as Qt's aliased painter draws them: a curve is thousands of one-pixel lines a frame,
// and the polygon and two dots are filled and outlined every tick, where handing each one
// to the painter costs many times the drawing. The canvas chooses between these and Qt
// (canvas.h's table). This header holds the view of an image's pixels they all write
// through and the fixed point Qt keeps coordinates in; each rasteriser has its own
// (line.h, polygon_fill.h, outline.h, polygon_stroke.h, ellipse.h, over
// scan_converter.h), and each source opens with the rule it reproduces.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include <QImage>
#include <QRgb>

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

/// Sorts a row's crossings by their column, in place: a row holds a handful, where an
/// insertion sort is quickest. Crossings in one column keep their order.
template <typename Iterator, typename Column>
void SortCrossings(Iterator begin, Iterator end, Column column)
{
  if (begin == end) return;
  for (Iterator at = std::next(begin); at != end; ++at)
    for (Iterator back = at; back != begin && column(*std::prev(back)) > column(*back); --back)
      std::iter_swap(back, std::prev(back));
}
