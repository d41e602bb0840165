// SPDX-License-Identifier: GPL-3.0-or-later
//
// Qt's aliased polygon fill by the alternate rule (its raster engine's scanline fill): the
// corners scaled to device pixels and rounded to 26.6 fixed point, a row sampled through
// its pixels' centres, and where an edge crosses a row stepped down the edge in 16.16
// fixed point by its slope, cut toward zero, so that the outline Qt draws over it meets
// it exactly (ScanEdge). A pixel is filled from the first crossing up to, not including,
// the second, and so on in pairs.
#include "polygon_fill.h"

#include "raster.h"
#include "scan_converter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// Sets every pixel from begin up to end to color: 32 or 16 at a time, which the compiler
// turns into a few wide stores, where a plain loop spends as many instructions on counting.
// A run of sixteen or more ends with the last sixteen, which may overlap the block before.
void FillRun(QRgb* begin, QRgb* end, QRgb color)
{
  if (end - begin < 16) {
    for (; begin < end; ++begin) *begin = color;
    return;
  }
  for (; end - begin > 32; begin += 32)
    for (int i = 0; i < 32; ++i) begin[i] = color;
  if (end - begin > 16) {
    for (int i = 0; i < 16; ++i) begin[i] = color;
  }
  for (int i = 0; i < 16; ++i) end[i - 16] = color;
}

}  // namespace

bool TPolygonFill::Fill(const TRaster& raster, std::span<const TPoint> corners, QRgb color,
                        double ratio)
{
  const int width = raster.Width();
  const int height = raster.Height();
  if (corners.size() < 3 || corners.size() > MaxEdges) return false;
  // Each corner where Qt's outline mapper puts it: scaled, then rounded to 26.6 fixed point.
  std::array<std::array<std::int64_t, 2>, MaxEdges> device{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    device[i] = {To26Dot6(corners[i].X * ratio), To26Dot6(corners[i].Y * ratio)};
    // Reaching past the left or right side (by as much as a frame's polygon does), an
    // edge is cut off there as Qt cuts it.
    if (device[i][0] < -OnePixel26Dot6 * width || device[i][0] >= 2 * OnePixel26Dot6 * width ||
        device[i][1] < 0 || device[i][1] >= OnePixel26Dot6 * height)
      return false;
  }

  std::array<TScanEdge, MaxEdges> edges;
  std::size_t count = 0;
  int top = INT_MAX;
  int bottom = INT_MIN;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const std::array<std::int64_t, 2>& a = device[i];
    const std::array<std::int64_t, 2>& b = device[(i + 1) % corners.size()];
    const std::optional<TScanEdge> edge = ScanEdge(a[0], a[1], b[0], b[1], 0, height - 1);
    if (!edge) return false;
    if (edge->First > edge->Last) continue;
    edges[count++] = *edge;
    top = std::min(top, edge->First);
    bottom = std::max(bottom, edge->Last);
  }
  if (count == 0) return true;

  const auto column = [width](std::int64_t x) {
    return std::clamp(static_cast<int>(x >> 16), 0, width);
  };
  // Most rows of a convex polygon cross two edges: each edge's crossings are noted row by
  // row, and the rows filled between their two. A row crossed by an edge is crossed by
  // an even number of them, so no row crossed more than twice means each is twice.
  rows_.assign(static_cast<std::size_t>(bottom - top + 1), {});
  bool twoEach = true;
  for (std::size_t i = 0; i < count && twoEach; ++i) {
    // Copied out of the edge, so that the compiler need not read them again after each
    // store into a row.
    const std::int64_t slope = edges[i].Slope;
    TRowCrossings* row = rows_.data() + (edges[i].First - top);
    TRowCrossings* const end = row + (edges[i].Last - edges[i].First + 1);
    for (std::int64_t x = edges[i].X; row != end; ++row, x += slope) {
      const int crossed = row->Count;
      if (crossed == 2) {
        twoEach = false;
        break;
      }
      row->X[static_cast<std::size_t>(crossed)] = column(x);
      row->Count = crossed + 1;
    }
  }
  if (twoEach) {
    QRgb* line = raster.Row(top);
    for (const TRowCrossings& row : rows_) {
      FillRun(line + std::min(row.X[0], row.X[1]), line + std::max(row.X[0], row.X[1]), color);
      line += raster.Stride();
    }
    return true;
  }

  // Any other polygon, row by row: the crossings in order, inside between the first and
  // second, the third and fourth...
  std::array<int, MaxEdges> crossings{};
  for (int y = top; y <= bottom; ++y) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (y < edges[i].First || y > edges[i].Last) continue;
      crossings[found++] = column(edges[i].X + (y - edges[i].First) * edges[i].Slope);
    }
    const auto begin = crossings.begin();
    SortCrossings(begin, begin + static_cast<std::ptrdiff_t>(found), [](int x) { return x; });
    QRgb* const row = raster.Row(y);
    for (std::size_t i = 0; i + 1 < found; i += 2)
      FillRun(row + crossings[i], row + crossings[i + 1], color);
  }
  return true;
}
