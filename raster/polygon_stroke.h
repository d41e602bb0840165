// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include <QPointF>
#include <QRgb>

#include "point.h"
#include "raster.h"
#include "scan_converter.h"

/// Qt's aliased outline of a closed polygon with a solid pen width pixels wide, scaled by
/// ratio device pixels per pixel, for a pen wider than a device pixel (ratio above 1).
/// Keeps its workings' memory for the next polygon.
class TPolygonStroke {
public:
  /// The pixels outside the raster are left out. False, drawing nothing, for a polygon
  /// that Qt outlines by other rules: fewer than two corners, an upright box, a miter cut
  /// at its limit, an edge too flat for Qt's fixed point.
  bool Stroke(const TRaster& raster, std::span<const TPoint> corners, double ratio, int width,
              QRgb color);

private:
  std::vector<QPointF> forward_;
  std::vector<QPointF> backward_;
  TPath path_;
  TPathFill fill_;
};
