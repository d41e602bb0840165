// SPDX-License-Identifier: GPL-3.0-or-later
//
// Qt's aliased outline of a closed polygon with a solid pen wider than a device pixel (a
// one-pixel pen on a screen with more device pixels than pixels): its stroker offsets each
// edge by half the pen's width to either side, in the polygon's own pixels, and joins the
// offset edges with miters, cut short on the inside of a turn through the corner itself;
// the two outlines that makes are scaled to device pixels, rounded to 26.6 fixed point and
// filled by the winding rule, an edge stepped down its rows in 16.16 fixed point and cut
// off at the image's left and right sides. The geometry is worked out with Qt's own
// QLineF, as its stroker does, so that every rounding is the same.
#include "raster.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <QLineF>

namespace {

constexpr double MiterLimit = 2;  // a pen's default

// Joins the outline so far to the next offset edge at a corner (QStroker::joinPoints for
// miter joins). False where the miter would be cut at its limit: not followed here.
bool JoinAt(TPath& path, QPointF corner, const QLineF& next, double width)
{
  // The outline's last edge so far: a side starts with a move and an edge.
  const QLineF previous(path.Points.end()[-2], path.Points.back());
  if (qFuzzyCompare(previous.x2(), next.x1()) && qFuzzyCompare(previous.y2(), next.y1()))
    return true;
  QPointF crossing;
  const QLineF::IntersectionType type = previous.intersects(next, &crossing);
  // On the inside of the turn, through the corner.
  const QLineF shortCut(previous.p2(), next.p1());
  const double angle = shortCut.angleTo(previous);
  if (type == QLineF::BoundedIntersection || (angle > 90 && !qFuzzyCompare(angle, 90.0))) {
    path.LineTo(corner);
    path.LineTo(next.p1());
    return true;
  }
  if (type == QLineF::NoIntersection ||
      QLineF(previous.p2(), crossing).length() > width * MiterLimit)
    return false;
  path.LineTo(crossing);
  path.LineTo(next.p1());
  return true;
}

// One side of the outline (qt_stroke_side for lines), the corners in the order given, the
// first repeated at the end.
bool StrokeSide(TPath& path, const std::vector<QPointF>& corners, double width)
{
  const double offset = width / 2;
  QPointF previous = corners.front();
  bool first = true;
  QLineF start;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    QLineF line(previous, corners[i]);
    if (line.p1() == line.p2()) continue;
    QLineF normal = line.normalVector();
    normal.setLength(offset);
    line.translate(normal.dx(), normal.dy());
    if (first) {
      path.MoveTo(line.p1());
      start = line;
      first = false;
    } else if (!JoinAt(path, previous, line, width)) {
      return false;
    }
    path.LineTo(line.p2());
    previous = corners[i];
  }
  // Closed: the last edge joined to the first.
  return first || JoinAt(path, previous, start, width);
}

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
          static_cast<double>(edge - x) / (static_cast<double>(slope) * (1. / static_cast<double>(OnePixel16Dot16)))));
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

bool TPolygonStroke::Stroke(const TRaster& raster, std::span<const TPoint> corners, double ratio,
                            int width, QRgb color)
{
  if (corners.size() < 2 || UprightBox(corners)) return false;
  // The path Qt strokes: the corners, closed, forward and then backward.
  forward_.clear();
  for (const TPoint& p : corners) forward_.emplace_back(p.X, p.Y);
  forward_.push_back(forward_.front());
  backward_.assign(forward_.rbegin(), forward_.rend());
  path_.Clear();
  if (!StrokeSide(path_, forward_, width) || !StrokeSide(path_, backward_, width)) return false;
  return fill_.Fill(raster, path_, ratio, color);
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
    // A few crossings a row: sorted in place.
    for (auto at = begin + 1; at < end; ++at)
      for (auto back = at; back > begin && (back - 1)->first > back->first; --back)
        std::iter_swap(back, back - 1);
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
