// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include <QRgb>

#include "point.h"
#include "raster.h"

/// Qt's one-pixel aliased outline of a closed polygon (its cosmetic stroker), in device
/// pixels; the pixels outside the raster are left out. False, drawing nothing, for a
/// polygon that Qt outlines by other rules: fewer than three corners, or an upright box.
bool OutlinePolygon(const TRaster& raster, std::span<const TPoint> corners, QRgb color);
