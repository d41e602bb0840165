// SPDX-License-Identifier: GPL-3.0-or-later
//
// Qt's scan converter (its raster engine's, for aliased fills): a shape's points rounded
// to 26.6 fixed point, each edge stepped down the rows whose centres it crosses in 16.16
// fixed point by its slope, cut toward zero, and cut off at the image's left and right
// sides; the crossings of a row filled between by the winding rule. The polygon fill, the
// wide outline and the dots all go through it.
#include "scan_converter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Qt's scan converter: the lines of the outline's edges, clipped to the image's sides.
class TScanLines {
public:
  TScanLines(std::vector<TScanEdge>& lines, int top, int bottom, int width)
      : Lines(lines), top_(top), bottom_(bottom), right_(width * OnePixel16Dot16)
  {
    Lines.clear();
  }

  // False where an edge's slope leaves the range Qt keeps it in.
  bool Add(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
  {
    const std::optional<TScanEdge> edge = ScanEdge(ax, ay, bx, by, top_, bottom_);
    if (!edge) return false;
    auto [x, slope, first, last, winding] = *edge;
    if (first > last) return true;
    if (slope == 0) {
      Lines.push_back({std::clamp<std::int64_t>(x, 0, right_), 0, first, last, winding});
      return true;
    }
    if (Clip(x, first, last, slope, 0, winding)) return true;
    if (Clip(x, first, last, slope, right_, winding)) return true;
    Lines.push_back({x, slope, first, last, winding});
    return true;
  }

  std::vector<TScanEdge>& Lines;

private:
  // QScanConverter::clip: the part of a line beyond an edge becomes a line along it.
  bool Clip(std::int64_t& x, int& first, int& last, std::int64_t slope, std::int64_t edge,
            int winding)
  {
    const bool right = edge == right_;
    if (x == edge) {
      if ((slope > 0) ^ right) return false;
      Lines.push_back({edge, 0, first, last, winding});
      return true;
    }
    const std::int64_t lastX = x + slope * (last - first);
    if (lastX == edge) {
      if ((slope < 0) ^ right) return false;
      Lines.push_back({edge, 0, first, last, winding});
      return true;
    }
    if ((lastX < edge) ^ (x < edge)) {
      const auto down = static_cast<std::int64_t>(static_cast<int>(
          static_cast<double>(edge - x) /
          (static_cast<double>(slope) * (1. / static_cast<double>(OnePixel16Dot16)))));
      if ((x < edge) ^ right) {
        const auto height = static_cast<int>((down + 1) >> 16);
        const int middle = first + height;
        Lines.push_back({edge, 0, first, middle, winding});
        if (middle == last) return true;
        x += slope * (height + 1);
        first = middle + 1;
      } else {
        const auto height = static_cast<int>(down >> 16);
        const int middle = first + height;
        if (middle != last) {
          Lines.push_back({edge, 0, middle + 1, last, winding});
          last = middle;
        }
      }
      return false;
    }
    if ((x < edge) ^ right) {
      Lines.push_back({edge, 0, first, last, winding});
      return true;
    }
    return false;
  }

  int top_;
  int bottom_;
  std::int64_t right_;
};

}  // namespace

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

bool UprightBox(std::span<const TPoint> corners)
{
  const auto box = [](std::span<const TPoint> p) {
    return p[0].X == p[3].X && p[1].X == p[2].X && p[0].Y == p[1].Y && p[2].Y == p[3].Y &&
           p[0].X < p[2].X && p[0].Y < p[2].Y;
  };
  return (corners.size() == 4 && box(corners)) ||
         (corners.size() == 5 && corners[4] == corners[0] && box(corners));
}

bool TPathFill::Fill(const TRaster& raster, const TPath& path, double ratio, QRgb color,
                     QPointF offset)
{
  if (path.Points.empty()) return true;

  // Each outline closed where it does not end where it began, as Qt's outline mapper does,
  // and mapped to device pixels in 26.6; an outline ends where the next begins.
  vertices_.clear();
  outlineEnds_.clear();
  std::int64_t minY = std::numeric_limits<std::int64_t>::max();
  std::int64_t maxY = std::numeric_limits<std::int64_t>::min();
  // Each point where it is drawn.
  const auto placed = [&](std::size_t i) { return offset + path.Points[i]; };
  const auto add = [&](QPointF p) {
    const TVertex v{To26Dot6(ratio * p.x() + 0.0), To26Dot6(ratio * p.y() + 0.0)};
    minY = std::min(minY, v.Y);
    maxY = std::max(maxY, v.Y);
    vertices_.push_back(v);
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.Points.size(); ++i) {
    const bool ends = i == path.Points.size() || (path.Moves[i] && i > 0);
    if (ends) {
      if (placed(i - 1) != placed(start)) add(placed(start));
      outlineEnds_.push_back(vertices_.size());
    }
    if (i == path.Points.size()) break;
    if (path.Moves[i]) {
      // A move at the very end starts nothing.
      if (i + 1 == path.Points.size()) break;
      start = i;
    }
    add(placed(i));
  }

  const int top = std::max(0, FirstRowFrom(minY));
  const int bottom = std::min(raster.Height() - 1, LastRowBefore(maxY));
  if (top > bottom) return true;
  TScanLines lines(lines_, top, bottom, raster.Width());
  std::size_t first = 0;
  for (const std::size_t end : outlineEnds_) {
    for (std::size_t i = first; i + 1 < end; ++i)
      if (!lines.Add(vertices_[i].X, vertices_[i].Y, vertices_[i + 1].X, vertices_[i + 1].Y))
        return false;
    first = end;
  }

  // The crossings row by row, in order; filled wherever the winding is not zero.
  const auto rows = static_cast<std::size_t>(bottom - top + 1);
  rowStarts_.assign(rows + 1, 0);
  for (const TScanEdge& line : lines_)
    for (int y = line.First; y <= line.Last; ++y)
      ++rowStarts_[static_cast<std::size_t>(y - top) + 1];
  for (std::size_t r = 0; r < rows; ++r) rowStarts_[r + 1] += rowStarts_[r];
  crossings_.resize(rowStarts_[rows]);
  rowFill_.assign(rowStarts_.begin(), rowStarts_.end() - 1);
  for (const TScanEdge& line : lines_) {
    std::int64_t x = line.X;
    for (int y = line.First; y <= line.Last; ++y, x += line.Slope)
      crossings_[rowFill_[static_cast<std::size_t>(y - top)]++] = {static_cast<int>(x >> 16),
                                                                   line.Winding};
  }
  for (std::size_t r = 0; r < rows; ++r) {
    const auto begin = crossings_.begin() + static_cast<std::ptrdiff_t>(rowStarts_[r]);
    const auto end = crossings_.begin() + static_cast<std::ptrdiff_t>(rowStarts_[r + 1]);
    SortCrossings(begin, end, [](const auto& crossing) { return crossing.first; });
    QRgb* const row = raster.Row(top + static_cast<int>(r));
    int x = 0;
    int winding = 0;
    for (auto at = begin; at != end; ++at) {
      if (winding != 0) std::fill(row + x, row + at->first, color);
      x = at->first;
      winding += at->second;
    }
  }
  return true;
}
