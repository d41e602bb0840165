// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include <QRect>
#include <QRgb>
#include <QSize>

#include "raster.h"
#include "scan_converter.h"

/// Qt's aliased ellipse in a box as QPainter::drawEllipse(QRect) takes it, filled and then
/// outlined with a solid pen width pixels wide, with miter joins, scaled by ratio device
/// pixels per pixel (above 1): its curves flattened and its pen's outline made as Qt's
/// raster engine does, then filled by TPathFill. Keeps the flattened outlines of the
/// ellipses it drew for the next of the same size at a place where Qt's arithmetic gives
/// the same shape, moved (ellipse.cpp says where).
class TEllipse {
public:
  /// Draws nothing and returns false where Qt must draw the ellipse: a ratio of 1 or
  /// less, an empty box, or an ellipse not wholly inside the raster.
  bool Draw(const TRaster& raster, const QRect& box, double ratio, int width, QRgb pen,
            std::optional<QRgb> fill);

private:
  // A kept shape's outlines, as distances from its box's corner.
  struct TShape {
    QSize Size;
    int Width = 0;
    double Ratio = 0;
    int BinadeX = 0;
    int BinadeY = 0;
    TPath Fill;
    TPath Stroke;
  };
  // None where the box's place does not lie within one binade.
  const TShape* ShapeFor(const QRect& box, double ratio, int width);

  std::vector<TShape> shapes_;
  TPath madeFill_;
  TPath madeStroke_;
  TPathFill fill_;
};
