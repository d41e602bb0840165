// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <vector>

#include <QRgb>

#include "point.h"
#include "raster.h"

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
