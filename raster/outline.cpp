// SPDX-License-Identifier: GPL-3.0-or-later
//
// Qt's one-pixel outline of a closed polygon, aliased (its cosmetic stroker), so that
// the polygon's outline is drawn every tick without the painter. Each edge is first cut
// off a pixel past the picture's sides, in floating point, then stepped in 26.6 fixed
// point along its longer axis, a pixel per row or column through the pixels' centres,
// its crossing kept in 16.16. Where two edges meet, a pixel the edge before ended on is
// left out, a gap between them is filled, and an edge turning back along the same axis
// starts and ends half a pixel further out.
#include "outline.h"

#include "raster.h"
#include "scan_converter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// 26.6 fixed point, where the edges' ends are stepped: a pixel, and half of one.
constexpr int SubShift = 6;
constexpr int SubOne = 1 << SubShift;
constexpr int SubHalf = SubOne / 2;
// 16.16 fixed point, where an edge's crossings are kept.
constexpr int FixedShift = 16;
static_assert(OnePixel16Dot16 == std::int64_t{1} << FixedShift);
constexpr std::int64_t SubToFixed = std::int64_t{1} << (FixedShift - SubShift);
// An edge that moves less than a quarter of a pixel across per pixel along is axis-aligned
// to Qt where it meets another.
constexpr std::int64_t AxisAlignedStep = OnePixel16Dot16 / 4;

class TOutlineWriter {
public:
  TOutlineWriter(const TRaster& raster, QRgb color)
      : raster_(raster), color_(color)
  {
  }

  void Draw(std::span<const TPoint> corners)
  {
    // The first edge meets the closing one, whose last pixel is found before.
    const std::size_t last = corners.size() - 1;
    Measure(corners[last] == corners[0] ? corners[last - 1] : corners[last], corners[0]);
    for (std::size_t i = 0; i < last; ++i) Edge(corners[i], corners[i + 1]);
    Edge(corners[last], corners[0]);
  }

private:
  enum Heading : unsigned { None = 0, Down = 1, Up = 2, Right = 4, Left = 8 };
  struct TPixel {
    int X = INT_MIN;  ///< INT_MIN: no pixel to meet
    int Y = INT_MIN;
    bool operator==(const TPixel&) const = default;
  };
  // An edge in its own axes, in 26.6: u along the longer one, from its smaller end.
  struct TAxes {
    bool Vertical;
    bool Swapped;
    int U1, V1, U2;
    std::int64_t Step;  ///< v per unit of u, 16.16, cut toward zero
    [[nodiscard]] unsigned Heading() const
    {
      return Vertical ? (Swapped ? Up : Down) : (Swapped ? Left : Right);
    }
    [[nodiscard]] TPixel At(int u, std::int64_t v) const
    {
      const int minor = static_cast<int>(v >> FixedShift);
      return Vertical ? TPixel{minor, u} : TPixel{u, minor};
    }
  };

  // Cuts the edge off a pixel past the picture's sides, left and right first, then top
  // and bottom; true where nothing is left.
  bool Clip(double& x1, double& y1, double& x2, double& y2)
  {
    return CutOff(x1, y1, x2, y2, -1, raster_.Width() + 1) ||
           CutOff(y1, x1, y2, x2, -1, raster_.Height() + 1);
  }
  // Cuts the edge off where a runs past low and high, moving b along; an end cut off leaves
  // no pixel for the next edge to meet.
  bool CutOff(double& a1, double& b1, double& a2, double& b2, double low, double high)
  {
    if (a1 < low) {
      if (a2 <= low) return Gone();
      b1 += (b2 - b1) / (a2 - a1) * (low - a1);
      a1 = low;
    } else if (a1 > high) {
      if (a2 >= high) return Gone();
      b1 += (b2 - b1) / (a2 - a1) * (high - a1);
      a1 = high;
    }
    if (a2 < low) {
      last_.X = INT_MIN;
      b2 += (b2 - b1) / (a2 - a1) * (low - a2);
      a2 = low;
    } else if (a2 > high) {
      last_.X = INT_MIN;
      b2 += (b2 - b1) / (a2 - a1) * (high - a2);
      a2 = high;
    }
    return false;
  }
  bool Gone()
  {
    last_.X = INT_MIN;
    return true;
  }

  // None where nothing of the edge is left, or it is a single point.
  std::optional<TAxes> AxesOf(TPoint a, TPoint b)
  {
    double x1 = a.X;
    double y1 = a.Y;
    double x2 = b.X;
    double y2 = b.Y;
    if (Clip(x1, y1, x2, y2)) return std::nullopt;
    const auto fixed = [](double at) { return static_cast<int>(at * SubOne); };
    const int ax = fixed(x1);
    const int ay = fixed(y1);
    const int bx = fixed(x2);
    const int by = fixed(y2);
    const bool vertical = std::abs(bx - ax) < std::abs(by - ay);
    if (!vertical && ax == bx) return std::nullopt;
    int u1 = vertical ? ay : ax;
    int v1 = vertical ? ax : ay;
    int u2 = vertical ? by : bx;
    int v2 = vertical ? bx : by;
    const bool swapped = u1 > u2;
    if (swapped) {
      std::swap(u1, u2);
      std::swap(v1, v2);
    }
    return TAxes{vertical, swapped, u1, v1, u2, std::int64_t{v2 - v1} * OnePixel16Dot16 / (u2 - u1)};
  }

  // Where an edge drawn alone would end, and its heading: what the next edge meets.
  void Measure(TPoint a, TPoint b)
  {
    last_ = {};
    const std::optional<TAxes> axes = AxesOf(a, b);
    if (!axes) return;
    const int u = (axes->U1 + SubHalf) >> SubShift;
    const int end = (axes->U2 + SubHalf) >> SubShift;
    if (u == end) return;
    const std::int64_t toCentre = u * SubOne + (axes->Step > 0 ? SubHalf : 0) - axes->U1;
    const std::int64_t v = axes->V1 * SubToFixed + ((toCentre * axes->Step) >> SubShift);
    last_ = axes->Swapped ? axes->At(u, v) : axes->At(end - 1, v + (end - u - 1) * axes->Step);
    heading_ = axes->Heading();
    axisAligned_ = std::abs(axes->Step) < AxisAlignedStep;
  }

  void Edge(TPoint a, TPoint b)
  {
    const std::optional<TAxes> axes = AxesOf(a, b);
    if (!axes) return;
    const std::int64_t step = axes->Step;
    const unsigned heading = axes->Heading();
    // The caps reach half a pixel past the edge's ends.
    int from = axes->U1;
    int to = axes->U2;
    std::int64_t v = axes->V1 * SubToFixed;
    const bool turnsBack = (heading_ ^ (axes->Vertical ? Down | Up : Right | Left)) == heading;
    const bool capBegin = turnsBack && !axes->Swapped;
    if (capBegin) {
      from -= SubHalf;
      v -= step >> 1;
    }
    if (turnsBack && axes->Swapped) to += SubHalf;
    int u = (from + SubHalf) >> SubShift;
    int end = (to + SubHalf) >> SubShift;
    // Rounded away from the pixel the edge before ended on: back to it.
    if (capBegin && (axes->Vertical ? last_.Y : last_.X) == u + 1) ++u;
    if (u == end) return;

    v += (std::int64_t{u * SubOne + (step > 0 ? SubHalf : 0) - from} * step) >> SubShift;
    // The pixels at the edge's smaller and larger end, then in the edge's own direction.
    const TPixel low = axes->At(u, v);
    const TPixel high = axes->At(end - 1, v + (end - u - 1) * step);
    const TPixel first = axes->Swapped ? high : low;
    TPixel last = axes->Swapped ? low : high;
    const bool axisAligned = std::abs(step) < AxisAlignedStep;
    if (last_.X != INT_MIN) {
      const int apartX = std::abs(last_.X - first.X);
      const int apartY = std::abs(last_.Y - first.Y);
      if (first == last_) {
        // Drawn by the edge before.
        if (axes->Swapped) {
          --end;
        } else {
          ++u;
          v += step;
        }
      } else if (heading_ != heading &&
                 ((axisAligned && axisAligned_ && apartX != 0 && apartY != 0) || apartX > 1 ||
                  apartY > 1)) {
        // A gap at the turn.
        if (axes->Swapped) {
          ++end;
        } else {
          --u;
          v -= step;
        }
      } else if (heading_ == heading && apartX <= 1 && apartY > 1) {
        v += step >> 1;
        last = axes->Swapped ? axes->At(u, v) : axes->At(end - 1, v + (end - u - 1) * step);
      }
    }
    heading_ = heading;
    axisAligned_ = axisAligned;
    Write(*axes, u, end, v);
    last_ = last;
  }

  // At least one pixel, as Qt steps; those outside the picture are left out.
  void Write(const TAxes& axes, int u, int end, std::int64_t v)
  {
    const std::int64_t step = axes.Step;
    const int steps = std::max(end - u, 1) - 1;
    const TPixel low = axes.At(u, v);
    const TPixel high = axes.At(u + steps, v + steps * step);
    const bool inside = raster_.Contains(std::min(low.X, high.X), std::min(low.Y, high.Y)) &&
                        raster_.Contains(std::max(low.X, high.X), std::max(low.Y, high.Y));
    // The view's fields copied out, so that the compiler keeps them in registers over
    // the stores into the pixels.
    QRgb* const pixels = raster_.Pixels();
    const qsizetype stride = raster_.Stride();
    if (inside && axes.Vertical) {
      QRgb* row = pixels + u * stride;
      do {
        row[v >> FixedShift] = color_;
        row += stride;
        v += step;
      } while (++u < end);
    } else if (inside) {
      do {
        pixels[(v >> FixedShift) * stride + u] = color_;
        v += step;
      } while (++u < end);
    } else {
      do {
        const TPixel pixel = axes.At(u, v);
        if (raster_.Contains(pixel.X, pixel.Y)) raster_.Row(pixel.Y)[pixel.X] = color_;
        v += step;
      } while (++u < end);
    }
  }

  const TRaster raster_;
  QRgb color_;
  TPixel last_;
  unsigned heading_ = None;
  bool axisAligned_ = false;
};

}  // namespace

bool OutlinePolygon(const TRaster& raster, std::span<const TPoint> corners, QRgb color)
{
  if (corners.size() < 3 || UprightBox(corners)) return false;
  TOutlineWriter(raster, color).Draw(corners);
  return true;
}
