// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster.h"

#include <algorithm>
#include <limits>
#include <utility>

bool TRaster::Holds(QImage::Format format)
{
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

std::optional<TRaster> TRaster::Of(QImage& image)
{
  if (image.isNull() || !Holds(image.format())) return std::nullopt;
  // bits() detaches a shared image: the words written are this image's alone.
  return TRaster(reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, image.width(),
                 image.height());
}

std::optional<TScanEdge> ScanEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx,
                                  std::int64_t by, int top, int bottom)
{
  int winding = 1;
  if (ay > by) {
    std::swap(ax, bx);
    std::swap(ay, by);
    winding = -1;
  }
  // The rows whose centres lie below the upper end, down to the lower end's.
  const int first = std::max(top, FirstRowFrom(ay));
  const int last = std::min(bottom, LastRowBefore(by));
  const std::int64_t x = OnePixel16Dot16 / 2 + ax * 1024;
  if (first > last || bx == ax) return TScanEdge{x, 0, first, last, winding};
  const double scaled = static_cast<double>(bx - ax) / static_cast<double>(by - ay) *
                        static_cast<double>(OnePixel16Dot16);
  // Qt keeps the slope, and the slope times the rows, in an int.
  constexpr double Limit = std::numeric_limits<int>::max();
  if (!(scaled > -Limit && scaled < Limit)) return std::nullopt;
  const auto slope = static_cast<std::int64_t>(static_cast<int>(scaled));
  if ((slope < 0 ? -slope : slope) * (last - first + 2) >= (std::int64_t{1} << 31))
    return std::nullopt;
  // Down to the first row's centre.
  const std::int64_t down = std::int64_t{first} * OnePixel16Dot16 + OnePixel16Dot16 / 2 - ay * 1024;
  return TScanEdge{x + ((slope * down) >> 16), slope, first, last, winding};
}
