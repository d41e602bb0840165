// SPDX-License-Identifier: GPL-3.0-or-later
//
// Qt's aliased ellipse with a pen wider than a device pixel: its raster engine fills the
// ellipse's four cubic curves (QPainterPath::addEllipse's) and then the outline its
// stroker makes of them (QPainterPathStroker, the same stroker with the same settings);
// each path's curves are flattened in the ellipse's own pixels by halving them until they
// lie within a quarter device pixel of a line (QBezier::addToPolygon), then filled by the
// winding rule as TPathFill does.
//
// Making the stroker's outline is most of the cost, and the dots of a frame are all of one
// size. Where every coordinate of an ellipse and its outline lies within one binade (the
// same power of two), the doubles are all multiples of one step there: each sum of a
// corner and a distance, each difference and each midpoint Qt works out is then the same
// for an ellipse moved by whole pixels within it, and so the shape is kept as distances
// from the box's corner and moved by adding them to the next one's.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include "ellipse.h"

#include "raster.h"
#include "scan_converter.h"

namespace {

struct TBezier {
  QPointF P1, P2, P3, P4;

  // QBezier::split: the halves at t = 1/2, first and second.
  [[nodiscard]] std::pair<TBezier, TBezier> Split() const
  {
    const auto mid = [](QPointF a, QPointF b) { return (a + b) * .5; };
    const QPointF m12 = mid(P1, P2);
    const QPointF m23 = mid(P2, P3);
    const QPointF m34 = mid(P3, P4);
    const QPointF m1223 = mid(m12, m23);
    const QPointF m2334 = mid(m23, m34);
    const QPointF middle = mid(m1223, m2334);
    return {{P1, m12, m1223, middle}, {middle, m2334, m34, P4}};
  }
};

// QBezier::addToPolygon: the curve's points after its start, halved at most nine times.
void Flatten(const TBezier& curve, double threshold, TPath& path)
{
  std::array<TBezier, 10> stack;
  std::array<int, 10> levels{};
  stack[0] = curve;
  levels[0] = 9;
  int top = 0;
  while (top >= 0) {
    TBezier& b = stack[static_cast<std::size_t>(top)];
    const double y4y1 = b.P4.y() - b.P1.y();
    const double x4x1 = b.P4.x() - b.P1.x();
    double l = std::abs(x4x1) + std::abs(y4y1);
    double d = 0;
    if (l > 1.) {
      d = std::abs((x4x1) * (b.P1.y() - b.P2.y()) - (y4y1) * (b.P1.x() - b.P2.x())) +
          std::abs((x4x1) * (b.P1.y() - b.P3.y()) - (y4y1) * (b.P1.x() - b.P3.x()));
    } else {
      d = std::abs(b.P1.x() - b.P2.x()) + std::abs(b.P1.y() - b.P2.y()) +
          std::abs(b.P1.x() - b.P3.x()) + std::abs(b.P1.y() - b.P3.y());
      l = 1.;
    }
    const auto at = static_cast<std::size_t>(top);
    if (d < threshold * l || levels[at] == 0) {
      path.LineTo(b.P4);
      --top;
    } else {
      std::tie(stack[at + 1], stack[at]) = b.Split();
      levels[at + 1] = --levels[at];
      ++top;
    }
  }
}

// What Qt's outline mapper makes of a path for its scan converter, before it maps it to
// device pixels: moves and lines as they are, curves flattened.
void Flatten(const QPainterPath& shape, double threshold, TPath& path)
{
  path.Clear();
  const int count = shape.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element& e = shape.elementAt(i);
    switch (e.type) {
    case QPainterPath::MoveToElement:
      // A move at the very end starts nothing.
      if (i + 1 < count) path.MoveTo(e);
      break;
    case QPainterPath::LineToElement: path.LineTo(e); break;
    case QPainterPath::CurveToElement:
      if (!path.Points.empty() && i + 2 < count)
        Flatten({path.Points.back(), e, shape.elementAt(i + 1), shape.elementAt(i + 2)}, threshold,
                path);
      i += 2;
      break;
    default: break;
    }
  }
}

// The binade of the range [low, high] where both lie in the same one, above 1; none
// otherwise.
std::optional<int> Binade(double low, double high)
{
  if (!(low >= 1)) return std::nullopt;
  const int binade = std::ilogb(low);
  if (std::ilogb(high) != binade) return std::nullopt;
  return binade;
}

// How far beyond the box the outline reaches: half the pen's width, a miter a little more.
int Margin(int width)
{
  return 2 * width + 1;
}

// The ellipse's fill and its pen's outline, flattened, at the box's own place.
void Make(const QRect& box, double ratio, int width, TPath& fill, TPath& stroke)
{
  QPainterPath ellipse;
  ellipse.addEllipse(QRectF(box));
  QPainterPathStroker stroker(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // The outline mapper's tolerance: a quarter of a device pixel.
  const double threshold = 0.25 / ratio;
  Flatten(ellipse, threshold, fill);
  Flatten(stroker.createStroke(ellipse), threshold, stroke);
}

}  // namespace

const TEllipse::TShape* TEllipse::ShapeFor(const QRect& box, double ratio, int width)
{
  const int margin = Margin(width);
  const std::optional<int> binadeX = Binade(box.left() - margin, box.right() + 1 + margin);
  const std::optional<int> binadeY = Binade(box.top() - margin, box.bottom() + 1 + margin);
  if (!binadeX || !binadeY) return nullptr;
  const auto same = [&](const TShape& shape) {
    return shape.Size == box.size() && shape.Width == width && shape.Ratio == ratio &&
           shape.BinadeX == *binadeX && shape.BinadeY == *binadeY;
  };
  auto shape = std::find_if(shapes_.begin(), shapes_.end(), same);
  if (shape != shapes_.end()) return &*shape;
  // A frame's dots come in one size and a handful of binades.
  constexpr std::size_t MaxShapes = 64;
  if (shapes_.size() >= MaxShapes) shapes_.clear();
  TShape& added = shapes_.emplace_back();
  added.Size = box.size();
  added.Width = width;
  added.Ratio = ratio;
  added.BinadeX = *binadeX;
  added.BinadeY = *binadeY;
  Make(box, ratio, width, added.Fill, added.Stroke);
  // Kept as distances from the box's corner, exact within the binade.
  const QPointF origin(box.topLeft());
  for (TPath* path : {&added.Fill, &added.Stroke})
    for (QPointF& p : path->Points) p -= origin;
  return &added;
}

bool TEllipse::Draw(const TRaster& raster, const QRect& box, double ratio, int width, QRgb pen,
                    std::optional<QRgb> fill)
{
  if (!(ratio > 1.0) || box.isEmpty() || width < 1) return false;
  // Wholly inside the raster, where Qt's outline mapper flattens every curve and cuts
  // nothing off.
  const int margin = Margin(width);
  if (std::floor((box.left() - margin) * ratio) < 0 ||
      std::floor((box.top() - margin) * ratio) < 0 ||
      std::ceil((box.right() + 1 + margin) * ratio) >= raster.Width() ||
      std::ceil((box.bottom() + 1 + margin) * ratio) >= raster.Height())
    return false;
  const TShape* shape = ShapeFor(box, ratio, width);
  // Where the kept shapes cannot serve, worked out for this place alone.
  if (shape == nullptr) Make(box, ratio, width, madeFill_, madeStroke_);
  const TPath& fillPath = shape != nullptr ? shape->Fill : madeFill_;
  const TPath& strokePath = shape != nullptr ? shape->Stroke : madeStroke_;
  const QPointF offset = shape != nullptr ? QPointF(box.topLeft()) : QPointF();
  // Where an edge is too flat for Qt's fixed point, Qt draws the whole ellipse, over any
  // fill written here with the same pixels.
  if (fill && !fill_.Fill(raster, fillPath, ratio, *fill, offset)) return false;
  return fill_.Fill(raster, strokePath, ratio, pen, offset);
}
