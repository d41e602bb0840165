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
#include "polygon_stroke.h"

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
